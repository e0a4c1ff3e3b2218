// The event system: hit-test order, what passes pointers through, click and drag delivery.
#include "app/AutomationFind.h"
#include "support/UiFixture.h"

namespace uitest {
namespace {

using EventsTest = UiTest;
const Vec2 kCentre{UiTest::kCx, UiTest::kCy};

TEST_F(EventsTest, ClickIsDownAndUpOnTheSameHandlerWithoutADrag) {
    Image* a = Img(canvasNode, "A", {200, 200}, {-200, 0});
    Image* b = Img(canvasNode, "B", {200, 200}, {200, 0});
    auto* ra = a->node()->AddComponent<Recorder>();
    auto* rb = b->node()->AddComponent<Recorder>();
    Vec2 pa = kCentre + Vec2(-200, 0), pb = kCentre + Vec2(200, 0);

    Tap(pa);
    EXPECT_EQ(ra->got, (std::vector<std::string>{"down", "up", "click"}));
    // Pressed on A, released on B: A hears the release, nobody clicks.
    ra->got.clear();
    Down(pa);
    Move(pb);  // far beyond the drag threshold: a drag begins on A
    Up(pb);
    EXPECT_EQ(ra->got, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    EXPECT_TRUE(rb->got.empty());
    // A small wobble below the threshold is still a click.
    ra->got.clear();
    Down(pa);
    Move(pa + Vec2(6, 0));
    Up(pa + Vec2(6, 0));
    EXPECT_EQ(ra->got, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventsTest, DragBeginsAtTheThreshold) {
    struct Case {
        float move;
        bool begins;
    };
    const Case cases[] = {{0, false}, {9.9f, false}, {10.f, true}, {40.f, true}};
    for (const Case& c : cases) {
        testsupport::TestWorld tw;
        World& w = tw.world();
        Node* cn = ScreenCanvas(w);
        Node* n = w.CreateNode("Surface", cn);
        n->AddComponent<RectTransform>()->Stretch();
        n->AddComponent<Image>();
        auto* r = n->AddComponent<Recorder>();
        ASSERT_EQ(w.events().dragThreshold, 10.f);
        auto push = [&](RawPointerEvent::Type t, Vec2 p) {
            w.input().PushPointer(t, -1, p);
            tw.Step();
        };
        push(RawPointerEvent::Type::Down, kCentre);
        push(RawPointerEvent::Type::Move, kCentre + Vec2(0, c.move));
        EXPECT_EQ(r->count("begin"), c.begins ? 1 : 0) << c.move;
        if (c.begins) {
            // The drag reports where the press was and the movement since the last event.
            EXPECT_EQ(r->data.back().pressPosition, kCentre);
            EXPECT_NEAR(r->data.back().delta.y, c.move, 1e-4f);
        }
        push(RawPointerEvent::Type::Up, kCentre + Vec2(0, c.move));
        EXPECT_EQ(r->count("end"), c.begins ? 1 : 0) << c.move;
        EXPECT_EQ(r->count("click"), c.begins ? 0 : 1) << c.move;
    }
}

TEST_F(EventsTest, HigherSortOrderIsHitFirstThenLaterDrawn) {
    // The high canvas is made first, so creation order alone would put it below.
    Canvas* high = NewCanvas("High", 10);
    Canvas* low = NewCanvas("Low", 0);
    Image* top = Img(high->node(), "Top", {100, 100});
    Img(low->node(), "Below", {300, 300});
    EXPECT_EQ(world().events().HitTest(kCentre), top->node());
    // Within one canvas, later siblings and children are on top.
    Image* first = Img(canvasNode, "First", {50, 50}, {300, 0});
    Image* second = Img(canvasNode, "Second", {50, 50}, {300, 0});
    Image* child = Img(first->node(), "ChildOfFirst", {50, 50});
    EXPECT_EQ(world().events().HitTest(kCentre + Vec2(300, 0)), second->node());
    second->node()->SetAsFirstSibling();
    EXPECT_EQ(world().events().HitTest(kCentre + Vec2(300, 0)), child->node());
    std::vector<Node*> all = world().events().HitTestAll(kCentre + Vec2(300, 0));
    EXPECT_EQ(all, (std::vector<Node*>{child->node(), first->node(), second->node()}));
    // A nested canvas that overrides sorting goes above its parent's higher-ordered sibling canvas.
    Node* nested = world().CreateNode("Nested", low->node());
    Canvas* nc = nested->AddComponent<Canvas>();
    nc->overrideSorting = true;
    nc->sortOrder = 20;
    Image* over = Img(nested, "Over", {20, 20});
    EXPECT_EQ(world().events().HitTest(kCentre), over->node());
    nc->overrideSorting = false;
    EXPECT_EQ(world().events().HitTest(kCentre), top->node());
}

TEST_F(EventsTest, WhatLetsPointersThrough) {
    Image* below = Img(canvasNode, "Below", {300, 300});
    Node* topNode = Rect(canvasNode, "Top", {300, 300});
    Image* top = topNode->AddComponent<Image>();
    auto* group = topNode->AddComponent<CanvasGroup>();
    struct Case {
        const char* what;
        std::function<void()> set;
        bool topHit;
    };
    const Case cases[] = {
        {"plain", [] {}, true},
        {"transparent colour still hit", [&] { top->color.a = 0; }, true},
        {"group alpha 0 still blocks", [&] { group->alpha = 0; }, true},
        {"group not blocking", [&] { group->blocksRaycasts = false; }, false},
        {"not a raycast target", [&] { top->raycastTarget = false; }, false},
        {"graphic disabled", [&] { top->SetEnabled(false); }, false},
        {"node inactive", [&] { topNode->SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(world().events().HitTest(kCentre), c.topHit ? topNode : below->node()) << c.what;
        top->color.a = 1;
        group->alpha = 1;
        group->blocksRaycasts = true;
        top->raycastTarget = true;
        top->SetEnabled(true);
        topNode->SetActive(true);
    }
}

TEST_F(EventsTest, GroupThatIgnoresParentsAndMasksClipHits) {
    auto* outer = canvasNode->AddComponent<CanvasGroup>();
    outer->blocksRaycasts = false;
    outer->alpha = 0.5f;
    Node* panel = Rect(canvasNode, "Panel", {200, 200});
    auto* inner = panel->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    inner->alpha = 0.8f;
    panel->AddComponent<Image>();
    EXPECT_EQ(world().events().HitTest(kCentre), panel);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(panel), 0.8f, 1e-6f);
    inner->ignoreParentGroups = false;
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(panel), 0.4f, 1e-6f);
    EXPECT_EQ(world().events().HitTest(kCentre), nullptr);
    inner->ignoreParentGroups = true;

    // A child sticking out of a masked panel is hit only inside the panel.
    panel->AddComponent<RectMask>();
    Image* wide = Img(panel, "Wide", {600, 50});
    EXPECT_EQ(world().events().HitTest(kCentre + Vec2(50, 0)), wide->node());
    EXPECT_EQ(world().events().HitTest(kCentre + Vec2(250, 0)), nullptr);
    std::vector<UiDrawItem> items = CollectUiDrawList(world());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].clipped);
    EXPECT_TRUE(items[1].clipped);
    ExpectRect(items[1].clip, 284, 583, 200, 200);
    EXPECT_NEAR(items[1].alpha, 0.8f, 1e-6f);
}

TEST_F(EventsTest, DrawListTakesCanvasesInTreeOrderWithWhatIsAboveThem) {
    // Roots: Late (made last, moved first), the fixture's Canvas, Holder > Mid > Deep (a canvas
    // below plain nodes, under a half-transparent group), Back (a lower sort order).
    Img(canvasNode, "InFixture", {10, 10});
    Node* holder = world().CreateNode("Holder");
    holder->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Node* deep = world().CreateNode("Deep", world().CreateNode("Mid", holder));
    deep->AddComponent<Canvas>();
    Img(deep, "InDeep", {10, 10});
    Canvas* back = NewCanvas("Back", -3);
    Img(back->node(), "InBack", {10, 10});
    Canvas* late = NewCanvas("Late", 0);
    late->node()->SetAsFirstSibling();
    Img(late->node(), "InLate", {10, 10});
    Node* inner = world().CreateNode("Inner", late->node());
    Canvas* innerCanvas = inner->AddComponent<Canvas>();
    innerCanvas->overrideSorting = true;
    innerCanvas->sortOrder = 5;
    Img(inner, "InInner", {10, 10});

    UiDrawListBuilder builder;  // one builder throughout, as the renderers keep theirs
    std::vector<UiDrawItem> items;
    auto names = [&] {
        builder.Build(world(), items);
        std::vector<std::string> out;
        for (const UiDrawItem& it : items) out.push_back(it.graphic->node()->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"InBack", "InLate", "InFixture", "InDeep", "InInner"}));
    EXPECT_NEAR(items[3].alpha, 0.5f, 1e-6f);
    EXPECT_EQ(items[3].canvas, deep->GetComponent<Canvas>());
    EXPECT_EQ(CollectUiDrawList(world()).size(), items.size());

