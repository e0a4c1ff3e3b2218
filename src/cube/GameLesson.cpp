/*
 * Leads a new player through a row of steps on a card, moving on when the game itself shows that
 * the step was done. Enter records the turn count, view angles and zoom at the start of a step;
 * Update then asks StepDone each frame to compare them with the present values and enters the next
 * step. Only one lesson lives at a time, held in Instance. The skip and done buttons, or the last
 * card's timeout, lead to Finish, which marks the lesson as seen and destroys the card.
 */
#include "cube/GameLesson.h"

#include <cmath>

#include "cube/GameManager.h"
#include "cube/PitchYawOrbit.h"
#include "data/GameLocalization.h"
#include "data/KivPlayerPrefs.h"
#include "framework/KivDialogManager.h"
#include "platform/system/Dump.h"
#include "services/KivEvents.h"
#include "services/analytics/KivAnalysisManager.h"

namespace {

// These three arrays are indexed by the number of the Step, so their order must match the enum,
// and a new step needs an entry in each.
constexpr const char* kTexts[] = {"txt_lesson_swipe",    "txt_lesson_orbit", "txt_lesson_pinch",
                                  "txt_lesson_scramble", "txt_lesson_timer", "txt_lesson_done"};
constexpr const char* kIcons[] = {"UI/icon_scramble", "UI/icon_view_reset", "UI/icon_plus",
                                  "UI/icon_menu",     "UI/icon_timer",      "UI/star"};
constexpr const char* kStepNames[] = {"swipe", "orbit", "pinch", "scramble", "timer", "done"};
constexpr float kOrbitDegrees = 25.f;
constexpr float kZoomChange = 0.08f;
constexpr double kDoneCardSeconds = 4.0;

void Send(const std::string& position) {
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("Lesson", {{"Position", position}});
}

}  // namespace

GameLesson* GameLesson::Start(eng::World& w) {
    // A running lesson goes back to its first step instead of being doubled, and no second "Start"
    // is sent.
    if (Instance) {
        Instance->Enter(Step::Swipe);
        return Instance;
    }
    auto* dm = KivFramework::KivDialogManager::Instance;
    eng::Node* parent = dm ? dm->uiParent : nullptr;
    eng::Node* n = eng::InstantiateTemplate(w, kTemplate, parent);
    auto* lesson = n ? n->GetComponent<GameLesson>() : nullptr;
    if (!lesson) {
        // A template without the lesson component is of no use here, so its node is not left on
        // screen.
        if (n) w.Destroy(n);
        return nullptr;
    }
    lesson->Enter(Step::Swipe);
    Send("Start");
    return lesson;
}

bool GameLesson::Seen() {
    return KivPlayerPrefs::GetInt(kSeenKey, 0) > 0;
}

void GameLesson::Awake() {
    // A second lesson removes its own node and leaves the first registered. It returns before
    // subscribing, so button clicks are not handled twice.
    if (Instance && Instance != this) {
        world().Destroy(node());
        return;
    }
    Instance = this;
    KivFramework::KivEvents::uiButtonClickEvent.Add(this, &GameLesson::OnButton);
    m_DumpId = eng::DumpRegistry::Add("lesson", [this](eng::Json& j) {
        j = {{"step", kStepNames[static_cast<int>(m_Step)]},
             {"index", static_cast<int>(m_Step)},
             {"text", stepText ? stepText->text : ""}};
    });
}

void GameLesson::OnDestroy() {
    KivFramework::KivEvents::uiButtonClickEvent.Remove(this, &GameLesson::OnButton);
    eng::DumpRegistry::Release(m_DumpId);
    // A duplicate being destroyed must not clear the pointer to the lesson still running.
    if (Instance == this) Instance = nullptr;
}

void GameLesson::OnButton(const std::string& name) {
    if (name == "LessonSkipBtn") {
        Send(std::string("Skip_") + kStepNames[static_cast<int>(m_Step)]);
        Finish();
    } else if (name == "LessonDoneBtn") {
        Finish();
    }
}

void GameLesson::Finish() {
    // Reached by skipping too, so a skipped lesson also counts as seen.
    if (!Seen()) KivPlayerPrefs::SetInt(kSeenKey, 1);
    if (m_Step == Step::Done) Send("Done");
    node()->SetActive(false);
    world().Destroy(node());
}

