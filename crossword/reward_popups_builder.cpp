/*
 * Creates the scene objects for the reward popups and wires them into a Reward_Popups_Manager,
 * which later shows and animates them. BuildRewardPopupObjects lays down the root, the dim layer
 * and the holder for the career popups, then has BuildDailyResultPopup add the daily popup, and
 * ends with the daily-status panel. The order matters: the daily popup copies the manager's
 * Background, so the dim layer has to be stored there first. The popup, the status panel and the
 * dim layer are left inactive, waiting for the manager.
 */
#include "crossword/board_parts.h"

#include "app/app_language.h"
#include "crossword/builder_parts.h"
#include "crossword/reward_popups_manager.h"
#include "daily/daily_challenge_pop_up.h"
#include "daily/daily_challenge_timer.h"

namespace quabon {

using namespace building;

namespace {

// The daily result popup: title, the level's rewards, the milestone bar, the flying alien, coins
// and star, and its three buttons. It opens at scale 0; the dispatch scales it in.
void BuildDailyResultPopup(Reward_Popups_Manager& manager, Transform* parent) {
    auto daily = MakeRect("DailyChallengePopUp", parent, {0, 0}, {1600, 1900});
    AddImage(*daily, "POPUP", true);
    auto popup = daily->AddComponent<DailyChallengePopUp>();
    auto highlight = MakeRect("Highlight", daily->transform(), {0, 680}, {900, 900});
    AddImage(*highlight, "Highlight", false, Color{1, 1, 1, 0.35f});
    popup->Highlight = highlight;
    // The gift the highlight turns behind.
    AddImage(*MakeRect("Gift", daily->transform(), {0, 680}, {380, 380}), "Gift");
    // The message wraps inside the panel, above the rewards' icons.
    auto title = MakeRect("TextMsg", daily->transform(), {0, 360}, {1400, 260});
    auto message = AddText(title->transform(), "Text", "", 76, Color::FromBytes(255, 215, 80));
    message->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
    SetLocalizedText(message, "DailyPopupMsg");
    popup->TextMsg = title;
    auto rewards = MakeRect("rewards", daily->transform(), {0, 0}, {1400, 500});
    auto coins = MakeRect("Coins", rewards->transform(), {-300, 80}, {220, 220});
    AddImage(*coins, "Coin");
    // The 25 here and the 1 under the star are fixed captions. The popup keeps no reference to
    // them, only to the rewards group that holds them.
    AddText(MakeRect("Amount", coins->transform(), {0, -200}, {300, 130})->transform(), "Text", "25", 90, Color::white());
    auto star = MakeRect("StarReward", rewards->transform(), {300, 80}, {220, 220});
    AddImage(*star, "Star");
    AddText(MakeRect("Amount", star->transform(), {0, -200}, {300, 130})->transform(), "Text", "1", 90, Color::white());
    popup->rewards = rewards;
    auto lower = MakeRect("LowerPart", daily->transform(), {0, 0}, {1500, 700});
    popup->LowerPart = lower;
    auto bar = MakeRect("sliderBG", lower->transform(), {0, -330}, {1200, 110});
    AddImage(*bar, "ProgressBack");
    auto fill = MakeRect("Fill", bar->transform(), {0, 0}, {1200, 110});
    // The popup's sliderBG field holds the fill image, not the object named sliderBG, which is the
    // backing behind it. The fill has the backing's full 1200 by 110 size, and the horizontal
    // Filled type lets a fill amount decide how much of it shows.
    popup->sliderBG = AddImage(*fill, "ProgressFill");
    popup->sliderBG->SetType(ui::Image::Type::Filled);
    popup->sliderBG->SetFillMethod(ui::FillMethod::Horizontal);
    // Created after Fill under the same parent, so the count is drawn over the bar.
    popup->AliensCount = AddText(bar->transform(), "AliensCount", "", 64, Color::white());
    auto alien = MakeRect("AlienFromSpaceship", daily->transform(), {-200, 700}, {200, 200});
    AddImage(*alien, "Alien");
    alien->SetActive(false);
    popup->AlienFromSpaceship = alien;
    // The two lower buttons sit 760 apart (-380 and 380) and are 640 wide, which leaves 120
    // between them; wider buttons would need new positions.
    popup->showAds = MakeTextButton(lower->transform(), "showAds", "", {-380, -560}, {640, 200}, "GreenBtn");
    popup->GoHome = MakeTextButton(lower->transform(), "GoHome", "", {380, -560}, {640, 200});
    popup->GetYourPrize = MakeTextButton(lower->transform(), "GetYourPrize", "", {0, -790}, {900, 200}, "YellowBtn");
    SetLocalizedText(CaptionOf(popup->showAds), "WatchAD");
    SetLocalizedText(CaptionOf(popup->GoHome), "Home");
    SetLocalizedText(CaptionOf(popup->GetYourPrize), "GetYourPrize");
    auto gift = popup->GetYourPrize->gameObject()->AddComponent<engine::Animator>();
    gift->AddParameter("PrizePopDaily", engine::Animator::ParameterType::Bool);
    // This copy starts exactly over the Coins icon: rewards rests at 0,0 and Coins at -300,80
    // inside it, the same point as -300,80 under the popup itself. The flying star matches
    // StarReward at 300,80 in the same way, so moving an icon means moving its copy.
    auto flying_coins = MakeRect("CollectedCoins", daily->transform(), {-300, 80}, {180, 180});
    AddImage(*flying_coins, "Coin");
    flying_coins->SetActive(false);
    popup->CollectedCoins = flying_coins;
    auto flying_star = MakeRect("Star", daily->transform(), {300, 80}, {180, 180});
    AddImage(*flying_star, "Star");
    flying_star->SetActive(false);
    popup->Star = flying_star;
    // The parts slide in from below their places.
    for (auto* part : {title.get(), rewards.get(), lower.get()}) {
        auto at = part->transform()->localPosition();
        // Only y changes: a title at y 360 waits at -2640, and rewards and the lower part go from
        // 0 to -3000. Children keep their places within each part, so whatever slides a part in
        // has to raise it by the same 3000.
        part->transform()->SetLocalPosition({at.x, at.y - 3000, at.z});
        part->SetActive(false);
    }
    // Copies the reference as it stands now, so it would stay empty if the manager got its dim
    // layer later.
    popup->Background = manager.Background;
    daily->transform()->SetLocalScale({0, 0, 0});
    daily->SetActive(false);
    manager.DailyChallengePopUp = daily;
}

}  // namespace

void BuildRewardPopupObjects(InGameBoardObjects& o, Transform* canvas) {
    auto rewards = MakeRect("Reward_Popups", canvas, {0, 0}, {0, 0});
    Stretch(rewards->transform());
    auto manager = rewards->AddComponent<Reward_Popups_Manager>();
    o.rewardPopups = manager;
    auto layer = MakeRect("Background", rewards->transform(), {0, 0}, {0, 0});
    Stretch(layer->transform());
    // Starts fully transparent, since both opening animations fade its alpha up to 0.8. It takes
    // touches, so while active it also shields what lies beneath it.
    manager->Background = AddImage(*layer, "PopLayer", true, Color{0.02f, 0.01f, 0.08f, 0});
    layer->SetActive(false);
    auto holder = MakeRect("CareerPopups", rewards->transform(), {0, 0}, {0, 0});
    Stretch(holder->transform());
    // The holder is still empty; its transform is handed out so that the career popups can be
    // parented here, between the dim layer and the daily popup.
    o.careerPopupsParent = holder->transform();

    BuildDailyResultPopup(*manager, rewards->transform());

    auto status = MakeRect("DailyChallengeIsReady", rewards->transform(), {0, -1180}, {1500, 330});
    AddImage(*status, "POPUP");  // only its button takes touches
    manager->Message = AddText(MakeRect("Message", status->transform(), {0, 80}, {1400, 120})->transform(), "Text",
                               "", 64, Color::white());
    auto go_to = MakeTextButton(status->transform(), "GoTo", "", {0, -80}, {600, 140});
    SetLocalizedText(CaptionOf(go_to), "Play");
    manager->GoTo = go_to->gameObject();
    // Timer shares the position and size of GoTo because they stand for opposite states:
    // CheckDailyChallengeStatus turns one on and the other off.
    auto timer = MakeRect("Timer", status->transform(), {0, -80}, {600, 140});
    auto countdown = timer->AddComponent<DailyChallengeTimer>();
    countdown->timeText = AddText(timer->transform(), "Text", "", 80, Color::white());
    // Reads manager->GoTo, so the button has to be created and stored before the countdown is
    // wired.
    countdown->playButton = manager->GoTo.get();
    manager->Timer = timer;
    // Under the career popups, so that a popup's dim layer over them (the level up) dims it too.
    status->transform()->SetSiblingIndex(holder->transform()->GetSiblingIndex());
    status->SetActive(false);
    manager->DailyChallengeIsReady = status;
}

}  // namespace quabon
