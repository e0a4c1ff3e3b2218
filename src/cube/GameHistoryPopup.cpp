/*
 * Shows one size's solves as a chart and a list of rows, and lets the player delete solves or
 * export them. Open leaves the size in a static that ProcessStart picks up, since the dialog is
 * created by name alone. Rebuild loads the history afresh and redraws everything, filling m_Dump
 * along the way. A row's delete button carries the solve's index in its name; ClickChildBtn reads
 * it back, asks for confirmation and passes it to DeleteSolve. Because the indices shift after a
 * removal, DeleteSolve has to rebuild the rows.
 */
#include "cube/GameHistoryPopup.h"

#include <fmt/format.h>

#include "cube/GameHistoryChart.h"
#include "cube/GameManager.h"
#include "cube/GameRecordsPopup.h"
#include "cube/GameSolveHistory.h"
#include "data/GameLocalization.h"
#include "data/GameUILocalizeView.h"
#include "framework/KivCommButtonView.h"
#include "framework/KivConfirmPopup.h"
#include "framework/KivDialogManager.h"
#include "framework/KivTipMessage.h"
#include "platform/system/Dump.h"
#include "services/analytics/KivAnalysisManager.h"

namespace {

constexpr const char* kDeletePrefix = "HistoryDelete_";

// Does nothing when the row, the child or its text component is missing, so a template may leave
// out a field.
void SetText(eng::Node* row, const char* child, const std::string& text) {
    if (eng::Node* n = row ? row->Find(child) : nullptr)
        if (auto* t = n->GetComponent<eng::Text>()) t->text = text;
}

// A scramble on one line of a row: cut between moves.
std::string OneLine(const std::string& s, size_t maxChars) {
    if (s.size() <= maxChars) return s;
    // Two characters are kept back for the space and the ellipsis. With maxChars 44 the last space
    // at or before position 42 is the cut, so the result has at most 44 characters, though the
    // ellipsis takes three bytes in UTF-8. maxChars must be at least 2, as the subtraction is
    // unsigned.
    size_t cut = s.rfind(' ', maxChars - 2);
    // With no usable space the text is cut in mid-word rather than reduced to nothing.
    if (cut == std::string::npos || cut == 0) cut = maxChars - 2;
    return s.substr(0, cut) + " \u2026";
}

}  // namespace

void GameHistoryPopup::Open(const std::string& sizeKey) {
    // Must be set before the dialog is created, as ProcessStart takes its size from here.
    s_NextSize = sizeKey;
    if (auto* dm = KivFramework::KivDialogManager::Instance) dm->CreateNewDialog("GameHistoryPopup");
}

std::string GameHistoryPopup::CsvName(const std::string& sizeKey) {
    return sizeKey == "strange" ? "twisty_solves_strange.csv"
                                : fmt::format("twisty_solves_{0}x{0}.csv", sizeKey);
}

void GameHistoryPopup::ProcessStart() {
    KivPopupBase::ProcessStart();
    // Copied, so a later Open for another size does not change what this popup deletes or exports.
    m_SizeKey = s_NextSize;
    if (titleText)
        titleText->text =
            GameLocalization::GetFormat("txt_history_title", {GameRecordsPopup::SizeCaption(m_SizeKey)});
    // The callback holds `this` and must be released in OnDestroy. It copies m_Dump when asked, so
    // it reports whatever the latest Rebuild left there.
    m_DumpId = eng::DumpRegistry::Add("historyPopup", [this](eng::Json& j) { j = m_Dump; });
    Rebuild();
}

void GameHistoryPopup::OnDestroy() {
    eng::DumpRegistry::Release(m_DumpId);
    KivPopupBase::OnDestroy();
}

