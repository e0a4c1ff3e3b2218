/*
 * Builds the records table once, when the popup starts. Each size with a solve gets its texts,
 * which go both to a dump and to a row made from a template. The row's button name carries the
 * size key, so a click leads back to the size and opens its history.
 */
#include "cube/GameRecordsPopup.h"

#include "cube/GameHistoryPopup.h"
#include "cube/GameManager.h"
#include "data/GameLocalization.h"
#include "framework/KivCommButtonView.h"

std::string GameRecordsPopup::SizeCaption(const std::string& sizeKey) {
    // The strange cube has a key of its own, which must be caught before the key is doubled into a
    // caption, as "10" is into "10x10".
    if (sizeKey == GameSolveRecords::SizeKey(3, true)) return GameLocalization::Get("txt_records_strange");
    return fmt::format("{0}x{0}", sizeKey);
}

std::string GameRecordsPopup::AverageText(const GameSolveRecord& r, size_t k) {
    const auto avg = r.Average(k);
    return avg ? GameSolveRecords::FormatCs(*avg) : "-";
}

void GameRecordsPopup::ProcessStart() {
    KivPopupBase::ProcessStart();
    bool any = false;
    float y = 0.f;
    eng::Json dump = eng::Json::array();
    for (const std::string& key : GameSolveRecords::AllSizeKeys()) {
        const GameSolveRecord rec = GameSolveRecords::Load(key);
        if (rec.count == 0) continue;  // only sizes the player has solved
        any = true;
        const std::string cols[6] = {
            SizeCaption(key),
            std::to_string(rec.count),
            GameSolveRecords::FormatCs(rec.bestCs),
            AverageText(rec, 5),
            AverageText(rec, 12),
            rec.bestMoves >= 0 ? std::to_string(rec.bestMoves) : "-",
        };
        // Filled before the row is made, so the dump lists the size even when no row can be shown.
        dump.push_back(std::vector<std::string>(std::begin(cols), std::end(cols)));
        if (!rowsParent) continue;
        eng::Node* row = eng::InstantiateTemplate(world(), "GameRecordsRow", rowsParent);
        if (!row) continue;
        row->name = "Row_" + key;
        if (auto* b = row->GetComponent<KivFramework::KivCommButtonView>())
            b->buttonName = "RecordsRow_" + key;
        if (auto* rt = row->GetComponent<eng::RectTransform>()) rt->SetAnchoredPosition({0.f, -y});
        // Moves on only for rows that were made, so skipped sizes leave no hole. Each row takes 64
        // + 8 = 72; after two, y is 144 and the panel becomes 196 + 144 + 84 = 424 high.
        y += kRowHeight + kRowGap;
        static constexpr const char* kCells[6] = {"Size", "Solves", "Best", "Avg5", "Avg12", "Moves"};
        for (int i = 0; i < 6; ++i)
            if (eng::Node* cell = row->Find(kCells[i]))
                if (auto* t = cell->GetComponent<eng::Text>()) t->text = cols[i];
    }
    if (emptyUi) emptyUi->SetActive(!any);
    if (hintUi) hintUi->SetActive(any);
    // The panel grows with its rows: the title and column heads, the rows (or the empty text), a margin.
    if (auto* panel = scaleParent ? scaleParent->GetComponent<eng::RectTransform>() : nullptr)
        panel->SetSize({panel->size().x, kHeadHeight + (any ? y : kEmptyHeight) + kFootHeight});
    // The writer holds its own copy of the texts, so it shows the records as they were when the
    // popup opened.
    m_DumpId = eng::DumpRegistry::Add("recordsPopup", [dump](eng::Json& j) { j = dump; });
}

void GameRecordsPopup::ClickChildBtn(const std::string& pName) {
    static constexpr std::string_view kRow = "RecordsRow_";
    // A match at position 0 is a prefix test; what follows the prefix is the size key.
    if (pName.rfind(kRow, 0) == 0) {
        GameHistoryPopup::Open(pName.substr(kRow.size()));
        return;
    }
    KivPopupBase::ClickChildBtn(pName);
}

void GameRecordsPopup::OnDestroy() {
    eng::DumpRegistry::Release(m_DumpId);
    KivPopupBase::OnDestroy();
}
