// Template factory entries of the play screen's popups and helpers, and the button action that
// hands a skin tile's button name to its tile.
#include "cube/GameSelectSkinPopup.h"
#include "cube/GameSeletRowPopup.h"
#include "cube/GameSettingPopup.h"
#include "cube/GameStrangeCubePopup.h"
#include "framework/KivUiAction.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "platform/Engine.h"

namespace {

using eng::Json;
using eng::TemplateContext;

// The base classes' own readers, so every popup and button field works in these templates too.
void ReadBase(const char* type, eng::Component& c, const Json& j, TemplateContext& ctx) {
    // The base's reader is looked up by its registered name each time a template is read, not when
    // the types below are registered, so the base types may be registered later than these.
    eng::ComponentFactory::Get().ReadFields(type, c, j, ctx);
}

// The constructor does all the work: it gives the factory one reader for each type name, then
// registers the button action. A field that a reader leaves out is not filled from the template by
// that reader.
struct PlayScreenRegistration {
    PlayScreenRegistration() {
        eng::RegisterComponent<GameSeletRowPopup>(
            "GameSeletRowPopup", [](GameSeletRowPopup& c, const Json& j, TemplateContext& ctx) {
                // The base's fields are read first, then the popup's own; the name must be the one
                // the base class is registered under.
                ReadBase("KivPopupBase", c, j, ctx);
                ctx.ComponentRef(j, "scrollRect", c.scrollRect);
                ctx.ComponentRef(j, "gridTrans", c.gridTrans);
            });
        eng::RegisterComponent<GameSelectRowItem>(
            "GameSelectRowItem", [](GameSelectRowItem& c, const Json& j, TemplateContext& ctx) {
                // A row is itself a button, so its base reader is the button view's and not the
                // popup's.
                ReadBase("KivCommButtonView", c, j, ctx);
                ctx.ComponentRef(j, "titleText", c.titleText);
                ctx.NodeRef(j, "selectUi", c.selectUi);
            });
        eng::RegisterComponent<GameSelectSkinPopup>(
            "GameSelectSkinPopup", [](GameSelectSkinPopup& c, const Json& j, TemplateContext& ctx) {
                ReadBase("KivPopupBase", c, j, ctx);
                ctx.ComponentRef(j, "scrollRect", c.scrollRect);
                ctx.ComponentRef(j, "gridTrans", c.gridTrans);
            });
        eng::RegisterComponent<GameSelectSkinItem>(
            "GameSelectSkinItem", [](GameSelectSkinItem& c, const Json& j, TemplateContext& ctx) {
                // No base reader runs for a skin tile: these six fields are all that is read here.
                // SelectBtn is taken as a plain node, while RvBtn must be found as a component.
                ctx.ComponentRef(j, "iconImage", c.iconImage);
                ctx.NodeRef(j, "selectUi", c.selectUi);
                ctx.NodeRef(j, "SelectBtn", c.SelectBtn);
                ctx.ComponentRef(j, "RvBtn", c.RvBtn);
                ctx.ComponentRef(j, "SkinCountText", c.SkinCountText);
                ctx.ComponentRef(j, "nameText", c.nameText);
            });
        eng::RegisterComponent<GameSettingPopup>(
            "GameSettingPopup", [](GameSettingPopup& c, const Json& j, TemplateContext& ctx) {
                ReadBase("KivPopupBase", c, j, ctx);
                ctx.NodeRef(j, "enableRotateAUi", c.enableRotateAUi);
                ctx.NodeRef(j, "disableRotateAUi", c.disableRotateAUi);
                ctx.NodeRef(j, "rotateTip", c.rotateTip);
                ctx.ComponentRef(j, "versionText", c.versionText);
            });
        eng::RegisterComponent<GameStrangeCubePopup>(
            "GameStrangeCubePopup", [](GameStrangeCubePopup& c, const Json& j, TemplateContext& ctx) {
                ReadBase("KivPopupBase", c, j, ctx);
                ctx.ComponentRef(j, "RvBtn", c.RvBtn);
            });
        eng::RegisterComponent<GameLoadingPopup>(
            "GameLoadingPopup", [](GameLoadingPopup& c, const Json& j, TemplateContext& ctx) {
                // This popup has no fields of its own, but it still needs an entry so that its
                // base's fields are read.
                ReadBase("KivPopupBase", c, j, ctx);
            });

        // {"method": "SkinItemClick"}: the tile above the button gets the button's name.
        KivFramework::KivUiActions::Register("SkinItemClick", [](eng::Node* target, const std::string& arg) {
            // The search goes up from the clicked node, so one action serves every tile and the
            // name tells the tile which of its buttons was pressed. Outside a tile the click does
            // nothing.
            if (auto* tile = target->GetComponentInParent<GameSelectSkinItem>()) tile->ClickChildBtn(arg);
        });
    }
};

// Building this constant during static initialisation runs the registrations, so no other code has
// to call them.
const PlayScreenRegistration registration;

}  // namespace
