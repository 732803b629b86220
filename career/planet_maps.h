#pragma once

namespace quabon {

// Registers the eight planet map templates, "Planets_Maps/" + planet name; again does nothing.
void RegisterPlanetMaps();

}  // namespace quabon
