#pragma once

namespace engine {
class GameObject;
}

namespace quabon {

class FirebaseScript;

// Builds the connection-retry popup under a canvas object: a full-screen dark layer (inactive until
// shown) holding the panel (scale 0) with its two texts and the Retry button, and hands the parts
// to the cloud account component.
void BuildConnectionRetryPopup(FirebaseScript& firebase, engine::GameObject& canvas);

}  // namespace quabon
