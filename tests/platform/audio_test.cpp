/*
 * Covers game audio from files to playback. The shipped clips are loaded through the library and
 * looked up by the names the game uses, and generated WAV data is decoded with SDL and loaded
 * again through the library. Audio sources are then driven twice: against a silent backend that
 * records events for exact comparison, and against the real mixer on SDL's dummy driver, where the
 * playing state is what can be observed.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/wav_writer.h"
#include "platform/config/paths.h"
#include "platform/files/file_io.h"
#include "temp_dir.h"

#include <SDL.h>
#include <cstring>

namespace platform {
namespace {

TEST(AudioClipsTest, EveryClipTheGameNamesIsShipped) {
    // A failed load stops the test here, since every lookup below needs the library.
    auto library = ClipLibrary::load(assets_dir() / "audio");
    ASSERT_TRUE(library.ok()) << library.error().message;
    struct Group {
        const char* name;
        std::vector<const char*> clips;
    } groups[] = {
        {"InGameClips", {"Wrong", "GemCollect", "Existing", "StarCollect", "Found", "DailyChallengeComplete", "Extra",
                         "LevelComplete", "LevelUp"}},
        {"OnlineEffects", {"countdown", "gem", "vs", "won", "woosh"}},
        {"Abilities", {"Launch", "Impact", "Solar", "Meteorite", "Meteor"}},
        {"Milestone", {"ImageCounter", "Scroll", "Complete", "Gift", "Reveal", "SliderComplete"}},
        {"SpinnerSounds", {"Gift", "Shuffle", "Spinning"}},
        {"AliensInGame", {"AlioBoiSad", "AlioBoiBarCollect", "AlioBoiCollected", "AlioboiThrow"}},
    };
    for (const auto& group : groups) {
        for (const char* clip : group.clips) {
            // A clip inside a group is looked up as "group/clip", for example "InGameClips/Wrong";
            // the single clips further down have no prefix.
            auto found = library->clip(std::string(group.name) + "/" + clip);
            ASSERT_TRUE(found) << group.name << "/" << clip;
            // The minimum length catches a file that is present but holds practically no sound.
            EXPECT_GT(found->duration_seconds, 0.05) << clip;
        }
    }
    for (const char* single : {"Click", "MainTitle", "Spinner", "OnlineMainMusic", "PlayerIsWaiting"})
        EXPECT_TRUE(library->clip(single)) << single;
    // These groups are checked by size, not by the names of their clips. A minimum lets the
    // in-game background music grow, while the exact counts fail as soon as a clip is added or
    // lost.
    EXPECT_GE(library->group("InGameBG").size(), 1u);
    EXPECT_EQ(library->group("OnlineInGameBG").size(), 4u);
    EXPECT_EQ(library->group("Streak").size(), 5u);
    EXPECT_EQ(library->group("LetterWheels").size(), 8u);
    EXPECT_FALSE(library->group("AlioBoiRandom").empty());
    // The order within a group matters as well: the first letter wheel clip has to be Letter1.
    EXPECT_EQ(library->group("LetterWheels").front()->name, "Letter1");
    // An unknown name gives an empty result that tests as false, even when its group exists.
    EXPECT_FALSE(library->clip("InGameClips/Nope"));
}

// What the clip generator writes, read back by the same decoder the mixer loads clips with.
TEST(WavWriterTest, DecodesToTheClippedSixteenBitSamplesAtItsRate) {
    // The values 2 and -3 lie outside the range of -1 to 1 and must be clipped, not wrapped
    // around.
    const std::vector<float> samples = {0.f, 1.f, -1.f, 0.5f, 2.f, -3.f, -0.25f};
    Bytes wav = encode_wav(samples, 22050);
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the memory stream itself. On success SDL allocates the
    // buffer, which has to be released with SDL_FreeWAV.
    ASSERT_TRUE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &buffer, &length))
        << SDL_GetError();
    EXPECT_EQ(spec.freq, 22050);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    // SDL reports the length in bytes, and a 16-bit sample takes two, so 14 bytes become 7
    // samples.
    std::vector<Sint16> decoded(length / 2);
    std::memcpy(decoded.data(), buffer, decoded.size() * 2);
    SDL_FreeWAV(buffer);
    // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5 and becomes 16384, -0.25 gives
    // -8191.75 and becomes -8192. Full negative is -32767, so the lowest 16-bit value is not used.
    EXPECT_EQ(decoded, (std::vector<Sint16>{0, 32767, -32767, 16384, 32767, -32767, -8192}));
    // Stricter readers than the mixer's check the RIFF size: all of the file after its first 8 bytes.
    ASSERT_EQ(wav.size(), 58u);
    // The file has a 44-byte header and 7 samples of 2 bytes, 58 in total, so the little-endian
    // size field at bytes 4 to 7 must hold 58 - 8 = 50.
    EXPECT_EQ(wav[4] | wav[5] << 8 | wav[6] << 16 | wav[7] << 24, 50);

    // 11025 samples at 22050 a second: the clip library reads half a second from the header.
    TempDir dir;
    // The clip's name in the library is the file name without its extension.
    ASSERT_TRUE(write_file_atomic(dir / "Half.wav", encode_wav(std::vector<float>(11025, 0.1f), 22050)));
    auto library = ClipLibrary::load(dir.path());
    ASSERT_TRUE(library.ok()) << library.error().message;
    ASSERT_TRUE(library->clip("Half"));
    EXPECT_DOUBLE_EQ(library->clip("Half")->duration_seconds, 0.5);
}

TEST(AudioSourceTest, SilentBackEndRecordsPlaysMuteAndVolume) {
    // One backend serves both sources, so their events land in a single list in call order, told
    // apart by the source name.
    SilentAudioBackend backend;
    AudioSource music(backend, "music");
    AudioSource effects(backend, "effects");
    auto title = std::make_shared<AudioClip>(AudioClip{"MainTitle", {}, 1});
    auto click = std::make_shared<AudioClip>(AudioClip{"Click", {}, 0.2});

    // Must leave no event behind, or the indexes checked below would shift by one.
    music.play();  // no clip assigned: nothing
    music.set_clip(title);
    music.set_loop(true);
    music.play();
    EXPECT_TRUE(music.is_playing());
    music.set_mute(true);
    EXPECT_TRUE(music.is_playing());  // muting silences without stopping
    music.set_mute(true);             // no change, no event
    effects.play_one_shot(click);
    EXPECT_EQ(effects.clip(), nullptr);  // a one-shot never assigns the clip
    // Two rules meet here: the volume is limited to 1, and because the source is muted the backend
    // is sent 0. The stored volume is still 1 afterwards.
    music.set_volume(1.7f);
    effects.stop();

    using K = AudioEvent::Kind;
    const auto& e = backend.events();
    // Setting the clip, setting the loop, the play without a clip and the repeated mute add
    // nothing, which leaves play, mute, one-shot, volume and stop.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_TRUE(e[0].kind == K::Play && e[0].source == "music" && e[0].clip == "MainTitle");
    EXPECT_TRUE(e[1].kind == K::Volume && e[1].volume == 0.0f);
    EXPECT_TRUE(e[2].kind == K::PlayOneShot && e[2].source == "effects" && e[2].clip == "Click");
    EXPECT_TRUE(e[3].kind == K::Volume && e[3].volume == 0.0f);  // still muted
    EXPECT_EQ(music.volume(), 1.0f);
    EXPECT_TRUE(e[4].kind == K::Stop && e[4].source == "effects");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The real mixer on SDL's dummy driver: the calls reach SDL2_mixer without a sound card.
TEST(MixerAudioTest, PlaysAssignedAndOneShotClipsOnTheDummyDriver) {
    // SDL reads this variable when audio is initialised, so it has to be set before the backend is
    // made.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto library = ClipLibrary::load(assets_dir() / "audio");
    ASSERT_TRUE(library.ok());
    auto backend = make_audio_backend(false);
    // The silent backend would satisfy the playing checks below as well, so the test must first
    // make sure that it did not get one.
    ASSERT_EQ(dynamic_cast<SilentAudioBackend*>(backend.get()), nullptr) << "the mixer did not open";
    AudioSource music(*backend, "music");
    AudioSource effects(*backend, "effects");
    music.set_clip(library->clip("MainTitle"));
    music.set_loop(true);
    music.play();
    EXPECT_TRUE(music.is_playing());
    // Twelve overlapping shots exceed the eight channels SDL2_mixer allocates by default, so this
    // also covers asking for more sounds than that.
    for (int i = 0; i < 12; ++i) effects.play_one_shot(library->clip("InGameClips/Found"), 0.5f);
    music.set_mute(true);
    EXPECT_TRUE(music.is_playing());
    music.stop();
    EXPECT_FALSE(music.is_playing());
    effects.stop();
}

}  // namespace
}  // namespace platform
