/*
 * Drives the sound manager's calls and reads back the events that the silent back end recorded, or
 * the volume and mute state of its sources. The fixture builds the manager on a lone object and
 * clears the log, so each test starts from an empty list of events. Volume fading runs on the test
 * clock and moves only when the runner is advanced.
 */
#include <gtest/gtest.h>

#include "app/audio_manager_script.h"
#include "app/local_storage_manager.h"
#include "manager_fixture.h"

namespace {

using platform::AudioEvent;
using quabon::AudioManagerScript;

// The sound manager on the run's own sources, over the silent back end that records every play.
class Sound : public LoneManager {
protected:
    Sound() {
        audio = object->AddComponent<AudioManagerScript>();
        audio->AssignFromPlatform();
        run.audio().clear_events();
    }
    // Keeps the order of play, so a comparison checks the sequence as well as the clips.
    std::vector<std::string> Played(AudioEvent::Kind kind, const std::string& source) {
        std::vector<std::string> out;
        for (const auto& e : run.audio().events())
            if (e.kind == kind && e.source == source) out.push_back(e.clip);
        return out;
    }
    engine::Ref<AudioManagerScript> audio;
};

TEST_F(Sound, EffectsByNameFallBackToTheFirstClip) {
    audio->PlayInGameEffects("Wrong");
    audio->PlayInGameEffects("NoSuchClip");
    audio->PlayOnlineEffects("vs");
    EXPECT_EQ(Played(AudioEvent::Kind::PlayOneShot, "effects"),
              (std::vector<std::string>{"Wrong", audio->InGameClips.front()->name, "vs"}));
}

TEST_F(Sound, MainMusicKeepsPlayingWhileInGameMusicAlwaysRestarts) {
    audio->PlayBackgroundMusic("Main");
    audio->PlayBackgroundMusic("Main");
    audio->PlayBackgroundMusic("InGame");
    audio->PlayBackgroundMusic("InGame");
    // Four calls leave three plays: the second Main adds none, while both InGame calls do.
    auto plays = Played(AudioEvent::Kind::Play, "music");
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0], "MainTitle");
    EXPECT_EQ(plays[1].rfind("InGame", 0), 0u);
    EXPECT_EQ(plays[2].rfind("InGame", 0), 0u);
}

TEST_F(Sound, MatchMusicFollowsTheWheelAndAnUnknownWheelRestartsTheTrack) {
    game->OnlineLevelWheel = 7;
    audio->PlayOnlineInGameMusic();
    // Wheel 4 has no track of its own here, so the track of wheel 7 is played again from the
    // start.
    game->OnlineLevelWheel = 4;
    audio->PlayOnlineInGameMusic();
    EXPECT_EQ(Played(AudioEvent::Kind::Play, "music"), (std::vector<std::string>{"OnlineInGame7", "OnlineInGame7"}));
}

TEST_F(Sound, FadingLowersAFifthEachRealSecondUntilBelowThirtyFivePercent) {
    audio->BackGround->set_volume(1);
    audio->DecreaseBackground();
    std::vector<float> seen;
    for (int second = 0; second < 7; ++second) {
        // Read before time advances, so the first value already holds one cut: 1 x 0.8 = 0.8.
        // 0.4096 is still above 0.35 and is cut once more to 0.32768, where the fade ends.
        seen.push_back(audio->BackGround->volume());
        run.runner->RunSeconds(1.0);
    }
    std::vector<float> expected = {0.8f, 0.64f, 0.512f, 0.4096f, 0.32768f, 0.32768f, 0.32768f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4) << i;

    // A start below the limit still gets the first cut, 0.3 x 0.8 = 0.24, and then stays there for
    // three seconds.
    audio->BackGround->set_volume(0.3f);
    audio->DecreaseBackground();
    run.runner->RunSeconds(3.0);
    EXPECT_NEAR(audio->BackGround->volume(), 0.24f, 1e-5);
}

TEST_F(Sound, MuteSettingsApplyAtStartAndCustomUnmuteKeepsThem) {
    quabon::LocalStorageManager::SetInt("Music_Enable", 0);
    audio->InitalizeAudio();
    EXPECT_TRUE(audio->BackGround->mute());
    EXPECT_FALSE(audio->Effects->mute());
    audio->CustomeUnMute();
    EXPECT_TRUE(audio->BackGround->mute());
    // The setting is turned on without another InitalizeAudio, so the unmute below has to read the
    // stored value again.
    quabon::LocalStorageManager::SetInt("Music_Enable", 1);
    audio->CustomeMute();
    EXPECT_TRUE(audio->BackGround->mute());
    audio->CustomeUnMute();
    EXPECT_FALSE(audio->BackGround->mute());
}

// Only the countdown, when it is the effects source's clip, is stopped.
TEST_F(Sound, StopCountTimerSilencesOnlyTheCountdownSource) {
    struct Case {
        const char* clip;  // assigned to the effects source; null: none
        std::size_t stops;
    } cases[] = {{"OnlineEffects/countdown", 1}, {"OnlineEffects/gem", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip ? c.clip : "none");
        audio->Effects->set_clip(c.clip ? run.session->platform().clips().clip(c.clip) : nullptr);
        audio->PlayOnlineEffects("countdown");
        // Drops the events of the setup, so that the stops counted are those of StopCountTimer
        // alone.
        run.audio().clear_events();
        audio->StopCountTimer();
        EXPECT_EQ(Played(AudioEvent::Kind::Stop, "effects").size(), c.stops);
    }
}

}  // namespace
