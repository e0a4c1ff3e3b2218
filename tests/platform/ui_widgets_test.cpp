// Scroll view, grid layout and text measuring.
#include "support/UiFixture.h"

namespace uitest {
namespace {

class ScrollTest : public UiTest {
protected:
    ScrollRect* scroll = nullptr;
    Node* content = nullptr;
    // A 200x200 viewport in the screen's centre over a content 200 wide and 1000 tall, top-anchored.
    void SetUp() override {
        UiTest::SetUp();
        Node* view = Rect(canvasNode, "Scroll", {200, 200});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        content = Rect(view, "Content", {0, 1000}, {0, 0}, {0, 1}, {1, 1});
        content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->inertia = false;
    }
    float ContentY() const { return content->localPosition.y; }
};

TEST_F(ScrollTest, NormalizedPositionsAndClamping) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 800, 1e-3f);  // bottom of the content at the bottom of the view
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentY(), 600, 1e-3f);
    // Moved out of range by hand: the next frame puts it back inside.
    content->localPosition.y = -300;
    Frame();
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    content->localPosition.y = 5000;
    Frame();
    EXPECT_NEAR(ContentY(), 800, 1e-3f);
    // A content smaller than the view stays at the top.
    content->GetComponent<RectTransform>()->sizeDelta.y = 50;
    Frame();
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
}

TEST_F(ScrollTest, DragMovesTheContentWithThePointerWithinBounds) {
    const Vec2 c{kCx, kCy};
    Down(c);
    Move(c + Vec2(30, 100));  // horizontal part ignored: vertical only
    EXPECT_NEAR(ContentY(), 100, 1e-3f);
    EXPECT_NEAR(content->localPosition.x, 0, 1e-3f);
    Move(c + Vec2(0, 2000));
    EXPECT_NEAR(ContentY(), 800, 1e-3f);
    Move(c + Vec2(0, -50));
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    Up(c + Vec2(0, -50));
    // The wheel: one step away from the user shows what is above (content moves down).
    scroll->SetVerticalNormalizedPosition(0.5f);
    float before = ContentY();
    world().input().PushMouseMove(c);
    world().input().PushWheel(1);
    Frame();
    EXPECT_NEAR(ContentY(), before - scroll->scrollSensitivity, 1e-3f);
}

