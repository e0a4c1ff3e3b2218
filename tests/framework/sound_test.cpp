// The sound manager: pooled sources per layer, mute and pause by layer and All, stop, dead
// entries; the audio toggle button.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "framework/KivAudioToggleBtn.h"
#include "framework/KivSoundManager.h"
#include "support/TestWorld.h"

using namespace KivFramework;

namespace {

const char* kTurn = "Sounds/rotate_audio";
const char* kClick = "_Sounds/click_001";
const char* kMusic = "Sounds/BgMusic_001";

// Each test gets a fresh world with one manager object. The world owns the manager, so sm is a
// plain pointer that is good for as long as fw lives. The tests read the manager's per-layer lists
// directly and move time on with fw, because a sound started in the same frame still counts as
// playing.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        // The object has to be made first: Instance is read on the next line, and a null there
        // fails SetUp, which makes gtest skip the test body.
        fw.Make(R"({"name": "Services", "components": [{"type": "KivSoundManager"}]})");
        sm = KivSoundManager::Instance;
        ASSERT_NE(sm, nullptr);
    }
    // Counts the source components in the whole world rather than the manager's lists, so a source
    // that has left its list but still exists is noticed.
    int Sources() { return static_cast<int>(fw.world().FindAll<eng::AudioSource>(true).size()); }
    testsupport::TestWorld fw;
    KivSoundManager* sm = nullptr;
};

TEST_F(Sound, IdleSourcesAreReusedAndANewOneIsMadeOnlyWhenAllPlay) {
    sm->PlaySound(kTurn);
    sm->PlaySound(kTurn);  // same frame: the first still plays
    ASSERT_EQ(sm->allMainLayerAudio.size(), 2u);
    eng::AudioSource* first = sm->allMainLayerAudio[0].source;
    EXPECT_NE(first, sm->allMainLayerAudio[1].source);
    fw.StepSeconds(1.f);  // both finished
    EXPECT_FALSE(first->isPlaying());
    // Both sources are idle by now, so the first in the list is taken again: three plays end up on
    // two sources.
    sm->PlaySound(kTurn);
    EXPECT_EQ(sm->allMainLayerAudio.size(), 2u);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(Sources(), 2);
    EXPECT_EQ(fw.audio().playCount(), 3);
}

TEST_F(Sound, ASourceIsMadeOnTheTargetOrOnTheManager) {
    eng::Node* target = fw.world().CreateNode("Cube");
    sm->PlaySound(kTurn, SoundLayer::Main, false, target);
    // Played in the same frame as the line above, so the source on the cube is busy and a second
    // one has to be made. With an idle source in the list this call would reuse it and the check
    // on the manager's node would fail.
    sm->PlaySound(kTurn, SoundLayer::Main, false, nullptr);
    EXPECT_EQ(sm->allMainLayerAudio[0].source->node(), target);
    EXPECT_EQ(sm->allMainLayerAudio[1].source->node(), sm->node());
}

TEST_F(Sound, NothingPlaysForAnEmptyNameOrAMissingClip) {
    sm->PlaySound("");
    sm->PlaySound("_Sounds/no_such_sound");
    EXPECT_TRUE(sm->allMainLayerAudio.empty());
    // A failed lookup must not leave an empty source component behind, so the components are
    // counted as well as the list entries.
    EXPECT_EQ(Sources(), 0);
    eng::Node* target = fw.world().CreateNode("T");
    sm->PlayOnTarget(target, "_Sounds/no_such_sound", SoundLayer::Main, false, 1.f);
    // Exactly one error with this text: the two PlaySound calls above fail without logging it.
    EXPECT_EQ(fw.logs.Errors("PlayOnTarget Clip is null "), 1);
    EXPECT_EQ(target->GetComponent<eng::AudioSource>(), nullptr);
}

TEST_F(Sound, AMutedLayerStartsNewSoundsMutedAndUnmutingReachesPlayingOnes) {
    // No source exists yet, so the mute has to be remembered for the layer and applied when the
    // click creates its source.
    sm->MuteSoundByLayer(SoundLayer::Main, true);
    sm->PlaySound(kClick);
    eng::AudioSource* s = sm->allMainLayerAudio.at(0).source;
    EXPECT_TRUE(s->mute);
    sm->MuteSoundByLayer(SoundLayer::Main, false);
    // Mute silences a source without stopping it; that is why unmuting brings back a sound already
    // under way.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->mute);
}

TEST_F(Sound, APausedMusicSourceIsTakenOverAndPlaysTheNewClipUnpaused) {
    sm->PlaySound(kMusic, SoundLayer::Music, true, nullptr, 0.3f);
    sm->PauseSoundByLayer(SoundLayer::Music, true);
    eng::AudioSource* music = sm->allMusicLayerAudio.at(0).source;
    EXPECT_TRUE(music->isPaused());
    EXPECT_TRUE(sm->IsSoundPauseByLayer(SoundLayer::Music));
    // A paused source counts as free. It is reused instead of growing the list, its pause is
    // lifted, and the loop set by the music is overwritten by this call's default.
    sm->PlaySound(kTurn, SoundLayer::Music);
    EXPECT_EQ(sm->allMusicLayerAudio.size(), 1u);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->loop);
    EXPECT_EQ(music->clip->name.find("rotate_audio") != std::string::npos, true);
}

