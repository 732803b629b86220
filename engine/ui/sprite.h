#pragma once

#include <string>

namespace ui {

// A picture, named as in the sprite catalogue. An empty name is "no sprite": images without one
// draw as a plain rectangle of their colour.
struct Sprite {
    std::string name;

    Sprite() = default;
    Sprite(std::string n) : name(std::move(n)) {}  // NOLINT: sprites are written as their names
    Sprite(const char* n) : name(n ? n : "") {}    // NOLINT

    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace ui
