// Template fields of the lottery's components (format in resources/README.md).
#include "framework/ads/KivAdsBtnRv.h"
#include "platform/Engine.h"
#include "rewards/LotteryControl.h"
#include "rewards/LotteryPopup.h"

namespace {

using eng::Json;
using eng::TemplateContext;

// Hands the shared popup fields to the reader registered as "KivPopupBase", so each popup here
// reads only its own fields itself.
void ReadPopupBase(eng::Component& c, const Json& j, TemplateContext& ctx) {
    eng::ComponentFactory::Get().ReadFields("KivPopupBase", c, j, ctx);
}

// Replaces a colour list only if the template yields at least one readable colour; a missing key
// or an empty list keeps what the component already had, such as ProgressColor's two defaults.
// Unreadable entries are dropped and later ones move up: of three entries with a bad second one,
// the third lands at index 1.
void ReadColors(const Json& j, const char* key, std::vector<eng::Color>& out, TemplateContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    std::vector<eng::Color> colors;
    for (const Json& v : *it) {
        eng::Color c;
        if (TemplateContext::ReadValue(v, c)) colors.push_back(c);
    }
    if (!colors.empty()) out = colors;
    (void)ctx;
}

// Does its work in the constructor, which registers each component name with a function that
// copies template values into a component. The key strings have to match the template's spelling,
// while the C++ fields can be renamed freely.
struct LotteryRegistration {
    LotteryRegistration() {
        eng::RegisterComponent<GameLotteryControl>(
            "GameLotteryControl", [](GameLotteryControl& c, const Json& j, TemplateContext& ctx) {
                ctx.NodeRef(j, "LotteryBtn", c.LotteryBtn);
                ctx.NodeRef(j, "RedPoint", c.RedPoint);
                ctx.ComponentRef(j, "LotteryNum", c.LotteryNum);
            });
        eng::RegisterComponent<GameLotteryItem>("GameLotteryItem",
                                                [](GameLotteryItem& c, const Json& j, TemplateContext& ctx) {
                                                    ctx.ComponentRef(j, "m_IconImg", c.m_IconImg);
                                                    ctx.ComponentRef(j, "m_ContentTxt", c.m_ContentTxt);
                                                    ctx.ComponentRef(j, "m_SliceImg", c.m_SliceImg);
                                                    // SliceColors has no default in the class, so
                                                    // without this key the list stays empty.
                                                    ReadColors(j, "SliceColors", c.SliceColors, ctx);
                                                });
        eng::RegisterComponent<GameLotteryBurst>(
            "GameLotteryBurst", [](GameLotteryBurst& c, const Json& j, TemplateContext& ctx) {
                ctx.Field(j, "duration", c.duration);
                ctx.Field(j, "radius", c.radius);
            });
        // Only template-supplied fields have a key here. State built while the popup runs, such as
        // m_LotteryDatas and gameLotteryItemDic, is left alone.
        eng::RegisterComponent<GameLotteryPopup>(
            "GameLotteryPopup", [](GameLotteryPopup& c, const Json& j, TemplateContext& ctx) {
                ReadPopupBase(c, j, ctx);
                ctx.NodeRef(j, "m_Mask", c.m_Mask);
                ctx.NodeRef(j, "m_ItemParentTrans", c.m_ItemParentTrans);
                ctx.NodeRef(j, "ProgressItemParent", c.ProgressItemParent);
                ctx.ComponentRef(j, "ProgressRewardImage", c.ProgressRewardImage);
                ctx.ComponentRef(j, "ProgressRewardText", c.ProgressRewardText);
                ReadColors(j, "ProgressColor", c.ProgressColor, ctx);
                ctx.ComponentRef(j, "BigPrizeParticle", c.BigPrizeParticle);
                ctx.ComponentRef(j, "RemainRvCountText", c.RemainRvCountText);
                ctx.NodeRef(j, "m_CurLeftBtn", c.m_CurLeftBtn);
                ctx.NodeRef(j, "m_NoRVBtn", c.m_NoRVBtn);
                // GameLotteryPopup.h only forward-declares this button's class; its full type
                // comes from the header included above.
                ctx.ComponentRef(j, "RvBtn", c.RvBtn);
                ctx.ComponentRef(j, "LotteryCountTxt", c.LotteryCountTxt);
                ctx.NodeRef(j, "spinUITransform", c.spinUITransform);
                // Unlike the colours, any array replaces the default: an empty one, or one without
                // strings, leaves no curve at all. A missing key or a value that isn't an array
                // keeps the single OutCubic. Non-string entries are skipped, so the index of a
                // curve counts only the strings.
                auto it = j.find("animationCurves");
                if (it != j.end() && it->is_array()) {
                    c.animationCurves.clear();
                    for (const Json& v : *it)
                        if (v.is_string())
                            c.animationCurves.push_back(eng::EaseFromName(v.get<std::string>()));
                }
            });
        eng::RegisterComponent<GameLotteryToolPopup>(
            "GameLotteryToolPopup", [](GameLotteryToolPopup& c, const Json& j, TemplateContext& ctx) {
                // Goes through the same base reader as the lottery popup, so both accept the same
                // shared popup keys.
                ReadPopupBase(c, j, ctx);
                ctx.ComponentRef(j, "m_Icon", c.m_Icon);
                ctx.ComponentRef(j, "m_NameTxt", c.m_NameTxt);
                ctx.ComponentRef(j, "m_IntroductionTxt", c.m_IntroductionTxt);
                ctx.ComponentRef(j, "m_BreakGlodTxt", c.m_BreakGlodTxt);
                ctx.ComponentRef(j, "m_SecondGlodTxt", c.m_SecondGlodTxt);
                ctx.ComponentRef(j, "m_ConfettiParticle", c.m_ConfettiParticle);
                ctx.ComponentRef(j, "m_RaiseParticle", c.m_RaiseParticle);
            });
    }
};

// Constructed during static initialisation, before any template can be read from main. Nothing
// else refers to it by name, so this object file must be linked in explicitly if it ever moves
// into a static library.
const LotteryRegistration registration;

}  // namespace
