/*
 * Keeps one game-wide state object alive across scene loads and supplies its small operations.
 * Awake settles which instance stays and prepares it, and Start then runs the start-up for that
 * one alone. Language, sound and music choices and the word lists go through LocalStorageManager.
 * Device and settings access goes through GamePlatform, with a fallback when no services are set.
 */
#include "app/game_manager_script.h"

#include <algorithm>

#include "app/ai_opponent_names.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "app/profile_keys.h"
#include "engine/game_object.h"
#include "engine/math/random.h"
#include "engine/resources.h"
#include "engine/ui/screen.h"
#include "social/facebook_manager_script.h"
#include "engine/first_instance.h"

namespace quabon {

// Begins with an empty map, so readers hold a valid pointer before a friends list arrives;
// FillFriendsList later swaps the pointer.
GameManagerScript::GameManagerScript() : FacebookFriends(std::make_shared<FacebookFriendsMap>()) {}

std::string GameManagerScript::PrivacyPolicy() {
    auto* services = GamePlatform::GetOrNull();
    return services ? services->settings().string(platform::setting::privacy_url) : std::string();
}

std::string GameManagerScript::Terms() {
    auto* services = GamePlatform::GetOrNull();
    return services ? services->settings().string(platform::setting::terms_url) : std::string();
}

void GameManagerScript::Awake() {
    // The claim comes before everything else: an instance that loses it must not touch stored
    // settings or services, and duplicate_ makes Start skip it too.
    if (!engine::ClaimFirstInstance(Instance, this)) {
        duplicate_ = true;
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    IsGameSceneLoaded = false;
    SupplyAIOpponentAvatars();
    GetFacebookFriends();
    if (auto* services = GamePlatform::GetOrNull()) {
        services->device().set_keep_screen_awake(true);
        services->localization().start(AppLang());
    }
    // Written only when the key is missing, so a stored 0 (switched off) survives the next launch.
    if (!LocalStorageManager::HasKey(keys::Sound_Enable)) LocalStorageManager::SetInt(keys::Sound_Enable, 1);
    if (!LocalStorageManager::HasKey(keys::Music_Enable)) LocalStorageManager::SetInt(keys::Music_Enable, 1);
    FacebookFriendsSprites.clear();
    WaitingOpponentTimeOut = 10;
    MaxPlayers = 2;
    onlineSceneIndex = 4;
}

void GameManagerScript::Start() {
    if (duplicate_) return;
    InitilizeGame();
}

// Announces the count without changing it, so spinerCount must be set before the call.
void GameManagerScript::SetSpin() {
    if (OnSpinValueChanged.HasHandlers()) OnSpinValueChanged.Raise(spinerCount);
}

void GameManagerScript::RefreshCoinsTexts() {
    if (OnUpdateCoins.HasHandlers()) OnUpdateCoins.Raise();
}

// A stored choice wins over the device language. A detected one stays in appLang without being
// stored, so it is worked out again on each call until SetAppLang. "fr" gives "fr"; "it", or no
// services, gives "en".
std::string GameManagerScript::AppLang() {
    if (LocalStorageManager::HasKey(keys::AppLang)) {
        appLang = LocalStorageManager::GetString(keys::AppLang);
        return appLang;
    }
    std::string system;
    if (auto* services = GamePlatform::GetOrNull()) system = services->device().system_language();
    static constexpr std::string_view known[] = {"ar", "fr", "de", "pt", "es", "tr"};
    appLang = std::find(std::begin(known), std::end(known), system) != std::end(known) ? system : "en";
    return appLang;
}

void GameManagerScript::SetAppLang(const std::string& value) {
    appLang = value;
    LocalStorageManager::SetString(keys::AppLang, value);
}

// Measures how far the screen's height-to-width ratio is from the reference, in either direction:
// 1000 by 2000 gives 2 / 1.77972, about 1.12, and 1000 by 1500 gives 1.77972 / 1.5, about 1.19. A
// width of 0 gives 1.
float GameManagerScript::GetFactor() const {
    constexpr float kReferenceAspect = 1.77972f;
    float width = ui::Screen::width();
    float x = width > 0 ? ui::Screen::height() / width : kReferenceAspect;
    return x > kReferenceAspect ? x / kReferenceAspect : kReferenceAspect / x;
}

// Minutes are letters minus 2, matching FiveTime to EightTime: 5 gives 3 and 8 gives 6. Other
// counts, including the initial 0, give 2.
int GameManagerScript::GetOnlineMissionTime() const {
    if (OnlineLevelLettersCount >= 5 && OnlineLevelLettersCount <= 8) return OnlineLevelLettersCount - 2;
    return 2;
}

std::string GameManagerScript::GetRandomName() {
    int index = engine::Random::Range(0, static_cast<int>(kAIOpponentNames.size()));
    // Object 0 of the avatar resource is the sheet itself; the pictures follow in the handles' order.
    auto avatars = engine::Resources::LoadAll<ui::Sprite>(kAIAvatarsFolder);
    // The name's index also picks the picture, shifted by one for the sheet: index 3 needs at
    // least five objects and takes avatars[4].
    if (static_cast<int>(avatars.size()) > index + 1) {
        AISprite = *avatars[index + 1];
    } else {
        AISprite = ui::Sprite("Avatar");
    }
    return std::string(kAIOpponentNames[index]);
}

void GameManagerScript::GetFacebookFriends() {
    if (FacebookManagerScript::Instance && FacebookManagerScript::Instance->IsLoggedInToFacebook())
        FacebookManagerScript::GetFacebookFriendsDetails();
}

// Unsubscribes itself first, so a later load reaches it only if the handler is added again.
void GameManagerScript::FillFriendsList(std::shared_ptr<FacebookFriendsMap> friends) {
    FacebookManagerScript::OnFriendsListLoaded.Remove(this, &GameManagerScript::FillFriendsList);
    FacebookFriends = std::move(friends);
}

void GameManagerScript::ResetData() {
    LocalStorageManager::DeleteKey(keys::SavedCareer);
    LocalStorageManager::DeleteKey(keys::SavedDaily);
}

// Appends the word and a comma, so "CAT," becomes "CAT,DOG,". Repeats are not filtered out.
// Replayed career levels, online and custom games record nothing.
void GameManagerScript::SaveWholeWords(const std::string& word) {
    std::string_view key;
    if (mode_ == GameMode::DailyChallenge) {
        key = keys::DailyWords;
    } else if (mode_ == GameMode::Career && !IsPlayedBefore) {
        key = keys::CareerWords;
    } else {
        return;
    }
    LocalStorageManager::SetString(key, LocalStorageManager::GetString(key) + word + ",");
}

}  // namespace quabon