    deep->AddComponent<Canvas>();  // a second canvas on a node draws nothing twice
    EXPECT_EQ(names().size(), 5u);
    late->SetEnabled(false);  // hides the canvas inside it too
    EXPECT_EQ(names(), (std::vector<std::string>{"InBack", "InFixture", "InDeep"}));
    late->SetEnabled(true);
    holder->SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"InBack", "InLate", "InFixture", "InInner"}));
    holder->SetActive(true);
    // Gone from the list at once, though there until the end of the frame: a node, and the canvas
    // of another (its image is then below no canvas).
    world().Destroy(holder);
    world().Destroy(back);
    EXPECT_EQ(names(), (std::vector<std::string>{"InLate", "InFixture", "InInner"}));
    Frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"InLate", "InFixture", "InInner"}));
}

TEST_F(EventsTest, DeliveryGoesToTheNearestHandlerAndDragsToTheirOwn) {
    // A button with a label inside a drag surface: the label's hit goes to the button's click,
    // a drag bubbles past the button (no drag handler) to the surface.
    Node* surface = Rect(canvasNode, "Surface", {600, 600});
    surface->AddComponent<Image>();
    auto* drag = surface->AddComponent<Recorder>();
    Node* button = Rect(surface, "Button", {200, 100});
    button->AddComponent<Image>();
    auto* click = button->AddComponent<ClickOnly>();
    Node* label = Rect(button, "Label", {200, 100});
    label->AddComponent<Text>()->text = "Play";

    Tap(kCentre);
    EXPECT_EQ(click->clicks, 1);
    EXPECT_EQ(drag->count("click"), 0);
    EXPECT_EQ(drag->count("down"), 1);  // down has no handler on the button: it bubbles up
    Down(kCentre);
    Move(kCentre + Vec2(0, 50));
    Up(kCentre + Vec2(0, 50));
    EXPECT_EQ(click->clicks, 1);
    EXPECT_EQ(drag->count("begin"), 1);
    EXPECT_EQ(drag->count("end"), 1);

    // Switched off: nothing is delivered, and a press in flight is dropped.
    Down(kCentre);
    world().events().enabled = false;
    Up(kCentre);
    world().events().enabled = true;
    Tap(kCentre + Vec2(0, 250));
    EXPECT_EQ(click->clicks, 1);
    EXPECT_EQ(drag->count("click"), 1);  // the later tap on the surface only
}

