// UI components built from template JSON.
#include "support/UiFixture.h"

namespace uitest {
namespace {

// Parses one popup tree, has Instantiate build nodes and components from it, then looks nodes up
// by path and compares their fields with the JSON. Values differ from plain defaults where
// possible to show that a key was read, and two checks cover derived results: the clamped fill
// amount and the label's screen rect.
TEST(UiTemplatesTest, FieldsAndReferencesAreRead) {
    testsupport::TestWorld tw;
    World& world = tw.world();
    // The label's expected rect below is worked out for this screen size, so both values must
    // change together.
    world.system().screenWidth = 768;
    world.system().screenHeight = 1366;
    Json tree = Json::parse(R"({
      "name": "Popup",
      "components": [{"type": "Canvas", "sortOrder": 40, "overrideSorting": true},
                     {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false, "interactable": false}],
      "children": [
        {"name": "Scroll", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -100], "pivot": [0.5, 1]},
         "components": [{"type": "Image", "color": "#ff000080", "imageType": "filled", "fillMethod": "vertical",
                         "fillAmount": 1.5, "raycastTarget": false},
                        {"type": "RectMask"},
                        {"type": "ScrollRect", "content": {"ref": "Scroll/Content"}, "horizontal": true,
                         "inertia": false, "scrollSensitivity": 12}],
         "children": [
           {"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 10]},
            "components": [{"type": "GridLayoutGroup", "cellSize": [90, 40], "spacing": [5, 6],
                            "padding": [1, 2, 3, 4], "columns": 3, "fitContentHeight": false}]}]},
        {"name": "Label", "rect": {"stretch": true, "offsetMin": [10, 20], "offsetMax": [-10, -20]},
         "components": [{"type": "Text", "text": "Hello", "fontSize": 28, "alignment": "top-left", "bold": true,
                         "bestFit": true, "outline": true}]},
        {"name": "Raw", "components": [{"type": "RawImage", "uvRect": [0, 0.5, 1, 0.5]}]}]
    })");
    Node* root = Instantiate(world, tree, nullptr, "test");
    // ASSERT rather than EXPECT, because the lines below dereference the pointer and a null must
    // end the test here.
    ASSERT_NE(root, nullptr);
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortOrder, 40);
    EXPECT_TRUE(canvas->overrideSorting);
    auto* group = root->GetComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);

    // Paths start below the root: "Scroll", not "Popup/Scroll".
    Node* scrollNode = root->Find("Scroll");
    auto* rt = scrollNode->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMax, Vec2(1, 1));
    // The JSON key "size" lands in sizeDelta; the Content node uses the key "sizeDelta" for the
    // same field.
    EXPECT_EQ(rt->sizeDelta, Vec2(-40, -100));
    EXPECT_EQ(rt->pivot, Vec2(0.5f, 1));
    auto* image = scrollNode->GetComponent<Image>();
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Vertical);
    EXPECT_EQ(image->fillAmount, 1.f);  // clamped
    EXPECT_FALSE(image->raycastTarget);
    // The last byte of "#ff000080" is alpha: 0x80 is 128, so about 0.502 after division by 255.
    EXPECT_NEAR(image->color.a, 128.f / 255, 1e-3f);
    EXPECT_NE(scrollNode->GetComponent<RectMask>(), nullptr);
    auto* scroll = scrollNode->GetComponent<ScrollRect>();
    // The reference is a path from the tree's root, not from the node holding the ScrollRect, and
    // here it names that node's own child.
    EXPECT_EQ(scroll->content, root->Find("Scroll/Content"));
    EXPECT_TRUE(scroll->horizontal);
    EXPECT_FALSE(scroll->inertia);
    EXPECT_EQ(scroll->scrollSensitivity, 12.f);

    Node* content = root->Find("Scroll/Content");
    // Content gives a single "anchor" pair instead of anchorMin and anchorMax.
    EXPECT_EQ(content->GetComponent<RectTransform>()->anchorMin, Vec2(0, 1));
    EXPECT_EQ(content->GetComponent<RectTransform>()->sizeDelta, Vec2(300, 10));
    auto* grid = content->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, Vec2(90, 40));
    EXPECT_EQ(grid->padding, Vec4(1, 2, 3, 4));
    EXPECT_EQ(grid->columns, 3);
    EXPECT_FALSE(grid->fitContentHeight);

    Node* label = root->Find("Label");
    // Stretched over 768x1366 with offsets of 10 and 20 on each side: 768 - 20 = 748 wide, 1366 -
    // 40 = 1326 high.
    ExpectRect(label->GetComponent<RectTransform>()->screenRect(), 10, 20, 748, 1326);
    auto* text = label->GetComponent<Text>();
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(text->fontSize, 28.f);
    EXPECT_EQ(text->alignment, Text::Align::TopLeft);
    EXPECT_TRUE(text->bold && text->bestFit);
    // "outline": true carries no colour and yields opaque black. The extra parentheses keep the
    // macro from splitting the braces at their commas.
    EXPECT_EQ(text->outlineColor, (Color{0, 0, 0, 1}));

    auto* raw = root->Find("Raw")->GetComponent<RawImage>();
    ASSERT_NE(raw, nullptr);
    // The array order is x, y, width, height, so these are its second and fourth entries.
    EXPECT_EQ(raw->uvRect.y, 0.5f);
    EXPECT_EQ(raw->uvRect.height, 0.5f);
}

}  // namespace
}  // namespace uitest
