#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

// What plays sound for the audio sources. Sources are numbered by the back end when added.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int add_source(const std::string& name) = 0;
    // Starts the clip from its beginning on the source, replacing what the source played.
    virtual void play(int source, const AudioClipPtr& clip, bool loop) = 0;
    // Plays the clip once over whatever the source plays.
    virtual void play_one_shot(int source, const AudioClipPtr& clip, float volume_scale) = 0;
    // Stops everything the source plays, one-shots included.
    virtual void stop(int source) = 0;
    // The volume actually heard: 0 while muted.
    virtual void set_volume(int source, float volume) = 0;
    virtual bool is_playing(int source) const = 0;
};

// What happened on a source, as the silent back end records it.
struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop, Volume };
    Kind kind;
    std::string source;
    std::string clip;  // clip name, empty for Stop and Volume
    float volume = 1;  // Volume: the volume heard; PlayOneShot: the scale
};

// For headless runs and tests: plays nothing, records everything.
class SilentAudioBackend : public AudioBackend {
public:
    int add_source(const std::string& name) override;
    void play(int source, const AudioClipPtr& clip, bool loop) override;
    void play_one_shot(int source, const AudioClipPtr& clip, float volume_scale) override;
    void stop(int source) override;
    void set_volume(int source, float volume) override;
    bool is_playing(int source) const override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void clear_events() { events_.clear(); }

private:
    std::vector<std::string> names_;
    std::vector<bool> playing_;
    std::vector<AudioEvent> events_;
};

// SDL2_mixer when a sound device opens, else the silent back end (with a log line).
std::unique_ptr<AudioBackend> make_audio_backend(bool headless);

}  // namespace platform
