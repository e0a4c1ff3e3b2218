#pragma once
// A size's solve history: the chart of its times with the averages of 5 and 12 over them, and the
// list of its solves (newest first: date, time, moves, scramble, whether hints helped), each of
// which can be deleted; "Export CSV" writes the list as a file in the data folder (a download in
// the browser). Opened from a row of the records popup.
#include <string>

#include <nlohmann/json.hpp>

#include "framework/KivPopupBase.h"

class GameHistoryPopup : public KivFramework::KivPopupBase {
public:
    eng::Text* titleText = nullptr;
    eng::RawImage* chartImage = nullptr;
    eng::Text* chartTopText = nullptr;     // the time at the chart's top
    eng::Text* chartBottomText = nullptr;  // and at its bottom
    eng::Node* rowsParent = nullptr;       // the scroll view's content
    eng::Node* emptyUi = nullptr;
    eng::Node* exportBtn = nullptr;
    static constexpr float kRowHeight = 112.f;
    static constexpr float kRowGap = 10.f;
    static constexpr int kChartWidth = 600;
    static constexpr int kChartHeight = 300;

    ENG_COMPONENT_OF(GameHistoryPopup, KivPopupBase, titleText, chartImage, chartTopText, chartBottomText,
                     rowsParent, emptyUi, exportBtn)

    // Opens the history of a size ("3", "strange").
    static void Open(const std::string& sizeKey);
    // The CSV file's name for a size: "twisty_solves_3x3.csv".
    static std::string CsvName(const std::string& sizeKey);

    void ProcessStart() override;
    void ClickChildBtn(const std::string& pName) override;
    // Writes the CSV (the data folder, or a download); the tip says where.
    bool ExportCsv();
    void DeleteSolve(size_t index);
    const std::string& sizeKey() const { return m_SizeKey; }

protected:
    void OnDestroy() override;

private:
    void Rebuild();
    static inline std::string s_NextSize = "3";
    std::string m_SizeKey = "3";
    int m_DumpId = -1;
    eng::Json m_Dump;
};
