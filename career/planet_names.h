#pragma once

#include <array>
#include <string_view>

namespace quabon {

// Planet names by ClassID 1 to 8. They are also the planet icons' object names, the map resources
// ("Planets_Maps/" + name), PlanetToOpen values, localisation keys and the "finish_planet" value.
inline constexpr std::array<std::string_view, 8> kPlanetNames{"Mercury", "Venus",  "Earth",  "Mars",
                                                              "Jupiter", "Saturn", "Uranus", "Neptune"};

// The name of planet classId, or empty outside 1 to 8.
std::string_view PlanetName(int classId);

}  // namespace quabon
