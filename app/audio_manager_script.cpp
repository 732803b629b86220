/*
 * Plays music through one looping source and effects through another, both borrowed from the
 * platform services together with their clips. AssignFromPlatform has to come first: until then
 * the source pointers are null and the play and mute methods leave the sound untouched.
 * LoadMusicState then applies the stored settings as mutes. Effects chosen by name go through
 * PlayByName and those chosen by number through PlayAt, which differ in how they treat a miss.
 */
#include "app/audio_manager_script.h"

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "app/profile_keys.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/random.h"

namespace quabon {

void AudioManagerScript::AssignFromPlatform() {
    auto* services = GamePlatform::GetOrNull();
    if (!services) return;
    const platform::ClipLibrary& clips = services->clips();
    // These are plain pointers to sources this class does not delete, so they hold only as long as
    // the services do.
    BackGround = &services->music();
    Effects = &services->effects();
    // Looping is a setting of the source, so the tracks put on it later loop too.
    BackGround->set_loop(true);
    MainTitle = clips.clip("MainTitle");
    Spinner = clips.clip("Spinner");
    Click = clips.clip("Click");
    OnlineMainMusic = clips.clip("OnlineMainMusic");
    PlayerIsWaiting = clips.clip("PlayerIsWaiting");
    InGameBG = clips.group("InGameBG");
    OnlineInGameBG = clips.group("OnlineInGameBG");
    InGameClips = clips.group("InGameClips");
    OnlineEffects = clips.group("OnlineEffects");
    Abilities = clips.group("Abilities");
    AlioBoiRandom = clips.group("AlioBoiRandom");
    LetterWheels = clips.group("LetterWheels");
    Streak = clips.group("Streak");
    AliensInGame = clips.group("AliensInGame");
    Milestone = clips.group("Milestone");
    SpinnerSounds = clips.group("SpinnerSounds");
    // The match countdown is the effects source's own clip, so StopCountTimer can silence it.
    Effects->set_clip(clips.clip("OnlineEffects/countdown"));
}

void AudioManagerScript::RegisterOperations(engine::OperationTable& table) {
    ENGINE_OPERATION(table, DecreaseBackground);
}

void AudioManagerScript::Awake() { Instance = this; }

void AudioManagerScript::InitalizeAudio() { LoadMusicState(); }

// Enabled and mute are opposites: a stored 0 gives enabled false and mute true. Called before the
// sources are assigned, it loads the two flags but mutes nothing, so it has to run again
// afterwards.
void AudioManagerScript::LoadMusicState() {
    Music_Enable = LocalStorageManager::GetInt(keys::Music_Enable) != 0;
    Sound_Enable = LocalStorageManager::GetInt(keys::Sound_Enable) != 0;
    if (BackGround) BackGround->set_mute(!Music_Enable);
    if (Effects) Effects->set_mute(!Sound_Enable);
}

// The four mute methods change the source alone, not the flags or the stored settings, so the next
// LoadMusicState brings the stored choice back.
void AudioManagerScript::MuteMusic() {
    if (BackGround) BackGround->set_mute(true);
}
void AudioManagerScript::UnMuteMusic() {
    if (BackGround) BackGround->set_mute(false);
}
void AudioManagerScript::MuteSounds() {
    if (Effects) Effects->set_mute(true);
}
void AudioManagerScript::UnMuteSounds() {
    if (Effects) Effects->set_mute(false);
}

void AudioManagerScript::CustomeMute() {
    if (BackGround && !BackGround->mute()) BackGround->set_mute(true);
}

void AudioManagerScript::CustomeUnMute() {
    // Reads the stored setting instead of simply unmuting, so music the player has turned off
    // stays off after a temporary mute.
    if (BackGround) BackGround->set_mute(LocalStorageManager::GetInt(keys::Music_Enable) == 0);
}

void AudioManagerScript::PlayBackgroundMusic(const std::string& clipName) {
    if (!BackGround) return;
    // Asking for the main track while it is set leaves it alone, so it does not start over. The
    // null test keeps an empty source from matching a missing MainTitle.
    if (clipName == "Main" && BackGround->clip() && BackGround->clip() == MainTitle) return;
    if (clipName == "Spinner") {
        BackGround->set_clip(Spinner);
    } else if (clipName == "InGame") {
        // The upper bound is taken as exclusive: 3 tracks give index 0, 1 or 2. An empty group
        // keeps the clip already set.
        if (!InGameBG.empty()) BackGround->set_clip(InGameBG[engine::Random::Range(0, static_cast<int>(InGameBG.size()))]);
    } else if (clipName == "Main") {
        BackGround->set_clip(MainTitle);
    }
    // An unknown name also gets here and plays whatever clip the source holds.
    BackGround->play();
}

void AudioManagerScript::PlayOnlineBG(const std::string& clip) {
    if (!BackGround) return;
    if (clip == "online_main") {
        BackGround->set_clip(OnlineMainMusic);
    } else if (clip == "player_waiting") {
        BackGround->set_clip(PlayerIsWaiting);
    }
    BackGround->play();
}

void AudioManagerScript::PlayOnlineInGameMusic() {
    if (!BackGround) return;
    int wheel = GameManagerScript::Instance ? GameManagerScript::Instance->OnlineLevelWheel : 0;
    // A wheel of 5 gives index 0 and one of 8 gives 3. Without a game manager the wheel is 0 and
    // the index -5, so the current clip stays and is played.
    int index = wheel - 5;
    if (index >= 0 && index < 4 && index < static_cast<int>(OnlineInGameBG.size())) BackGround->set_clip(OnlineInGameBG[index]);
    BackGround->play();
}

void AudioManagerScript::DecreaseBackground() {
    if (!BackGround || !gameObject()->activeInHierarchy()) return;
    StartRoutine(FadeBackgroundStep());
}

engine::Routine AudioManagerScript::FadeBackgroundStep() {
    // Takes a fifth of the current volume, not of the starting one, so each step leaves 80
    // percent. From 1 the volume goes 0.8, 0.64, 0.512, 0.41, 0.33 and stops there, the first
    // value not above 0.35.
    float step = BackGround->volume() / 5;
    BackGround->set_volume(BackGround->volume() - step);
    co_await engine::WaitForSecondsRealtime{1};
    // Starts a new routine through DecreaseBackground so that the source and the object's active
    // state are checked again before the next step. An object switched off meanwhile ends the
    // fade.
    if (BackGround->volume() > 0.35f) DecreaseBackground();
}

void AudioManagerScript::StopCountTimer() {
    // Looks at the clip set on the source, so if another clip has taken the countdown's place
    // nothing is stopped.
    if (Effects && Effects->clip() && Effects->clip()->name == "countdown") Effects->stop();
}

void AudioManagerScript::PlayByName(const Clips& clips, const std::string& name) {
    // The empty test must come before front(), which is undefined on an empty vector.
    if (!Effects || clips.empty()) return;
    // The last clip of that name wins; an unknown name plays the first clip.
    platform::AudioClipPtr candidate = clips.front();
    for (const auto& clip : clips)
        if (clip && clip->name == name) candidate = clip;
    Effects->play_one_shot(candidate);
}

void AudioManagerScript::PlayAt(const Clips& clips, int index) {
    if (!Effects) return;
    // Unlike PlayByName, a miss here plays no substitute: it logs a warning and stays silent.
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        engine::Log::warning("no clip at index " + std::to_string(index));
        return;
    }
    Effects->play_one_shot(clips[index]);
}

