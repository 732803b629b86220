// The online page's greeting, the name and picture popup, and the streak track with its prize view.
#include "engine/core.h"
#include "online/online_ui_script.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/app_language.h"
#include "app/game_manager_script.h"
#include "app/paging_controller.h"
#include "app/player_picture.h"
#include "app/ui_manageer.h"
#include "app/ui_manageer_parts.h"
#include "engine/tween/tweens.h"
#include "online/photon_lobby.h"

namespace quabon {

namespace {

using namespace menu_parts;

// Keeps the player's name and picture on the online page in step with the game manager, and shows
// the streak prizes. SetPlayerName either greets the player or opens the name popup, and ShowData
// opens the same popup with the current data. The end of typing puts the text in nameToFill, and
// SetNameNow copies it to the game manager, greets and saves, while LaterSetName closes without
// using it. SetStreakStatus draws the track and wires the chests, whose taps lead to ShowPrize,
// with ExitReward as the way back.
constexpr float kPopupSeconds = 0.2f;
constexpr float kKeyboardSeconds = 0.25f;
constexpr float kPrizeSeconds = 0.25f;

GameManagerScript* Game() { return GameManagerScript::Instance.get(); }

// Skips a missing panel and ties the tween to its owner, so it can be found through that object.
void ScalePanel(const engine::Ref<engine::GameObject>& panel, float to, float seconds, const engine::Object* owner) {
    if (panel) engine::Tweens::Scale(panel->transform(), to, seconds).SetTarget(owner);
}

}  // namespace

std::string OnlineUIScript::GetLocalizedText() const { return LocalizedText("PlayerNameMain"); }

// A player without a name gets an empty field: its placeholder shows the default name, and what is
// typed is the name, nothing appended to a prefilled one.
void OnlineUIScript::OfferPlaceholderName() {
    if (input) input->SetText("");
}

// Only the placing of the row is redone; neither the greeting nor the name is set again here.
void OnlineUIScript::ChangeAppLanguageHandler() { LayOutGreeting(); }

void OnlineUIScript::Greet(const std::string& name) {
    SetLocalizedText(HelloTxt, "PlayerNameMain");
    if (PlayerNameTxt) PlayerNameTxt->SetText(PlainShaping(name));
    LayOutGreeting();
}

// The picture and the greeting lead, the name follows: from the left in a left-to-right language,
// from the right in Arabic, as the bidirectional order of "greeting name" would place them.
void OnlineUIScript::LayOutGreeting() {
    GameManagerScript* game = Game();
    const bool rtl = game && game->AppLang() == "ar";
    auto place = [rtl](engine::Transform* box, bool leading) {
        if (!box) return;
        auto at = box->anchoredPosition();
        // Only the sign of x changes, so the distance from the anchor is kept and repeated calls
        // give the same place. With x = 120, a leading box goes to -120 in a left-to-right
        // language and to 120 in Arabic; the name, which does not lead, gets the opposite side.
        at.x = std::abs(at.x) * ((leading != rtl) ? -1.0f : 1.0f);
        box->SetAnchoredPosition(at);
    };
    if (PersonalImg1) place(PersonalImg1->transform(), true);
    // The texts are moved through their parent boxes, while the picture above is moved directly.
    if (HelloTxt) place(HelloTxt->transform()->parent(), true);
    if (PlayerNameTxt) place(PlayerNameTxt->transform()->parent(), false);
}

void OnlineUIScript::SetPlayerName() {
    if (PhotonLobby::Instance) PhotonLobby::Instance->GetFriendsStatus(std::nullopt);
    GameManagerScript* game = Game();
    if (!game) return;
    // Both conditions are needed for the popup. A player without a name but with OnlineTutorial
    // off goes on to the greeting below.
    if (game->PlayerName.empty() && game->OnlineTutorial) {
        SetShown(SetNameObj, true);
        ScalePanel(SetNameBG, 1, kPopupSeconds, this);
        SetLocalizedText(playerField, "player1");
        OfferPlaceholderName();
        // This path returns early, so it has to bring the bars back itself, as the greeting path
        // does at its end.
        if (Manager) Manager->BarStatus(true);
        return;
    }
    if (PlayerNameButton) PlayerNameButton->gameObject()->SetActive(true);
    Greet(game->PlayerName);
    // After the online tutorial, which hid them.
    if (Manager) Manager->BarStatus(true);
}

void OnlineUIScript::ShowData() {
    Click();
    GameManagerScript* game = Game();
    const std::string name = game ? game->PlayerName : "";
    if (name.empty()) {
        SetLocalizedText(playerField, "player1");
        OfferPlaceholderName();
    } else if (input) {
        input->SetText(name);
    }
    // The call also fills playerPic when a picture exists, which is why its sprite can be copied
    // to the two page images right after.
    if (game && playerPic && game->PlayerImageIsLoaded(playerPic.get())) {
        SetShown(hemlet, false);
        SetShown(Mask, true);
        for (const auto* copy : {&PersonalImg1, &PersonalImg2})
            if (*copy) (*copy)->SetSprite(playerPic->sprite());
    } else if (playerPic) {
        playerPic->gameObject()->SetActive(false);
    }
    SetShown(SetNameObj, true);
    ScalePanel(SetNameBG, 1, kPopupSeconds, this);
}

// Above the on-screen keyboard while the name is typed.
void OnlineUIScript::OnClickHandler() {
    if (SetNameBG) engine::Tweens::LocalMoveY(SetNameBG->transform(), 500, kKeyboardSeconds).SetTarget(this);
}

void OnlineUIScript::Handler(ui::InputField*) {
    // Undoes the lift of OnClickHandler by moving to 0, not by a relative step, so the popup's
    // resting height must be local y 0.
    if (SetNameBG) engine::Tweens::LocalMoveY(SetNameBG->transform(), 0, kKeyboardSeconds).SetTarget(this);
}

// The name is kept as typed; only the field shows its shaped form.
void OnlineUIScript::FixLetters(ui::InputField* field) {
    if (!field) return;
    // Read before the field is overwritten; in the other order the shaped text would be saved as
    // the player's name.
    nameToFill = field->text();
    field->SetText(DisplayShaping(nameToFill, true));
}

void OnlineUIScript::SetNameNow() {
    GameManagerScript* game = Game();
    // With nothing typed the stored name stays as it was and only the popup closes.
    if (!nameToFill.empty() && game) {
        game->PlayerName = nameToFill;
        Greet(nameToFill);
        game->SaveDataLocally();
    }
    // The callback holds its own reference to the popup and does not need this object. Hiding
    // waits for the end of the tween, or the shrinking would not be seen.
    engine::Ref<engine::GameObject> popup = SetNameObj;
    if (!SetNameBG) return SetShown(popup, false);
    engine::Tweens::Scale(SetNameBG->transform(), 0, kPopupSeconds).SetTarget(this).OnComplete([popup] {
        SetShown(popup, false);
    });
}

void OnlineUIScript::LaterSetName() {
    engine::Ref<engine::GameObject> popup = SetNameObj;
    engine::Ref<ui::Text> field = playerField;
    auto close = [popup, field] {
        if (field) SetLocalizedText(field, "player1");
        SetShown(popup, false);
    };
    // Without a background there is nothing to animate, so the same closing steps run at once.
    if (!SetNameBG) return close();
    engine::Tweens::Scale(SetNameBG->transform(), 0, kPopupSeconds).SetTarget(this).OnComplete(close);
}

void OnlineUIScript::SetImage() {
    engine::Ref<OnlineUIScript> self(this);
    PickPlayerPicture([self](const ui::Sprite& sprite) {
        // The picker answers through a callback, by which time the page may be gone.
        if (!self) return;
        if (self->playerPic) {
            self->playerPic->SetSprite(sprite);
            self->playerPic->gameObject()->SetActive(true);
        }
        SetShown(self->hemlet, false);
        SetShown(self->Mask, true);
    });
}

void OnlineUIScript::SetStreakStatus(int streak) {
    DrawStreakTrack(Track, streak);
    // Gets the same streak as the drawing, so the chests that take taps match the track on screen.
    WireStreakChests(streak);
}

// A chest already won takes no tap; one still ahead opens its prize view.
void OnlineUIScript::WireStreakChests(int streak) {
    const std::array<std::pair<engine::Ref<ui::Button>*, StreakChest>, 3> chests{
        {{&GreenBtn, StreakChest::Green}, {&RedBtn, StreakChest::Red}, {&BlueBtn, StreakChest::Blue}}};
    for (auto [button, chest] : chests) {
        if (!*button) continue;
        (*button)->onClick().RemoveAllListeners();
        // Comes after the old listeners are removed, so a chest won since the last call loses its
        // tap, and repeated calls do not stack listeners on the others.
        if (ChestWon(chest, streak)) continue;
        // These names must match the ones ShowPrize compares with. They are string literals, so
        // the pointer kept by the listener stays valid.
        const char* name = chest == StreakChest::Green ? "Green" : chest == StreakChest::Red ? "Red" : "Blue";
        (*button)->onClick().AddListener(this, "ShowPrize", [self = engine::Ref<OnlineUIScript>(this), name] {
            if (self) self->ShowPrize(name);
        });
    }
}

void OnlineUIScript::ShowPrize(const std::string& chest) {
    Click();
    // Paging is stopped while the prize is open, so a swipe cannot move the home screen away
    // beneath it.
    if (Swiper)
        if (auto pages = Swiper->GetComponent<PagingController>()) pages->CanMove = false;
    BarsShown(false);
    const engine::Ref<engine::GameObject>* panel = chest == "Green" ? &GreenRwd
                                                   : chest == "Blue" ? &BlueRwd
                                                   : chest == "Red"  ? &RedRwd
                                                                     : nullptr;
    if (!panel) return;
    SetShown(PrizeObj, true);
    // Only the chosen chest's panel is drawn; the others wait at scale 0, hidden.
    SetShown(*panel, true);
    ScalePanel(*panel, 1, kPrizeSeconds, this);
}

void OnlineUIScript::ExitReward() {
    Click();
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    // The panels shrink one after another, not together. With all three present this takes 0.75
    // seconds, and an open green prize, last in the list, starts to shrink after 0.5.
    for (const auto* panel : {&BlueRwd, &RedRwd, &GreenRwd})
        if (*panel) sequence.Append(engine::Tweens::Scale((*panel)->transform(), 0, kPrizeSeconds));
    engine::Ref<OnlineUIScript> self(this);
    sequence.OnComplete([self] {
        if (!self) return;
        self->BarsShown(true);
        // Panels are hidden only once all have reached scale 0, which is also the scale ShowPrize
        // grows the next one from.
        for (const auto* panel : {&self->BlueRwd, &self->RedRwd, &self->GreenRwd}) SetShown(*panel, false);
        SetShown(self->PrizeObj, false);
    });
}

}  // namespace quabon
