/*
 * Lists the cube sizes as rows and starts the chosen one, or goes on with the saved puzzle.
 * ProcessStart builds the rows, sizes the scroll content by hand and schedules a scroll to the
 * marked row. A tapped row sends its size through clickBtnEvent to OnItemClickEvent, which only
 * changes curRow and the marks. The cube is touched in ClickChildBtn alone, after the popup has
 * been told to close.
 */
#include "cube/GameSeletRowPopup.h"

#include <algorithm>

#include "cube/GameManager.h"
#include "cube/GameRecordsPopup.h"
#include "data/GameLocalization.h"
#include "platform/system/Dump.h"

GameSelectRowItem* GameSelectRowItem::CreateRowItem(int pRow, eng::Node* pParent) {
    if (!pParent) return nullptr;
    eng::Node* n = eng::InstantiateTemplate(pParent->world(), kTemplate, pParent);
    auto* item = n ? n->GetComponent<GameSelectRowItem>() : nullptr;
    if (!item) {
        // The template was there but lacks the component, so its node is destroyed rather than
        // left as a dead row in the list.
        if (n) pParent->world().Destroy(n);
        return nullptr;
    }
    n->localScale = eng::Vec3(1.f);
    item->selfRow = pRow;
    if (item->titleText) item->titleText->text = Caption(pRow);
    item->SetSelectStatus(GameSeletRowPopup::MarkedRow());
    return item;
}

std::string GameSelectRowItem::Caption(int pRow) {
    if (pRow == 3) return GameLocalization::GetFormat("txt_select_row_classic", {"3"});
    return fmt::format("{0}x{0}", pRow);
}

void GameSelectRowItem::SetSelectStatus(int pRow) {
    // Size 0, used for the strange cube, equals no row's size and so clears every mark.
    if (selectUi) selectUi->SetActive(pRow == selfRow);
}

void GameSeletRowPopup::ProcessStart() {
    KivPopupBase::ProcessStart();
    const int cubeRow = MarkedRow();
    curRow = cubeRow;
    // This has to come before the viewport is measured below, since offering "Continue" moves the
    // viewport's top edge down.
    ShowContinue();
    if (!gridTrans) return;
    GameSelectRowItem* current = nullptr;
    for (int r = GameManager::minRow; r <= GameManager::maxRow; ++r) {
        auto* item = GameSelectRowItem::CreateRowItem(r, gridTrans->node());
        // A row that could not be made is skipped, so the layout below counts rowItemsList and not
        // the range of sizes.
        if (!item) continue;
        item->clickBtnEvent.Add(this, &GameSeletRowPopup::OnItemClickEvent);
        item->node()->name = "RowItem_" + std::to_string(r);
        item->buttonName = item->node()->name;  // scripts pick a size by name
        rowItemsList.push_back(item);
        if (r == cubeRow) current = item;
    }
    const float n = static_cast<float>(rowItemsList.size());
    const float cell = gridTrans->cellSize.y, gap = gridTrans->spacing.y;
    auto* view = scrollRect ? scrollRect->GetComponent<eng::RectTransform>() : nullptr;
    const eng::Vec2 viewSize = view ? view->size() : eng::Vec2(0.f);
    // Rows, the gaps between them and the padding, but at least the viewport's height. Nine rows
    // of 100 with gaps of 10 and padding of 20 at both ends give 900 + 80 + 40 = 1020; in a
    // viewport of 1200 the content is 1200. The inner max keeps an empty list from adding a
    // negative gap.
    const float height = std::max(
        cell * n + gap * std::max(n - 1.f, 0.f) + gridTrans->padding.z + gridTrans->padding.w, viewSize.y);
    // The content spans the viewport's width (the list is a single column of full-width rows).
    gridTrans->fitContentHeight = false;
    if (auto* rt = gridTrans->GetComponent<eng::RectTransform>()) rt->SetSize({viewSize.x, height});
    gridTrans->Rebuild();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.f);
    // The scroll works from positions on screen, so it runs shortly after the rebuild. On the
    // strange cube current is null and the list stays at the top.
    world().tweens().DelayedCall(
        0.05f, [this, current] { ScrollToCurrent(current); }, this);
    dumpId_ = eng::DumpRegistry::Add("rowPopup", [this](eng::Json& j) { WriteDump(j); });
}

