/*
 * Decides what a player may read, write and query in the cloud database, without touching the
 * storage. For a read, ScopeOfRead classifies the path and ReadableView cuts the stored value to
 * match; ListedView trims further for lists. For a write, SetProblem, UpdateProblem and
 * RemoveProblem first use OwnRest to check ownership, then test members against the known record
 * fields. The problem functions answer with an empty string when the request is allowed, otherwise
 * with the text of the first rule broken.
 */
#include "server/database/database_rules.h"

#include <array>
#include <limits>
#include <utility>

#include "services/cloud/player_record_fields.h"

namespace quabon::server {
namespace {

// One list drives single field reads, summaries and the fields a query may order by, so a name
// added here opens in all three. ListedView then empties its text unless it gets a case of its own
// there.
constexpr std::array<std::string_view, 7> kPublic{"PlayerCredit", "PlayerName", "ImageURL", "PlayerFriends",
                                                  "PendingRequests", "SentRequests", "PhotonID"};

std::string FieldProblem(std::string_view name, const nlohmann::json& value) {
    const services::RecordField* field = services::FindRecordField(name);
    if (!field) return "the player record has no member \"" + std::string(name.substr(0, 64)) + "\"";
    // Null is accepted for a field of any kind, but only after the name has proved to be a known
    // one.
    if (value.is_null()) return "";
    switch (field->kind) {
        case services::RecordKind::Text:
            if (!value.is_string()) return std::string(name) + " must be a string";
            if (value.get_ref<const std::string&>().size() > kMaxRecordText) return std::string(name) + " is too long";
            return "";
        // The JSON library keeps signed and unsigned integers apart. An unsigned value is compared
        // with max before it is cast, because 18446744073709551615 would turn into -1 as a signed
        // number and could slip under the upper limit. A number such as 3.0 is a float and is
        // refused.
        case services::RecordKind::Int: {
            if (!value.is_number_integer()) return std::string(name) + " must be a whole number";
            // The range the game's reader takes: a value outside would make the record unreadable.
            bool in_range = value.is_number_unsigned()
                                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(field->max) &&
                                      static_cast<std::int64_t>(value.get<std::uint64_t>()) >= field->min
                                : value.get<std::int64_t>() >= field->min && value.get<std::int64_t>() <= field->max;
            if (!in_range)
                return std::string(name) + " must be from " + std::to_string(field->min) + " to " + std::to_string(field->max);
            return "";
        }
        case services::RecordKind::Bool:
            return value.is_boolean() ? "" : std::string(name) + " must be true or false";
    }
    return "";
}

std::string RecordProblem(const nlohmann::json& children) {
    if (!children.is_object()) return "the player record must be an object";
    for (const auto& [key, child] : children.items())
        if (auto problem = FieldProblem(key, child); !problem.empty()) return problem;
    return "";
}

// The segments after users/<caller>, or nothing when the path is not inside the caller's record.
std::optional<std::vector<std::string_view>> OwnRest(const std::string& caller, const services::DatabasePath& path) {
    // For the caller u1, users/u1/PlayerName leaves one segment, users/u1 leaves an empty list,
    // and users/u2 leaves nothing. The callers must tell the last two apart: an empty list means
    // the whole record.
    auto segments = path.segments();
    if (segments.size() < 2 || segments[0] != "users" || segments[1] != caller) return std::nullopt;
    return std::vector<std::string_view>(segments.begin() + 2, segments.end());
}

constexpr const char* kNotYours = "a player writes only its own record";

}  // namespace

bool IsPublicField(std::string_view name) {
    for (auto field : kPublic)
        if (field == name) return true;
    return false;
}

// For the caller u1, users/u1 at any depth is Own, users/u2 is PublicRecord, users/u2/PlayerName
// is PublicField, and "users" alone or anything deeper in u2's record is Refused.
ReadScope ScopeOfRead(const std::string& caller, const services::DatabasePath& path) {
    auto segments = path.segments();
    if (segments.size() < 2 || segments[0] != "users") return ReadScope::Refused;
    if (segments[1] == caller) return ReadScope::Own;
    if (segments.size() == 2) return ReadScope::PublicRecord;
    if (segments.size() == 3 && IsPublicField(segments[2])) return ReadScope::PublicField;
    return ReadScope::Refused;
}

nlohmann::json ReadableView(ReadScope scope, const nlohmann::json& stored) {
    // Only a summary is filtered here. The other scopes, Refused included, get the stored value as
    // it is, so a caller has to act on Refused before it asks for a view.
    if (scope != ReadScope::PublicRecord) return stored;
    if (!stored.is_object()) return nullptr;
    nlohmann::json summary = nlohmann::json::object();
    for (auto field : kPublic) {
        auto it = stored.find(std::string(field));
        if (it != stored.end()) summary[std::string(field)] = *it;
    }
    // A record without public fields reads as null, just like one that is not an object.
    return summary.empty() ? nlohmann::json() : summary;
}

nlohmann::json ListedView(const nlohmann::json& stored) {
    nlohmann::json view = ReadableView(ReadScope::PublicRecord, stored);
    if (!view.is_object()) return view;
    for (auto& [key, value] : view.items()) {
        // Only texts are trimmed; numbers and other values pass through as stored.
        if (!value.is_string()) continue;
        std::string& text = value.get_ref<std::string&>();
        if (key == "PlayerName") {
            // The loop looks at the first byte to be dropped and steps back while it is a UTF-8
            // continuation byte. With 63 ASCII letters and then a two-byte character, byte 64 is a
            // continuation, so the cut moves to 63 and drops the whole character.
            if (text.size() > kMaxShownName) {
                // Cut at a character's start, so the name stays UTF-8.
                std::size_t end = kMaxShownName;
                while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
                text.resize(end);
            }
        } else if (key == "ImageURL" || key == "PhotonID") {
            // An unfit id is emptied, not shortened, since part of an id would be a different id.
            if (text.size() > kMaxShownId || !services::DatabasePath::valid_segment(text)) text.clear();
        } else if (key != "PlayerCredit") {
            // This leaves the friend and request lists: their text goes but the key stays.
            text.clear();
        }
    }
    return view;
}

std::string SetProblem(const std::string& caller, const services::DatabasePath& path, const nlohmann::json& value) {
    auto rest = OwnRest(caller, path);
    if (!rest) return kNotYours;
    // The depth picks the rule: the record itself takes null or an object of known fields, one
    // level below takes a single field's value, and anything deeper is refused.
    if (rest->empty()) return value.is_null() ? "" : RecordProblem(value);
    if (rest->size() == 1) return FieldProblem((*rest)[0], value);
    return "the player record has no nested members";
}

std::string UpdateProblem(const std::string& caller, const services::DatabasePath& path, const nlohmann::json& children) {
    auto rest = OwnRest(caller, path);
    if (!rest) return kNotYours;
    // An update names its members in the body, so its path must stop at users/<caller>; one field
    // alone is written with a set.
    if (!rest->empty()) return "only the player record's members can be updated";
    if (!children.is_object() || children.empty()) return "an update names its members in a non-empty object";
    return RecordProblem(children);
}

std::string RemoveProblem(const std::string& caller, const services::DatabasePath& path) {
    auto rest = OwnRest(caller, path);
    if (!rest) return kNotYours;
    if (rest->size() > 1) return "the player record has no nested members";
    // Removing users/<caller> itself is allowed, and so is removing any known field, whether or
    // not it is stored.
    if (rest->size() == 1 && !services::FindRecordField((*rest)[0])) return "the player record has no such member";
    return "";
}

std::string CreditChangeProblem(std::optional<std::int64_t> last, std::int64_t next) {
    std::int64_t from = last.value_or(0);
    // Once this check has passed, the difference below cannot be negative. From 500, writing 500
    // again passes and 499 is refused.
    if (next < from) return "PlayerCredit never goes down";
    if (next - from > services::kMostCreditOneMatchPays) return "PlayerCredit grows by at most what one match pays";
    return "";
}

std::optional<std::int64_t> CreditWritten(const services::DatabasePath& path, const nlohmann::json& value, bool update) {
    auto segments = path.segments();
    const nlohmann::json* credit = nullptr;
    // The credit can arrive in two shapes: as the value set at users/<id>/PlayerCredit, or as a
    // member of an object written at users/<id> by a set or an update. Ownership is not looked at
    // here; that is left to the problem functions.
    if (segments.size() == 3 && segments[2] == "PlayerCredit" && !update) {
        credit = &value;
    } else if (segments.size() == 2 && value.is_object()) {
        auto it = value.find("PlayerCredit");
        if (it != value.end()) credit = &*it;
    }
    if (!credit || !credit->is_number_integer()) return std::nullopt;
    return credit->get<std::int64_t>();
}

std::string QueryProblem(const nlohmann::json& body, services::ChildQuery& out) {
    // Unknown members are refused first, so a misspelt option gives an error instead of being
    // ignored.
    for (const auto& [key, value] : body.items())
        if (key != "path" && key != "order_by_child" && key != "start_at" && key != "limit" && key != "limit_to_last")
            return "unknown member \"" + key.substr(0, 64) + "\"";
    auto path = body.find("path");
    if (path == body.end() || !path->is_string() || *path != "users") return "only \"users\" can be queried";
    auto order = body.find("order_by_child");
    if (order == body.end() || !order->is_string() || !IsPublicField(order->get_ref<const std::string&>()))
        return "order_by_child must name a public field";
    // `out` is filled as the checks go along, so it may be half set after a refusal; use it only
    // when the answer is empty.
    out.order_by_child = order->get<std::string>();
    auto limit = body.find("limit");
    // A negative number is stored as signed and a fraction as a float, so neither counts as
    // unsigned. With the limit at 100, 100 passes and 101 does not.
    if (limit == body.end() || !limit->is_number_unsigned() || limit->get<std::uint64_t>() < 1 ||
        limit->get<std::uint64_t>() > kMaxQueryLimit)
        return "limit must be from 1 to " + std::to_string(kMaxQueryLimit);
    out.limit = limit->get<std::size_t>();
    if (auto last = body.find("limit_to_last"); last != body.end()) {
        if (!last->is_boolean()) return "limit_to_last must be true or false";
        out.limit_to_last = last->get<bool>();
    }
    // An absent start_at leaves `out` as it was, while an explicit null is copied into it. Arrays
    // and objects are refused.
    if (auto start = body.find("start_at"); start != body.end()) {
        if (start->is_string() ? start->get_ref<const std::string&>().size() > kMaxRecordText
                               : !(start->is_number() || start->is_boolean() || start->is_null()))
            return "start_at must be a short string, a number, true, false or null";
        out.start_at = *start;
    }
    return "";
}

}  // namespace quabon::server
