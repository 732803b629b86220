#pragma once

#include "engine/game_object.h"
#include "engine/transform.h"

namespace quabon {

class Daily_Challenge_UI;
class PagingController;
class UI_Manageer;

// The daily page's objects under `page`: the play button and countdown, the progress line, the
// milestone track, the next-prize preview, the milestone prize panel and the milestone view.
void BuildDailyPageContent(Daily_Challenge_UI& daily, UI_Manageer& menu, PagingController& swiper, engine::Transform* page);
// The home screen's top bar, built after the pages, which the milestone view slides away.
void LinkDailyTopBar(Daily_Challenge_UI& daily, const engine::Ref<engine::GameObject>& top_bar);

}  // namespace quabon
