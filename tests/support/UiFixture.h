#pragma once
// A test world with one screen-space canvas at scale 1 (screen = design size 768x1366), and helpers to
// build rects and feed pointer events frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "support/TestWorld.h"

namespace uitest {

using namespace eng;

// Records every pointer event it gets, as "down", "up", "click", "begin", "drag", "end", "scroll".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    std::vector<std::string> got;
    std::vector<PointerEventData> data;
    void OnPointerDown(PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
    void OnDrag(PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Add("end", e); }
    void OnScroll(PointerEventData& e) override { Add("scroll", e); }
    int count(const std::string& what) const {
        return static_cast<int>(std::count(got.begin(), got.end(), what));
    }

private:
    void Add(const char* what, PointerEventData& e) {
        got.push_back(what);
        data.push_back(e);
    }
};

// A clickable only (no drag handler), to check that drags bubble to ancestors.
class ClickOnly : public Component, public IPointerClickHandler, public IClickable {
public:
    std::string name;
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    std::string clickName() const override { return name; }
};

// The screen at the design size and one screen-space canvas on it, at scale 1.
inline Node* ScreenCanvas(World& w) {
    w.system().screenWidth = 768;
    w.system().screenHeight = 1366;
    Node* n = w.CreateNode("Canvas");
    n->AddComponent<Canvas>();
    return n;
}

class UiTest : public testsupport::WorldTest {
protected:
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        canvasNode = ScreenCanvas(world());
        canvas = canvasNode->GetComponent<Canvas>();
    }

    Canvas* NewCanvas(const std::string& name, int sortOrder) {
        Node* n = world().CreateNode(name);
        Canvas* c = n->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }

    // A rect with centre anchors (or the given ones), pivot 0.5.
    Node* Rect(Node* parent, const std::string& name, Vec2 size, Vec2 pos = Vec2(0.f),
               Vec2 anchorMin = Vec2(0.5f), Vec2 anchorMax = Vec2(0.5f)) {
        Node* n = world().CreateNode(name, parent);
        auto* rt = n->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return n;
    }
    // A full-screen-centred image that receives hits.
    Image* Img(Node* parent, const std::string& name, Vec2 size, Vec2 pos = Vec2(0.f)) {
        return Rect(parent, name, size, pos)->AddComponent<Image>();
    }

    void Frame() { Step(); }
    void Down(Vec2 p, int id = -1) {
        world().input().PushPointer(RawPointerEvent::Type::Down, id, p);
        Frame();
    }
    void Move(Vec2 p, int id = -1) {
        world().input().PushPointer(RawPointerEvent::Type::Move, id, p);
        Frame();
    }
    void Up(Vec2 p, int id = -1) {
        world().input().PushPointer(RawPointerEvent::Type::Up, id, p);
        Frame();
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }

public:
    static constexpr float kCx = 384.f, kCy = 683.f;  // the screen's centre
};

inline void ExpectRect(const eng::Rect& r, float x, float y, float w, float h, const std::string& what = "") {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

}  // namespace uitest
