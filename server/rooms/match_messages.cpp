#include "server/rooms/match_messages.h"

#include <array>
#include <vector>

namespace quabon::server {

namespace {

enum class Kind { Int, Text, Bytes };

struct ArgRule {
    Kind kind;
    std::size_t max_bytes = 0;  // texts and bytes
};

struct MessageRule {
    std::string_view method;
    services::RoomTarget target;
    std::vector<ArgRule> args;
};

const std::vector<MessageRule>& Rules() {
    using T = services::RoomTarget;
    const ArgRule i{Kind::Int};
    const ArgRule chars{Kind::Text, kMaxLetterBytes};
    const ArgRule words{Kind::Text, kMaxGridWordsBytes};
    const ArgRule word{Kind::Text, kMaxShortTextBytes};
    static const std::vector<MessageRule> rules = {
        {"GetOpponentName", T::Others, {{Kind::Text, kMaxNicknameBytes}, {Kind::Bytes, kMaxPictureBytes}}},
        {"LoadedGameScene", T::Master, {i, i, chars, words}},
        {"CreatePlayer", T::All, {i, i, i, chars, words}},
        {"SendCount", T::Others, {i}},
        {"RecieveTileCode", T::Others, {word}},
        {"RecieveEmojee", T::Others, {i}},
        {"FinishGame", T::Others, {word}},
        {"SendInvitaion", T::Others, {{Kind::Text, kMaxUserIdBytes}}},
        {"Reject", T::Others, {}},
        {"Rematch", T::All, {i, i, chars, words, i}},
    };
    return rules;
}

std::size_t SizeOf(const services::RoomArg& arg) {
    if (const auto* text = std::get_if<std::string>(&arg)) return text->size();
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&arg)) return bytes->size();
    return 0;
}

Kind KindOf(const services::RoomArg& arg) {
    if (std::holds_alternative<std::int32_t>(arg)) return Kind::Int;
    if (std::holds_alternative<std::string>(arg)) return Kind::Text;
    return Kind::Bytes;
}

}  // namespace

std::string MatchMessageProblem(std::string_view method, services::RoomTarget target, const services::RoomArgs& args) {
    for (const MessageRule& rule : Rules()) {
        if (rule.method != method) continue;
        std::string name(method);
        if (rule.target != target) return name + " goes to " + std::string(services::TargetName(rule.target));
        if (args.size() != rule.args.size())
            return name + " takes " + std::to_string(rule.args.size()) + " arguments";
        for (std::size_t k = 0; k < args.size(); ++k) {
            if (KindOf(args[k]) != rule.args[k].kind) return name + ": argument " + std::to_string(k + 1) + " has the wrong type";
            if (rule.args[k].kind != Kind::Int && SizeOf(args[k]) > rule.args[k].max_bytes)
                return name + ": argument " + std::to_string(k + 1) + " is too large";
        }
        return {};
    }
    return "no match message is named so";
}

}  // namespace quabon::server