TEST_F(EventsTest, HandlerDestroyedBetweenPressAndRelease) {
    Image* im = Img(canvasNode, "Doomed", {200, 200});
    im->node()->AddComponent<Recorder>();
    Down(kCentre);
    world().Destroy(im->node());
    Frame();
    Move(kCentre + Vec2(40, 0));
    Up(kCentre + Vec2(40, 0));  // must not touch the destroyed handler
    EXPECT_EQ(world().events().HitTest(kCentre), nullptr);
}

// A press whose handler is freed before the release: a new handler made in its place (very likely
// at the freed one's address) hears nothing of a press it never had.
TEST_F(EventsTest, ANewHandlerAtAFreedOnesAddressGetsNoReleaseOrClick) {
    int reused = 0;
    for (int round = 0; round < 8; ++round) {
        Image* im = Img(canvasNode, "Old", {200, 200});
        auto* old = im->node()->AddComponent<Recorder>();
        const void* oldAddress = old;
        Down(kCentre);
        world().Destroy(im->node());
        Frame();  // freed here
        Image* again = Img(canvasNode, "New", {200, 200});
        auto* fresh = again->node()->AddComponent<Recorder>();
        reused += static_cast<const void*>(fresh) == oldAddress;
        Up(kCentre);
        EXPECT_TRUE(fresh->got.empty()) << "round " << round;
        world().Destroy(again->node());
        Frame();
    }
    RecordProperty("addressReused", reused);
}

// Handles follow one object: null once it is freed, whoever takes its address next.
TEST_F(EventsTest, HandlesResolveOnlyTheObjectTheyWereMadeFrom) {
    Node* n = world().CreateNode("Held");
    auto* c = n->AddComponent<Recorder>();
    Handle<Recorder> hc(c);
    Handle<Node> hn(n);
    EXPECT_EQ(hc.get(), c);
    EXPECT_EQ(hn.get(), n);
    world().Destroy(n);
    EXPECT_EQ(hc.get(), c) << "marked, not yet freed";
    Frame();
    EXPECT_EQ(hc.get(), nullptr);
    EXPECT_EQ(hn.get(), nullptr);
    Node* m = world().CreateNode("Next");
    auto* d = m->AddComponent<Recorder>();
    EXPECT_EQ(hc.get(), nullptr);
    EXPECT_EQ(hn.get(), nullptr);
    EXPECT_NE(Handle<Recorder>(d).id(), hc.id());
}

