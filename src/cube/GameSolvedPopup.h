#pragma once
// The "Solved!" popup: the solve's time and moves, whether it set a new best, and the size's best
// time and averages of 5 and 12; "Scramble again" starts the next attempt.
#include "framework/KivPopupBase.h"

class GameSolvedPopup : public KivFramework::KivPopupBase {
public:
    eng::Text* sizeText = nullptr;
    eng::Text* timeText = nullptr;
    eng::Text* movesText = nullptr;
    eng::Text* bestText = nullptr;
    eng::Text* avg5Text = nullptr;
    eng::Text* avg12Text = nullptr;
    eng::Node* newBestUi = nullptr;
    eng::Text* scrambleText = nullptr;  // the scramble it came from, in notation

    ENG_COMPONENT_OF(GameSolvedPopup, KivPopupBase, sizeText, timeText, movesText, bestText, avg5Text,
                     avg12Text, newBestUi, scrambleText)

    void ProcessStart() override;
    // The scramble in at most about maxChars characters (three lines of the popup), cut between moves.
    static std::string ShortScramble(const std::string& text, size_t maxChars);
    static constexpr size_t kScrambleChars = 110;
    void ClickChildBtn(const std::string& pName) override;
    void DestroyPopup() override;

private:
    bool m_ScrambleAgain = false;
};
