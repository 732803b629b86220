/*
 * Keeps one table of the messages a match knows, with the target, argument rules and rate limit of
 * each. A message's position in the table is its kind number: MatchMessageKind finds it by name
 * and MatchMessageLimit turns it back into a limit. MatchMessageProblem checks a message's shape
 * against the same table, so a new message needs an entry there and a higher kMatchMessageKinds.
 */
#include "server/rooms/match_messages.h"

#include <array>
#include <vector>

namespace quabon::server {

namespace {

enum class Kind { Int, Text, Bytes };

// For an Int, max_bytes stays 0 and is not looked at.
struct ArgRule {
    Kind kind;
    std::size_t max_bytes = 0;  // texts and bytes
};

struct MessageRule {
    std::string_view method;
    services::RoomTarget target;
    std::vector<ArgRule> args;
    MatchLimit limit;
};

const std::array<MessageRule, kMatchMessageKinds>& Rules() {
    using T = services::RoomTarget;
    const ArgRule i{Kind::Int};
    const ArgRule chars{Kind::Text, kMaxLetterBytes};
    const ArgRule words{Kind::Text, kMaxGridWordsBytes};
    const ArgRule word{Kind::Text, kMaxShortTextBytes};
    // Limits well above what a player's device sends: a name and picture once when the match
    // starts, a level at each start and rematch, a count per word found, a code per cell revealed
    // (a word's cells come together), an emoji per tap.
    const MatchLimit once{1, 0};
    // Six at once, then one every five seconds; at 0.5, one every two seconds.
    const MatchLimit level{6, 0.2};
    const MatchLimit answer{6, 0.5};
    // Built on the first call and shared from then on. An entry too many does not compile, but one
    // too few leaves a rule with an empty name that an empty method would match.
    static const std::array<MessageRule, kMatchMessageKinds> rules = {{
        {"GetOpponentName", T::Others, {{Kind::Text, kMaxNicknameBytes}, {Kind::Bytes, kMaxPictureBytes}}, once},
        {"LoadedGameScene", T::Master, {i, i, chars, words}, level},
        {"CreatePlayer", T::All, {i, i, i, chars, words}, level},
        {"SendCount", T::Others, {i}, {60, 20}},
        {"RecieveTileCode", T::Others, {word}, {200, 40}},
        {"RecieveEmojee", T::Others, {i}, {10, 2}},
        {"FinishGame", T::Others, {word}, answer},
        {"SendInvitaion", T::Others, {{Kind::Text, kMaxUserIdBytes}}, answer},
        {"Reject", T::Others, {}, answer},
        {"Rematch", T::All, {i, i, chars, words, i}, level},
    }};
    return rules;
}

std::size_t SizeOf(const services::RoomArg& arg) {
    if (const auto* text = std::get_if<std::string>(&arg)) return text->size();
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&arg)) return bytes->size();
    return 0;
}

// What is neither a 32-bit integer nor a string counts as Bytes, while SizeOf gives 0 for a type
// it does not know, so a further type in RoomArg means changing both.
Kind KindOf(const services::RoomArg& arg) {
    if (std::holds_alternative<std::int32_t>(arg)) return Kind::Int;
    if (std::holds_alternative<std::string>(arg)) return Kind::Text;
    return Kind::Bytes;
}

}  // namespace

std::optional<std::size_t> MatchMessageKind(std::string_view method) {
    const auto& rules = Rules();
    for (std::size_t k = 0; k < rules.size(); ++k)
        if (rules[k].method == method) return k;
    return std::nullopt;
}

// at() throws std::out_of_range for a kind that is not below kMatchMessageKinds.
MatchLimit MatchMessageLimit(std::size_t kind) { return Rules().at(kind).limit; }

std::string MatchMessageProblem(std::string_view method, services::RoomTarget target, const services::RoomArgs& args) {
    for (const MessageRule& rule : Rules()) {
        if (rule.method != method) continue;
        std::string name(method);
        if (rule.target != target) return name + " goes to " + std::string(services::TargetName(rule.target));
        if (args.size() != rule.args.size())
            return name + " takes " + std::to_string(rule.args.size()) + " arguments";
        // The counts are equal here, so k is in range for both lists. Messages number arguments
        // from 1.
        for (std::size_t k = 0; k < args.size(); ++k) {
            if (KindOf(args[k]) != rule.args[k].kind) return name + ": argument " + std::to_string(k + 1) + " has the wrong type";
            // The limit itself is allowed: a cell code of 16 bytes passes, one of 17 does not.
            if (rule.args[k].kind != Kind::Int && SizeOf(args[k]) > rule.args[k].max_bytes)
                return name + ": argument " + std::to_string(k + 1) + " is too large";
        }
        return {};
    }
    return "no match message is named so";
}

}  // namespace quabon::server
