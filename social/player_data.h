/*
 * Holds a player's cloud record as plain members and ties each one to its JSON key through a
 * compile-time list. Code that treats the members alike walks json_fields instead of naming them:
 * ReadPlayerRecord fills a record from it, and RangeOf uses it to turn a member pointer into a key
 * and then into the limits of that key's entry in the services table. A new member therefore needs
 * an entry in the list as well as its declaration.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/json/json_record.h"
#include "services/cloud/player_record_fields.h"

namespace quabon {

// The player record kept in the cloud: a new record is the definition of a new player. Its JSON form
// has exactly these members, in this order.
struct PlayerData {
    // The initial values are those of a new player and not fallbacks for absent keys, since
    // ReadPlayerRecord gives nothing when a key is missing.
    std::string TranslatorLanguage;
    int Current_Level = 1;
    int CollectedStars = 0;
    int PlayerXP = 0;
    int CollectedAliens = 0;
    int CurrentMilestoneIndex = 1;
    std::string LastTimeForDailyChallenge;
    int spinerCount = 0;
    int coinsCount = 50;
    int beesCount = 0;
    int rocketsCount = 0;
    int pointerCount = 0;
    int hintsCount = 0;
    int DailyChallengeLevelID = 1;
    int AliensCollectedPerLevel = 0;
    int BlueTokens = 1;
    int PurpleTokens = 1;
    int Streak = 0;
    std::string PlayerName;
    std::string ImageURL;
    int PlayerCredit = 0;
    std::string PlayerFriends;
    std::string PendingRequests;
    std::string SentRequests;
    std::string ReceivedInvitation;
    std::string InvitationReponse;
    std::string PhotonID;
    bool OnlineTutorial = false;
    std::string AppleId;
    std::string NotificationsToken;

    bool operator==(const PlayerData&) const = default;

    static constexpr auto json_fields() {
        using platform::json::field;
        using P = PlayerData;
        // The quoted names are the stored keys, with spellings such as "spinerCount" and
        // "InvitationReponse". Changing one, or adding an entry, makes ReadPlayerRecord reject
        // records stored without that key.
        return std::make_tuple(
            field("TranslatorLanguage", &P::TranslatorLanguage), field("Current_Level", &P::Current_Level),
            field("CollectedStars", &P::CollectedStars), field("PlayerXP", &P::PlayerXP),
            field("CollectedAliens", &P::CollectedAliens), field("CurrentMilestoneIndex", &P::CurrentMilestoneIndex),
            field("LastTimeForDailyChallenge", &P::LastTimeForDailyChallenge), field("spinerCount", &P::spinerCount),
            field("coinsCount", &P::coinsCount), field("beesCount", &P::beesCount),
            field("rocketsCount", &P::rocketsCount), field("pointerCount", &P::pointerCount),
            field("hintsCount", &P::hintsCount), field("DailyChallengeLevelID", &P::DailyChallengeLevelID),
            field("AliensCollectedPerLevel", &P::AliensCollectedPerLevel), field("BlueTokens", &P::BlueTokens),
            field("PurpleTokens", &P::PurpleTokens), field("Streak", &P::Streak),
            field("PlayerName", &P::PlayerName), field("ImageURL", &P::ImageURL),
            field("PlayerCredit", &P::PlayerCredit), field("PlayerFriends", &P::PlayerFriends),
            field("PendingRequests", &P::PendingRequests), field("SentRequests", &P::SentRequests),
            field("ReceivedInvitation", &P::ReceivedInvitation), field("InvitationReponse", &P::InvitationReponse),
            field("PhotonID", &P::PhotonID), field("OnlineTutorial", &P::OnlineTutorial),
            field("AppleId", &P::AppleId), field("NotificationsToken", &P::NotificationsToken));
    }
};

// The values a number of the record may take (the cloud record's table, which quabon-server checks
// writes against). Anything outside was written by something else (a damaged store, a forged record).
struct PlayerIntRange {
    // Both ends belong to the range. With limits of 0 and 50, contains refuses 70, while clamp
    // turns 70 into 50 and -3 into 0.
    int min = 0;
    int max = 0;
    bool contains(int value) const { return value >= min && value <= max; }
    int clamp(int value) const { return value < min ? min : value > max ? max : value; }
};

using services::kMaxPlayerCount;
using services::kMaxPlayerLevel;

// Finds the field whose member pointer equals the argument and looks its key up in the table. A
// member without a table entry keeps the initial range of 0 to 0, which contains only 0.
inline PlayerIntRange RangeOf(int PlayerData::*member) {
    PlayerIntRange range;
    std::apply(
        [&](const auto&... fields) {
            auto one = [&](const auto& f) {
                // The pointers of string and bool members have other types and cannot be compared
                // with the argument, so those fields are dropped at compile time.
                if constexpr (std::is_same_v<decltype(f.member), int PlayerData::*>) {
                    if (f.member == member)
                        if (const services::RecordField* field = services::FindRecordField(f.name))
                            range = {field->min, field->max};
                }
            };
            (one(fields), ...);
        },
        PlayerData::json_fields());
    return range;
}

}  // namespace quabon