// Each of these searches its own group only; a name found in another group counts as unknown here.
void AudioManagerScript::PlayInGameEffects(const std::string& name) { PlayByName(InGameClips, name); }
void AudioManagerScript::PlayOnlineEffects(const std::string& name) { PlayByName(OnlineEffects, name); }
void AudioManagerScript::PlayAbilities(const std::string& name) { PlayByName(Abilities, name); }
void AudioManagerScript::PlayMilestone(const std::string& name) { PlayByName(Milestone, name); }
void AudioManagerScript::PlaySpinner(const std::string& name) { PlayByName(SpinnerSounds, name); }
void AudioManagerScript::PlayAlienInGame(const std::string& name) { PlayByName(AliensInGame, name); }

void AudioManagerScript::PlayClick() {
    if (Effects && Click) Effects->play_one_shot(Click);
}

void AudioManagerScript::PlayRandomAlien() {
    // Returns early so that no index is drawn from an empty range.
    if (AlioBoiRandom.empty()) return;
    PlayAt(AlioBoiRandom, engine::Random::Range(0, static_cast<int>(AlioBoiRandom.size())));
}

// The index is passed on unchanged and counts from 0, so PlayLetter(0) plays the first clip of the
// group.
void AudioManagerScript::PlayLetter(int i) { PlayAt(LetterWheels, i); }
void AudioManagerScript::PlayStreak(int i) { PlayAt(Streak, i); }

void AudioManagerScript::ToggleBackMusicState() {
    bool was = isBackGroundEnabled;
    isBackGroundEnabled = !isBackGroundEnabled;
    // Decides by the state before the flip: on becomes muted and stored as 0, off becomes unmuted
    // and stored as 1. The flag starts as false, so unless it was set first, the first toggle
    // unmutes.
    if (was) {
        MuteMusic();
        LocalStorageManager::SetInt(keys::BackGroundMusic, 0);
    } else {
        UnMuteMusic();
        LocalStorageManager::SetInt(keys::BackGroundMusic, 1);
    }
}

void AudioManagerScript::ToggleSoundEffectState(bool /*status*/) {
    bool was = isSoundEffectsEnabled;
    isSoundEffectsEnabled = !isSoundEffectsEnabled;
    // Same scheme as the music toggle, applied to the effects source with its own flag and key.
    if (was) {
        MuteSounds();
        LocalStorageManager::SetInt(keys::SoundEffectsMusic, 0);
    } else {
        UnMuteSounds();
        LocalStorageManager::SetInt(keys::SoundEffectsMusic, 1);
    }
}

}  // namespace quabon
