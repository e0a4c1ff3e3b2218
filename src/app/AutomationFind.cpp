/*
 * Finds a button by name among the world's components, and puts into words why a lookup or a press
 * would fail. The lookup ranks nodes by sort order and tree position, then drops each candidate
 * that fails a visibility test. One explainer repeats most of those tests to name the cause, so a
 * test changed in the lookup needs the same change there. The other takes a node already found and
 * checks a press at its centre against input state, masks and the hit test. Nothing is kept
 * between calls.
 */
#include "app/AutomationFind.h"

#include <fmt/format.h>
#include <unordered_map>
#include <utility>

#include "platform/Engine.h"

namespace app {

eng::Node* FindClickable(eng::World& w, const std::string& name) {
    // Order the nodes the way hit tests see them: sort order, then depth first.
    std::unordered_map<const eng::Node*, std::pair<int, int>> rank;
    {
        int counter = 0;
        struct R {
            std::unordered_map<const eng::Node*, std::pair<int, int>>& rank;
            int& counter;
            void Go(const eng::Node* n, int order) {
                // A canvas sets the order for its whole subtree until a nested canvas replaces it.
                // The counter runs on across roots, so between nodes of equal order the one
                // visited later ranks higher.
                if (auto* c = n->GetComponent<eng::Canvas>()) order = c->effectiveSortOrder();
                rank[n] = {order, counter++};
                for (auto& ch : n->children()) Go(ch.get(), order);
            }
        } r{rank, counter};
        for (auto& root : w.roots()) r.Go(root.get(), 0);
    }
    eng::Node* best = nullptr;
    std::pair<int, int> bestRank{0, 0};
    const eng::System& sys = w.system();
    eng::Rect screen{0, 0, static_cast<float>(sys.screenWidth), static_cast<float>(sys.screenHeight)};
    for (eng::Component* c : w.allComponents()) {
        auto* k = dynamic_cast<eng::IClickable*>(c);
        if (!k || c->IsDestroying() || !c->isActiveAndEnabled() || k->clickName() != name) continue;
        eng::Node* n = c->node();
        if (!n->GetComponentInParent<eng::Canvas>() || eng::CanvasGroup::EffectiveAlpha(n) <= 0) continue;
        if (!screen.Contains(eng::ScreenCenter(n))) continue;
        auto it = rank.find(n);
        if (it == rank.end()) continue;
        // Pairs compare the sort order first: {1, 2} beats {0, 5}.
        if (!best || it->second > bestRank) {
            best = n;
            bestRank = it->second;
        }
    }
    return best;
}

}  // namespace app

namespace app {

namespace {

std::string PathOf(const eng::Node* n) {
    std::string path = n->name;
    for (const eng::Node* p = n->parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

bool Contains(const eng::Node* n, eng::Vec2 screen) {
    eng::Vec2 local;
    return eng::UiScreenToLocal(n, screen, local) && eng::UiLocalRect(n).Contains(local);
}

}  // namespace

std::string WhyNotClickable(eng::World& w, const std::string& name) {
    bool any = false, inactive = false, disabled = false, clear = false, off = false;
    const eng::System& sys = w.system();
    const eng::Rect screen{0, 0, static_cast<float>(sys.screenWidth), static_cast<float>(sys.screenHeight)};
    for (eng::Component* c : w.allComponents()) {
        auto* k = dynamic_cast<eng::IClickable*>(c);
        if (!k || c->IsDestroying() || k->clickName() != name) continue;
        any = true;
        eng::Node* n = c->node();
        if (!n->activeInHierarchy())
            inactive = true;
        else if (!c->isActiveAndEnabled())
            disabled = true;
        else if (eng::CanvasGroup::EffectiveAlpha(n) <= 0)
            clear = true;
        else if (!screen.Contains(eng::ScreenCenter(n)))
            off = true;
    }
    const std::string none = fmt::format("no visible button named '{}'", name);
    if (!any) return none;
    (void)inactive;
    // Each button of that name sets at most one flag, and this order picks the message: with one
    // disabled and one transparent, the answer is "(it is disabled)".
    return none + (disabled ? " (it is disabled)"
                   : off    ? " (it is off the screen)"
                   : clear  ? " (it is fully transparent)"
                            : " (it is hidden)");
}

std::string WhyNotHit(eng::World& w, eng::Node* n) {
    if (!w.events().enabled) return "the game takes no clicks at the moment";
    const eng::Vec2 centre = eng::ScreenCenter(n);
    // Masks are asked before the hit test, so a scrolled-out button is reported by its view and
    // not by whatever lies at that point.
    for (const eng::Node* p = n->parent(); p; p = p->parent())
        if (auto* m = p->GetComponent<eng::RectMask>(); m && m->enabled() && !Contains(p, centre))
            return fmt::format("it is scrolled out of its view '{}'", p->name);
    const eng::Node* hit = w.events().HitTest(centre);
    if (!hit) return "nothing at its centre takes the press (clicks pass through it)";
    // The hit may be a child of the button, such as its label, so a hit on n or anywhere below it
    // counts as reaching it.
    for (const eng::Node* q = hit; q; q = q->parent())
        if (q == n) return "";
    return fmt::format("it is covered by '{}'", PathOf(hit));
}

}  // namespace app
