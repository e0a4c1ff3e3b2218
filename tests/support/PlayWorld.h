#pragma once
// The test world with the game in it (for the cube suite and those above): the start scene booted
// to the play screen as on a later run, or the game scene alone with its cube, and the helpers the
// play-screen and cube tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cube/GameManager.h"
#include "support/GameWorld.h"
#include "support/TestWorld.h"

namespace testsupport {

class PlayWorld : public WorldTest {
protected:
    // The start scene, booted as on a later run: the consent agreed and the rotation tip seen, so
    // that the size popup opens alone at start.
    void BootStart() {
        AgreeToPolicy(*this);
        prefs().SetInt(GameManager::kNewRotateTipKey, 1);
        ASSERT_NE(eng::InstantiateTemplate(world(), "Scenes/Start", nullptr), nullptr);
        Step(2);
        gm = GameManager::Instance;
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(KivFramework::KivDialogManager::Instance, nullptr);
    }
    // Before BootStart: the daily reward claimed far ahead, so that its popup stays out of the way.
    void SkipDailyReward() { prefs().SetString("DailyRewardTime", "9999-01-01 00:00:00"); }

    // The game scene alone with its cube (the consent agreed).
    void BootGame() {
        system().Seed(1234);
        AgreeToPolicy(*this);
        ASSERT_NE(eng::InstantiateTemplate(world(), "Scenes/Game", nullptr), nullptr);
        Step();
        gm = GameManager::Instance;
        ASSERT_NE(gm, nullptr);
        ASSERT_FALSE(gm->allCubes.empty());
    }
    // Closes every open popup through its own close and lets the closing end (`settle` seconds).
    void ClosePopups(float settle = 0.7f) {
        StepSeconds(0.3f);
        for (auto* p : KivFramework::KivDialogManager::Instance->existPopupList) p->ClosePopup();
        StepSeconds(settle);
    }
    // Closes the start's popups, a few rounds while new ones open, and asserts that none is left.
    void CloseStartPopups() {
        auto* dm = KivFramework::KivDialogManager::Instance;
        for (int i = 0; i < 3 && dm->hasPopup(); ++i) ClosePopups();
        ASSERT_FALSE(dm->hasPopup()) << dm->OpenPopupKeys().front();
    }
    std::vector<std::string> Popups() const { return OpenPopups(); }
    void Click(const std::string& name) { ClickButton(name); }

    // Conditions instead of fixed waits: frames until `done` holds; fails, naming `what`, after a
    // generous limit. True when it came.
    template <class Pred>
    bool WaitUntil(Pred done, const char* what, int limit = 3000) {
        int n = 0;
        while (!done() && n++ < limit) Step();
        EXPECT_LT(n, limit) << "waited in vain for " << what;
        return n < limit;
    }
    // The cube at rest: no turn, scramble, queued move or celebration.
    bool CubeIdle() const {
        return !gm->isTurning() && !gm->hasQueuedMoves() &&
               gm->turns().playState() == cubegeo::PlayState::Idle;
    }
    void WaitIdle(int limit = 3000) {
        WaitUntil([this] { return CubeIdle(); }, "the cube to come to rest", limit);
    }
    // The turns asked for done: no turn, queued move or scramble (a celebration may follow).
    void WaitTurnsDone() {
        WaitUntil([this] { return !gm->isTurning() && !gm->hasQueuedMoves() && !gm->isScrambling(); },
                  "the turns to end", 40000);
    }
    // Plays a sequence in notation through the turn path and waits until its turns are done.
    void Play(const std::string& text) {
        std::string why;
        ASSERT_TRUE(gm->PlayNotation(text, &why)) << text << ": " << why;
        WaitTurnsDone();
    }
    // The cubie's node at a place in the cube parent, nullptr for none.
    eng::Node* CubeAt(eng::Vec3 p) const {
        for (eng::Node* n : gm->allCubes)
            if (glm::length(gm->CubeLocalPosition(n) - p) < 0.01f) return n;
        return nullptr;
    }
    // Every open popup done with its opening (it takes a close or a button now); none closing.
    static bool PopupsSettled() {
        for (auto* p : KivFramework::KivDialogManager::Instance->existPopupList)
            if (!p->handleBackEvent) return false;
        return true;
    }
    // The popup of that key open and shown (its buttons answer).
    void WaitPopupOpen(const std::string& key) {
        WaitUntil(
            [&] {
                const auto open = OpenPopups();
                return std::find(open.begin(), open.end(), key) != open.end() && PopupsSettled();
            },
            key.c_str());
    }
    // No popup open any more (the last one's closing done).
    void WaitPopupsClosed() {
        WaitUntil([] { return OpenPopups().empty(); }, "the popups to close");
    }
    // A press of the named button, then frames until what it started has settled: the cube at rest
    // and every popup it opened shown.
    void ClickAndSettle(const std::string& name) {
        Click(name);
        Step();
        WaitUntil([this] { return CubeIdle() && PopupsSettled(); }, name.c_str());
    }
    // A new cube of the given size (the strange one when asked).
    void Build(int size, bool strange = false) {
        gm->curRow = size;
        gm->InitCubes(strange);
        Step();  // the old cubies go at the end of the frame
    }

    // Largest distance of any cubie from its nearest lattice place, and of any rotation from a
    // whole number of quarter turns (as the largest matrix entry error).
    float LatticeError() const {
        const float a = -static_cast<float>(gm->curRow) * 0.5f + 0.5f;
        float worst = 0;
        for (eng::Node* n : gm->allCubes) {
            const eng::Vec3 p = gm->CubeLocalPosition(n);
            for (int i = 0; i < 3; ++i) {
                const float t = p[i] - a;
                worst = std::max(worst, std::fabs(t - std::round(t)));
            }
        }
        return worst;
    }
    float RotationError() const {
        float worst = 0;
        for (eng::Node* n : gm->allCubes) {
            const glm::mat3 m = glm::mat3_cast(gm->CubeLocalRotation(n));
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r) worst = std::max(worst, std::fabs(m[c][r] - std::round(m[c][r])));
        }
        return worst;
    }

    // The face of the cube that looks most at the camera: its outward normal in cubesParent's axes.
    int FacingAxisIndex() const {
        const eng::Vec3 toCam = glm::normalize(gm->mainCam->node()->position() - gm->cubesParent->position());
        int best = 0;
        float bestDot = -2;
        for (int i = 0; i < 6; ++i) {
            const float d = glm::dot(gm->cubesParent->TransformDirection(GameManager::wordAxis[i]), toCam);
            if (d > bestDot) {
                bestDot = d;
                best = i;
            }
        }
        return best;
    }

    eng::Vec2 ToScreen(const eng::Vec3& world) const {
        const eng::Vec3 s = gm->mainCam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // A mouse drag through the input stream, the event system and the input surface.
    void Drag(eng::Vec2 from, eng::Vec2 to, int moves = 6) {
        auto& in = world().input();
        in.PushPointer(eng::RawPointerEvent::Type::Down, -1, from);
        Step();
        for (int i = 1; i <= moves; ++i) {
            in.PushPointer(eng::RawPointerEvent::Type::Move, -1,
                           from + (to - from) * (float(i) / float(moves)));
            Step();
        }
        in.PushPointer(eng::RawPointerEvent::Type::Up, -1, to);
        Step();
    }

    GameManager* gm = nullptr;
};

// The game scene booted before each test (the cube suite's fixture).
class CubeWorld : public PlayWorld {
protected:
    void SetUp() override { BootGame(); }
};

}  // namespace testsupport
