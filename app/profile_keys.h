/*
 * Names the entries of the key-value store in one place, so that readers and writers of a value
 * share the same text. The first group, down to OnlineTutorial, supplies the rows of
 * ProfileFields; the keys after it are not in that table. A constant can be renamed freely, but
 * changing its text makes values already stored under the old text unreachable.
 */
#pragma once

#include <string_view>

namespace quabon::keys {

// Keys of the key-value store that belong to the game state.
inline constexpr std::string_view TranslatorLanguage = "TranslatorLanguage";
inline constexpr std::string_view Current_Level = "Current_Level";
inline constexpr std::string_view CollectedStars = "CollectedStars";
inline constexpr std::string_view PlayerXP = "PlayerXP";
inline constexpr std::string_view CollectedAliens = "CollectedAliens";
inline constexpr std::string_view CurrentMilestoneIndex = "CurrentMilestoneIndex";
inline constexpr std::string_view LastTimeForDailyChallenge = "LastTimeForDailyChallenge";
// The spelling is part of the stored key, so correcting it would lose the saved count.
inline constexpr std::string_view spinerCount = "spinerCount";
inline constexpr std::string_view coinsCount = "coinsCount";
inline constexpr std::string_view beesCount = "beesCount";
inline constexpr std::string_view rocketsCount = "rocketsCount";
inline constexpr std::string_view pointerCount = "pointerCount";
inline constexpr std::string_view hintsCount = "hintsCount";
inline constexpr std::string_view DailyChallengeLevelID = "DailyChallengeLevelID";
// Three names for one value: this key holds CollectedAliensInThisLevel in the game state, which
// travels as AliensCollectedPerLevel in the record.
inline constexpr std::string_view AlienPerLevel = "AlienPerLevel";
inline constexpr std::string_view BlueTokens = "BlueTokens";
inline constexpr std::string_view PurpleTokens = "PurpleTokens";
inline constexpr std::string_view StreakCount = "StreakCount";
inline constexpr std::string_view PlayerName = "PlayerName";
// Stays out of the player record, unlike ImageURL below, which has a PlayerData member.
inline constexpr std::string_view PlayerImage = "PlayerImage";
inline constexpr std::string_view ImageURL = "ImageURL";
inline constexpr std::string_view PlayerCredit = "PlayerCredit";
inline constexpr std::string_view PlayerFriends = "PlayerFriends";
inline constexpr std::string_view PendingRequests = "PendingRequests";
inline constexpr std::string_view SentRequests = "SentRequests";
inline constexpr std::string_view ReceivedInvitation = "ReceivedInvitation";
// Stored with this spelling too; the text must stay as it is.
inline constexpr std::string_view InvitationReponse = "InvitationReponse";
inline constexpr std::string_view PhotonID = "PhotonID";
inline constexpr std::string_view OnlineTutorial = "OnlineTutorial";

// A walk over ProfileFields does not reach the keys from here on, so code that loads, saves or
// clears them has to name them itself.
inline constexpr std::string_view NotificationsToken = "NotificationsToken";
inline constexpr std::string_view AppLang = "AppLang";
inline constexpr std::string_view Sound_Enable = "Sound_Enable";
inline constexpr std::string_view Music_Enable = "Music_Enable";
inline constexpr std::string_view Notification_Enable = "Notification_Enable";
inline constexpr std::string_view SavedCareer = "SavedCareer";
inline constexpr std::string_view SavedDaily = "SavedDaily";
// Set once the stored daily lock counts UTC; a lock stored before counted the device's wall time.
inline constexpr std::string_view DailyLockInUtc = "DailyLockInUtc";
inline constexpr std::string_view CareerWords = "CareerWords";
inline constexpr std::string_view DailyWords = "DailyWords";
inline constexpr std::string_view BackGroundMusic = "BackGroundMusic";
inline constexpr std::string_view SoundEffectsMusic = "SoundEffectsMusic";

}  // namespace quabon::keys
