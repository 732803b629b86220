#pragma once

#include <string>

#include "engine/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"

namespace quabon {

// Downloads a social-network friend's picture into img and caches it by the friend's id for the
// rest of the run; a failed download is cached as a blank 1 by 1 picture. Started by the list that
// shows the friend.
engine::Routine DownloadFacebookFriendPicture(std::string FBID, std::string uri, engine::Ref<ui::Image> img);

}  // namespace quabon
