#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"

namespace quabon {

// Base of the smallest forms that stand on the home screen until their own screens land: a panel
// that is open while its object is shown, closes by hiding it, and records the operations it was
// asked for, so the navigator and the back key can be driven and checked against them.
class StandInPanel : public engine::Behaviour {
public:
    std::vector<std::string> Calls;

    bool Shown() const { return gameObject()->activeInHierarchy(); }
    void Open() { gameObject()->SetActive(true); }

protected:
    void Record(std::string call) { Calls.push_back(std::move(call)); }
    void Close(std::string call) {
        Record(std::move(call));
        gameObject()->SetActive(false);
    }
};

}  // namespace quabon
