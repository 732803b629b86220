/*
 * Ties each stored key to the game state member and the record member that carry the same value,
 * so that code can walk one table instead of naming every field. The links are pointers to members
 * held in variants: a caller visits the variant to learn whether the field is an int, a string or
 * a bool, then applies the pointer to its own object. The table holds no player values itself.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "app/game_manager_script.h"
#include "app/profile_keys.h"

namespace quabon {

// One persisted field of the profile: its key, the GameManagerScript member it holds and the
// PlayerData member it travels in (none for the picture marker, which stays on the device).
struct ProfileField {
    using Member = std::variant<int GameManagerScript::*, std::string GameManagerScript::*, bool GameManagerScript::*>;
    using RecordMember = std::variant<std::monostate, int PlayerData::*, std::string PlayerData::*, bool PlayerData::*>;
    // Views a string literal from the keys namespace, so it stays valid for the whole run.
    std::string_view key;
    Member member;
    // The two variants are independent, so the compiler does not check that a row's record member
    // has the same value type as its game state member.
    RecordMember record;
    // Read as 1 (and written back) when missing or 0.
    bool at_least_one = false;
};

// The 29 persisted keys in the order a save writes them.
inline const std::array<ProfileField, 29>& ProfileFields() {
    using G = GameManagerScript;
    using P = PlayerData;
    // Built on the first call and shared by all callers. The size is fixed: a row too many does
    // not compile, but a row too few leaves a last entry with an empty key and a null member
    // pointer, so change the count together with the rows. An empty pair of braces in the third
    // place selects std::monostate, and a row without a fourth value keeps at_least_one false.
    static const std::array<ProfileField, 29> fields = {{
        {keys::TranslatorLanguage, &G::TranslatorLanguage, &P::TranslatorLanguage},
        {keys::Current_Level, &G::Current_Level, &P::Current_Level, true},
        {keys::CollectedStars, &G::CollectedStars, &P::CollectedStars},
        {keys::PlayerXP, &G::PlayerXP, &P::PlayerXP},
        {keys::CollectedAliens, &G::CollectedAliens, &P::CollectedAliens},
        {keys::CurrentMilestoneIndex, &G::CurrentMilestoneIndex, &P::CurrentMilestoneIndex, true},
        {keys::LastTimeForDailyChallenge, &G::LastTime, &P::LastTimeForDailyChallenge},
        {keys::spinerCount, &G::spinerCount, &P::spinerCount},
        {keys::coinsCount, &G::coinsCount, &P::coinsCount},
        {keys::beesCount, &G::beesCount, &P::beesCount},
        {keys::rocketsCount, &G::rocketsCount, &P::rocketsCount},
        {keys::pointerCount, &G::pointerCount, &P::pointerCount},
        {keys::hintsCount, &G::hintsCount, &P::hintsCount},
        {keys::DailyChallengeLevelID, &G::DailyChallengeLevelID, &P::DailyChallengeLevelID, true},
        {keys::AlienPerLevel, &G::CollectedAliensInThisLevel, &P::AliensCollectedPerLevel},
        {keys::BlueTokens, &G::blueToken, &P::BlueTokens},
        {keys::PurpleTokens, &G::purpleToken, &P::PurpleTokens},
        {keys::StreakCount, &G::playerStreakCount, &P::Streak},
        {keys::PlayerName, &G::PlayerName, &P::PlayerName},
        {keys::PlayerImage, &G::PlayerImage, {}},
        {keys::ImageURL, &G::ImageURL, &P::ImageURL},
        {keys::PlayerCredit, &G::PlayerCredit, &P::PlayerCredit},
        {keys::PlayerFriends, &G::PlayerFriends, &P::PlayerFriends},
        {keys::PendingRequests, &G::PendingRequests, &P::PendingRequests},
        {keys::SentRequests, &G::SentRequests, &P::SentRequests},
        {keys::ReceivedInvitation, &G::ReceivedInvitation, &P::ReceivedInvitation},
        {keys::InvitationReponse, &G::InvitationReponse, &P::InvitationReponse},
        {keys::PhotonID, &G::PhotonID, &P::PhotonID},
        {keys::OnlineTutorial, &G::OnlineTutorial, &P::OnlineTutorial},
    }};
    return fields;
}

}  // namespace quabon
