// The UI components in the template factory (fields documented in resources/README.md).
#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/ui/UI.h"

namespace eng {

namespace {

std::string Lower(std::string s) {
    std::string out;
    for (char c : s)
        if (c != '_' && c != '-' && c != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An enum given by name (case and separators ignored) or by its number.
template <class E>
void EnumField(const Json& j, const char* key, E& out,
               std::initializer_list<std::pair<const char*, E>> names) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        out = static_cast<E>(it->get<int>());
        return;
    }
    if (it->is_string()) {
        std::string v = Lower(it->get<std::string>());
        for (auto& [name, value] : names)
            if (v == name) {
                out = value;
                return;
            }
    }
    log::Warning("Templates -> unknown value for \"{}\": {}", key, it->dump());
}

void ReadGraphic(Graphic& g, const Json& j, TemplateContext& ctx) {
    ctx.Field(j, "color", g.color);
    ctx.Field(j, "raycastTarget", g.raycastTarget);
}

void ReadRect(RectTransform& rt, const Json& jIn, TemplateContext& ctx) {
    // Given the node's "rect" object; a whole node with a "rect" inside is accepted too.
    const Json& j = jIn.contains("rect") && jIn["rect"].is_object() ? jIn["rect"] : jIn;
    bool stretch = false;
    ctx.Field(j, "stretch", stretch);
    if (stretch) {
        rt.anchorMin = Vec2(0.f);
        rt.anchorMax = Vec2(1.f);
        rt.sizeDelta = Vec2(0.f);
    }
    Vec2 anchor;
    if (j.contains("anchor") && TemplateContext::ReadValue(j["anchor"], anchor))
        rt.anchorMin = rt.anchorMax = anchor;
    ctx.Field(j, "anchorMin", rt.anchorMin);
    ctx.Field(j, "anchorMax", rt.anchorMax);
    ctx.Field(j, "pivot", rt.pivot);
    ctx.Field(j, "size", rt.sizeDelta);
    ctx.Field(j, "sizeDelta", rt.sizeDelta);
    if (!rt.node()) return;  // the rest moves the node
    Vec2 pos;
    if (j.contains("anchoredPosition") && TemplateContext::ReadValue(j["anchoredPosition"], pos))
        rt.SetAnchoredPosition(pos);
    Vec2 off;
    if (j.contains("offsetMin") && TemplateContext::ReadValue(j["offsetMin"], off)) rt.SetOffsetMin(off);
    if (j.contains("offsetMax") && TemplateContext::ReadValue(j["offsetMax"], off)) rt.SetOffsetMax(off);
}

struct Registrar {
    Registrar() {
        RegisterComponent<RectTransform>("RectTransform", ReadRect);
        RegisterComponent<Canvas>("Canvas", [](Canvas& c, const Json& j, TemplateContext& ctx) {
            ctx.Field(j, "sortOrder", c.sortOrder);
            ctx.Field(j, "overrideSorting", c.overrideSorting);
            ctx.Field(j, "designSize", c.designSize);
        });
        RegisterComponent<CanvasGroup>("CanvasGroup",
                                       [](CanvasGroup& g, const Json& j, TemplateContext& ctx) {
                                           ctx.Field(j, "alpha", g.alpha);
                                           ctx.Field(j, "blocksRaycasts", g.blocksRaycasts);
                                           ctx.Field(j, "interactable", g.interactable);
                                           ctx.Field(j, "ignoreParentGroups", g.ignoreParentGroups);
                                       });
        RegisterComponent<Image>("Image", [](Image& im, const Json& j, TemplateContext& ctx) {
            ReadGraphic(im, j, ctx);
            std::string sprite;
            ctx.Field(j, "sprite", sprite);
            if (!sprite.empty()) im.sprite = ctx.world().resources().LoadSprite(sprite);
            // "type" is also the component's own type name ("Image"), so the kind is read from
            // "imageType", or from "type" when that holds a kind.
            std::initializer_list<std::pair<const char*, Image::Type>> kinds = {
                {"simple", Image::Type::Simple},
                {"sliced", Image::Type::Sliced},
                {"filled", Image::Type::Filled}};
            if (j.contains("imageType"))
                EnumField(j, "imageType", im.type, kinds);
            else if (auto t = j.find("type");
                     t != j.end() && !(t->is_string() && t->get<std::string>() == "Image"))
                EnumField(j, "type", im.type, kinds);
            EnumField(j, "fillMethod", im.fillMethod,
                      {{"horizontal", Image::FillMethod::Horizontal},
                       {"vertical", Image::FillMethod::Vertical},
                       {"radial360", Image::FillMethod::Radial360},
                       {"radial", Image::FillMethod::Radial360}});
            ctx.Field(j, "fillAmount", im.fillAmount);
            im.fillAmount = std::clamp(im.fillAmount, 0.f, 1.f);
            ctx.Field(j, "preserveAspect", im.preserveAspect);
        });
        RegisterComponent<RawImage>("RawImage", [](RawImage& im, const Json& j, TemplateContext& ctx) {
            ReadGraphic(im, j, ctx);
            std::string tex;
            ctx.Field(j, "texture", tex);
            if (!tex.empty()) im.texture = ctx.world().resources().LoadTexture(tex);
            Vec4 uv;
            if (j.contains("uvRect") && TemplateContext::ReadValue(j["uvRect"], uv))
                im.uvRect = {uv.x, uv.y, uv.z, uv.w};
        });
        RegisterComponent<Text>("Text", [](Text& t, const Json& j, TemplateContext& ctx) {
            ReadGraphic(t, j, ctx);
            ctx.Field(j, "text", t.text);
            ctx.Field(j, "fontSize", t.fontSize);
            ctx.Field(j, "bold", t.bold);
            ctx.Field(j, "wrap", t.wrap);
            ctx.Field(j, "bestFit", t.bestFit);
            ctx.Field(j, "minFontSize", t.minFontSize);
            ctx.Field(j, "lineSpacing", t.lineSpacing);
            using A = Text::Align;
            EnumField(j, "alignment", t.alignment,
                      {{"topleft", A::TopLeft},
                       {"upperleft", A::TopLeft},
                       {"top", A::Top},
                       {"uppercenter", A::Top},
                       {"topright", A::TopRight},
                       {"upperright", A::TopRight},
                       {"left", A::Left},
                       {"middleleft", A::Left},
                       {"center", A::Center},
                       {"middle", A::Center},
                       {"middlecenter", A::Center},
                       {"right", A::Right},
                       {"middleright", A::Right},
                       {"bottomleft", A::BottomLeft},
                       {"lowerleft", A::BottomLeft},
                       {"bottom", A::Bottom},
                       {"lowercenter", A::Bottom},
                       {"bottomright", A::BottomRight},
                       {"lowerright", A::BottomRight}});
            // "outline": a colour, or true for a black one.
            if (auto it = j.find("outline"); it != j.end()) {
                if (it->is_boolean())
                    t.outlineColor = it->get<bool>() ? Color{0, 0, 0, 1} : Color{0, 0, 0, 0};
                else
                    ctx.Field(j, "outline", t.outlineColor);
            }
            ctx.Field(j, "outlineColor", t.outlineColor);
        });
        RegisterComponent<GridLayoutGroup>("GridLayoutGroup",
                                           [](GridLayoutGroup& g, const Json& j, TemplateContext& ctx) {
                                               ctx.Field(j, "cellSize", g.cellSize);
                                               ctx.Field(j, "spacing", g.spacing);
                                               ctx.Field(j, "padding", g.padding);
                                               ctx.Field(j, "columns", g.columns);
                                               ctx.Field(j, "fitContentHeight", g.fitContentHeight);
                                           });
        RegisterComponent<RectMask>("RectMask", nullptr);
        RegisterComponent<ScrollRect>("ScrollRect", [](ScrollRect& s, const Json& j, TemplateContext& ctx) {
            ctx.NodeRef(j, "content", s.content);
            ctx.NodeRef(j, "viewport", s.viewport);
            ctx.Field(j, "horizontal", s.horizontal);
            ctx.Field(j, "vertical", s.vertical);
            ctx.Field(j, "inertia", s.inertia);
            ctx.Field(j, "decelerationRate", s.decelerationRate);
            ctx.Field(j, "scrollSensitivity", s.scrollSensitivity);
        });
    }
};

const Registrar registrar;

}  // namespace

}  // namespace eng