void GameLesson::Enter(Step s) {
    m_Step = s;
    const auto* gm = GameManager::Instance;
    // Baselines for StepDone. They are taken anew at each step, so a turn or zoom made earlier
    // does not complete a later one.
    m_TurnBase = gm ? gm->turns().turnCount : 0;
    m_YawBase = gm && gm->PitchYaw ? gm->PitchYaw->targetYaw : 0.f;
    m_PitchBase = gm && gm->PitchYaw ? gm->PitchYaw->targetPitch : 0.f;
    m_ZoomBase = gm && gm->scaleParent ? gm->scaleParent->localScale.x : 0.f;
    m_SawScramble = false;
    const int i = static_cast<int>(s);
    if (stepText) stepText->text = GameLocalization::Get(kTexts[i]);
    if (countText)
        countText->text = s == Step::Done
                              ? GameLocalization::Get("txt_setting_howto")
                              : GameLocalization::GetFormat("txt_lesson_step",
                                                            {std::to_string(i + 1), std::to_string(kSteps)});
    if (iconImage) iconImage->sprite = world().resources().LoadSprite(kIcons[i]);
    if (skipBtn) skipBtn->SetActive(s != Step::Done);
    if (doneBtn) doneBtn->SetActive(s == Step::Done);
    // Only the last card has a deadline; −1 means none.
    m_DoneAt = s == Step::Done ? world().time().time + kDoneCardSeconds : -1;
    // Saved on reaching the last card, so it holds even if the card goes away without Finish.
    if (s == Step::Done && !Seen()) KivPlayerPrefs::SetInt(kSeenKey, 1);
}

bool GameLesson::StepDone() {
    const auto* gm = GameManager::Instance;
    if (!gm) return false;
    switch (m_Step) {
        case Step::Swipe:
            // Waits for the turn to come to rest, and leaves out turns made by a scramble still
            // running.
            return gm->turns().turnCount > m_TurnBase && !gm->isScrambling() && !gm->isTurning();
        case Step::Orbit: {
            if (!gm->PitchYaw) return true;
            // Yaw and pitch add up, so 15° of one and 10° of the other are enough. The distance is
            // from the starting view, not along the path: turning back takes it away again.
            const float moved = std::fabs(gm->PitchYaw->targetYaw - m_YawBase) +
                                std::fabs(gm->PitchYaw->targetPitch - m_PitchBase);
            return moved >= kOrbitDegrees;
        }
        case Step::Pinch:
            // Either direction counts: from a scale of 1, both 1.1 and 0.9 pass. A missing
            // scaleParent passes at once, so the lesson cannot get stuck here.
            return !gm->scaleParent || std::fabs(gm->scaleParent->localScale.x - m_ZoomBase) >= kZoomChange;
        case Step::Scramble:
            // Remembers that a scramble ran during this step; without it, a cube already armed
            // would pass before the player had scrambled.
            if (gm->isScrambling()) m_SawScramble = true;
            return m_SawScramble && !gm->isScrambling() && gm->solveArmed;
        case Step::Timer:
            return gm->recordTime();
        case Step::Done:
            return false;
    }
    return false;
}

void GameLesson::Update() {
    // The card sits over the cube's top, below the move count; while the menu is open (the scramble
    // step) it goes down above the hint button, clear of the menu's buttons.
    if (auto* card =
            skipBtn && skipBtn->parent() ? skipBtn->parent()->GetComponent<eng::RectTransform>() : nullptr) {
        const auto* gm = GameManager::Instance;
        const bool low = gm && gm->menuBtnsShowed;
        // The card is moved only when the menu opens or closes. Anchors and pivot change together
        // with the offset, which is measured from the bottom left corner when low and the top left
        // otherwise.
        if (low != m_Low) {
            m_Low = low;
            card->anchorMin = card->anchorMax = card->pivot = eng::Vec2(0.f, low ? 0.f : 1.f);
            card->SetAnchoredPosition({16.f, low ? 326.f : -252.f});
        }
    }
    if (m_Step == Step::Done) {
        if (m_DoneAt >= 0 && world().time().time >= m_DoneAt) Finish();
        return;
    }
    if (!StepDone()) return;
    // Sent before Enter, which overwrites m_Step.
    Send(std::string("Step_") + kStepNames[static_cast<int>(m_Step)]);
    // Cannot run past Done, since that step returns above.
    Enter(static_cast<Step>(static_cast<int>(m_Step) + 1));
}
