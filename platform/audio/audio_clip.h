#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/result.h"

namespace platform {

// A sound by name. Sources and back ends compare clips by identity.
struct AudioClip {
    std::string name;  // the file's name without ".wav"
    std::filesystem::path file;
    double duration_seconds = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The clips under data/audio: "<Group>/<Name>.wav" for a list of clips, "<Name>.wav" for a single
// clip. Groups list their clips sorted by name.
class ClipLibrary {
public:
    static Result<ClipLibrary> load(const std::filesystem::path& folder);

    // "Click" or "InGameClips/Wrong"; null when missing.
    AudioClipPtr clip(std::string_view path) const;
    const std::vector<AudioClipPtr>& group(std::string_view name) const;
    std::vector<std::string> group_names() const;

private:
    std::map<std::string, AudioClipPtr, std::less<>> singles_;
    std::map<std::string, std::vector<AudioClipPtr>, std::less<>> groups_;
};

}  // namespace platform
