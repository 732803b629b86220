#pragma once

namespace engine {
class GameObject;
}

namespace quabon {

class FirebaseScript;

// Builds the previous-data popup under a canvas object: a dark layer (inactive until shown) holding
// the panel (scale 0) with the two level texts, the fixed texts and the two choice buttons.
void BuildPreviousDataPopup(FirebaseScript& firebase, engine::GameObject& canvas);

}  // namespace quabon
