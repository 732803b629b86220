#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/common/result.h"

namespace platform::json {

// Records map onto JSON objects by field name. A record lists its fields, in the order they are
// written, with a static json_fields():
//
//     struct ResponseError {
//         std::string ErrorDescription;
//         int error_code = 0;
//         static constexpr auto json_fields() {
//             return std::make_tuple(field("ErrorDescription", &ResponseError::ErrorDescription),
//                                    field("error_code", &ResponseError::error_code));
//         }
//     };
//
// Reading: members the record lacks are ignored, fields the text lacks (or holds null) keep their
// defaults, a member of the wrong type is an error naming it. Malformed text is an error, never an
// exception. Supported field types: bool, integers, floating point, std::string, std::vector,
// std::optional, std::map<std::string, T>, nlohmann::json and other records.

enum class NameMatch { Exact, IgnoreCase };

template <typename Record, typename Member>
struct Field {
    std::string_view name;
    Member Record::*member;
};

template <typename Record, typename Member>
constexpr Field<Record, Member> field(std::string_view name, Member Record::*member) {
    return {name, member};
}

template <typename T>
concept JsonRecord = requires { T::json_fields(); };

Result<nlohmann::json> parse(std::string_view text);

namespace detail {

template <typename T> struct is_vector : std::false_type {};
template <typename T, typename A> struct is_vector<std::vector<T, A>> : std::true_type {};
template <typename T> struct is_optional : std::false_type {};
template <typename T> struct is_optional<std::optional<T>> : std::true_type {};
template <typename T> struct is_string_map : std::false_type {};
template <typename T, typename C, typename A> struct is_string_map<std::map<std::string, T, C, A>> : std::true_type {};

bool names_equal_ignoring_case(std::string_view a, std::string_view b);
const nlohmann::json* find_member(const nlohmann::json& object, std::string_view name, NameMatch match);

inline Error type_error(const std::string& path, const char* expected) {
    return Error{"JSON member " + (path.empty() ? std::string("(root)") : path) + " is not " + expected};
}

template <typename T>
Status read_into(const nlohmann::json& value, T& out, NameMatch match, const std::string& path);

template <JsonRecord T>
Status read_record_into(const nlohmann::json& value, T& out, NameMatch match, const std::string& path) {
    if (!value.is_object()) return type_error(path, "an object");
    Status status;
    std::apply(
        [&](const auto&... fields) {
            auto one = [&](const auto& f) {
                if (!status) return;
                const nlohmann::json* member = find_member(value, f.name, match);
                if (!member || member->is_null()) return;
                std::string child = path.empty() ? std::string(f.name) : path + "." + std::string(f.name);
                status = read_into(*member, out.*(f.member), match, child);
            };
            (one(fields), ...);
        },
        T::json_fields());
    return status;
}

template <typename T>
Status read_into(const nlohmann::json& value, T& out, NameMatch match, const std::string& path) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = value;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return type_error(path, "a boolean");
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                auto v = value.get<std::uint64_t>();
                if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return type_error(path, "in range");
                out = static_cast<T>(v);
            } else {
                auto v = value.get<std::int64_t>();
                if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                    return type_error(path, "in range");
                out = static_cast<T>(v);
            }
        } else if (value.is_number_float()) {
            double v = value.get<double>();
            // The bounds as doubles are exact powers of two: max + 1 (2^63, 2^64) is the first value
            // out of range, and max itself rounds up to it, so the upper test must be strict.
            const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double lowest = std::is_signed_v<T> ? -above : 0.0;
            if (!(v == std::floor(v) && v >= lowest && v < above)) return type_error(path, "an integer");
            out = static_cast<T>(v);
        } else {
            return type_error(path, "an integer");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return type_error(path, "a number");
        out = static_cast<T>(value.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) {
            out = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            out = value.dump();
        } else {
            return type_error(path, "a string");
        }
    } else if constexpr (is_optional<T>::value) {
        typename T::value_type inner{};
        if (Status status = read_into(value, inner, match, path); !status) return status;
        out = std::move(inner);
    } else if constexpr (is_vector<T>::value) {
        if (!value.is_array()) return type_error(path, "an array");
        T items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type item{};
            if (!value[i].is_null()) {
                if (Status status = read_into(value[i], item, match, path + "[" + std::to_string(i) + "]"); !status)
                    return status;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (is_string_map<T>::value) {
        if (!value.is_object()) return type_error(path, "an object");
        T items;
        for (const auto& [key, item] : value.items()) {
            typename T::mapped_type mapped{};
            if (!item.is_null()) {
                if (Status status = read_into(item, mapped, match, path + "." + key); !status) return status;
            }
            items.emplace(key, std::move(mapped));
        }
        out = std::move(items);
    } else if constexpr (JsonRecord<T>) {
        return read_record_into(value, out, match, path);
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON mapping");
    }
    return {};
}

template <typename T>
nlohmann::ordered_json write_value(const T& value) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return nlohmann::ordered_json::parse(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (is_optional<T>::value) {
        return value ? write_value(*value) : nlohmann::ordered_json(nullptr);
    } else if constexpr (is_vector<T>::value) {
        auto array = nlohmann::ordered_json::array();
        for (const auto& item : value) array.push_back(write_value(item));
        return array;
    } else if constexpr (is_string_map<T>::value) {
        auto object = nlohmann::ordered_json::object();
        for (const auto& [key, item] : value) object[key] = write_value(item);
        return object;
    } else if constexpr (JsonRecord<T>) {
        auto object = nlohmann::ordered_json::object();
        std::apply([&](const auto&... fields) { ((object[std::string(fields.name)] = write_value(value.*(fields.member))), ...); },
                   T::json_fields());
        return object;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON mapping");
    }
}

}  // namespace detail

// Reads a parsed value (a record, a list of records, a number ...) into a fresh T.
template <typename T>
Result<T> read_value(const nlohmann::json& value, NameMatch match = NameMatch::Exact) {
    T out{};
    if (Status status = detail::read_into(value, out, match, ""); !status) return status.error();
    return out;
}

// Parses text and reads it into a fresh T.
template <typename T>
Result<T> read(std::string_view text, NameMatch match = NameMatch::Exact) {
    auto parsed = parse(text);
    if (!parsed) return parsed.error();
    return read_value<T>(*parsed, match);
}

// The JSON of a value, record members in the order of json_fields().
template <typename T>
nlohmann::ordered_json to_json(const T& value) {
    return detail::write_value(value);
}

template <typename T>
std::string write(const T& value) {
    // Invalid UTF-8 in a string is replaced rather than thrown.
    return to_json(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform::json
