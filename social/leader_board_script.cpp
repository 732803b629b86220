/*
 * Fills a fixed pool of rows with the players of a board map, in the map's order, and grows the
 * screen into view. Awake must run first, because it counts the pool's rows and a count of 0
 * leaves every row unfilled. A fill lays out the rows, requests the pictures and plays the opening
 * tween; the back button plays the reverse and hands control to onClosed.
 */
#include "social/leader_board_script.h"

#include <algorithm>

#include "app/audio_manager_script.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "social/firebase_script.h"
#include "social/row_pool.h"

namespace quabon {

namespace {

constexpr float kContentWidth = 1556;
constexpr float kShortBoardHeight = 1900;
constexpr float kLongBoardHeight = 18000;
constexpr int kShortBoardRows = 10;
constexpr float kContentStartY = -9150;
constexpr float kShowDelay = 0.5f;
constexpr float kOpenSeconds = 0.25f;
constexpr float kCloseSeconds = 0.2f;

}  // namespace

void LeaderBoardScript::Awake() {
    if (BackButton) {
        // Removing the listener first keeps a single registration if Awake runs again, so one
        // press is not handled twice.
        BackButton->onClick().RemoveListener(this, &LeaderBoardScript::BackButtonOnClick);
        BackButton->onClick().AddListener(this, &LeaderBoardScript::BackButtonOnClick);
    }
    maxCount = Content ? Content->transform()->childCount() : 0;
}

void LeaderBoardScript::FillTheLeaderBoard(const Board& data) {
    InitializeTheLeaderboardLayout(data);
    // The layout is done at once, while the growth waits 0.5 s and takes 0.25 s, so the screen
    // stands open 0.75 s after the call.
    engine::Tweens::Sequence()
        .SetTarget(this)
        .AppendInterval(kShowDelay)
        .Append(engine::Tweens::Scale(transform(), 1, kOpenSeconds));
}

void LeaderBoardScript::InitializeTheLeaderboardLayout(const Board& data) {
    // A null board counts as empty, so it still hides the pool's rows before the later return.
    int n = data ? static_cast<int>(data->size()) : 0;
    int m = maxCount;
    if (!Content) return;
    engine::Transform* content = Content->transform();
    if (n < m && m > 0)
        for (int i = 0; i < m; ++i) content->GetChild(i)->gameObject()->SetActive(i < n);
    content->SetSizeDelta({kContentWidth, n <= kShortBoardRows ? kShortBoardHeight : kLongBoardHeight});
    content->SetLocalPosition({0, kContentStartY, 0});
    if (!data) return;
    int i = 0;
    for (const auto& [id, entry] : *data) {
        // With 100 players and 50 rows the loop ends at row 50, and the remaining players are left
        // out.
        if (i >= std::min(n, m)) break;
        if (auto* name = RowPart(names, i)) {
            // A nameless player is called after the row's rank label, such as "player 4" where the
            // label reads 4.
            std::string rank = RowPart(ids, i) ? RowPart(ids, i)->text() : "";
            name->SetText(entry.PlayerName.empty() ? "player " + rank : entry.PlayerName);
        }
        if (auto* count = RowPart(counts, i)) count->SetText(std::to_string(entry.PlayerScore));
        ShowPicture(i, id, entry);
        ++i;
    }
}

// The row shows the helmet until the player's picture is in; a row reused for another player never
// keeps the previous one's picture.
void LeaderBoardScript::ShowPicture(int row, const std::string& id, const PlayerInfo& entry) {
    engine::Ref<ui::Image> image = RowPart(images, row), mask = RowPart(masks, row), hemlet = RowPart(hemlets, row);
    if (mask) mask->gameObject()->SetActive(false);
    if (hemlet) hemlet->gameObject()->SetActive(true);
    if (FirebaseScript::Instance && !entry.PlayerImage.empty())
        FirebaseScript::Instance->GetUserImage(entry.PlayerImage, id, image, mask, hemlet);
}

void LeaderBoardScript::BackButtonOnClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    // The callback runs after this method has returned, so it holds a Ref and does nothing if the
    // screen is gone by then.
    engine::Ref<LeaderBoardScript> self(this);
    engine::Tweens::Scale(transform(), 0, kCloseSeconds).SetTarget(this).OnComplete([self] {
        if (!self) return;
        for (const auto* bar : {&self->NavBar, &self->TopBar, &self->Swiper})
            if (*bar) (*bar)->SetActive(true);
        self->gameObject()->SetActive(false);
        if (self->onClosed) self->onClosed();
    });
}

}  // namespace quabon
