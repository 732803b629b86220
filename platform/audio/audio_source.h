#pragma once

#include <string>

#include "platform/audio/audio_backend.h"

namespace platform {

// A sound source: one assigned clip played from its start, one-shot clips over it, a mute switch
// that silences without stopping, and a volume from 0 to 1.
class AudioSource {
public:
    AudioSource(AudioBackend& backend, std::string name);

    const std::string& name() const { return name_; }
    void set_clip(AudioClipPtr clip) { clip_ = std::move(clip); }
    const AudioClipPtr& clip() const { return clip_; }
    void set_loop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }

    void play();
    void play_one_shot(const AudioClipPtr& clip, float volume_scale = 1.0f);
    void stop();
    bool is_playing() const;

    void set_mute(bool mute);
    bool mute() const { return mute_; }
    void set_volume(float volume);
    float volume() const { return volume_; }

private:
    void apply_volume();

    AudioBackend& backend_;
    std::string name_;
    int id_;
    AudioClipPtr clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
};

}  // namespace platform