TEST_F(EventsTest, TwoPointersAreTrackedApart) {
    Image* a = Img(canvasNode, "A", {200, 200}, {-200, 0});
    Image* b = Img(canvasNode, "B", {200, 200}, {200, 0});
    auto* ra = a->node()->AddComponent<Recorder>();
    auto* rb = b->node()->AddComponent<Recorder>();
    Down(kCentre + Vec2(-200, 0), 0);
    Down(kCentre + Vec2(200, 0), 1);
    Up(kCentre + Vec2(200, 0), 1);
    Up(kCentre + Vec2(-200, 0), 0);
    EXPECT_EQ(ra->count("click"), 1);
    EXPECT_EQ(rb->count("click"), 1);
}

TEST_F(EventsTest, WheelGoesToTheScrollHandlerUnderTheMouse) {
    Image* a = Img(canvasNode, "A", {200, 200});
    auto* r = a->node()->AddComponent<Recorder>();
    world().input().PushMouseMove(kCentre + Vec2(300, 0));
    world().input().PushWheel(1);
    Frame();
    EXPECT_EQ(r->count("scroll"), 0);
    world().input().PushMouseMove(kCentre);
    world().input().PushWheel(-2);
    Frame();
    ASSERT_EQ(r->count("scroll"), 1);
    EXPECT_EQ(r->data.back().scrollDelta.y, -2.f);
    EXPECT_TRUE(world().events().IsPointerOverUI(-1));
}

TEST_F(EventsTest, FindClickableTakesTheTopmostVisibleOne) {
    Canvas* popup = NewCanvas("Popup", 20);
    auto makeButton = [&](Node* parent, const char* node, Vec2 pos) {
        Node* n = Rect(parent, node, {100, 100}, pos);
        n->AddComponent<Image>();
        n->AddComponent<ClickOnly>()->name = "CloseBtn";
        return n;
    };
    Node* back = makeButton(canvasNode, "BackClose", {0, 0});
    Node* front = makeButton(popup->node(), "PopupClose", {100, 0});
    Node* offscreen = makeButton(popup->node(), "Offscreen", {2000, 0});
    EXPECT_EQ(app::FindClickable(world(), "CloseBtn"), front);
    EXPECT_EQ(app::FindClickable(world(), "Nope"), nullptr);
    popup->node()->AddComponent<CanvasGroup>()->alpha = 0;  // faded out
    EXPECT_EQ(app::FindClickable(world(), "CloseBtn"), back);
    back->SetActive(false);
    EXPECT_EQ(app::FindClickable(world(), "CloseBtn"), nullptr);
    (void)offscreen;
    EXPECT_NEAR(ScreenCenter(front).x, kCx + 100, 1e-3f);
}

// A button found by name that the player still could not press says why; one that is pressable
// gives no reason.
TEST_F(EventsTest, AButtonThatCannotBePressedSaysWhy) {
    auto makeButton = [&](Node* parent, const char* node, const char* name, Vec2 pos) {
        Node* n = Rect(parent, node, {100, 100}, pos);
        n->AddComponent<Image>();
        n->AddComponent<ClickOnly>()->name = name;
        return n;
    };
    Node* ok = makeButton(canvasNode, "Ok", "OkBtn", {0, 0});
    EXPECT_EQ(app::WhyNotHit(world(), ok), "");
    // Covered by a graphic drawn above it.
    Node* covered = makeButton(canvasNode, "Under", "UnderBtn", {300, 0});
    Rect(canvasNode, "Veil", {200, 200}, {300, 0})->AddComponent<Image>();
    EXPECT_EQ(app::WhyNotHit(world(), covered), "it is covered by 'Canvas/Veil'");
    // Outside the viewport of the scroll view it is in.
    Node* view = Rect(canvasNode, "View", {100, 100}, {-300, 0});
    view->AddComponent<RectMask>();
    Node* row = makeButton(view, "Row", "RowBtn", {0, 150});
    EXPECT_EQ(app::WhyNotHit(world(), row), "it is scrolled out of its view 'View'");
    // Clicks pass through it.
    Node* through = makeButton(canvasNode, "Through", "ThroughBtn", {0, 300});
    through->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(app::WhyNotHit(world(), through),
              "nothing at its centre takes the press (clicks pass through it)");
    // Input switched off.
    world().events().enabled = false;
    EXPECT_EQ(app::WhyNotHit(world(), ok), "the game takes no clicks at the moment");
    world().events().enabled = true;
    // Not found: why not.
    ok->GetComponent<ClickOnly>()->SetEnabled(false);
    EXPECT_EQ(app::WhyNotClickable(world(), "OkBtn"), "no visible button named 'OkBtn' (it is disabled)");
    ok->SetActive(false);
    EXPECT_EQ(app::WhyNotClickable(world(), "OkBtn"), "no visible button named 'OkBtn' (it is hidden)");
    EXPECT_EQ(app::WhyNotClickable(world(), "Nope"), "no visible button named 'Nope'");
}

}  // namespace
}  // namespace uitest