TEST_F(ScrollTest, InertiaCarriesOnAfterReleaseAndStopsAtTheEnd) {
    scroll->inertia = true;
    const Vec2 c{kCx, kCy};
    Down(c);
    for (int i = 1; i <= 4; ++i) Move(c + Vec2(0, 20.f * i));
    Up(c + Vec2(0, 80));
    float released = ContentY();
    EXPECT_GT(scroll->velocity().y, 0);
    Frame();
    EXPECT_GT(ContentY(), released);
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_NEAR(scroll->velocity().y, 0, 1e-6f);
    EXPECT_LE(ContentY(), 800 + 1e-3f);
    // StopMovement ends a glide at once.
    scroll->SetVerticalNormalizedPosition(1);
    scroll->SetVelocity({0, 500});
    scroll->StopMovement();
    Frame();
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

TEST_F(UiTest, GridPlacesChildrenInRowsAndFitsItsHeight) {
    Node* grid = Rect(canvasNode, "Grid", {330, 0}, {0, 0}, {0.5f, 1}, {0.5f, 1});
    grid->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->padding = {5, 5, 10, 10};  // left, right, top, bottom
    std::vector<Node*> items;
    for (int i = 0; i < 5; ++i) items.push_back(Rect(grid, "Item" + std::to_string(i), {1, 1}));
    Node* hidden = Rect(grid, "Hidden", {1, 1});
    hidden->SetActive(false);
    items.push_back(Rect(grid, "Last", {1, 1}));
    g->Rebuild();
    // Width 330 fits three columns of 100 with 10 between, after 5 + 5 padding.
    struct Case {
        int index;
        float x, y;  // expected lower-left in the grid's local space (its top-centre is the origin)
    };
    const Case cases[] = {
        {0, -160, -60}, {2, 60, -60}, {3, -160, -115}, {5, 60, -115}};  // the hidden child takes no cell
    for (const Case& c : cases) {
        auto* rt = items[c.index]->GetComponent<RectTransform>();
        EXPECT_EQ(rt->size(), Vec2(100, 50)) << c.index;
        Vec2 ll = rt->LocalToScreenPoint({rt->localRect().x, rt->localRect().y});
        Vec2 gridOrigin = grid->GetComponent<RectTransform>()->LocalToScreenPoint({0, 0});
        EXPECT_NEAR(ll.x - gridOrigin.x, c.x, 1e-3f) << c.index;
        EXPECT_NEAR(ll.y - gridOrigin.y, c.y, 1e-3f) << c.index;
    }
    EXPECT_NEAR(grid->GetComponent<RectTransform>()->size().y, 10 + 50 + 5 + 50 + 10, 1e-3f);
    // A fixed column count, and a late update keeps the layout current.
    g->columns = 1;
    Frame();
    EXPECT_NEAR(grid->GetComponent<RectTransform>()->size().y, 10 + 6 * 50 + 5 * 5 + 10, 1e-3f);
}

TEST(TextTest, EstimateWidthsAndWrapping) {
    struct Case {
        const char* text;
        float maxWidth;
        Vec2 size;  // at font size 20: 11 per Latin/Cyrillic character, 20 per CJK one, lines of 24
    };
    const Case cases[] = {
        {"", 0, {0, 0}},
        {"abcd", 0, {44, 24}},
        {"Твист", 0, {55, 24}},
        {"魔方", 0, {40, 24}},
        {"큐브 cube", 0, {40 + 55, 24}},
        {"two\nlines!", 0, {66, 48}},
        {"aaa bbb ccc", 80, {77, 48}},   // "aaa bbb" fits 80, "ccc" wraps
        {"aaa bbb ccc", 30, {33, 72}},   // one word a line
        {"aaaaaaaaaa", 30, {110, 24}},   // a single long word is not split
        {"魔方魔方魔方", 50, {40, 72}},  // CJK breaks between characters
    };
    for (const Case& c : cases) {
        Text t;
        t.text = c.text;
        t.fontSize = 20;
        Vec2 s = t.PreferredSize(c.maxWidth);
        EXPECT_NEAR(s.x, c.size.x, 1e-3f) << c.text;
        EXPECT_NEAR(s.y, c.size.y, 1e-3f) << c.text;
    }
    EXPECT_EQ(Text::WrapLines("aaa bbb ccc", 20, false, 80), (std::vector<std::string>{"aaa bbb", "ccc"}));
    // Broken UTF-8 is measured, not read past the end.
    EXPECT_NEAR(TextMeasurer::Estimate(std::string("a\xe9"), 20).x, 22, 1e-3f);
}

// Line breaking of Japanese and Chinese: no line starts with a closing bracket or a stop, none ends
// with an opening bracket, and a last line of one or two characters is balanced away.
TEST(TextTest, CjkLinesKeepPunctuationWithTheirNeighboursAndBalance) {
    struct Case {
        const char* text;
        float maxWidth;  // at font size 20: 20 per CJK character, 11 per Latin one
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ルーレットを回す（1/1）", 180, {"ルーレットを回す", "（1/1）"}},
        {"2倍で受け取る", 120, {"2倍で受", "け取る"}},
        {"あいうえお。", 100, {"あいう", "えお。"}},
        {"回します！", 80, {"回し", "ます！"}},
        {"「魔方」を回す", 80, {"「魔方」", "を回す"}},
        {"魔方魔方魔方", 50, {"魔方", "魔方", "魔方"}},  // no punctuation: plain breaks
        {"aaa bbb ccc", 80, {"aaa bbb", "ccc"}},         // Latin words as before
    };
    for (const Case& c : cases) EXPECT_EQ(Text::WrapLines(c.text, 20, false, c.maxWidth), c.lines) << c.text;
}

TEST_F(UiTest, BestFitShrinksTheFontUntilTheTextFitsButNotBelowTheReadableFloor) {
    struct Case {
        Vec2 rect;
        float fontSize, minFontSize;
        float drawn;
    };
    // "abcdefghij" is 5.5 em wide and 1.2 em high; the readable floor is 24.
    const Case cases[] = {
        {{165, 40}, 40, 10, 30},  // fits at 30
        {{132, 30}, 40, 10, 24},  // fits just at the floor
        {{110, 30}, 40, 10, 24},  // would fit at 20: stays readable (and overflows)
        {{110, 30}, 18, 10, 18},  // a font set below the floor is not enlarged
        {{110, 30}, 40, 26, 26},  // a higher minimum holds
    };
    for (const Case& c : cases) {
        Node* n = Rect(canvasNode, "Label", c.rect);
        auto* t = n->AddComponent<Text>();
        t->text = "abcdefghij";
        t->fontSize = c.fontSize;
        t->minFontSize = c.minFontSize;
        EXPECT_EQ(t->EffectiveFontSize(), c.fontSize);
        t->bestFit = true;
        EXPECT_EQ(t->EffectiveFontSize(), c.drawn) << c.rect.x << " " << c.fontSize;
    }
}

// The layout report behind the automation dump's `texts`: drawn size, overflow, clipping and contrast.
TEST_F(UiTest, VisibleTextsReportSizeFitClippingAndContrast) {
    world().system().screenWidth = 384;  // the design size at half scale
    world().system().screenHeight = 683;
    struct Case {
        const char* name;
        const char* text;
        Vec2 size, pos;
        uint32_t button;  // the tint behind the label, 0 for none
        bool overflow, cut;
        float contrast;  // 0: no background
    };
    const Case cases[] = {
        {"Fits", "Play", {200, 40}, {0, 0}, 0x238152ff, false, false, 4.85f},
        {"Faint", "Play", {200, 40}, {0, 200}, 0xff9f43ff, false, false, 2.04f},
        {"TooWide", "Seltsamer Wuerfel", {100, 40}, {0, -200}, 0, true, false, 0},
        {"PastTheEdge", "Edge", {200, 40}, {-360, 400}, 0, false, true, 0},
    };
    for (const Case& c : cases) {
        Node* at = canvasNode;
        if (c.button) {
            Image* img = Img(canvasNode, std::string(c.name) + "Btn", c.size, c.pos);
            img->color = Color::FromHex(c.button);
            at = img->node();
        }
        Node* n = c.button ? Rect(at, c.name, c.size) : Rect(at, c.name, c.size, c.pos);
        auto* t = n->AddComponent<Text>();
        t->text = c.text;
        t->fontSize = 30;
        t->wrap = false;
    }
    Rect(canvasNode, "Empty", {100, 40})->AddComponent<Text>()->text = " ";
    std::vector<TextReport> got = VisibleTexts(world());
    ASSERT_EQ(got.size(), std::size(cases)) << "blank texts are not listed";
    for (size_t i = 0; i < got.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(got[i].text->text, c.text);
        EXPECT_EQ(got[i].path, got[i].text->node()->path());
        EXPECT_NEAR(got[i].pixelSize, 15.f, 1e-3f);  // 30 units at half scale
        EXPECT_EQ(got[i].overflow, c.overflow);
        EXPECT_EQ(got[i].cut, c.cut);
        EXPECT_EQ(got[i].hasBackground, c.contrast > 0);
        if (c.contrast > 0) {
            EXPECT_NEAR(got[i].contrast, c.contrast, 0.05f);
        }
    }
    EXPECT_NEAR(ContrastRatio(Color{1, 1, 1, 1}, Color{0, 0, 0, 1}), 21.f, 1e-3f);
}

// A measurer installed by a backend replaces the estimate until it is taken away.
TEST(TextTest, InstalledMeasurerIsUsed) {
    struct Fixed : TextMeasurer {
        Vec2 Measure(const std::string& s, float fs, bool) override {
            return {static_cast<float>(s.size()) * fs, fs};
        }
    } fixed;
    Text t;
    t.text = "abc";
    t.fontSize = 10;
    TextMeasurer::Install(&fixed);
    Vec2 s = t.PreferredSize();
    TextMeasurer::Install(nullptr);
    EXPECT_EQ(s, Vec2(30, 10));
    EXPECT_NEAR(t.PreferredSize().x, 16.5f, 1e-4f);
}

}  // namespace
}  // namespace uitest
