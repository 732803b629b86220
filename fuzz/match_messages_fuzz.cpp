// A match message as a client sends it ({"method", "target", "args"}) through the wire's argument
// decoding and the table of match messages; any other bytes through the base64 reader. Decoded
// arguments encode back to the same; an accepted message is one of the ten with its own count of
// arguments, none larger than a picture; base64 reads back what it wrote.
#include <cstdlib>
#include <map>
#include <string>

#include "server/rooms/match_messages.h"

namespace {

// Written out apart from the table the check reads.
const std::map<std::string, std::size_t>& ArgumentCounts() {
    static const std::map<std::string, std::size_t> counts = {
        {"GetOpponentName", 2}, {"LoadedGameScene", 4}, {"CreatePlayer", 5}, {"SendCount", 1},
        {"RecieveTileCode", 1}, {"RecieveEmojee", 1},   {"FinishGame", 1},   {"SendInvitaion", 1},
        {"Reject", 0},          {"Rematch", 5},
    };
    return counts;
}

std::size_t SizeOf(const services::RoomArg& arg) {
    if (const auto* text = std::get_if<std::string>(&arg)) return text->size();
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&arg)) return bytes->size();
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> raw(data, data + size);
    if (services::Base64Decode(services::Base64Encode(raw)) != raw) std::abort();
    if (auto bytes = services::Base64Decode(text); bytes && services::Base64Decode(services::Base64Encode(*bytes)) != bytes)
        std::abort();

    auto message = nlohmann::json::parse(text, nullptr, false);
    if (!message.is_object()) return 0;
    auto args = services::DecodeArgs(message.value("args", nlohmann::json()));
    if (!args) return 0;
    if (services::DecodeArgs(services::EncodeArgs(*args)) != args) std::abort();
    auto method = message.value("method", nlohmann::json());
    auto target_name = message.value("target", nlohmann::json());
    if (!method.is_string() || !target_name.is_string()) return 0;
    auto target = services::ParseTarget(target_name.get<std::string>());
    if (!target) return 0;
    if (!quabon::server::MatchMessageProblem(method.get<std::string>(), *target, *args).empty()) return 0;
    auto known = ArgumentCounts().find(method.get<std::string>());
    if (known == ArgumentCounts().end() || known->second != args->size()) std::abort();
    for (const auto& arg : *args)
        if (SizeOf(arg) > quabon::server::kMaxPictureBytes) std::abort();
    return 0;
}
