// Other players' summaries: the leaderboard, the name search and the details of the players in the
// player's own lists. The server answers only their public fields.
#include <algorithm>
#include <charconv>

#include "app/game_manager_script.h"
#include "engine/log.h"
#include "services/cloud/friend_lists.h"
#include "social/cloud_services.h"
#include "social/firebase_script.h"

namespace quabon {
namespace {

// HoldsSummary checks for exactly these keys before SummaryOf reads them with at(), which throws
// on a missing key. A key added to SummaryOf must be added here as well.
constexpr const char* kSummaryKeys[] = {"PlayerName", "PlayerCredit", "PlayerFriends", "ImageURL",
                                        "PendingRequests", "SentRequests", "PhotonID"};

// The text of a stored value, as the record's readers take it.
std::string TextOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Only the presence of the keys is tested, not their types: a null under "PlayerName" passes and
// TextOf turns it into the text "null". A record that is not an object fails at once.
bool HoldsSummary(const nlohmann::json& record) {
    if (!record.is_object()) return false;
    return std::all_of(std::begin(kSummaryKeys), std::end(kSummaryKeys), [&](const char* key) { return record.contains(key); });
}

// The summary of a record holding all seven keys; nothing when its score is not a 32-bit integer.
std::optional<PlayerInfo> SummaryOf(const nlohmann::json& record) {
    std::string score = TextOf(record.at("PlayerCredit"));
    PlayerInfo info;
    // from_chars must use up the whole text, so "120" and the number 120 both give 120, while
    // "12a", "12.5", "" and "3000000000" give no summary. The first two of those leave characters
    // over, the others set an error.
    auto [end, error] = std::from_chars(score.data(), score.data() + score.size(), info.PlayerScore);
    if (error != std::errc() || end != score.data() + score.size()) return std::nullopt;
    info.PlayerName = TextOf(record.at("PlayerName"));
    info.PlayerImage = TextOf(record.at("ImageURL"));
    info.PlayerFriends = TextOf(record.at("PlayerFriends"));
    info.PendingRequests = TextOf(record.at("PendingRequests"));
    info.SentRequests = TextOf(record.at("SentRequests"));
    info.PhotonID = TextOf(record.at("PhotonID"));
    return info;
}

// Strips spaces and the characters from tab to carriage return at both ends and leaves inner ones
// alone: " Ann Lee " becomes "Ann Lee". A text of blanks only becomes "", because first then
// reaches last.
std::string Trimmed(const std::string& text) {
    auto space = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t first = 0, last = text.size();
    while (first < last && space(text[first])) ++first;
    while (last > first && space(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}  // namespace

void FirebaseScript::GetLeaderboardData() {
    services::CloudDatabase* database = CloudServices::Database();
    if (!database) return;
    PlayersForLeaderBoard = std::make_shared<PlayerInfoMap>();
    services::ChildQuery query{"PlayerCredit", std::nullopt, LeaderboardSize, true};
    // The answer comes later, so the callback holds a Ref and tests it before touching the object.
    engine::Ref<FirebaseScript> self(this);
    database->query_children("users", query)->then([self](const services::CloudDatabase::ChildrenResult& children) {
        if (!self) return;
        // Returning the result of this void lambda logs, raises the failure event and leaves the
        // callback in one statement.
        auto failed = [](const std::string& why) {
            engine::Log::warning("the leaderboard could not be loaded: " + why);
            if (OnLeaderboardNotLoaded.HasHandlers()) OnLeaderboardNotLoaded.Raise();
        };
        if (!children) return failed(children.error().message);
        auto& collected = *self->PlayersForLeaderBoard;
        for (const auto& [uid, record] : *children) {
            // An incomplete record costs only its own place; the loop goes on with the next one.
            if (!HoldsSummary(record)) continue;
            auto info = SummaryOf(record);
            if (!info) return failed("a score is not a number");  // an unreadable score stops the whole list
            collected.emplace(uid, *info);
        }
        // The sort works on a copy, so PlayersForLeaderBoard keeps its entries when they are moved
        // into the board below. Players with equal scores keep the order they had in collected:
        // scores 50, 90, 50 come out as 90, then the first 50, then the second.
        std::vector<std::pair<std::string, PlayerInfo>> ordered(collected.begin(), collected.end());
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.second.PlayerScore > b.second.PlayerScore; });
        auto board = std::make_shared<PlayerInfoMap>();
        for (auto& [uid, info] : ordered) board->emplace(uid, std::move(info));
        // The board is stored before the event is raised, so a handler that reads it from the game
        // finds the new one. After a failure this line is not reached and the previous board
        // stays.
        if (auto game = GameManagerScript::Instance) game->Leaderboard = board;
        if (OnLeaderboardIsLoaded.HasHandlers()) OnLeaderboardIsLoaded.Raise(board);
    });
}

void FirebaseScript::GetUsersByNameFromRealTimeDataBase(const std::string& name) {
    services::CloudDatabase* database = CloudServices::Database();
    if (!database) return;
    // Each search fills its own map, kept alive by the callback, so two searches under way at once
    // do not mix their results.
    auto found = std::make_shared<PlayerInfoMap>();
    std::string text = Trimmed(name);
    services::ChildQuery query{"PlayerName", nlohmann::json(text), SearchSize, false};
    engine::Ref<FirebaseScript> self(this);
    database->query_children("users", query)->then([self, found, text](const services::CloudDatabase::ChildrenResult& children) {
        // A failed query ends without an event, unlike the leaderboard, which has one for failure.
        if (!self || !children) return;
        for (const auto& [uid, record] : *children) {
            if (!record.is_object() || !record.contains("PlayerName") || !HoldsSummary(record)) continue;
            // Searching backwards from position 0 tests the start of the name only: "Ann" finds
            // "Anna" but not "Joanna", and case counts. An empty text matches every name.
            if (TextOf(record["PlayerName"]).rfind(text, 0) != 0) continue;
            auto info = SummaryOf(record);
            // One matching player with an unreadable score ends the search with no event. Names
            // that do not match were skipped before their score was read.
            if (!info) return;
            found->emplace(uid, *info);
        }
        // Raised for an empty map too, which tells the listener that nobody was found.
        if (OnUsersToAddIsLoaded.HasHandlers()) OnUsersToAddIsLoaded.Raise(found);
    });
}

void FirebaseScript::GetUsersDetails() {
    auto game = GameManagerScript::Instance;
    if (!game) return;
    // Shared because the callback of each read carries the list on to the next step.
    auto ids = std::make_shared<std::vector<std::string>>();
    // An id in more than one list is read once, at its first place.
    for (const std::string* list : {&game->PendingRequests, &game->PlayerFriends, &game->SentRequests})
        for (auto& id : services::IdsOf(*list))
            if (std::find(ids->begin(), ids->end(), id) == ids->end()) ids->push_back(std::move(id));
    // With nobody to read, the empty result is published during this call, without touching the
    // database.
    if (ids->empty()) {
        game->UsersDetails = std::make_shared<PlayerInfoMap>();
        if (OnUsersDetailsAreLoaded.HasHandlers()) OnUsersDetailsAreLoaded.Raise(game->UsersDetails);
        return;
    }
    // The new map also marks the current run: an older chain still holds the previous map and
    // stops when it sees that the two differ.
    Data = std::make_shared<PlayerInfoMap>();
    ReadNextUserDetails(ids, 0, Data);
}

// Reads one player at a time, each answer starting the next read. With two ids, steps 0 and 1 read
// them and step 2 equals the size, so the finished map goes to the game and then to the listeners.
void FirebaseScript::ReadNextUserDetails(std::shared_ptr<std::vector<std::string>> ids, std::size_t next,
                                         std::shared_ptr<PlayerInfoMap> into) {
    if (into != Data) return;  // a later call took over
    if (next == ids->size()) {
        auto game = GameManagerScript::Instance;
        if (!game) return;
        game->UsersDetails = Data;
        if (OnUsersDetailsAreLoaded.HasHandlers()) OnUsersDetailsAreLoaded.Raise(Data);
        return;
    }
    engine::Ref<FirebaseScript> self(this);
    GetUserDetails((*ids)[next])->then([self, ids, next, into](const bool& read) {
        if (!self) return;
        if (!read) {  // the sequence stops, the earlier details stay
            // A chain that was replaced must not report a failure while the newer one is still
            // running.
            if (into != self->Data) return;
            engine::Log::warning("the friends' details could not be loaded");
            if (OnUsersDetailsNotLoaded.HasHandlers()) OnUsersDetailsNotLoaded.Raise();
            return;
        }
        self->ReadNextUserDetails(ids, next + 1, into);
    });
}

// The result tells the chain whether to go on: true for a stored summary and also for a player
// without a record, false for a failed read, missing keys or an unreadable score.
engine::AsyncResultPtr<bool> FirebaseScript::GetUserDetails(const std::string& userID) {
    auto result = engine::make_async_result<bool>();
    services::CloudDatabase* database = CloudServices::Database();
    if (!database) {
        result->complete(false);
        return result;
    }
    // The map is taken when the read starts, so a late answer goes into the map of its own run and
    // not into that of a newer one.
    auto into = Data;
    database->get_value("users/" + userID)->then([result, into, userID](const services::CloudDatabase::ValueResult& value) {
        if (!value) return result->complete(false);
        // A player whose record is gone is left out rather than ending the list for good.
        if (value->is_null()) return result->complete(true);
        if (!HoldsSummary(*value)) return result->complete(false);
        auto info = SummaryOf(*value);
        if (!info) return result->complete(false);
        into->emplace(userID, *info);
        result->complete(true);
    });
    return result;
}

}  // namespace quabon
