#include "career/planet_names.h"

namespace quabon {

// Checks the range before indexing: 1 gives Mercury, 0 or 9 an empty view.
std::string_view PlanetName(int classId) {
    if (classId < 1 || classId > static_cast<int>(kPlanetNames.size())) return {};
    return kPlanetNames[classId - 1];
}

}  // namespace quabon
