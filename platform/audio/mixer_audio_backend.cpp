/*
 * Plays sound through SDL_mixer by giving each source its own block of eight neighbouring
 * channels, found from the source id alone. The first channel of a block carries the assigned clip
 * and the other seven carry one-shots. Sound files are loaded on first use and kept by path until
 * the backend is destroyed. The factory at the end falls back to the silent backend when running
 * headless or when no device opens.
 */
#include <map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/log.h"
#include "platform/audio/audio_backend.h"

namespace platform {
namespace {

// Channels per source: one for the assigned clip, the rest for overlapping one-shots.
constexpr int channels_per_source = 8;

class MixerAudioBackend : public AudioBackend {
public:
    // Channels are halted before their chunks are freed, and chunks are freed while the mixer is
    // still open; the audio subsystem goes last, in reverse of open().
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::unique_ptr<MixerAudioBackend> open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::Log::warning(std::string("no sound device: ") + SDL_GetError());
            return nullptr;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            engine::Log::warning(std::string("no sound device: ") + Mix_GetError());
            // No object exists yet whose destructor would do this, so the subsystem started above
            // is shut down here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend);
    }

    int add_source(const std::string&) override {
        // Ids count up from 0 and index volumes_. Source 0 owns channels 0 to 7, source 1 owns 8
        // to 15.
        int id = static_cast<int>(volumes_.size());
        volumes_.push_back(1.0f);
        Mix_AllocateChannels((id + 1) * channels_per_source);
        // Tagging the block with the source id lets stop() halt the clip and its one-shots in one
        // call.
        Mix_GroupChannels(first_channel(id), first_channel(id) + channels_per_source - 1, id);
        return id;
    }

    void play(int source, const AudioClipPtr& clip, bool loop) override {
        Mix_Chunk* chunk = load(clip);
        if (!chunk) return;
        // An assigned clip restarts from its beginning and replaces whatever this channel was
        // playing; one-shots carry on.
        Mix_HaltChannel(first_channel(source));
        Mix_Volume(first_channel(source), to_mixer(volumes_[source]));
        Mix_PlayChannel(first_channel(source), chunk, loop ? -1 : 0);
    }

    void play_one_shot(int source, const AudioClipPtr& clip, float volume_scale) override {
        Mix_Chunk* chunk = load(clip);
        if (!chunk) return;
        int channel = -1;
        for (int c = first_channel(source) + 1; c < first_channel(source) + channels_per_source; ++c) {
            if (!Mix_Playing(c)) {
                channel = c;
                break;
            }
        }
        // With all seven one-shot channels busy, one is taken over in turn. For source 1 a counter
        // of 0 picks channel 9, 6 picks 15, and 7 comes back to 9. The counter is shared by all
        // sources.
        if (channel < 0) channel = first_channel(source) + 1 + (next_steal_++ % (channels_per_source - 1));
        Mix_HaltChannel(channel);
        Mix_Volume(channel, to_mixer(volumes_[source] * volume_scale));
        Mix_PlayChannel(channel, chunk, 0);
    }

    void stop(int source) override { Mix_HaltGroup(source); }

    void set_volume(int source, float volume) override {
        // Remembered because one-shots started later scale from this value.
        volumes_[source] = volume;
        for (int c = first_channel(source); c < first_channel(source) + channels_per_source; ++c)
            Mix_Volume(c, to_mixer(volume));
    }

    // Looks at the assigned clip's channel only, so a running one-shot does not count.
    bool is_playing(int source) const override { return Mix_Playing(first_channel(source)) != 0; }

private:
    MixerAudioBackend() = default;
    static int first_channel(int source) { return source * channels_per_source; }
    // Adding a half rounds to the nearest step: 0.7 of 128 is 89.6, which becomes 90 rather than
    // 89.
    static int to_mixer(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

    Mix_Chunk* load(const AudioClipPtr& clip) {
        if (!clip) return nullptr;
        std::string file = clip->file.string();
        auto it = chunks_.find(file);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) engine::Log::warning("cannot load sound " + clip->name + ": " + Mix_GetError());
        // A failed load is stored as null too, so a bad file is tried and logged once, not on each
        // play.
        chunks_[file] = chunk;
        return chunk;
    }

    std::vector<float> volumes_;
    std::map<std::string, Mix_Chunk*> chunks_;
    unsigned next_steal_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> make_audio_backend(bool headless) {
    if (!headless) {
        if (auto mixer = MixerAudioBackend::open()) return mixer;
        engine::Log::info("sound is silent for this run");
    }
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace platform
