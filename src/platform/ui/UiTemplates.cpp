// The UI components' template readers beyond their declared fields (documented in resources/README.md).
#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/ui/UI.h"

namespace eng {

namespace {

// Folds a name so that spelling variants compare equal: "Top_Left", "top-left" and "TopLeft" all
// become "topleft". The name tables below must therefore be written in lower case without
// separators, or an entry can never match. The cast to unsigned char is needed because tolower is
// undefined for negative char values.
std::string Lower(const std::string& s) {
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
    // A missing key is no error: out keeps the value it came with and nothing is logged.
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        // The number is the enumerator's own value, not a position in names.
        out = static_cast<E>(it->get<int>());
        return;
    }
    if (it->is_string()) {
        std::string v = Lower(it->get<std::string>());
        // Several names may stand for one value, so a table can hold synonyms.
        for (auto& [name, value] : names)
            if (v == name) {
                out = value;
                return;
            }
    }
    // Reached by a string that matches no name and by any other kind of value, such as true or
    // 1.5. In both cases out is left unchanged.
    log::Warning("Templates -> unknown value for \"{}\": {}", key, it->dump());
}

}  // namespace

// Given the node's "rect" object; a whole node with a "rect" inside is accepted too.
void RectTransform::ReadTemplate(const Json& jIn, TemplateContext& ctx) {
    const Json& j = jIn.contains("rect") && jIn["rect"].is_object() ? jIn["rect"] : jIn;
    // Applied before the explicit keys, so they can refine it: "stretch" with a "size" of (0, -40)
    // keeps the full-parent anchors and changes only sizeDelta.
    bool stretch = false;
    ctx.Field(j, "stretch", stretch);
    if (stretch) {
        anchorMin = Vec2(0.f);
        anchorMax = Vec2(1.f);
        sizeDelta = Vec2(0.f);
    }
    // One point for both anchors. "anchorMin" and "anchorMax" are read afterwards and win over it.
    Vec2 anchor;
    if (j.contains("anchor") && TemplateContext::ReadValue(j["anchor"], anchor))
        anchorMin = anchorMax = anchor;
    ctx.Field(j, "anchorMin", anchorMin);
    ctx.Field(j, "anchorMax", anchorMax);
    ctx.Field(j, "pivot", pivot);
    ctx.Field(j, "size", sizeDelta);
    // Writes the same field as "size"; when both are given, this one is read last and stays.
    ctx.Field(j, "sizeDelta", sizeDelta);
    if (!node()) return;  // the rest moves the node
    Vec2 pos;
    if (j.contains("anchoredPosition") && TemplateContext::ReadValue(j["anchoredPosition"], pos))
        SetAnchoredPosition(pos);
    Vec2 off;
    // The offsets follow the anchors, size and position, so they have the last word on the
    // rectangle.
    if (j.contains("offsetMin") && TemplateContext::ReadValue(j["offsetMin"], off)) SetOffsetMin(off);
    if (j.contains("offsetMax") && TemplateContext::ReadValue(j["offsetMax"], off)) SetOffsetMax(off);
}

void Image::ReadTemplate(const Json& j, TemplateContext&) {
    // "type" is also the component's own type name ("Image"), so the kind is read from
    // "imageType", or from "type" when that holds a kind.
    std::initializer_list<std::pair<const char*, Image::Type>> kinds = {
        {"simple", Image::Type::Simple}, {"sliced", Image::Type::Sliced}, {"filled", Image::Type::Filled}};
    if (j.contains("imageType"))
        EnumField(j, "imageType", type, kinds);
    else if (auto t = j.find("type"); t != j.end() && !(t->is_string() && t->get<std::string>() == "Image"))
        EnumField(j, "type", type, kinds);
    EnumField(j, "fillMethod", fillMethod,
              {{"horizontal", Image::FillMethod::Horizontal},
               {"vertical", Image::FillMethod::Vertical},
               {"radial360", Image::FillMethod::Radial360},
               {"radial", Image::FillMethod::Radial360}});
    // fillAmount is not read here; whatever it holds by now is brought into range, so 1.5 becomes
    // 1 and -0.2 becomes 0.
    fillAmount = std::clamp(fillAmount, 0.f, 1.f);
}

void RawImage::ReadTemplate(const Json& j, TemplateContext&) {
    Vec4 uv;
    if (j.contains("uvRect") && TemplateContext::ReadValue(j["uvRect"], uv))
        uvRect = {uv.x, uv.y, uv.z, uv.w};
}

void Text::ReadTemplate(const Json& j, TemplateContext& ctx) {
    using A = Text::Align;
    // Two naming styles lead to the same nine values: "MiddleCenter", "middle" and "center" all
    // give A::Center.
    EnumField(j, "alignment", alignment,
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
    // "outline": a colour, or true for a black one; "outlineColor" wins when both are given.
    if (auto it = j.find("outline"); it != j.end() && !j.contains("outlineColor")) {
        // False gives a fully transparent outline colour instead of leaving the old one in place.
        if (it->is_boolean())
            outlineColor = it->get<bool>() ? Color{0, 0, 0, 1} : Color{0, 0, 0, 0};
        else
            ctx.Field(j, "outline", outlineColor);
    }
}

void RegisterUiComponents() {
    RegisterComponents<RectTransform, Canvas, CanvasGroup, Image, RawImage, Text, GridLayoutGroup, RectMask,
                       ScrollRect>();
}

}  // namespace eng
