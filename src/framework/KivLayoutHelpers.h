#pragma once
// Small layout components the screens' templates carry: the safe-area panel, the size follower,
// the canvas that renders through the UI camera, the camera that widens on tall screens, the
// page-snapping scroller, the invisible touch area, two data-only markers and a child remover.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Render.h"
#include "platform/ui/UI.h"

namespace KivFramework {

enum class FitMode { Left = 1, Right = 2, Top = 4, Bottom = 8, All = 15 };

// Keeps a panel inside the safe area: the platform's own, except in the editor and on Android,
// where tall screens get the simulated notch areas below. Follows later size changes too.
class KivIphoneXAdaptor : public eng::Component {
public:
    static constexpr float SAFE_AREA_ASPECT = 1.7977529f;
    // [0] upright, [1] sideways: fractions of the screen (x, y, width, height), origin bottom-left.
    eng::Rect NSA_iPhoneX[2] = {{0.f, 0.048029557f, 1.f, 0.9039409f},
                                {0.048029557f, 0.061333332f, 0.9039409f, 0.93866664f}};
    eng::RectTransform* selfPanel = nullptr;
    eng::Rect LastSafeArea{0, 0, 0, 0};
    int _fitMode = static_cast<int>(FitMode::All);
    eng::Vec2 _originalAnchorMin{0.f}, _originalAnchorMax{1.f};

    ENG_COMPONENT(KivIphoneXAdaptor, selfPanel, _fitMode)
    bool MatchFitMode(FitMode mode) const;
    eng::Rect GetSafeArea() const;
    void ApplySafeArea(const eng::Rect& r);

protected:
    void Start() override;
    void Update() override;

private:
    int lastW_ = 0, lastH_ = 0;
};

enum class AdjustAxis { None = 0, Width = 1, Height = 2, All = 100 };

// Gives TartgetRect the size of FromRect (plus SizeOffset) whenever the own rect changes size.
class ComRectTransAdjust : public eng::Component {
public:
    eng::RectTransform* TartgetRect = nullptr;
    eng::RectTransform* FromRect = nullptr;  // the own one when unset
    AdjustAxis AdjustType = AdjustAxis::None;
    eng::Vec2 SizeOffset{0.f};

    ENG_COMPONENT(ComRectTransAdjust, TartgetRect, FromRect, AdjustType, SizeOffset)
    void OnRectTransformDimensionsChange();

protected:
    void LateUpdate() override;

private:
    eng::Vec2 lastSize_{-1.f};
};

// The canvas renders through the dialog manager's UI camera.
class KivCanvasCameraHelper : public eng::Component {
public:
    ENG_COMPONENT(KivCanvasCameraHelper)

protected:
    void Start() override;
};

// Widens the camera's vertical view on screens taller than the 768x1366 design, in proportion.
// With `KeepClearOf` set it instead fits the view to the free rectangle those UI nodes leave (the
// button rows at the top and bottom, the columns at the sides): a sphere of `FitRadius` world units
// about the camera's pivot fills `FitFill` of that rectangle's smaller side, centred in it (the
// camera's lens shift), so the scene there is as big as the room allows and never under a button.
class KivCameraAdjuster : public eng::Component {
public:
    static constexpr int ScreenWidth = 768, ScreenHeight = 1366;
    float RecordFieldOfView = 41.f;
    int CurWidth = 3, CurHeight = 4;
    std::vector<eng::Node*> KeepClearOf;
    float FitRadius = 0.f;
    float FitFill = 0.98f;
    // A quad of BackdropSize (at scale 1) in front of the camera, kept filling the whole view at its
    // distance, so a tall screen shows no edge of it.
    eng::Node* Backdrop = nullptr;
    eng::Vec2 BackdropSize{0.f};

    ENG_COMPONENT(KivCameraAdjuster, RecordFieldOfView, KeepClearOf, FitRadius, FitFill, Backdrop,
                  BackdropSize)
    static float FieldOfViewFor(float recordFov, int width, int height);
    // The free rectangle (screen pixels, origin bottom-left) beside the nodes' screen rects: a rect
    // centred in the top or bottom fifth bounds it from above or below, else one right or left of
    // the centre from that side.
    static eng::Rect FreeRect(const std::vector<eng::Rect>& obstacles, const eng::Rect& screen);
    void Adapt();

protected:
    void Start() override { Adapt(); }
    void Update() override { Adapt(); }

private:
    void Fit();
    void FitBackdrop();
    eng::Camera* camera_ = nullptr;
    int fitFrames_ = 0;  // frames left until the fit, after a size change (the layout settles first)
};

// Snaps a scroll view's content page by page: child curIndex lands on the view's origin.
class KivScrollRectHelper : public eng::Component,
                            public eng::IBeginDragHandler,
                            public eng::IEndDragHandler {
public:
    eng::Vec2 curPos{0.f};  // the content's anchored position it is heading for
    int curIndex = 0;
    bool checkSpeed = false;
    int maxIndex = 10;
    std::function<void(int)> curItemChangeAc = [](int) {};

    ENG_COMPONENT(KivScrollRectHelper)
    int getCurIndex() const { return curIndex; }
    void InitScroll(int index);
    void MovePos(int step);
    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

protected:
    void Update() override;

private:
    void GetTargetPos();
    // A child's pivot in the view's local space (canvas units, the view's pivot at the origin).
    bool ChildInView(int index, eng::Vec2& out) const;
    eng::ScrollRect* scroll_ = nullptr;
    eng::RectTransform* content_ = nullptr;
};

// Draws nothing, but takes pointer hits inside its rect (an invisible touch blocker).
class KivUiMarkRaycast : public eng::Graphic {
public:
    ENG_COMPONENT_OF(KivUiMarkRaycast, Graphic)
};

enum class UIAnchorPos {
    TopLeft = 1,
    Top,
    TopRight,
    MiddleLeft,
    Middle,
    MiddleRight,
    BottomLeft,
    Bottom,
    BottomRight
};

class KivUIAnchor : public eng::Component {
public:
    UIAnchorPos anchorPos = UIAnchorPos::Middle;
    ENG_COMPONENT(KivUIAnchor, anchorPos)
};

class KivTag : public eng::Component {
public:
    std::vector<std::string> Tags;
    std::vector<int> Orders;
    ENG_COMPONENT(KivTag, Tags, Orders)
};

class KivExtensionTool {
public:
    // Detaches and destroys every child (detached first, since destruction waits for the frame's end).
    static void RemoveAllChildren(eng::Node* transform);
};

}  // namespace KivFramework
