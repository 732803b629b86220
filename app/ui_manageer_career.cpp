// The career page of the home screen: the Milky Way view, the solar system and a planet's map.
#include <array>

#include "engine/core.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/paging_controller.h"
#include "social/leader_board_script.h"
#include "app/ui_loading.h"
#include "app/ui_manageer.h"
#include "career/career_levels_manager.h"
#include "career/planet.h"
#include "career/planet_names.h"
#include "career/planet_position.h"
#include "crossword/reward_popups_manager.h"
#include "platform/device/network_status.h"
#include "social/cloud_services.h"
#include "social/firebase_script.h"
#include "social/player_info.h"

namespace quabon {

namespace {

void Click() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
// Without a game manager this falls back to level 1, so callers get a usable number instead of
// having to test for the manager themselves.
int CurrentLevel() { return GameManagerScript::Instance ? GameManagerScript::Instance->Current_Level : 1; }

// The planet selector's size on each planet's icon, by ClassID.
constexpr std::array<float, 8> kSelectorSize{175, 200, 375, 275, 875, 700, 600, 400};

}  // namespace

// Redraws the back button from backStatus and PlanetName, so it has to run after either changes.
// The planet branch needs both the Planet status and a name; Planet with an empty name gets the
// home picture. Names are compared exactly, capital included, and a name that matches no entry
// leaves the current sprite and ring as they are.
void UI_Manageer::SetBackButtonStatus() {
    if (!CampignBackImg) return;
    engine::Transform* picture = CampignBackImg->transform();
    if (backStatus == BackStatus::Planet && !PlanetName.empty()) {
        picture->SetSizeDelta({210, 210});
        const std::array<std::pair<const char*, const ui::Sprite*>, 8> pictures{{{"Mercury", &mercuryPic},
                                                                                  {"Venus", &venusPic},
                                                                                  {"Earth", &earthPic},
                                                                                  {"Mars", &marsPic},
                                                                                  {"Jupiter", &jupiterPic},
                                                                                  {"Saturn", &saturnPic},
                                                                                  {"Uranus", &uranusPic},
                                                                                  {"Neptune", &neptunPic}}};
        for (const auto& [name, sprite] : pictures) {
            if (PlanetName != name) continue;
            CampignBackImg->SetSprite(*sprite);
            // The ring belongs with Saturn's picture only.
            SetShown(Ring, PlanetName == "Saturn");
        }
        return;
    }
    // The home and planet pictures share one transform, so each branch sets its own size, or the
    // other's would remain.
    picture->SetSizeDelta({353.09f, 277});
    CampignBackImg->SetSprite(homePic);
    SetShown(Ring, false);
}

// Goes one step outwards: Planet to Home, Home to Milky, and Milky stays put. The state flag
// matters only when leaving a planet: false also hides the Milky Way panel, and the flag is passed
// on to the OnMapClosed handlers.
void UI_Manageer::BackBtnOnClick(bool state) {
    switch (backStatus) {
        case BackStatus::Planet:
            // The status changes before the event is raised, so handlers already see Home.
            // PlanetName keeps its value because the event carries it; the button ignores it once
            // the status is not Planet.
            backStatus = BackStatus::Home;
            if (!state) HideMilky();
            if (OnMapClosed.HasHandlers()) OnMapClosed.Raise(PlanetName, state);
            break;
        case BackStatus::Home:
            SetShown(BackParent, false);
            SetShown(LeaderParent, false);
            ShowMilky();
            backStatus = BackStatus::Milky;
            break;
        case BackStatus::Milky:
            break;
    }
    SetBackButtonStatus();
}

void UI_Manageer::ShowMilky() {
    Click();
    SetShown(Milky_Way_Panel, true);
    if (SunSelectorCanvas && FirstSun) SunSelectorCanvas->transform()->SetPosition(FirstSun->transform()->position());
}

// Leaves backStatus and the back button to the caller: BackBtnOnClick has already set Home and
// redraws the button afterwards.
void UI_Manageer::HideMilky() {
    ShowPlanetSelector();
    SetShown(Milky_Way_Panel, false);
    SetShown(BackParent, true);
    SetShown(LeaderParent, true);
}

void UI_Manageer::ResetCampign() {
    // Pretending a planet is open sends BackBtnOnClick through its Planet branch whatever view is
    // showing, so the page ends at Home with the Milky Way panel hidden.
    backStatus = BackStatus::Planet;
    BackBtnOnClick(false);
}

void UI_Manageer::GetPlanetName(const std::string& name) {
    backStatus = BackStatus::Planet;
    PlanetName = name;
    SetBackButtonStatus();
}

engine::GameObject* UI_Manageer::PlanetIcon(int classID) const {
    const std::array<const engine::Ref<engine::GameObject>*, 8> icons{&mercury, &venus,  &earth,  &mars,
                                                                      &jupiter, &saturn, &uranus, &neptune};
    // ClassID counts from 1 while the array counts from 0: 1 gives mercury and 8 gives neptune.
    // The order must stay in step with kSelectorSize, which is indexed the same way.
    if (classID < 1 || classID > 8) return nullptr;
    return icons[classID - 1]->get();
}

// Moves the selector onto the icon of the planet that holds the current level. If the level has no
// record or the icon is absent, the selector stays where it was.
void UI_Manageer::ShowPlanetSelector() {
    if (!PlanetSelector || !CareerLevelsManager::Instance) return;
    const auto* level = CareerLevelsManager::Instance->GetCareerLevelByID(CurrentLevel());
    if (!level) return;
    engine::GameObject* icon = PlanetIcon(level->ClassID);
    if (!icon) return;
    engine::Transform* selector = PlanetSelector->transform();
    selector->SetPosition(icon->transform()->position());
    selector->SetParent(icon->transform(), true);
    // PlanetIcon returned an icon, so ClassID is within 1 to 8 and the index is valid. ClassID 6,
    // for example, reads entry 5, a 700 by 700 selector on saturn.
    float s = kSelectorSize[level->ClassID - 1];
    selector->SetSizeDelta({s, s});
}

void UI_Manageer::SetScroll() {
    if (!ScrollableInCareer) return;
    int level = CurrentLevel();
    // Three bands of levels: up to 299 gives -5000, 300 to 699 gives 0, and 700 onwards gives
    // 5000.
    float y = level <= 299 ? -5000.0f : level <= 699 ? 0.0f : 5000.0f;
    ScrollableInCareer->transform()->SetLocalPosition({0, y, 0});
}

void UI_Manageer::Play(bool click, bool daily) {
    ShowPlanetSelector();
    SetShown(Milky_Way_Panel, false);
    // Home is set before a map may be opened below, so a Planet status set during that opening is
    // not overwritten.
    backStatus = BackStatus::Home;
    SetShown(BackParent, true);
    SetShown(LeaderParent, true);
    SetBackButtonStatus();
    if (click) Click();
    auto game = GameManagerScript::Instance;
    if (game && game->returnFromIngameToPlanet) {
        // Cleared before the map opens, so one return from a level reopens the map once and later
        // calls stop at the solar system.
        game->returnFromIngameToPlanet = false;
        OpenPlanetMap(game->PlanetToOpen);
    }
    if (daily && Swiper) Swiper->GoToSuitableMode(2, false, false);
}

void UI_Manageer::Competitive(bool) {
    if (platform::NetworkStatus::shared().reachable()) {
        if (Swiper) Swiper->GoToSuitableMode(1, false, false);
    } else {
        NoInternetConnection();
    }
}

void UI_Manageer::OpenPlanetMap(const std::string& planetName) {
    if (planetName.empty()) return;
    Planets = engine::GameObject::FindGameObjectsWithTag("Planet");
    std::string icon_name;
    for (std::string_view name : kPlanetNames) {
        std::string lower(name);
        // Lowers the first letter only, so "Mars" and "mars" both resolve to "Mars" but "MARS"
        // does not. The arithmetic relies on each listed name starting with an ASCII capital.
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        if (planetName == name || planetName == lower) icon_name = name;
    }
    if (!icon_name.empty()) {
        for (auto& object : Planets) {
            if (!object || object->name() != icon_name) continue;
            Map = object->GetComponent<Planet>();
            break;
        }
    }
    if (Map) Map->OnPlanetClick();
}

// The quabon:: qualifier is needed: a bare IsTenLevel would find this member and call itself
// without end.
bool UI_Manageer::IsTenLevel(int lvlID, int classID) { return quabon::IsTenLevel(lvlID, classID); }

// The order of tests decides the result: the galaxy level gives 5, then planet levels 4, both
// without needing the levels manager. Other levels give 3 or 2 from their record, and 0 when there
// is no manager or L is out of range.
int UI_Manageer::CurrentLevelPopupIndex(int L) {
    if (L == kGalaxyLevel) return 5;
    if (IsPlanetLevel(L)) return 4;
    const auto* manager = CareerLevelsManager::Instance.get();
    if (!manager || L < 1 || L > static_cast<int>(manager->Levels.size())) return 0;
    // Levels is read by position, so level 1 is entry 0 and the list must stay in level order. The
    // range test above keeps L - 1 from wrapping to a huge index when L is 0.
    const auto& record = manager->Levels[static_cast<std::size_t>(L - 1)];
    return quabon::IsTenLevel(record.LevelID, record.ClassID) ? 3 : 2;
}

void UI_Manageer::PlayCurrentLevel() {
    int L = CurrentLevel();
    Click();
    // After the last level has been won no record carries Current_Level: there is nothing to play.
    if (!CareerLevelsManager::Instance || !CareerLevelsManager::Instance->GetCareerLevelByID(L)) return;
    Reward_Popups_Manager::Popup_Index = CurrentLevelPopupIndex(L);
    if (GameManagerScript::Instance) {
        GameManagerScript::Instance->IsPlayedBefore = false;
        GameManagerScript::Instance->LoadLevel(L, GameMode::Career, nullptr);
    }
}

void UI_Manageer::ShowTheLeaderBoard() {
    // Set before anything else because FillTheLeaderBoard ignores data that arrives while this
    // flag is false.
    CampaignLeader = true;
    Click();
    if (Swiper) Swiper->CanMove = false;
    if (!platform::NetworkStatus::shared().reachable()) {
        NoInternetConnection();
        return;
    }
    auto game = GameManagerScript::Instance;
    if (game && game->Leaderboard) {
        FillTheLeaderBoard(game->Leaderboard);
        return;
    }
    auto cloud = FirebaseScript::Instance;
    if (!cloud || !CloudServices::Database()) {
        // No cloud to ask: the list opens empty rather than leaving the loading planets up for good.
        FillTheLeaderBoard(std::make_shared<CloneableDictionary<std::string, quabon::PlayerInfo>>());
        return;
    }
    // The answer comes through OnLeaderboardIsLoaded, which fills the list.
    if (game && game->Loader) game->Loader->PlayPlanets(true, 0.75f);
    // The loading planets start before the request, so even an immediate answer finds them running
    // and FillTheLeaderBoard can stop them.
    cloud->GetLeaderboardData();
}

void UI_Manageer::FillTheLeaderBoard(std::shared_ptr<CloneableDictionary<std::string, quabon::PlayerInfo>> slots) {
    // A null list is dropped, but an empty one passes and opens the board with no entries.
    if (!slots || !CampaignLeader) return;
    auto game = GameManagerScript::Instance;
    if (game && game->Loader) game->Loader->PlayPlanets(false, 1);
    BarStatus(false);
    if (LeaderboardScript) {
        // The callback holds a scene reference and tests it, since the board may close after this
        // controller is gone; a captured raw pointer could not be tested that way.
        engine::Ref<UI_Manageer> self(this);
        LeaderboardScript->onClosed = [self] {
            if (self) self->BarStatus(true);
        };
        LeaderboardScript->gameObject()->SetActive(true);
        LeaderboardScript->FillTheLeaderBoard(slots);
    }
}

}  // namespace quabon