TEST_F(Sound, AllActsOnTheMainSourcesAndWritesNoFlag) {
    sm->PlaySound(kClick);
    sm->PlaySound(kMusic, SoundLayer::Music, true);
    // The by-layer call with All reaches the main list alone and stores nothing. MuteSoundAll,
    // tested below, is the call that covers both layers.
    sm->MuteSoundByLayer(SoundLayer::All, true);
    EXPECT_TRUE(sm->allMainLayerAudio[0].source->mute);
    EXPECT_FALSE(sm->allMusicLayerAudio[0].source->mute);
    EXPECT_FALSE(sm->IsSoundMuteByLayer(SoundLayer::Main));
    EXPECT_FALSE(sm->IsSoundMuteByLayer(SoundLayer::Music));
    EXPECT_FALSE(sm->IsSoundMuteByLayer(SoundLayer::All));
    sm->PlaySound(kTurn);  // the flag was not written: the next main sound is not muted
    // No frame has passed, so the click's source is still busy and the new sound gets its own
    // entry at the back.
    EXPECT_FALSE(sm->allMainLayerAudio.back().source->mute);
    sm->PauseSoundByLayer(SoundLayer::All, true);
    EXPECT_TRUE(sm->allMainLayerAudio[0].source->isPaused());
    EXPECT_FALSE(sm->allMusicLayerAudio[0].source->isPaused());
    EXPECT_FALSE(sm->IsSoundPauseByLayer(SoundLayer::Main));
}

TEST_F(Sound, MuteAndPauseAllCoverBothLayersAndAnnounceEachLayer) {
    std::vector<std::string> hub;
    // The listeners write to a local vector by reference and are keyed by this test object. They
    // must be removed before the test returns, or a later event would write to a vector that is
    // gone.
    KivEvents::muteAudiEvent.Add(this, [&](SoundLayer l, bool m) {
        hub.push_back("mute " + std::to_string(int(l)) + (m ? " on" : " off"));
    });
    KivEvents::pauseAudioEvent.Add(this, [&](SoundLayer l, bool p) {
        hub.push_back("pause " + std::to_string(int(l)) + (p ? " on" : " off"));
    });
    sm->PlaySound(kClick);
    sm->PlaySound(kMusic, SoundLayer::Music, true);
    sm->MuteSoundAll(true);
    EXPECT_TRUE(sm->IsSoundMuteByLayer(SoundLayer::Music));
    EXPECT_TRUE(sm->IsSoundMuteByLayer(SoundLayer::Main));
    EXPECT_TRUE(sm->allMusicLayerAudio[0].source->mute);
    sm->PauseSoundAll(true);
    EXPECT_TRUE(sm->allMusicLayerAudio[0].source->isPaused());
    EXPECT_TRUE(sm->allMainLayerAudio[0].source->isPaused());
    sm->PauseSoundAll(false);
    EXPECT_TRUE(sm->allMusicLayerAudio[0].source->isPlaying());
    // Layer 0 is music and layer 1 is main. Each of the three All calls announces both, music
    // first, which gives six entries in this order.
    EXPECT_EQ(hub, (std::vector<std::string>{"mute 0 on", "mute 1 on", "pause 0 on", "pause 1 on",
                                             "pause 0 off", "pause 1 off"}));
    KivEvents::muteAudiEvent.Remove(this);
    KivEvents::pauseAudioEvent.Remove(this);
}

TEST_F(Sound, StoppingALayerDestroysItsSourcesAndTheNextSoundMakesANewOne) {
    eng::Node* target = fw.world().CreateNode("Target");
    sm->PlaySound(kMusic, SoundLayer::Music, true);
    sm->PlaySound(kClick);
    // Starts at a value that is no layer's number, so an event that does not fire cannot pass for
    // music, which is 0.
    int stopped = -1;
    KivEvents::stopAudioEvent.Add(this, [&](SoundLayer l) { stopped = int(l); });
    sm->StopSoundByLayer(SoundLayer::Music);
    EXPECT_EQ(stopped, 0);
    EXPECT_TRUE(sm->allMusicLayerAudio.empty());
    EXPECT_EQ(sm->allMainLayerAudio.size(), 1u);
    // The list is empty at once, but the components are counted after a frame, when the destroyed
    // ones are gone. The one left belongs to the click.
    fw.Step(1);
    EXPECT_EQ(Sources(), 1);
    // With the music list emptied there is nothing to reuse, so the new source is placed on the
    // given target.
    sm->PlaySound(kMusic, SoundLayer::Music, true, target);
    EXPECT_EQ(sm->allMusicLayerAudio.at(0).source->node(), target);
    sm->StopAll();
    fw.Step(1);
    EXPECT_EQ(Sources(), 0);
    KivEvents::stopAudioEvent.Remove(this);
}

