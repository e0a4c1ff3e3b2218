/*
 * Listens on the hub for fade and slide requests, filters them by SelfName and runs them as tweens
 * on the canvas group or on MoveRoot. Awake fills in missing references and subscribes; OnDestroy
 * undoes the four subscriptions. The groups also report their state through one shared dump
 * section.
 */
#include "framework/KivCanvasGroup.h"

#include <algorithm>

#include "data/KivKeys.h"
#include "platform/system/Dump.h"
#include "services/KivEvents.h"

namespace KivFramework {

namespace {
bool Addressed(const std::string& name, const std::string& self) {
    return name == self || name == KivKeys::AllCanvas;
}
bool Listed(const std::vector<std::string>& names, const std::string& self) {
    return std::find(names.begin(), names.end(), self) != names.end();
}
// Handle of the shared dump section, negative while unregistered. The first group to wake
// registers it and the world's teardown resets it, so the next world registers again.
int g_groupsDump = -1;
// The dump's "canvasGroups": every group with where it is and whether it takes pointers.
void EnsureGroupsDump(eng::World& w) {
    if (g_groupsDump >= 0) return;
    w.OnTeardown([] { g_groupsDump = -1; });
    g_groupsDump = eng::DumpRegistry::Add("canvasGroups", [&w](eng::Json& j) {
        j = eng::Json::array();
        for (auto* g : w.FindAll<KivCanvasGroup>(true)) {
            const eng::Vec3 p = g->MoveRoot ? g->MoveRoot->localPosition : eng::Vec3(0.f);
            j.push_back({{"name", g->SelfName},
                         {"shown", g->shown()},
                         {"atShowPos", g->MoveRoot && glm::distance(p, g->ShowPos) < 0.01f},
                         {"alpha", g->SelfCanvas ? g->SelfCanvas->alpha : 1.f},
                         {"blocksRaycasts", g->SelfCanvas && g->SelfCanvas->blocksRaycasts}});
        }
    });
}
}  // namespace

void KivCanvasGroup::Awake() {
    EnsureGroupsDump(world());
    if (!SelfCanvas) SelfCanvas = GetComponent<eng::CanvasGroup>();
    // SelfCanvas is set from here on; Fade and Move use it unchecked.
    if (!SelfCanvas) SelfCanvas = node()->AddComponent<eng::CanvasGroup>();
    if (!MoveRoot) MoveRoot = node();
    KivEvents::SetCanvasAlphaAc.Add(this, &KivCanvasGroup::OnSetCanvasAlphaEvent);
    KivEvents::SetListCanvasAlphaAc.Add(this, &KivCanvasGroup::OnSetListCanvasAlphaEvent);
    KivEvents::MoveCanvasAc.Add(this, &KivCanvasGroup::OnMoveCanvasEvent);
    KivEvents::MoveListCanvasAc.Add(this, &KivCanvasGroup::OnMoveListCanvasEvent);
}

void KivCanvasGroup::OnDestroy() {
    KivEvents::SetCanvasAlphaAc.Remove(this, &KivCanvasGroup::OnSetCanvasAlphaEvent);
    KivEvents::SetListCanvasAlphaAc.Remove(this, &KivCanvasGroup::OnSetListCanvasAlphaEvent);
    KivEvents::MoveCanvasAc.Remove(this, &KivCanvasGroup::OnMoveCanvasEvent);
    KivEvents::MoveListCanvasAc.Remove(this, &KivCanvasGroup::OnMoveListCanvasEvent);
}

void KivCanvasGroup::OnSetCanvasAlphaEvent(const std::string& name, bool raycast, float alpha, float time) {
    if (Addressed(name, SelfName)) Fade(raycast, alpha, time);
}

void KivCanvasGroup::OnSetListCanvasAlphaEvent(const std::vector<std::string>& names, bool raycast,
                                               float alpha, float time) {
    if (Listed(names, SelfName)) Fade(raycast, alpha, time);
}

void KivCanvasGroup::OnMoveCanvasEvent(const std::string& name, bool show, float time) {
    if (Addressed(name, SelfName)) Move(show, time);
}

void KivCanvasGroup::OnMoveListCanvasEvent(const std::vector<std::string>& names, bool show, float time) {
    if (Listed(names, SelfName)) Move(show, time);
}

// The raycast flag, not alpha, picks the branch: (true, 0.5, 0.2) fades to half and blocks
// pointers after 0.2 s, while (false, 1, 0.2) stops blocking at once although it ends opaque.
void KivCanvasGroup::Fade(bool raycast, float alpha, float time) {
    auto& tw = world().tweens();
    // Old tweens go first, or an earlier fade could still pull alpha its own way and its
    // completion could turn blocking back on after a fade out.
    tw.Kill(SelfCanvas->node());
    tw.Kill(SelfCanvas);
    auto* g = SelfCanvas;
    if (raycast) {
        tw.Fade(g, alpha, time).OnComplete([g] { g->blocksRaycasts = true; });
    } else {
        g->blocksRaycasts = false;
        tw.Fade(g, alpha, time);
    }
}

void KivCanvasGroup::Move(bool show, float time) {
    auto& tw = world().tweens();
    tw.Kill(MoveRoot);
    // Changes when the slide begins, not when it ends. Fade leaves it alone, so a panel faded to
    // alpha 0 still reports shown.
    shown_ = show;
    auto* g = SelfCanvas;
    if (show) {
        // Blocking is left as it was until the slide ends: a panel that was hidden stays open to
        // pointers on its way in.
        tw.LocalMove(MoveRoot, ShowPos, time).SetEase(ShowEase).OnComplete([g] { g->blocksRaycasts = true; });
    } else {
        g->blocksRaycasts = false;
        tw.LocalMove(MoveRoot, HidePos, time).SetEase(HideEase);
    }
}

}  // namespace KivFramework
