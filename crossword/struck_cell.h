#pragma once

#include "engine/ui/sprite.h"

namespace quabon {

class Grid_Button;
class In_Game_Effects;

// What every projectile does to the cell it strikes: the letter shown, the cell coloured (as the
// local player's against a human opponent, with its code sent), the alien and the coin collected.
void RevealStruckCell(Grid_Button& cell, const ui::Sprite& collision_sprite);
// The cell's place in the saved progress, as the board saves a found word's cells: appended and
// written at once together with the profile, so the ability's payment and the revealed cell reach
// the disk in one transaction. Nothing is appended once the level has ended (its progress was
// cleared) or outside the modes that keep progress.
void SaveStruckCell(Grid_Button& cell, In_Game_Effects* launcher);
// The bounce of a struck cell; `done` runs when it ends, however it ends.
void BounceStruckCell(Grid_Button& cell, float up_seconds, void (*done)());

}  // namespace quabon
