#pragma once

#include "engine/ui/image.h"

namespace quabon {

// Puts the opponent's picture, as the other device sent it, into `image` and shows the image; false
// (and the image as it was) when there are no bytes or they are not a picture.
bool ShowOpponentPicture(ui::Image* image);

}  // namespace quabon
