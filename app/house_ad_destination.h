#pragma once

#include <string>

namespace quabon {

class UI_Manageer;

// Where a house ad's tap leads, by the ad's "opens": "career", "online", "daily" or "wheel" (the
// home screen's pages) or "custom" (the custom-mode builder on the online page, once that page is
// open to the player). On the home screen the page opens at once; from a level the player leaves as
// the in-game Home button does and the page opens on the home screen. In a match nothing leaves the
// match: the page opens when the player is next home. False for a destination the game lacks.
bool OpenHouseAdDestination(const std::string& opens);
bool IsHouseAdDestination(const std::string& opens);

// The destination a tap left waiting for the home screen, opened on `menu` and forgotten.
void OpenWaitingHouseAdDestination(UI_Manageer& menu);

}  // namespace quabon
