/*
 * Shows a short text that floats up, fades and removes itself. Show creates a new instance from
 * the template under the dialog manager's uiParent, and ShowMessage fills it, fits the background
 * to the text and starts the tweens. Tips can therefore overlap, and the returned pointer must not
 * be kept beyond the fade.
 */
#include "framework/KivTipMessage.h"

#include <algorithm>

#include "framework/KivDialogManager.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/tween/Tween.h"
#include "services/FrameworkSettings.h"

namespace KivFramework {

KivTipMessage* KivTipMessage::Show(const std::string& text, const std::string& type, float startY) {
    auto* w = eng::World::current();
    if (!w) return nullptr;
    eng::Node* parent = KivDialogManager::Instance ? KivDialogManager::Instance->uiParent : nullptr;
    eng::Node* n = eng::InstantiateTemplate(*w, "KivTipMessage", parent);
    if (!n) return nullptr;
    auto* tip = n->GetComponentInChildren<KivTipMessage>(true);
    if (!tip) {
        // Without the component nothing would ever fade this node out, so it is removed at once.
        w->Destroy(n);
        return nullptr;
    }
    tip->ShowMessage(text, type, startY);
    return tip;
}

void KivTipMessage::ShowMessage(const std::string& text, const std::string& type, float startY) {
    if (!BgCanvas || !TipText) return;
    eng::Node* bg = BgCanvas->node();
    TipText->text = text;
    BgCanvas->alpha = 1.f;
    bg->localPosition = eng::Vec3(0.f, startY, 0.f);

    bool currency = type == "Popularity" || type == "Gold" || type == "Gem";
    if (currency && IconImage) {
        IconImage->node()->SetActive(true);
        std::string icon = settings::AssetIconPath(type);
        // When no icon path or sprite is found, the image keeps the sprite it already has.
        if (!icon.empty())
            if (auto sprite = world().resources().LoadSprite(icon)) {
                IconImage->sprite = sprite;
                IconImage->SetNativeSize();
            }
        if (IconImage->sprite && IconImage->sprite->texture)
            TipText->node()->localPosition = eng::Vec3(IconImage->sprite->texture->width / 2.f, 0.f, 0.f);
    } else {
        TipText->node()->localPosition = eng::Vec3(0.f);
        if (IconImage) IconImage->node()->SetActive(false);
    }

    if (BgRectTrans) {
        float minWidth = 0.f;
        if (auto* img = BgRectTrans->GetComponent<eng::Image>(); img && img->sprite && img->sprite->texture)
            minWidth = static_cast<float>(img->sprite->texture->width);
        // Taken once, before SetSize below changes the height; otherwise a second message on the
        // same tip would build on an already enlarged box.
        if (baseHeight_ < 0) baseHeight_ = BgRectTrans->size().y;
        float width = std::min(std::max(TipText->PreferredSize().x + kTextPadding, minWidth), kMaxWidth);
        float height = baseHeight_;
        TipText->wrap = false;
        if (maxLineWidth > 0 && width > maxLineWidth) {
            float lineWidth = maxLineWidth - kTextPadding;
            TipText->wrap = true;
            float textHeight = TipText->PreferredSize(lineWidth).y;
            if (auto* rt = TipText->GetComponent<eng::RectTransform>()) rt->SetSize({lineWidth, textHeight});
            width = std::max(maxLineWidth, minWidth);
            // Half the base height is added as vertical margin: a base of 60 and a wrapped text of
            // 80 give 110, while a text of 20 stays at 60.
            height = std::max(baseHeight_, textHeight + baseHeight_ * 0.5f);
        }
        BgRectTrans->SetSize({width, height});
    }

    auto& tw = world().tweens();
    tw.LocalMoveY(bg, startY + 100.f, 1.5f).SetEase(eng::Ease::OutCubic);
    eng::Node* self = node();
    // The delay of 0.375 s and the fade of 1.125 s add up to the 1.5 s of the rise, so both end
    // together. The node is captured rather than the tip, as it is the node that gets destroyed.
    tw.Fade(BgCanvas, 0.f, 1.125f).SetDelay(0.375f).SetEase(eng::Ease::InCubic).OnComplete([self] {
        if (!self->IsDestroying()) self->world().Destroy(self);
    });
}

}  // namespace KivFramework