TEST_F(Sound, ASourceWhoseObjectIsDestroyedBecomesDeadAndIsDroppedByTheNextSound) {
    eng::Node* target = fw.world().CreateNode("Gone");
    sm->PlaySound(kTurn, SoundLayer::Main, false, target);
    // Same frame again, so this sound gets a second source on the manager's own node. That one
    // outlives the target and leaves one dead and one live entry.
    sm->PlaySound(kTurn);
    fw.world().Destroy(target);
    fw.Step(1);
    // The list is not tidied when an object dies. Code that walks it has to check dead() before it
    // touches the source.
    ASSERT_EQ(sm->allMainLayerAudio.size(), 2u);
    EXPECT_TRUE(sm->allMainLayerAudio[0].dead());
    sm->MuteSoundByLayer(SoundLayer::Main, true);  // skips the dead entry
    sm->StopSoundByLayer(SoundLayer::Main);        // leaves it
    // Stopping took out the live entry, so two became one, and the one left is the dead one.
    EXPECT_EQ(sm->allMainLayerAudio.size(), 1u);
    sm->PlaySound(kTurn);
    // The dead entry goes and a new one comes, so the size stays at 1; the dead() check below
    // tells this from an unchanged list.
    EXPECT_EQ(sm->allMainLayerAudio.size(), 1u);
    EXPECT_FALSE(sm->allMainLayerAudio[0].dead());
}

TEST_F(Sound, PlayOnTargetUsesTheTargetsOwnSourceAndStopOnTargetKeepsIt) {
    eng::Node* target = fw.world().CreateNode("Speaker");
    auto* own = target->AddComponent<eng::AudioSource>();
    sm->MuteSoundByLayer(SoundLayer::Main, true);
    sm->PlayOnTarget(target, kTurn, SoundLayer::Main, true, 0.5f);
    EXPECT_EQ(sm->allMainLayerAudio.at(0).source, own);
    EXPECT_TRUE(own->mute);
    EXPECT_TRUE(own->loop);
    EXPECT_TRUE(own->isPlaying());
    // The source is still playing here. PlaySound would make another in that case, but
    // PlayOnTarget stays with the target's own source and must not list it twice.
    sm->PlayOnTarget(target, kTurn, SoundLayer::Main, false, 1.f);
    EXPECT_EQ(sm->allMainLayerAudio.size(), 1u);  // listed once
    // Stops playback and leaves the component in place, unlike StopSoundByLayer, which destroys
    // the sources it stops.
    sm->StopOnTarget(target);
    EXPECT_FALSE(own->isPlaying());
    EXPECT_EQ(target->GetComponent<eng::AudioSource>(), own);
}

TEST_F(Sound, ASecondManagerRemovesItselfAndAListenerIsAddedOnce) {
    fw.Make(R"({"name": "More", "components": [{"type": "KivSoundManager"}]})");
    fw.Step(1);
    EXPECT_EQ(KivSoundManager::Instance, sm);
    EXPECT_EQ(fw.world().FindAll<KivSoundManager>().size(), 1u);
    // Two managers were created, yet the world holds one listener.
    EXPECT_EQ(fw.world().FindAll<eng::AudioListener>(true).size(), 1u);
}

TEST_F(Sound, TheAllToggleFlipsBothSwitchesAndFollowsTheMusicOne) {
    // The switches start out different on purpose. Each one is flipped on its own, so on/off
    // becomes off/on; setting both to one common value would fail the checks below.
    GameData::SetEnableBgMusic(true);
    GameData::SetEnableEffectMusic(false);
    eng::Node* n = fw.Make(R"({"name": "Toggle", "components": [
        {"type": "KivAudioToggleBtn", "buttonName": "SoundBtn", "selfLayer": 2,
         "enableUi": {"ref": "On"}, "disableUi": {"ref": "Off"}}],
        "children": [{"name": "On"}, {"name": "Off"}]})");
    fw.Step(1);
    auto* btn = n->GetComponent<KivAudioToggleBtn>();
    EXPECT_TRUE(n->Find("On")->activeSelf());  // first frame: the music switch is on
    btn->OnButtonClick();
    EXPECT_FALSE(GameData::EnableBgMusic());
    EXPECT_TRUE(GameData::EnableEffectMusic());
    // A layer is muted when its switch is off, so the click has to reach the manager as well as
    // the stored settings.
    EXPECT_TRUE(sm->IsSoundMuteByLayer(SoundLayer::Music));
    EXPECT_FALSE(sm->IsSoundMuteByLayer(SoundLayer::Main));
    EXPECT_FALSE(n->Find("On")->activeSelf());
    EXPECT_TRUE(n->Find("Off")->activeSelf());
}

}  // namespace