void GameSeletRowPopup::OnDestroy() {
    eng::DumpRegistry::Release(dumpId_);
    KivPopupBase::OnDestroy();
}

// The picked size, the captions, the marked items and the items whose centres lie in the viewport.
void GameSeletRowPopup::WriteDump(eng::Json& j) const {
    j = {{"curRow", curRow},
         {"continue", continueBtn && continueBtn->activeSelf()},
         {"continueInfo", continueInfo ? continueInfo->text : ""},
         {"items", eng::Json::array()},
         {"marked", eng::Json::array()},
         {"visible", eng::Json::array()}};
    const auto* view = scrollRect ? scrollRect->GetComponent<eng::RectTransform>() : nullptr;
    const eng::Rect box = view ? view->screenRect() : eng::Rect{};
    for (const auto* item : rowItemsList) {
        j["items"].push_back(item->titleText ? item->titleText->text : "");
        if (item->selectUi && item->selectUi->activeSelf()) j["marked"].push_back(item->selfRow);
        if (box.Contains(eng::ScreenCenter(item->node()))) j["visible"].push_back(item->selfRow);
    }
}

void GameSeletRowPopup::ScrollToCurrent(GameSelectRowItem* item) {
    if (!item || !scrollRect || item->IsDestroying()) return;
    auto* view = scrollRect->GetComponent<eng::RectTransform>();
    auto* content = gridTrans ? gridTrans->GetComponent<eng::RectTransform>() : nullptr;
    if (!view || !content) return;
    eng::Vec2 local;
    if (!view->ScreenToLocalPoint(eng::ScreenCenter(item->node()), local)) return;
    eng::Vec2 p = content->anchoredPosition();
    // local is the row's centre in the viewport's own space. Taking its y off the content's
    // position brings the row to the viewport's origin: a centre at -300 with the content at 0
    // moves the content to 300.
    p.y -= local.y;
    content->SetAnchoredPosition(p);
    // Any scrolling still under way would carry the list off the row again.
    scrollRect->StopMovement();
}

int GameSeletRowPopup::MarkedRow() {
    const auto* gm = GameManager::Instance;
    if (!gm) return 3;
    if (!gm->Inited) return gm->LastRow();  // the start: the size last played
    // 0 lies below minRow, so it marks no row and ClickChildBtn does not pass it to ConfirmRow.
    return gm->isStrangeCube() ? 0 : gm->curRow;
}

void GameSeletRowPopup::ShowContinue() {
    const auto* gm = GameManager::Instance;
    // Offered at start only: later the saved puzzle is the one on the screen.
    const auto saved = gm && !gm->Inited ? gm->LoadSavedPuzzle() : std::nullopt;
    if (continueBtn) continueBtn->SetActive(saved.has_value());
    if (descUi) descUi->SetActive(!saved);
    if (!saved) return;
    if (viewport) viewport->SetOffsetMax({viewport->offsetMax().x, -270.f});
    if (continueInfo) {
        GameSolveTimer t;
        // A local timer, restored only to format the saved time; the game's own timer is not
        // touched.
        t.FromJson(saved->timer, 0);
        const std::string size =
            GameRecordsPopup::SizeCaption(GameSolveRecords::SizeKey(saved->size, saved->strange));
        continueInfo->text = GameLocalization::GetFormat("txt_select_row_continue_info",
                                                         {size, std::to_string(saved->moves), t.Text()});
    }
}

void GameSeletRowPopup::OnItemClickEvent(int pRow) {
    curRow = pRow;
    for (auto* item : rowItemsList) item->SetSelectStatus(curRow);
}

void GameSeletRowPopup::ClickChildBtn(const std::string& pBtnName) {
    if (pBtnName == "ContinueBtn") {
        ClosePopup();
        if (auto* gm = GameManager::Instance) gm->ContinueSavedPuzzle();
        return;
    }
    // Names other than the two handled here go to the base class, and the start button does not
    // reach it.
    if (pBtnName != "SelectRowStartBtn") {
        KivPopupBase::ClickChildBtn(pBtnName);
        return;
    }
    ClosePopup();
    // On the strange cube no size is marked, and picking 3 builds the classic cube.
    if (auto* gm = GameManager::Instance; gm && curRow >= GameManager::minRow) gm->ConfirmRow(curRow);
}
