#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/draw/sprite_spec.h"

namespace draw {

// Maps sprite names to drawings, read from a JSON file such as data/sprites/catalogue.json.
class SpriteCatalogue {
public:
    // Reads a catalogue; returns an error message, empty on success. On error nothing is changed.
    std::string load_file(const std::string& path);
    std::string load_text(const std::string& json_text, const std::string& base_dir);

    // The drawing for a name. A name the catalogue lacks gets the placeholder, reported once.
    const SpriteSpec& resolve(const std::string& name) const;
    bool contains(const std::string& name) const { return specs_.count(name) != 0; }
    std::size_t size() const { return specs_.size(); }

    static const SpriteSpec& placeholder();

private:
    std::map<std::string, SpriteSpec> specs_;
    mutable std::set<std::string> reported_;
};

}  // namespace draw
