#pragma once
// How to play: a short lesson on the real cube, one card under the cube that names the next thing
// to do and goes on when the player has done it (swipe a row, drag beside the cube, pinch, scramble,
// start the timer). Not a popup, so the cube stays in the player's hands; "Skip" ends it at any
// step. It runs by itself once, on the first start after the settings popup, and again from
// "How to play" in the settings.
#include <string>

#include "platform/Engine.h"

class GameLesson : public eng::Component {
public:
    enum class Step { Swipe = 0, Orbit, Pinch, Scramble, Timer, Done };
    static constexpr int kSteps = 5;  // Done is the closing card
    static constexpr const char* kTemplate = "GameLessonPanel";
    static constexpr const char* kSeenKey = "HowToPlaySeen";
    static inline GameLesson* Instance = nullptr;

    eng::Text* stepText = nullptr;
    eng::Text* countText = nullptr;
    eng::Node* skipBtn = nullptr;
    eng::Node* doneBtn = nullptr;
    eng::Image* iconImage = nullptr;
    ENG_COMPONENT(GameLesson, stepText, countText, skipBtn, doneBtn, iconImage)

    // Shows the lesson from its first step (one at a time); nullptr when it cannot be made.
    static GameLesson* Start(eng::World& w);
    static bool Seen();

    Step step() const { return m_Step; }
    void Finish();  // skipped or done: the card goes and the lesson counts as seen

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnButton(const std::string& name);
    void Enter(Step s);
    bool StepDone();
    Step m_Step = Step::Swipe;
    int m_TurnBase = 0;
    float m_YawBase = 0, m_PitchBase = 0, m_ZoomBase = 0;
    bool m_SawScramble = false;
    double m_DoneAt = -1;
    bool m_Low = false;  // the card down at the bottom (the menu is open)
    int m_DumpId = -1;
};
