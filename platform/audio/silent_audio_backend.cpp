/*
 * Makes no sound and instead records requests as events under the name of their source. The id
 * from add_source indexes both names_ and playing_, so the two lists must grow together. Requests
 * without a clip leave no event.
 */
#include "platform/audio/audio_backend.h"

namespace platform {

int SilentAudioBackend::add_source(const std::string& name) {
    names_.push_back(name);
    playing_.push_back(false);
    return static_cast<int>(names_.size()) - 1;
}

void SilentAudioBackend::play(int source, const AudioClipPtr& clip, bool) {
    if (!clip) return;
    // Stays set until stop(), since no playing time is followed here. One-shots leave it alone.
    playing_[source] = true;
    events_.push_back({AudioEvent::Kind::Play, names_[source], clip->name, 1});
}

void SilentAudioBackend::play_one_shot(int source, const AudioClipPtr& clip, float volume_scale) {
    if (!clip) return;
    events_.push_back({AudioEvent::Kind::PlayOneShot, names_[source], clip->name, volume_scale});
}

void SilentAudioBackend::stop(int source) {
    playing_[source] = false;
    events_.push_back({AudioEvent::Kind::Stop, names_[source], "", 1});
}

void SilentAudioBackend::set_volume(int source, float volume) {
    events_.push_back({AudioEvent::Kind::Volume, names_[source], "", volume});
}

bool SilentAudioBackend::is_playing(int source) const { return playing_[source]; }

}  // namespace platform
