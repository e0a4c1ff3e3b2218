#pragma once
// The UI toolkit: canvases, rect transforms, canvas groups, graphics (image, raw image, text),
// grid layout, scroll view and the event system that delivers pointer events to them.
//
// Layout: a canvas fills the screen in canvas units; the canvas scaler makes the design size
// (768x1366 by default) fit the screen (scale = min(screenW / designW, screenH / designH)).
// A RectTransform places its node's rect inside the parent's rect: the anchor box is the parent rect
// between anchorMin and anchorMax; the rect's size is the anchor box size plus sizeDelta; the pivot
// point sits at the anchor box's pivot point plus the node's localPosition (x, y). localScale and
// localRotation (about z) of the node apply about the pivot. Units are canvas units, y up.
// A node without a RectTransform below a canvas behaves as one stretched over its parent.
// A root canvas (no canvas above it) fills the screen whatever its own rect says.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Render.h"
#include "platform/scene/Scene.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f}, anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100.f};
    ENG_COMPONENT(RectTransform)
    void ReadTemplate(const Json& j, TemplateContext& ctx);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // The rect's size in its own units.
    Vec2 size() const;
    void SetSize(Vec2 s);  // sets sizeDelta so that size() == s
    // The rect in its own local space (pivot at the origin).
    Rect localRect() const;
    // Corners in screen pixels (origin bottom-left): bl, tl, tr, br, after all transforms.
    void GetScreenCorners(Vec2 out[4]) const;
    Rect screenRect() const;  // bounding box of the corners
    bool ContainsScreenPoint(Vec2 screen) const;
    // Stretch to fill the parent.
    void Stretch();
    Canvas* canvas() const;
    // Transform from this rect's local space (canvas units, pivot at origin) to screen pixels.
    Mat4 localToScreen() const;

    // Offsets of the rect's lower-left / upper-right corners from the anchor box's corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // A point of the rect's local space in screen pixels, and back (false when the rect is
    // degenerate, e.g. scaled to zero).
    Vec2 LocalToScreenPoint(Vec2 local) const;
    bool ScreenToLocalPoint(Vec2 screen, Vec2& local) const;
    // The parent's rect in the parent's local space (what the anchors refer to).
    Rect parentRect() const;
};

// The same math for any node below a canvas, with or without a RectTransform.
Mat4 UiLocalToScreen(const Node* n);
Rect UiLocalRect(const Node* n);
// The rect-local point under a screen point; false when the node is degenerate (scaled to zero).
bool UiScreenToLocal(const Node* n, Vec2 screen, Vec2& local);
// The axis-aligned box around the corners of r taken through m.
Rect BoundsThrough(const Mat4& m, const Rect& r);
// The rect transform of a node, added (stretched over the parent) when missing.
RectTransform* EnsureRect(Node* n);

class Canvas : public Component {
public:
    int sortOrder = 0;
    // A canvas inside another one draws with its parent's order unless it overrides sorting.
    bool overrideSorting = false;
    Vec2 designSize{768.f, 1366.f};
    // Rendered through a camera instead of over the screen (a phone backend with several UI
    // cameras needs it; our renderer draws every canvas over the screen either way).
    bool screenSpaceCamera = false;
    Node* worldCamera = nullptr;
    ENG_COMPONENT(Canvas, sortOrder, overrideSorting, designSize)
    float scaleFactor() const;  // screen pixels per canvas unit
    Vec2 size() const;          // canvas size in canvas units
    bool isRootCanvas() const;  // no canvas above it
    int effectiveSortOrder() const;
};

// Alpha for everything below it; blocksRaycasts false lets pointers pass through. `interactable` is
// read from templates and kept, but nothing checks it: a group stops clicks by blocksRaycasts.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool ignoreParentGroups = false;
    ENG_COMPONENT(CanvasGroup, alpha, blocksRaycasts, interactable, ignoreParentGroups)
    // Product of the alphas of this node's groups up to the canvas.
    static float EffectiveAlpha(const Node* n);
    static bool BlocksRaycasts(const Node* n);
};

