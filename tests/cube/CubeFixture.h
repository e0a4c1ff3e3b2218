#pragma once
// A headless world running the game scene, stepped at a fixed 60 Hz.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include "cube/GameCubeHandler.h"
#include "cube/GameManager.h"
#include "cube/GameOperationControl.h"
#include "cube/PitchYawOrbit.h"
#include "data/KivPlayerPrefs.h"
#include "framework/GamePolicyPopup.h"
#include "platform/Engine.h"
#include "support/TestWorld.h"

namespace cubetest {

constexpr float kFrame = 1.f / 60.f;

// The shared test world (temp data folder, build resources, null audio) with the game scene in it.
class CubeWorld : public testsupport::TestWorld {
protected:
    void SetUp() override {
        system.Seed(1234);
        // The consent popup has its own tests; here the player agreed on an earlier run.
        KivPlayerPrefs::SetInt(KivFramework::GamePolicyPopup::kAgreedKey, 1);
        BeforeScene();
        scene_ = eng::InstantiateTemplate(*world_, "Scenes/Game", nullptr);
        ASSERT_NE(scene_, nullptr);
        Step();
        gm = GameManager::Instance;
        ASSERT_NE(gm, nullptr);
        ASSERT_FALSE(gm->allCubes.empty());
    }

    // Runs before the world exists (stored preferences, for example).
    virtual void BeforeScene() {}

    eng::Prefs& prefs() { return *TestWorld::prefs; }
    eng::NullAudioDevice& audio() { return TestWorld::audio; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Frame(kFrame);
    }
    void StepSeconds(float s) { Step(static_cast<int>(std::ceil(s / kFrame))); }
    // Frames until the running turn (and scramble) is over; fails after a generous limit.
    void WaitIdle(int limit = 2000) {
        int n = 0;
        while ((gm->isTurning() || gm->isScrambling() || !gm->canRotateCubes) && n++ < limit) Step();
        ASSERT_LT(n, limit) << "the cube never came to rest";
    }
    void Build(int row, bool strange = false) {
        gm->curRow = row;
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
        auto& in = world_->input();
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
    eng::Node* scene_ = nullptr;
};

}  // namespace cubetest
