/*
 * Fills a grid with one tile per skin record and turns a pick, or a rewarded video, into a new
 * skin on the cube. The choice travels through the static curSkinIndex: a tile writes it, fires
 * updateSelectAction so that the tiles redraw their marks, then calls the closing callback the
 * popup gave it. That callback enters the popup's ClickChildBtn as "StartBtn", and only there is a
 * use taken off and the cube dressed. Each tile hangs on events that outlive it, so it has to
 * unsubscribe when it is destroyed.
 */
#include "cube/GameSelectSkinPopup.h"

#include "cube/GameManager.h"
#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "data/GameUILocalizeView.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "platform/system/Dump.h"
#include "services/KivEvents.h"
#include "services/analytics/KivAnalysisManager.h"

using eng::Node;
using KivFramework::KivEvents;

int GameSelectSkinPopup::curSkinIndex = 1;
KivFramework::KivEvent<> GameSelectSkinPopup::updateSelectAction;

namespace {
int WornSkin() {
    return GameManager::Instance ? GameManager::Instance->curSkinIndex() : 1;
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Tile

void GameSelectSkinItem::InitUis(int pIndex, const SkinGldData& pData) {
    SelfSkin = pData;
    curIndex = pIndex;
    // The index is padded to three digits, so skin 7 loads "Skins/skin_icon_007".
    if (iconImage)
        iconImage->sprite = world().resources().LoadSprite(fmt::format("Skins/skin_icon_{:03}", curIndex));
    if (nameText && !SelfSkin.nameKey.empty()) nameText->text = GameLocalization::Get(SelfSkin.nameKey);
    // Unique button names let scripts and tests reach one tile; the popup logic sees "SelectBtn".
    if (SelectBtn)
        if (auto* b = SelectBtn->GetComponent<KivFramework::KivCommButtonView>())
            b->buttonName = fmt::format("SelectBtn_{}", curIndex);
    if (RvBtn) {
        RvBtn->RvKey = SelfSkin.uniqId;
        RvBtn->AnalysisKey = "SkinRv_" + SelfSkin.uniqId;
        RvBtn->buttonName = fmt::format("SkinRvBtn_{}", curIndex);
        RvBtn->OnRewardAc.Add(this, &GameSelectSkinItem::OnRvResult);
    }
    RefreshState();
    RefreshSelect();
    // Both events are static and outlast the tile; the flag keeps a repeated InitUis from adding
    // the handlers twice and tells OnDestroy that there is something to remove.
    if (!subscribed_) {
        GameSelectSkinPopup::updateSelectAction.Add(this, &GameSelectSkinItem::RefreshSelect);
        KivEvents::refreshStoreItemEvent.Add(this, &GameSelectSkinItem::RefreshState);
        subscribed_ = true;
    }
}

void GameSelectSkinItem::OnDestroy() {
    if (!subscribed_) return;
    GameSelectSkinPopup::updateSelectAction.Remove(this, &GameSelectSkinItem::RefreshSelect);
    KivEvents::refreshStoreItemEvent.Remove(this, &GameSelectSkinItem::RefreshState);
    if (RvBtn) RvBtn->OnRewardAc.Remove(this, &GameSelectSkinItem::OnRvResult);
    subscribed_ = false;
}

// Hides the controls first, then shows what fits, so no control from an earlier state stays
// behind. Held uses are tested before LockType: a video skin (LockType 2) with one use left shows
// the select button and its count, and goes back to the video button once the count is 0. With no
// uses and a LockType outside 0 to 2, everything stays hidden.
void GameSelectSkinItem::RefreshState() {
    Node* countBox = SkinCountText ? SkinCountText->node()->parent() : nullptr;
    if (SelectBtn) SelectBtn->SetActive(false);
    if (RvBtn) RvBtn->node()->SetActive(false);
    if (countBox) countBox->SetActive(false);
    const int c = GameData::Instance().GetSkinCount(curIndex);
    const std::string freeText = GameLocalization::Get("txt_com_free");
    if (c > 0) {
        if (SkinCountText)
            SkinCountText->text = fmt::format("{} ({}/{})", freeText, c, GameData::MaxSkinUses);
        if (SelectBtn) SelectBtn->SetActive(true);
        if (countBox) countBox->SetActive(true);
    } else if (SelfSkin.LockType == 2) {
        if (RvBtn) RvBtn->node()->SetActive(true);
    } else if (SelfSkin.LockType == 0 || SelfSkin.LockType == 1) {
        if (SkinCountText) SkinCountText->text = freeText;
        if (SelectBtn) SelectBtn->SetActive(true);
    }
}

void GameSelectSkinItem::RefreshSelect() {
    const bool inUse = curIndex == GameSelectSkinPopup::curSkinIndex;
    if (selectUi) selectUi->SetActive(inUse);
    // The skin in use says so on its button instead of offering "Use".
    if (SelectBtn)
        for (auto* view : SelectBtn->GetComponentsInChildren<GameUILocalizeView>(true)) {
            const char* key = inUse ? "txt_select_skin_in_use" : "txt_select_skin_use";
            // A pick reaches every tile, but the key differs only on the two whose state changed:
            // going from skin 2 to 5 localizes those tiles again and skips the others.
            if (view->key == key) continue;
            view->key = key;
            view->Localize();
        }
}

void GameSelectSkinItem::ClickChildBtn(const std::string& pName) {
    if (pName == "SelectBtn") Pick();
}

void GameSelectSkinItem::Pick() {
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("SelectSkinBtn", {{"Position", std::to_string(curIndex)}});
    // The index has to be written before the event, because RefreshSelect compares each tile with
    // it. The closing callback comes last, as the popup reads the same index to dress the cube.
    GameSelectSkinPopup::curSkinIndex = curIndex;
    GameSelectSkinPopup::updateSelectAction.Invoke();
    if (ShouldClosePooupAc) ShouldClosePooupAc();
}

void GameSelectSkinItem::OnRvResult(bool rewarded) {
    // A video that gave no reward leaves the tile and the choice as they were.
    if (!rewarded) return;
    // The unlock is recorded before Pick, since Pick runs straight through to the popup's closing,
    // where one use is taken off.
    GameData::Instance().AddTempUnlocked(SelfSkin.uniqId);
    Pick();
    KivEvents::refreshRvStatusEvent.Invoke();
}

// ---------------------------------------------------------------------------------------------------
// Popup

void GameSelectSkinPopup::ProcessStart() {
    KivPopupBase::ProcessStart();
    // The static index may still hold a pick from an earlier opening. It is reset before the tiles
    // are built, because InitUis already draws the marks from it.
    curSkinIndex = WornSkin();
    if (!gridTrans) return;
    Node* grid = gridTrans->node();
    auto& data = GameData::Instance();
    // The skin table is loaded on demand; if it is still missing afterwards, the grid gets only
    // the empty tile.
    if (!data.AllSkinDic) data.InitGLD();
    if (data.AllSkinDic) {
        // A tile's index is record.order, not the map key; the icon, the use count and the worn
        // skin all go by that number.
        for (const auto& [id, record] : *data.AllSkinDic) {
            eng::Node* n = eng::InstantiateTemplate(world(), GameSelectSkinItem::kTemplate, grid);
            auto* tile = n ? n->GetComponent<GameSelectSkinItem>() : nullptr;
            if (!tile) continue;
            n->localScale = eng::Vec3(1.f);
            n->name = "SkinItem_" + std::to_string(record.order);
            tile->InitUis(record.order, record);
            tile->ShouldClosePooupAc = [this] { ClickChildBtn("StartBtn"); };
        }
    }
    if (eng::Node* empty = eng::InstantiateTemplate(world(), GameSelectSkinItem::kEmptyTemplate, grid))
        empty->localScale = eng::Vec3(1.f);
    gridTrans->Rebuild();
    if (scrollRect) {
        // Vertical scrolling stays off until ProcessShowFinished, so the list holds its starting
        // position while the popup is being shown.
        scrollRect->vertical = false;
        scrollRect->SetVerticalNormalizedPosition(1.f);
    }
    // Each cell of the grid in order: a tile's index, caption and which of its controls show.
    dumpId_ = eng::DumpRegistry::Add("skinTiles", [this](eng::Json& j) {
        j = eng::Json::array();
        if (!gridTrans) return;
        for (const auto& child : gridTrans->node()->children()) {
            // A child already marked for destruction can still hang in the grid, so it is left out
            // of the dump.
            if (child->IsDestroying()) continue;
            const auto* tile = child->GetComponent<GameSelectSkinItem>();
            if (!tile) {
                j.push_back({{"empty", true}});
                continue;
            }
            auto on = [](const Node* n) { return n && n->activeSelf(); };
            const Node* box = tile->SkinCountText ? tile->SkinCountText->node()->parent() : nullptr;
            j.push_back({{"index", tile->curIndex},
                         {"select", on(tile->SelectBtn)},
                         {"rv", tile->RvBtn && on(tile->RvBtn->node())},
                         {"count", on(box) && tile->SkinCountText ? tile->SkinCountText->text : ""},
                         {"marked", on(tile->selectUi)}});
        }
    });
}

void GameSelectSkinPopup::OnDestroy() {
    // The dump callback captures this, so it must be released before the popup is gone.
    eng::DumpRegistry::Release(dumpId_);
    KivPopupBase::OnDestroy();
}

void GameSelectSkinPopup::ProcessShowFinished() {
    KivPopupBase::ProcessShowFinished();
    if (scrollRect) scrollRect->vertical = true;
}

void GameSelectSkinPopup::ClickChildBtn(const std::string& pName) {
    if (pName == "StartBtn") {
        ClosePopup();
        auto* gm = GameManager::Instance;
        // Confirming the skin already worn costs nothing. With skin 1 worn and 4 picked, one use
        // of 4 is taken off and 4 becomes current before ChangeSkins, which takes no index of its
        // own.
        if (gm && curSkinIndex != gm->curSkinIndex()) {
            GameData::Instance().AddSkinCount(curSkinIndex, -1);
            gm->SetCurSkinIndex(curSkinIndex);
            gm->ChangeSkins();
        }
    }
    KivPopupBase::ClickChildBtn(pName);
}