class Graphic : public Component {
public:
    ENG_FIELDS(color, raycastTarget)
    Color color;
    bool raycastTarget = true;
    RectTransform* rect() const;  // nullptr when the node has none (it then stretches)
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f;
    bool preserveAspect = false;
    ENG_COMPONENT_OF(Image, Graphic, sprite, fillAmount, preserveAspect)
    void ReadTemplate(const Json& j, TemplateContext& ctx);
    void SetNativeSize();
};

class RawImage : public Graphic {
public:
    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};
    ENG_COMPONENT_OF(RawImage, Graphic, texture)
    void ReadTemplate(const Json& j, TemplateContext& ctx);
};

class Text : public Graphic {
public:
    enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
    std::string text;       // UTF-8
    float fontSize = 32.f;  // canvas units
    Align alignment = Align::Center;
    bool bold = false;
    bool wrap = true;
    // Shrink the font (down to minFontSize, never below kReadableFontSize) until the text fits.
    bool bestFit = false;
    float minFontSize = 10.f;
    // 11 pixels on a 360x640 phone, the smallest screen we lay out for (design 768x1366).
    static constexpr float kReadableFontSize = 24.f;
    Color outlineColor{0, 0, 0, 0};  // alpha 0: no outline
    float lineSpacing = 1.f;
    ENG_COMPONENT_OF(Text, Graphic, text, fontSize, bold, wrap, bestFit, minFontSize, lineSpacing,
                     outlineColor)
    void ReadTemplate(const Json& j, TemplateContext& ctx);
    // Size of the text laid out on one line (or wrapped at maxWidth when > 0), in canvas units.
    Vec2 PreferredSize(float maxWidth = 0) const;
    // The font size it is drawn with: fontSize, or with bestFit the largest size from fontSize down
    // to the floor (steps of 1) at which the text fits its rect.
    float EffectiveFontSize() const;
    // The lines of the text at that size: split at '\n', and with wrap where the measurer's
    // LineBreaks allow (never before a closing bracket or stop, nor after an opening bracket) so that
    // each line fits maxWidth; a word or phrase wider than that breaks at spaces and between CJK
    // characters (a single Latin word stays whole); a last line of one or two characters is avoided
    // by balancing the lines.
    std::vector<std::string> Lines(float fontSize, float maxWidth) const;
    static std::vector<std::string> WrapLines(const std::string& utf8, float fontSize, bool bold,
                                              float maxWidth);
    // Size of those lines as a block (widest line by the line count's height), canvas units.
    Vec2 BlockSize(const std::vector<std::string>& lines, float fontSize) const;
};

// Measures text; the backend installs the real one (SDL_ttf), tests get a fixed-width estimate.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height in units of fontSize pixels for a single line.
    virtual Vec2 Measure(const std::string& utf8, float fontSize, bool bold) = 0;
    // Byte offsets (ascending, inside the text) where a line of one paragraph may break. This one:
    // after spaces and between CJK characters; the backends find word and phrase boundaries.
    virtual std::vector<size_t> LineBreaks(const std::string& para);
    static TextMeasurer& Get();
    static void Install(TextMeasurer* m);  // nullptr restores the estimate
    // The estimate: 0.55 em per Latin/Cyrillic character, 1 em per CJK/Hangul/kana one; 1.2 em lines.
    static Vec2 Estimate(const std::string& utf8, float fontSize);
    static bool IsWideCodepoint(uint32_t cp);
};

// Places the children of its node in a grid of cells, left to right and top to bottom.
class GridLayoutGroup : public Component {
public:
    Vec2 cellSize{100.f};
    Vec2 spacing{0.f};
    Vec4 padding{0.f};             // left, right, top, bottom
    int columns = 0;               // 0: as many as fit
    bool fitContentHeight = true;  // resize own rect height to the rows
    ENG_COMPONENT(GridLayoutGroup, cellSize, spacing, padding, columns, fitContentHeight)
    void Rebuild();
    void LateUpdate() override { Rebuild(); }
};

// Clips its children to its rect (used by scroll views).
class RectMask : public Component {
public:
    ENG_COMPONENT(RectMask)
};

