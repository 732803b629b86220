#pragma once

#include <array>
#include <string_view>

namespace services {

// The members of a player's cloud record, with the type and, for numbers, the values the game's
// reader takes. One table for the game and for quabon-server: the server stores only what every
// device can read back, so one write can never make a record unreadable everywhere.
enum class RecordKind { Text, Int, Bool };

struct RecordField {
    std::string_view name;
    RecordKind kind;
    int min = 0;
    int max = 0;
};

// Levels and indexes start at 1; counts are never negative (the online score may be); all stay far
// enough below the int limit that a reward added to them cannot wrap.
inline constexpr int kMaxPlayerCount = 1'000'000'000;
inline constexpr int kMaxPlayerLevel = 1'000'000;

// The most online points one match result pays: the longest match (8 letters, 6 minutes) won the
// moment it starts, at the largest win-series multiplier: 4 x (360 + 30) x 8. A player's
// `PlayerCredit` only grows, and by no more than this from one record write to the next.
inline constexpr int kMostCreditOneMatchPays = 4 * (360 + 30) * 8;

inline constexpr std::array<RecordField, 30> kPlayerRecordFields{{
    {"TranslatorLanguage", RecordKind::Text},
    {"Current_Level", RecordKind::Int, 1, kMaxPlayerLevel},
    {"CollectedStars", RecordKind::Int, 0, kMaxPlayerCount},
    {"PlayerXP", RecordKind::Int, 0, kMaxPlayerCount},
    {"CollectedAliens", RecordKind::Int, 0, kMaxPlayerCount},
    {"CurrentMilestoneIndex", RecordKind::Int, 1, kMaxPlayerLevel},
    {"LastTimeForDailyChallenge", RecordKind::Text},
    {"spinerCount", RecordKind::Int, 0, kMaxPlayerCount},
    {"coinsCount", RecordKind::Int, 0, kMaxPlayerCount},
    {"beesCount", RecordKind::Int, 0, kMaxPlayerCount},
    {"rocketsCount", RecordKind::Int, 0, kMaxPlayerCount},
    {"pointerCount", RecordKind::Int, 0, kMaxPlayerCount},
    {"hintsCount", RecordKind::Int, 0, kMaxPlayerCount},
    {"DailyChallengeLevelID", RecordKind::Int, 1, kMaxPlayerLevel},
    {"AliensCollectedPerLevel", RecordKind::Int, 0, kMaxPlayerCount},
    {"BlueTokens", RecordKind::Int, 0, kMaxPlayerCount},
    {"PurpleTokens", RecordKind::Int, 0, kMaxPlayerCount},
    {"Streak", RecordKind::Int, 0, kMaxPlayerCount},
    {"PlayerName", RecordKind::Text},
    {"ImageURL", RecordKind::Text},
    {"PlayerCredit", RecordKind::Int, -kMaxPlayerCount, kMaxPlayerCount},
    {"PlayerFriends", RecordKind::Text},
    {"PendingRequests", RecordKind::Text},
    {"SentRequests", RecordKind::Text},
    {"ReceivedInvitation", RecordKind::Text},
    {"InvitationReponse", RecordKind::Text},
    {"PhotonID", RecordKind::Text},
    {"OnlineTutorial", RecordKind::Bool},
    {"AppleId", RecordKind::Text},
    {"NotificationsToken", RecordKind::Text},
}};

inline constexpr const RecordField* FindRecordField(std::string_view name) {
    for (const RecordField& field : kPlayerRecordFields)
        if (field.name == name) return &field;
    return nullptr;
}

}  // namespace services
