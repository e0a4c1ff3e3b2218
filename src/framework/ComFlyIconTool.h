#pragma once
// One flying reward icon: it drifts to a random spot near its start ("appear"), then flies to its
// end ("move") and destroys itself. FlyIcon makes a staggered burst from a template's tuning;
// Create makes a single icon for the caller to aim. Templates: "ComFlyIconTool_<type>".
//
// Positions of UI objects: a "world" position is the object's pivot in screen pixels (origin
// bottom-left), so that a point taken from one canvas can be aimed at from any other parent.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace KivFramework {

// The pivot of a UI node in screen pixels; the node's world position when it is not under a canvas.
eng::Vec3 UiWorldPosition(const eng::Node* n);
// Moves n so that UiWorldPosition(n) == world (z kept local).
void SetUiWorldPosition(eng::Node* n, const eng::Vec3& world);

class ComFlyIconTool : public eng::Component {
public:
    eng::Image* IconImage = nullptr;
    eng::Vec3 StartPos{0.f};
    eng::Vec3 EndPos{0.f};
    bool IsWorldEndPos = true;
    float AppearDelayTime = 0.f;
    eng::Vec2 AppearAmountVec{10.f, 14.f};
    float AppearDuration = 0.075f;
    eng::Vec2 IconScalePercent{0.f, 0.f};
    eng::Vec2 IconScaleVec{1.f, 1.f};
    eng::Vec4 RandomVec{-100.f, 100.f, 100.f, -100.f};
    float AppearTime = 0.3f;
    bool AppearAnimByCustom = false;
    eng::Ease AppearType = eng::Ease::InQuad;
    float MoveDelayTime = 0.f;
    float MoveTime = 0.5f;
    bool MoveAnimByCustom = false;
    eng::Ease MoveType = eng::Ease::InQuad;
    bool DestoryOnEnd = true;

    static constexpr const char* kTemplatePrefix = "ComFlyIconTool_";

    ENG_COMPONENT(ComFlyIconTool, IconImage, StartPos, EndPos, IsWorldEndPos, AppearDelayTime,
                  AppearAmountVec, AppearDuration, IconScalePercent, IconScaleVec, RandomVec, AppearTime,
                  AppearAnimByCustom, AppearType, MoveDelayTime, MoveTime, MoveAnimByCustom, MoveType,
                  DestoryOnEnd)

    // A burst of icons of `icon` (sprite path and template type) from start to end, under the
    // dialog manager's uiParent. Returns the icons made (none without the template).
    static std::vector<ComFlyIconTool*> FlyIcon(const std::string& icon, const eng::Vec3& start,
                                                const eng::Vec3& end, bool isLocal);
    // One icon from "ComFlyIconTool_" + type under parent; nullptr without the template.
    static ComFlyIconTool* Create(const std::string& type, eng::Node* parent);
    // Places the icon at a world position and aims it at another, then starts it (the reward popups'
    // steps in one call).
    void FlyFromTo(const eng::Vec3& worldStart, const eng::Vec3& worldEnd);
    void StartFly();

    bool flying() const { return m_Stage != Stage::Idle; }

private:
    enum class Stage { Idle, Appear, Move };
    void StartMove();
    Stage m_Stage = Stage::Idle;
};

// Marks objects that carry scene-view drawings of a path; no behaviour of its own.
class KivBezierEditorGizmos : public eng::Component {
public:
    ENG_COMPONENT(KivBezierEditorGizmos)
};

// Smooth curves through points: a uniform Catmull-Rom spline with mirrored end points.
namespace KivBezierPath {
// n + 2 control points for n >= 2 points (ends mirrored; a closed path wraps around).
std::vector<eng::Vec3> PathControlPointGenerator(const std::vector<eng::Vec3>& path);
// The point at t (clamped to 0..1) on the curve through the points; a single point gives itself,
// none gives the origin.
eng::Vec3 InterpPoint(const std::vector<eng::Vec3>& points, float t);
// The segments the scene-view drawing aids would draw: straight between points, or the sampled curve.
std::vector<std::pair<eng::Vec3, eng::Vec3>> LinePathSegments(const std::vector<eng::Vec3>& points);
std::vector<std::pair<eng::Vec3, eng::Vec3>> BezierPathSegments(const std::vector<eng::Vec3>& points);
}  // namespace KivBezierPath

}  // namespace KivFramework