class PointerEventData;

// Pointer handlers: a component that implements one of these receives that event. The event system
// delivers an event to the first handler on the hit node or, failing that, its nearest ancestor.
struct IPointerDownHandler {
    virtual void OnPointerDown(PointerEventData& e) = 0;
    virtual ~IPointerDownHandler() = default;
};
struct IPointerUpHandler {
    virtual void OnPointerUp(PointerEventData& e) = 0;
    virtual ~IPointerUpHandler() = default;
};
struct IPointerClickHandler {
    virtual void OnPointerClick(PointerEventData& e) = 0;
    virtual ~IPointerClickHandler() = default;
};
struct IBeginDragHandler {
    virtual void OnBeginDrag(PointerEventData& e) = 0;
    virtual ~IBeginDragHandler() = default;
};
struct IDragHandler {
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual ~IDragHandler() = default;
};
struct IEndDragHandler {
    virtual void OnEndDrag(PointerEventData& e) = 0;
    virtual ~IEndDragHandler() = default;
};
struct IScrollHandler {
    virtual void OnScroll(PointerEventData& e) = 0;
    virtual ~IScrollHandler() = default;
};

class PointerEventData {
public:
    int pointerId = 0;   // -1 mouse, touches 0..n
    Vec2 position{0.f};  // screen pixels, origin bottom-left
    Vec2 delta{0.f};     // since this pointer's previous event
    Vec2 pressPosition{0.f};
    Vec2 scrollDelta{0.f};
    bool dragging = false;
    Node* pointerPress = nullptr;  // node that got the down
    Node* pointerDrag = nullptr;   // node that got the drag begin
    Node* hit = nullptr;           // topmost graphic under the pointer
    double clickTime = 0;
    bool used = false;
};

// A vertical or horizontal scroll view: drag or wheel moves `content` inside the viewport.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Node* content = nullptr;
    Node* viewport = nullptr;  // the visible area; its own node when null
    bool horizontal = false, vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40.f;
    ENG_COMPONENT(ScrollRect, content, viewport, horizontal, vertical, inertia, decelerationRate,
                  scrollSensitivity)
    // 0 = bottom/left, 1 = top/right.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    void StopMovement();
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }

private:
    Vec2 velocity_{0.f};
    bool dragging_ = false;
    Vec2 dragStartPointer_{0.f};  // in viewport units
    Vec2 dragStartContent_{0.f};  // content's anchored position
    Vec2 prevContent_{0.f};
    bool hasPrev_ = false;
    Node* viewNode() const;
    RectTransform* contentRect() const;
    // Content and viewport bounds in the viewport's local space.
    bool Bounds(Rect& view, Rect& content) const;
    // One axis (0 x, 1 y) of the normalized positions; content that fits the view sits at the
    // axis's high end (the top) or its low end (the left).
    float NormalizedPosition(int axis, float whenFits) const;
    void SetNormalizedPosition(int axis, float v, bool fitsAtHighEnd);
    void MoveContentBy(Vec2 viewDelta);  // delta in viewport units
    // Moves content back inside the bounds; returns the correction applied (viewport units).
    Vec2 Clamp();
};

// Turns the input's pointer stream into the handler calls above, hit-testing the graphics of all
// canvases top-down: higher canvas sort order first, then later-drawn (deeper, later sibling) first.
class EventSystem {
public:
    explicit EventSystem(World& w);
    ~EventSystem();
    float dragThreshold = 10.f;  // pixels
    // When false, no pointer events are delivered (the back key is not affected).
    bool enabled = true;
    // Topmost raycast-target graphic under a screen point (respecting canvas groups and masks).
    Node* HitTest(Vec2 screen) const;
    // All raycast-target nodes under the point, topmost first.
    std::vector<Node*> HitTestAll(Vec2 screen) const;
    // Called by the World once per frame with the input of this frame.
    void Process();
    bool IsPointerOverUI(int pointerId = -1) const;

private:
    World& world_;
    struct PointerState;
    std::vector<std::unique_ptr<PointerState>> pointers_;
    PointerState* Find(int id);
    void Down(int id, Vec2 p);
    void Move(int id, Vec2 p);
    void Up(int id, Vec2 p);
    void Wheel(Vec2 p, float dy);
};