void GameHistoryPopup::Rebuild() {
    const auto list = GameSolveHistory::Load(m_SizeKey);
    m_Dump = {{"size", m_SizeKey}, {"rows", eng::Json::array()}};
    // The chart.
    if (chartImage) {
        auto tex = std::make_shared<eng::Texture>();
        tex->name = "history_chart";
        tex->width = kChartWidth;
        tex->height = kChartHeight;
        tex->rgba = GameHistoryChart::Draw(list, kChartWidth, kChartHeight);
        chartImage->texture = tex;
        chartImage->uvRect = {0, 1, 1, -1};  // the pixels' rows run from the top
    }
    const auto range = GameHistoryChart::TimeRange(list);
    // TimeRange adds a margin to any timed solve, so equal ends mean that nothing is timed and the
    // labels stay blank.
    const bool timed = range.high > range.low;
    if (chartTopText) chartTopText->text = timed ? GameSolveRecords::FormatCs(range.high) : "";
    if (chartBottomText) chartBottomText->text = timed ? GameSolveRecords::FormatCs(range.low) : "";
    m_Dump["chart"] = {{"low", range.low}, {"high", range.high}, {"points", list.size()}};
    // The rows, newest first.
    if (rowsParent) {
        // The children are gathered first so that the list is not walked while its nodes are being
        // destroyed.
        std::vector<eng::Node*> old;
        for (auto& c : rowsParent->children()) old.push_back(c.get());
        for (eng::Node* c : old) {
            c->SetActive(false);
            world().Destroy(c);
        }
    }
    float y = 0.f;
    // Counts an unsigned index down to 0: three solves give 2, 1, 0, and an empty list skips the
    // loop. k stays the index in the loaded list, which Remove needs.
    for (size_t k = list.size(); k-- > 0;) {
        const GameSolveEntry& e = list[k];
        const std::string date = e.date.size() >= 16 ? e.date.substr(0, 16) : e.date;
        const std::string moves = GameLocalization::GetFormat("txt_history_moves", {std::to_string(e.moves)});
        const std::string time = GameSolveRecords::FormatCs(e.centiseconds);
        const std::string note = e.assisted ? GameLocalization::Get("txt_history_assisted") : "";
        m_Dump["rows"].push_back({{"index", k},
                                  {"date", e.date},
                                  {"time", time},
                                  {"moves", e.moves},
                                  {"scramble", e.scramble},
                                  {"assisted", e.assisted}});
        // Checked after the dump entry is added, so the dump lists the solves even without a place
        // for rows.
        if (!rowsParent) continue;
        eng::Node* row = eng::InstantiateTemplate(world(), "GameHistoryRow", rowsParent);
        if (!row) continue;
        row->name = fmt::format("Solve_{}", k);
        if (auto* rt = row->GetComponent<eng::RectTransform>()) rt->SetAnchoredPosition({0.f, -y});
        // Advances only for a row that was made, so a failed template leaves no hole. Rows start
        // at 0, 122, 244 and so on.
        y += kRowHeight + kRowGap;
        SetText(row, "Number", fmt::format("#{}", k + 1));
        SetText(row, "Date", date);
        SetText(row, "Time", time);
        SetText(row, "Moves", note.empty() ? moves : fmt::format("{} · {}", moves, note));
        SetText(row, "Scramble", e.scramble.empty() ? "-" : OneLine(e.scramble, 44));
        if (eng::Node* del = row->Find("DeleteBtn"))
            if (auto* b = del->GetComponent<KivFramework::KivCommButtonView>())
                b->buttonName = kDeletePrefix + std::to_string(k);
    }
    // The content's height follows the rows so that scrolling reaches the last one: three rows
    // give 366, including the gap after the last. An empty list keeps a height of 1.
    if (rowsParent)
        if (auto* rt = rowsParent->GetComponent<eng::RectTransform>())
            rt->SetSize({rt->size().x, std::max(y, 1.f)});
    if (emptyUi) emptyUi->SetActive(list.empty());
    if (exportBtn) exportBtn->SetActive(!list.empty());
}

void GameHistoryPopup::ClickChildBtn(const std::string& pName) {
    if (pName == "HistoryExportBtn") {
        ExportCsv();
        return;
    }
    if (pName.rfind(kDeletePrefix, 0) == 0) {
        const std::string digits = pName.substr(std::string(kDeletePrefix).size());
        // Accepts one to six digits and nothing else, so std::stoul can neither throw nor
        // overflow.
        if (digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return;
        const size_t index = std::stoul(digits);
        auto* pop =
            KivFramework::KivDialogManager::Instance ? KivFramework::KivConfirmPopup::ShowPop() : nullptr;
        if (!pop) {
            DeleteSolve(index);
            return;
        }
        if (pop->TipsTxt) {
            pop->TipsTxt->text = GameLocalization::Get("txt_history_delete_confirm");
            if (auto* view = pop->TipsTxt->GetComponent<GameUILocalizeView>())
                view->key = "txt_history_delete_confirm";
        }
        // The answer comes later, when this popup may be gone; the handle is checked before it is
        // used.
        const eng::Handle<GameHistoryPopup> self(this);
        pop->resAc.Add(pop, [self, index](bool yes) {
            if (yes && self.get()) self.get()->DeleteSolve(index);
        });
        return;
    }
    KivPopupBase::ClickChildBtn(pName);
}

void GameHistoryPopup::DeleteSolve(size_t index) {
    // A failed removal leaves the list as it was, so there is nothing to report or redraw.
    if (!GameSolveHistory::Remove(m_SizeKey, index)) return;
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("ClickBtn", {{"Position", "HistoryDelete"}});
    Rebuild();
}

bool GameHistoryPopup::ExportCsv() {
    const std::string name = CsvName(m_SizeKey);
    const std::string csv = GameSolveHistory::ToCsv(m_SizeKey, GameSolveHistory::Load(m_SizeKey));
    auto& sys = world().system();
    bool ok = false;
    std::string where;
    // A download handler, where one is set, replaces writing to storage. `where` is then just the
    // file name, otherwise the full path for the tip.
    if (sys.downloadHandler) {
        ok = sys.downloadHandler(name, csv);
        where = name;
    } else {
        ok = world().storage().Write(name, csv);
        where = (world().storage().root() / name).string();
    }
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("ClickBtn", {{"Position", ok ? "HistoryExport" : "HistoryExport_Failed"}});
    // Lasts until the next Rebuild, which replaces m_Dump as a whole.
    m_Dump["exported"] = ok ? where : "";
    KivFramework::KivTipMessage::Show(ok ? GameLocalization::GetFormat("txt_history_exported", {where})
                                         : GameLocalization::Get("txt_history_export_failed"),
                                      "", 300.f);
    return ok;
}
