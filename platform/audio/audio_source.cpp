/*
 * Forwards playback to a backend under the id it handed out at construction, and keeps the clip,
 * loop flag, mute switch and volume on this side. Muting never touches the stored volume, so
 * unmuting sends the last one set.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

namespace platform {

// name_ is declared before id_, so it is already filled when add_source reads it.
AudioSource::AudioSource(AudioBackend& backend, std::string name)
    : backend_(backend), name_(std::move(name)), id_(backend.add_source(name_)) {}

void AudioSource::play() {
    if (clip_) backend_.play(id_, clip_, loop_);
}

void AudioSource::play_one_shot(const AudioClipPtr& clip, float volume_scale) {
    if (clip) backend_.play_one_shot(id_, clip, volume_scale);
}

void AudioSource::stop() { backend_.stop(id_); }

bool AudioSource::is_playing() const { return backend_.is_playing(id_); }

void AudioSource::set_mute(bool mute) {
    if (mute_ == mute) return;
    mute_ = mute;
    apply_volume();
}

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    apply_volume();
}

void AudioSource::apply_volume() { backend_.set_volume(id_, mute_ ? 0.0f : volume_); }

}  // namespace platform
