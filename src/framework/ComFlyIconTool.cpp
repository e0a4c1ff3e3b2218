/*
 * Flies reward icons across the UI and supplies spline helpers for paths. An icon is instantiated
 * from its template and given a start and an end; StartFly then drifts it to a random offset, and
 * the end of that tween calls StartMove for the flight to EndPos. StartPos is in the parent's
 * local space, while EndPos is local or in world terms depending on IsWorldEndPos. FlyIcon repeats
 * this for a burst, delaying each icon a little more than the one before. The KivBezierPath
 * functions stand apart from the flight.
 */
#include "framework/ComFlyIconTool.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "framework/KivDialogManager.h"
#include "framework/KivSoundManager.h"

namespace KivFramework {

namespace {

bool UnderCanvas(const eng::Node* n) {
    return n && n->GetComponentInParent<eng::Canvas>() != nullptr;
}

}  // namespace

eng::Vec3 UiWorldPosition(const eng::Node* n) {
    if (!n) return eng::Vec3(0.f);
    if (!UnderCanvas(n)) return n->position();
    // The local origin is the node's pivot, so mapping it gives the pivot in pixels. z is not
    // mapped but taken from localPosition.
    const eng::Vec4 p = eng::UiLocalToScreen(n) * eng::Vec4(0.f, 0.f, 0.f, 1.f);
    return {p.x, p.y, n->localPosition.z};
}

void SetUiWorldPosition(eng::Node* n, const eng::Vec3& world) {
    if (!n) return;
    if (!UnderCanvas(n)) {
        n->SetPosition(world);
        return;
    }
    // The pivot moves with localPosition through the parent's (affine) mapping to the screen, so the
    // screen offset taken back through that mapping's linear part is the local offset.
    const eng::Vec3 now = UiWorldPosition(n);
    const eng::Node* parent = n->parent();
    const eng::Mat4 toScreen = parent ? eng::UiLocalToScreen(parent) : eng::Mat4(1.f);
    // Only an offset is converted, so the translation column can be left out. Under a parent drawn
    // at scale 2, an offset of 100 pixels moves localPosition by 50.
    const glm::mat2 lin{glm::vec2(toScreen[0]), glm::vec2(toScreen[1])};
    // Such a matrix has no usable inverse, so the node stays where it is.
    if (std::abs(glm::determinant(lin)) < 1e-12f) return;  // a parent scaled to nothing
    const glm::vec2 d = glm::inverse(lin) * glm::vec2(world.x - now.x, world.y - now.y);
    n->localPosition.x += d.x;
    n->localPosition.y += d.y;
}

ComFlyIconTool* ComFlyIconTool::Create(const std::string& type, eng::Node* parent) {
    auto* w = eng::World::current();
    if (!w) return nullptr;
    const std::string path = kTemplatePrefix + type;
    if (!eng::LoadTemplateJson(*w, path)) {
        eng::log::Warning("ComFlyIconTool -> Create : no template {}", path);
        return nullptr;
    }
    eng::Node* n = eng::InstantiateTemplate(*w, path, parent);
    if (!n) return nullptr;
    auto* tool = n->GetComponent<ComFlyIconTool>();
    if (!tool) {
        eng::log::Warning("ComFlyIconTool -> Create : {} has no ComFlyIconTool", path);
        // tool is null here, so the caller gets nullptr and no stray instance remains in the
        // scene.
        w->Destroy(n);
    }
    return tool;
}

void ComFlyIconTool::FlyFromTo(const eng::Vec3& worldStart, const eng::Vec3& worldEnd) {
    SetUiWorldPosition(node(), worldStart);
    // Read back after the placement, because StartFly resets the node to StartPos in local
    // coordinates. EndPos needs no conversion, as it stays a world position.
    StartPos = node()->localPosition;
    EndPos = worldEnd;
    IsWorldEndPos = true;
    StartFly();
}

void ComFlyIconTool::StartFly() {
    auto& w = world();
    auto& tw = w.tweens();
    // Stops tweens already bound to this node, so that a restarted icon is not moved by two of
    // them at once.
    tw.Kill(node());
    eng::Node* self = node();
    self->localPosition = StartPos;
    const eng::Vec3 from = StartPos;
    const float dx = w.system().RandomRange(RandomVec.x, RandomVec.y);
    // RandomVec holds the x range in x and y, and the y range in z and w. The default stores the y
    // range high end first (100, -100), so it is sorted here; the x pair is passed as it stands.
    const float dy =
        w.system().RandomRange(std::min(RandomVec.w, RandomVec.z), std::max(RandomVec.w, RandomVec.z));
    const eng::Vec3 to = from + eng::Vec3(dx, dy, 0.f);
    m_Stage = Stage::Appear;
    // Both appear modes are a blend from `from` to `to`; the eased one shapes it by AppearType.
    tw.Value(
          0.f, 1.f, AppearTime, [self, from, to](float v) { self->localPosition = from + (to - from) * v; },
          self)
        .SetDelay(AppearDelayTime)
        .SetEase(AppearAnimByCustom ? eng::Ease::Linear : AppearType)
        .OnComplete([this] { StartMove(); })
        .SetOwner(this);
}

void ComFlyIconTool::StartMove() {
    m_Stage = Stage::Move;
    eng::Node* self = node();
    auto step = [this, self](float v, eng::Vec3 from) {
        const eng::Vec3 p = from + (EndPos - from) * v;
        if (IsWorldEndPos)
            SetUiWorldPosition(self, p);
        else
            self->localPosition = p;
    };
    // The start of the move is taken when it begins (after its delay), as the icon then stands.
    auto from = std::make_shared<std::optional<eng::Vec3>>();
    world()
        .tweens()
        .Value(
            0.f, 1.f, MoveTime,
            [this, self, step, from](float v) {
                // The first step stores the start and later steps reuse it. It sits behind a
                // shared pointer because the lambda is not mutable and its copies must see the
                // same value.
                if (!*from) *from = IsWorldEndPos ? UiWorldPosition(self) : self->localPosition;
                step(v, **from);
            },
            self)
        .SetDelay(MoveDelayTime)
        .SetEase(MoveAnimByCustom ? eng::Ease::Linear : MoveType)
        .OnComplete([this, self] {
            // Set before the destroy, so flying() is already false. With DestoryOnEnd off the icon
            // stays at its end and can be started again.
            m_Stage = Stage::Idle;
            if (DestoryOnEnd) world().Destroy(self);
        })
        .SetOwner(this);
}

std::vector<ComFlyIconTool*> ComFlyIconTool::FlyIcon(const std::string& icon, const eng::Vec3& start,
                                                     const eng::Vec3& end, bool isLocal) {
    std::vector<ComFlyIconTool*> made;
    auto* w = eng::World::current();
    if (!w) return made;
    const eng::SpritePtr sprite = w->resources().LoadSprite(icon);
    // Played before the template check, so the sound is requested even when no icon can be made.
    if (auto* sound = KivSoundManager::Instance)
        sound->PlaySound("_Sounds/money", SoundLayer::Main, false, nullptr, 1.f);
    const std::string path = kTemplatePrefix + icon;
    if (!eng::LoadTemplateJson(*w, path)) {
        eng::log::Warning("ComFlyIconTool -> FlyIcon : no template {}", path);
        return made;
    }
    // The burst's tuning is the template's own, read from a first instance before it is aimed.
    eng::Node* parent = KivDialogManager::Instance ? KivDialogManager::Instance->uiParent : nullptr;
    auto& rnd = w->system();
    // This instance supplies the tuning for the whole burst and then flies as icon 0.
    ComFlyIconTool* first = Create(icon, parent);
    if (!first) return made;
    const eng::Vec2 amount = first->AppearAmountVec;
    const float stagger = first->AppearDuration;
    const eng::Vec2 scalePercent = first->IconScalePercent;
    const eng::Vec2 scaleVec = first->IconScaleVec;
    // The cast drops the fraction: a draw of 13.7 makes 13 icons.
    const int count = static_cast<int>(rnd.RandomRange(amount.x, amount.y));
    std::vector<ComFlyIconTool*> pool;
    for (int i = 0; i < count; ++i) {
        ComFlyIconTool* t = i == 0 ? first : Create(icon, parent);
        // If an instance cannot be made, the icons already started keep flying and are returned.
        if (!t) break;
        if (t->IconImage && sprite) t->IconImage->sprite = sprite;  // else the template's own picture
        if (isLocal)
            t->node()->localPosition = start;
        else
            SetUiWorldPosition(t->node(), start);
        // Must follow the placement and precede StartFly, which snaps the node to StartPos.
        // isLocal governs the start alone; how end is read depends on the instance's
        // IsWorldEndPos.
        t->StartPos = t->node()->localPosition;
        t->EndPos = end;
        // With the default stagger of 0.075 s, the icon at index 4 waits 0.3 s.
        t->AppearDelayTime = stagger * static_cast<float>(i);
        t->StartFly();
        made.push_back(t);
        pool.push_back(t);
    }
    // Nothing will fly, so the instance made for its tuning is removed again.
    if (count <= 0) w->Destroy(first->node());
    // IconScalePercent is a fraction of the burst: a draw of 0.5 with 12 icons rescales 6, and the
    // default of 0 rescales none.
    int k = static_cast<int>(rnd.RandomRange(scalePercent.x, scalePercent.y) * static_cast<float>(count));
    for (; k > 0 && !pool.empty(); --k) {
        const int idx = rnd.RandomRange(0, static_cast<int>(pool.size()));
        ComFlyIconTool* t = pool[idx];
        // A picked icon leaves the pool, so it cannot be rescaled twice.
        pool.erase(pool.begin() + idx);
        if (t->IconImage)
            t->IconImage->node()->localScale = eng::Vec3(1.f) * rnd.RandomRange(scaleVec.x, scaleVec.y);
    }
    return made;
}

// ---------------------------------------------------------------------------------------------------

namespace KivBezierPath {

std::vector<eng::Vec3> PathControlPointGenerator(const std::vector<eng::Vec3>& path) {
    const size_t n = path.size();
    if (n < 2) return path;
    std::vector<eng::Vec3> c(n + 2);
    std::copy(path.begin(), path.end(), c.begin() + 1);
    // Mirrors the neighbour through the end point: for a path starting 0, 10 the extra point is
    // -10. This gives the first and last spans a tangent.
    c[0] = c[1] + (c[1] - c[2]);
    c[n + 1] = c[n] + (c[n] - c[n - 1]);
    const eng::Vec3 d = c[1] - c[n];
    // Ends closer than about 0.00001 count as a closed path. The extra points then come from the
    // opposite end, so the curve passes the join without a kink.
    if (glm::dot(d, d) < 9.99999944e-11f) {
        c[0] = c[n - 1];
        c[n + 1] = c[2];
    }
    return c;
}

eng::Vec3 InterpPoint(const std::vector<eng::Vec3>& points, float t) {
    if (points.empty()) return eng::Vec3(0.f);
    if (points.size() == 1) return points[0];
    const std::vector<eng::Vec3> c = PathControlPointGenerator(points);
    const int s = static_cast<int>(c.size()) - 3;
    t = std::clamp(t, 0.f, 1.f);
    // The cap matters at t = 1. Four points make 3 spans: t = 0.5 gives span 1 with u = 0.5, while
    // t = 1 would give span 3 and is held to span 2 with u = 1.
    const int i = std::min(static_cast<int>(std::floor(t * static_cast<float>(s))), s - 1);
    const float u = t * static_cast<float>(s) - static_cast<float>(i);
    const eng::Vec3 a = c[i], b = c[i + 1], cc = c[i + 2], d = c[i + 3];
    // At u = 0 this reduces to b and at u = 1 to cc, so neighbouring spans meet exactly at the
    // given points.
    return 0.5f * ((-a + 3.f * b - 3.f * cc + d) * (u * u * u) +
                   (2.f * a - 5.f * b + 4.f * cc - d) * (u * u) + (-a + cc) * u + 2.f * b);
}

std::vector<std::pair<eng::Vec3, eng::Vec3>> LinePathSegments(const std::vector<eng::Vec3>& points) {
    std::vector<std::pair<eng::Vec3, eng::Vec3>> out;
    // Starting at 1 makes an empty or single-point path yield no segments, without computing
    // size() - 1.
    for (size_t i = 1; i < points.size(); ++i) out.emplace_back(points[i - 1], points[i]);
    return out;
}

std::vector<std::pair<eng::Vec3, eng::Vec3>> BezierPathSegments(const std::vector<eng::Vec3>& points) {
    std::vector<std::pair<eng::Vec3, eng::Vec3>> out;
    if (points.size() < 2) return out;
    const std::vector<eng::Vec3> c = PathControlPointGenerator(points);
    // Ten samples per given point: three points make 30 segments.
    const int m = 10 * static_cast<int>(points.size());
    eng::Vec3 prev = InterpPoint(c, 0.f);
    for (int j = 1; j <= m; ++j) {
        const eng::Vec3 q = InterpPoint(c, static_cast<float>(j) / static_cast<float>(m));
        // The newer point comes first in each pair, the reverse of LinePathSegments.
        out.emplace_back(q, prev);
        prev = q;
    }
    return out;
}

}  // namespace KivBezierPath

}  // namespace KivFramework