// One graphic to draw, in drawing order (back to front), as the renderer and hit tests see it.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the nearest canvas
    int sortOrder = 0;         // its effective sort order
    float alpha = 1.f;         // canvas groups' alpha times the graphic's colour alpha
    bool clipped = false;      // inside a RectMask: then `clip` is the screen box to scissor to
    Rect clip;
};
// Every enabled graphic of active nodes below enabled canvases: sort order ascending, then depth
// first (parents before children, earlier siblings first). Hit tests walk it backwards.
std::vector<UiDrawItem> CollectUiDrawList(const World& w);

// The same list made again and again into the same storage (the renderers, every frame): only the
// subtrees of the world's canvases are walked, and nothing is allocated once the sizes settle.
class UiDrawListBuilder {
public:
    void Build(const World& w, std::vector<UiDrawItem>& out);

private:
    struct Top {
        Node* node;
        float groupAlpha;           // of the canvas groups above it
        size_t pathBegin, pathEnd;  // its sibling indices from the root, in `paths_`
    };
    std::vector<Top> tops_;
    std::vector<int> paths_;
    std::vector<const Node*> chain_;
    std::vector<int> orders_;
    std::vector<size_t> counts_;
    std::vector<UiDrawItem> sorted_;
};

// How one visible text is laid out on screen, for the automation dump and the readability checks.
struct TextReport {
    const Text* text = nullptr;
    std::string path;                // node path from its root
    std::vector<std::string> lines;  // as laid out
    float fontSize = 0;              // the size drawn with, canvas units (after best fit)
    float pixelSize = 0;             // that size in screen pixels (canvas and node scales applied)
    Rect rect;                       // the text's rect, screen pixels (origin bottom-left)
    Rect block;                      // the laid-out lines, screen pixels
    bool overflow = false;           // the lines run past the rect
    bool cut = false;                // part of the lines is clipped by the screen or a mask
    bool scrolled = false;           // clipped by a scroll view's viewport (scrolled partly away)
    Color color;                     // fill, as drawn (alpha included)
    bool onButton = false;           // a clickable is on the node or above it
    bool hasBackground = false;      // an opaque graphic lies behind the text's centre
    Color background;                // what is behind the centre, composited (valid with hasBackground)
    float contrast = 0;              // WCAG contrast ratio of fill (or outline) to background: the
                                     // lowest over points along each line
    bool bold = false;
    bool underModal = false;            // drawn below a full-screen layer (a popup's shade): not in view
    std::vector<std::string> overlaps;  // other texts and images drawn across the lines (node paths)
    bool hasContainer = false;          // a rounded (nine-sliced) image behind the text holds it
    std::string containerPath;
    Rect container;                 // its rect, screen pixels (origin bottom-left)
    float containerRadius = 0;      // its corners' size as drawn, screen pixels
    bool outsideContainer = false;  // the lines, with a quarter em around them, leave its shape
    bool dimmed = false;            // under a see-through shade over the whole text (inactive)
};
// Every text that is drawn and at least partly on screen and inside its masks, in drawing order.
std::vector<TextReport> VisibleTexts(World& w);
// WCAG 2 contrast ratio (1..21) of two opaque colours.
float ContrastRatio(Color a, Color b);

// Buttons implement this so that scripts (and tests) can find them by name (app/AutomationFind.h).
struct IClickable {
    virtual std::string clickName() const = 0;
    virtual ~IClickable() = default;
};
// The centre of a node's rect in screen pixels (origin bottom-left).
Vec2 ScreenCenter(const Node* n);

// Text the immediate-mode GUI is about to draw (the on-screen log): a backend with a GUI loads the
// glyphs it lacks before its next GUI pass, so any language shows. Backends take the texts asked for
// since their last call.
void RequestGuiGlyphs(const std::string& utf8);
std::vector<std::string> TakeGuiGlyphRequests();

}  // namespace eng
