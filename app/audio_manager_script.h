#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace quabon {

// All of the game's sound through two sources: the music source plays one background track at a
// time, the effects source plays short clips once, overlapping. Keeps the music and effects mute
// states ("Music_Enable", "Sound_Enable"). Lives on the game manager's object for the whole run.
class AudioManagerScript : public engine::Behaviour {
public:
    using Clips = std::vector<platform::AudioClipPtr>;

    // The instance that woke last.
    static inline engine::Ref<AudioManagerScript> Instance;

    platform::AudioSource* BackGround = nullptr;
    platform::AudioSource* Effects = nullptr;
    platform::AudioClipPtr MainTitle;
    Clips InGameBG;
    Clips OnlineInGameBG;  // elements 0 to 3 for wheels of 5 to 8 letters
    platform::AudioClipPtr Spinner;
    Clips InGameClips;
    Clips OnlineEffects;
    Clips Abilities;
    Clips AlioBoiRandom;
    Clips LetterWheels;
    Clips Streak;
    Clips AliensInGame;
    Clips Milestone;
    Clips SpinnerSounds;
    platform::AudioClipPtr Click;
    platform::AudioClipPtr OnlineMainMusic;
    platform::AudioClipPtr PlayerIsWaiting;
    bool Music_Enable = false;
    bool Sound_Enable = false;

    // Takes the sources and clips of this run's platform services (the scene's assignment).
    void AssignFromPlatform();

    void Awake() override;

    void InitalizeAudio();
    void LoadMusicState();
    void MuteMusic();
    void UnMuteMusic();
    void MuteSounds();
    void UnMuteSounds();
    void CustomeMute();
    void CustomeUnMute();
    void PlayBackgroundMusic(const std::string& clipName);
    void PlayOnlineBG(const std::string& clip);
    void PlayOnlineInGameMusic();
    void DecreaseBackground();
    void StopCountTimer();
    void PlayInGameEffects(const std::string& name);
    void PlayOnlineEffects(const std::string& name);
    void PlayAbilities(const std::string& name);
    void PlayMilestone(const std::string& name);
    void PlaySpinner(const std::string& name);
    void PlayAlienInGame(const std::string& name);
    void PlayClick();
    void PlayRandomAlien();
    void PlayLetter(int i);
    void PlayStreak(int i);
    void ToggleBackMusicState();
    void ToggleSoundEffectState(bool status);
    bool IsBackGroundEnabled() const { return isBackGroundEnabled; }
    void SetIsBackGroundEnabled(bool value) { isBackGroundEnabled = value; }
    bool IsSoundEffectsEnabled() const { return isSoundEffectsEnabled; }
    void SetIsSoundEffectsEnabled(bool value) { isSoundEffectsEnabled = value; }

    static int Bool_To_Int(bool value) { return value ? 1 : 0; }
    static bool Int_To_Bool(int value) { return value != 0; }

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    engine::Routine FadeBackgroundStep();
    void PlayByName(const Clips& clips, const std::string& name);
    void PlayAt(const Clips& clips, int index);

    bool isBackGroundEnabled = false;
    bool isSoundEffectsEnabled = false;
};

}  // namespace quabon
