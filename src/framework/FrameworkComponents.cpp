// Template factory entries of the framework: every component a template can carry, with its fields.
#include <cmath>
#include <cstdlib>

#include "framework/GamePolicyPopup.h"
#include "framework/KivAudioToggleBtn.h"
#include "framework/KivBackEventService.h"
#include "framework/KivCanvasGroup.h"
#include "framework/KivCommButtonView.h"
#include "framework/KivCommShowTipBtn.h"
#include "framework/KivConfirmPopup.h"
#include "framework/KivCurrencyBarControl.h"
#include "framework/KivDialogManager.h"
#include "framework/KivGameStartRoot.h"
#include "framework/KivLayoutHelpers.h"
#include "framework/KivMainController.h"
#include "framework/KivPluginManager.h"
#include "framework/KivPowerBarControl.h"
#include "framework/KivSoundManager.h"
#include "framework/KivTipMessage.h"
#include "framework/KivVersionView.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"

namespace KivFramework {
namespace {

using eng::Json;
using eng::TemplateContext;

float ParseFloatOr(const std::string& s, float fallback) {
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    return end && end != s.c_str() && *end == '\0' && std::isfinite(v) ? v : fallback;
}

void ReadStrings(const Json& j, const char* key, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    out.clear();
    for (auto& e : *it)
        if (e.is_string()) out.push_back(e.get<std::string>());
}

// Easings by Penner name ("ease-out-back") or by number.
void ReadEase(const Json& j, const char* key, eng::Ease& out, TemplateContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string())
        out = eng::EaseFromName(it->get<std::string>());
    else
        ctx.Field(j, key, out);
}

void ReadPopup(KivPopupBase& c, const Json& j, TemplateContext& ctx) {
    ctx.Field(j, "popupKey", c.popupKey);
    ctx.ComponentRef(j, "SelfCanvas", c.SelfCanvas);
    ctx.ComponentRef(j, "bgCanvas", c.bgCanvas);
    ctx.ComponentRef(j, "scaleParent", c.scaleParent);
    ctx.Field(j, "useAlpha", c.useAlpha);
    ctx.Field(j, "alphaTime", c.alphaTime);
    ReadEase(j, "alphaShowType", c.alphaShowType, ctx);
    ReadEase(j, "alphaHideType", c.alphaHideType, ctx);
    ctx.Field(j, "useScale", c.useScale);
    ctx.Field(j, "scaleTime", c.scaleTime);
    ReadEase(j, "scaleShowType", c.scaleShowType, ctx);
    ReadEase(j, "scaleHideType", c.scaleHideType, ctx);
}

void ReadButton(KivCommButtonView& c, const Json& j, TemplateContext& ctx) {
    ctx.Field(j, "EnableByDebugMode", c.EnableByDebugMode);
    if (auto it = j.find("TargetRoots"); it != j.end() && it->is_array()) {
        c.TargetRoots.assign(it->size(), nullptr);  // sized first: refs resolve into these slots
        for (size_t i = 0; i < it->size(); ++i) {
            Json wrap = {{"r", (*it)[i]}};
            ctx.NodeRef(wrap, "r", c.TargetRoots[i]);
        }
    }
    ctx.Field(j, "handleButtonClick", c.handleButtonClick);
    ctx.Field(j, "handleEvent", c.handleEvent);
    KivUiActions::Read(j, "targetEvent", c.targetEvent, ctx);
    ctx.Field(j, "handleNameSignal", c.handleNameSignal);
    ctx.Field(j, "buttonName", c.buttonName);
    ctx.Field(j, "handleScale", c.handleScale);
    ctx.Field(j, "toScale", c.toScale);
    ctx.Field(j, "handleImage", c.handleImage);
    std::string toImage;
    ctx.Field(j, "toImage", toImage);
    if (!toImage.empty()) c.toImage = ctx.world().resources().LoadSprite(toImage);
    ctx.Field(j, "handleAudio", c.handleAudio);
    ctx.Field(j, "IsOverrideAudio", c.IsOverrideAudio);
    ctx.Field(j, "audioName", c.audioName);
    ctx.Field(j, "ClickCoolDown", c.ClickCoolDown);
}

struct Registrar {
    Registrar() {
        eng::RegisterComponent<KivPopupBase>("KivPopupBase", ReadPopup);
        eng::RegisterComponent<KivConfirmPopup>("KivConfirmPopup",
                                                [](KivConfirmPopup& c, const Json& j, TemplateContext& ctx) {
                                                    ReadPopup(c, j, ctx);
                                                    ctx.ComponentRef(j, "TipsTxt", c.TipsTxt);
                                                    ctx.ComponentRef(j, "BackBtnTxt", c.BackBtnTxt);
                                                    ctx.ComponentRef(j, "OKBtnTxt", c.OKBtnTxt);
                                                });
        eng::RegisterComponent<KivDialogManager>(
            "KivDialogManager", [](KivDialogManager& c, const Json& j, TemplateContext& ctx) {
                ctx.NodeRef(j, "UiCamera", c.UiCamera);
                ctx.NodeRef(j, "uiParent", c.uiParent);
            });
        eng::RegisterComponent<KivBackEventService>("KivBackEventService", nullptr);
        eng::RegisterComponent<KivSoundManager>("KivSoundManager", nullptr);
        eng::RegisterComponent<KivGameStartRoot>(
            "KivGameStartRoot", [](KivGameStartRoot& c, const Json& j, TemplateContext& ctx) {
                ctx.Field(j, "serviceTemplate", c.serviceTemplate);
            });
        eng::RegisterComponent<KivMainController>("KivMainController",
                                                  [](KivMainController& c, const Json& j, TemplateContext&) {
                                                      ReadStrings(j, "PreloadPrefabs", c.PreloadPrefabs);
                                                  });
        eng::RegisterComponent<KivCommButtonView>("KivCommButtonView", ReadButton);
        eng::RegisterComponent<KivCommShowPopupBtn>(
            "KivCommShowPopupBtn", [](KivCommShowPopupBtn& c, const Json& j, TemplateContext& ctx) {
                ReadButton(c, j, ctx);
                ctx.Field(j, "PopupName", c.PopupName);
                ctx.Field(j, "NoParent", c.NoParent);
            });
        eng::RegisterComponent<KivCommShowTipBtn>(
            "KivCommShowTipBtn", [](KivCommShowTipBtn& c, const Json& j, TemplateContext& ctx) {
                ReadButton(c, j, ctx);
                ctx.Field(j, "tipKey", c.tipKey);
                ctx.Field(j, "tipType", c.tipType);
                ctx.Field(j, "startY", c.startY);
            });
        eng::RegisterComponent<KivAudioToggleBtn>(
            "KivAudioToggleBtn", [](KivAudioToggleBtn& c, const Json& j, TemplateContext& ctx) {
                ReadButton(c, j, ctx);
                ctx.Field(j, "selfLayer", c.selfLayer);
                ctx.NodeRef(j, "enableUi", c.enableUi);
                ctx.NodeRef(j, "disableUi", c.disableUi);
            });
        eng::RegisterComponent<KivRenderSortOrder>(
            "KivRenderSortOrder", [](KivRenderSortOrder& c, const Json& j, TemplateContext& ctx) {
                ctx.Field(j, "sortOrder", c.sortOrder);
            });
        eng::RegisterComponent<KivTipMessage>("KivTipMessage",
                                              [](KivTipMessage& c, const Json& j, TemplateContext& ctx) {
                                                  ctx.ComponentRef(j, "BgCanvas", c.BgCanvas);
                                                  ctx.ComponentRef(j, "TipText", c.TipText);
                                                  ctx.ComponentRef(j, "BgRectTrans", c.BgRectTrans);
                                                  ctx.ComponentRef(j, "IconImage", c.IconImage);
                                                  ctx.Field(j, "maxLineWidth", c.maxLineWidth);
                                              });
        eng::RegisterComponent<GamePolicyPopup>("GamePolicyPopup",
                                                [](GamePolicyPopup& c, const Json& j, TemplateContext& ctx) {
                                                    ctx.ComponentRef(j, "SelfCanvas", c.SelfCanvas);
                                                });
        eng::RegisterComponent<GamePolicyTextPopup>(
            "GamePolicyTextPopup", [](GamePolicyTextPopup& c, const Json& j, TemplateContext& ctx) {
                ReadPopup(c, j, ctx);
                ctx.ComponentRef(j, "TitleText", c.TitleText);
                ctx.ComponentRef(j, "BodyText", c.BodyText);
                ctx.ComponentRef(j, "Scroll", c.Scroll);
                ctx.Field(j, "kind", c.kind);
            });
        eng::RegisterComponent<GameSystemServiceBtn>(
            "GameSystemServiceBtn", [](GameSystemServiceBtn& c, const Json& j, TemplateContext& ctx) {
                ReadButton(c, j, ctx);
                ctx.Field(j, "m_CurBtnType", c.m_CurBtnType);
            });
        eng::RegisterComponent<KivPluginManager>("KivPluginManager",
                                                 [](KivPluginManager& c, const Json& j, TemplateContext& ctx) {
                                                     ctx.Field(j, "gameAppId", c.gameAppId);
                                                     ReadStrings(j, "NotificationKeys", c.NotificationKeys);
                                                 });
        auto readTaps = [](KivQuickTaps& t, const Json& j, TemplateContext& ctx) {
            ctx.Field(j, "TapCount", t.TapCount);
            ctx.Field(j, "DurationCount", t.DurationCount);
        };
        eng::RegisterComponent<KivVersionText>("KivVersionText",
                                               [](KivVersionText& c, const Json& j, TemplateContext& ctx) {
                                                   ctx.ComponentRef(j, "VersionText", c.VersionText);
                                               });
        eng::RegisterComponent<KivVersionView>(
            "KivVersionView", [readTaps](KivVersionView& c, const Json& j, TemplateContext& ctx) {
                ReadButton(c, j, ctx);
                readTaps(c.taps, j, ctx);
                ctx.ComponentRef(j, "VersionText", c.VersionText);
            });
        eng::RegisterComponent<KivCrashButton>(
            "KivCrashButton", [readTaps](KivCrashButton& c, const Json& j, TemplateContext& ctx) {
                ReadButton(c, j, ctx);
                readTaps(c.taps, j, ctx);
                ctx.ComponentRef(j, "CountdownText", c.CountdownText);
            });
        eng::RegisterComponent<KivResetButton>("KivResetButton", ReadButton);
        eng::RegisterComponent<KivUiLayer>("KivUiLayer", [](KivUiLayer& c, const Json& j, TemplateContext& ctx) {
            ctx.Field(j, "UnqueId", c.UnqueId);
            ctx.Field(j, "GroupId", c.GroupId);
            ctx.Field(j, "OffsetLayer", c.OffsetLayer);
        });
        eng::RegisterComponent<KivCurrencyBarControl>(
            "KivCurrencyBarControl", [](KivCurrencyBarControl& c, const Json& j, TemplateContext& ctx) {
                ctx.Field(j, "SelfName", c.SelfName);
                ctx.Field(j, "CurrencyName", c.CurrencyName);
                ctx.Field(j, "UseTextKMStyle", c.UseTextKMStyle);
                ctx.NodeRef(j, "IconTrans", c.IconTrans);
                ctx.ComponentRef(j, "ValueText", c.ValueText);
            });
        eng::RegisterComponent<KivPowerBarControl>(
            "KivPowerBarControl", [](KivPowerBarControl& c, const Json& j, TemplateContext& ctx) {
                ctx.Field(j, "SelfName", c.SelfName);
                ctx.Field(j, "PowerName", c.PowerName);
                ctx.Field(j, "FillTime", c.FillTime);
                ctx.ComponentRef(j, "ValueText", c.ValueText);
                ctx.ComponentRef(j, "ProgressBar", c.ProgressBar);
                ctx.ComponentRef(j, "ProgressText", c.ProgressText);
                ctx.Field(j, "UseLocalMax", c.UseLocalMax);
                ctx.Field(j, "LocalMaxPower", c.LocalMaxPower);
            });
        eng::RegisterComponent<KivPowerItem>("KivPowerItem", [](KivPowerItem& c, const Json& j, TemplateContext& ctx) {
            ctx.ComponentRef(j, "FillImage", c.FillImage);
            ctx.ComponentRef(j, "SelfAnim", c.SelfAnim);
        });
        eng::RegisterComponent<KivCanvasGroup>("KivCanvasGroup",
                                               [](KivCanvasGroup& c, const Json& j, TemplateContext& ctx) {
                                                   ctx.Field(j, "SelfName", c.SelfName);
                                                   ctx.ComponentRef(j, "SelfCanvas", c.SelfCanvas);
                                                   ctx.NodeRef(j, "MoveRoot", c.MoveRoot);
                                                   ctx.Field(j, "ShowPos", c.ShowPos);
                                                   ctx.Field(j, "HidePos", c.HidePos);
                                                   ReadEase(j, "ShowEase", c.ShowEase, ctx);
                                                   ReadEase(j, "HideEase", c.HideEase, ctx);
                                               });
        eng::RegisterComponent<KivIphoneXAdaptor>(
            "KivIphoneXAdaptor", [](KivIphoneXAdaptor& c, const Json& j, TemplateContext& ctx) {
                ctx.ComponentRef(j, "selfPanel", c.selfPanel);
                ctx.Field(j, "_fitMode", c._fitMode);
            });
        eng::RegisterComponent<ComRectTransAdjust>(
            "ComRectTransAdjust", [](ComRectTransAdjust& c, const Json& j, TemplateContext& ctx) {
                ctx.ComponentRef(j, "TartgetRect", c.TartgetRect);
                ctx.ComponentRef(j, "FromRect", c.FromRect);
                ctx.Field(j, "AdjustType", c.AdjustType);
                ctx.Field(j, "SizeOffset", c.SizeOffset);
            });
        eng::RegisterComponent<KivCanvasCameraHelper>("KivCanvasCameraHelper", nullptr);
        eng::RegisterComponent<KivCameraAdjuster>(
            "KivCameraAdjuster", [](KivCameraAdjuster& c, const Json& j, TemplateContext& ctx) {
                ctx.Field(j, "RecordFieldOfView", c.RecordFieldOfView);
            });
        eng::RegisterComponent<KivScrollRectHelper>("KivScrollRectHelper", nullptr);
        eng::RegisterComponent<KivUiMarkRaycast>("KivUiMarkRaycast",
                                                 [](KivUiMarkRaycast& c, const Json& j, TemplateContext& ctx) {
                                                     ctx.Field(j, "raycastTarget", c.raycastTarget);
                                                 });
        eng::RegisterComponent<KivUIAnchor>("KivUIAnchor", [](KivUIAnchor& c, const Json& j, TemplateContext& ctx) {
            ctx.Field(j, "anchorPos", c.anchorPos);
        });
        eng::RegisterComponent<KivTag>("KivTag", [](KivTag& c, const Json& j, TemplateContext& ctx) {
            ctx.Field(j, "Tags", c.Tags);
            ctx.Field(j, "Orders", c.Orders);
        });
        // Demo and test hooks of the bars: add (or spend, with a negative number) through a bar.
        KivUiActions::Register("AddCurrency", [](eng::Node* t, const std::string& arg) {
            if (auto* bar = t->GetComponentInParent<KivCurrencyBarControl>())
                bar->AddValue(ParseFloatOr(arg, 0.f), true, 0.3f);
        });
        KivUiActions::Register("AddPower", [](eng::Node* t, const std::string& arg) {
            if (auto* bar = t->GetComponentInParent<KivPowerBarControl>())
                bar->Add(static_cast<int>(ParseFloatOr(arg, 0.f)));
        });
        eng::RegisterComponent<KivPulse>("KivPulse", [](KivPulse& c, const Json& j, TemplateContext& ctx) {
            ctx.Field(j, "amplitude", c.amplitude);
            ctx.Field(j, "period", c.period);
        });
    }
} g_registrar;

}  // namespace
}  // namespace KivFramework
