/*
 * Holds a text table per language and looks keys up in the current one. load() reads the codes in
 * languages.json, then one table file per code, and the first code becomes the default. start()
 * picks a language silently, whereas set_language() also calls the listeners. One unreadable or
 * malformed file fails the whole load.
 */
#include "platform/text/localization.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "platform/files/file_io.h"

namespace platform {

Result<std::unique_ptr<Localization>> Localization::load(const std::filesystem::path& folder) {
    auto order_text = read_text_file(folder / "languages.json");
    if (!order_text) return order_text.error();
    // With exceptions turned off, a syntax error gives a discarded value, which has to be tested
    // before use.
    auto order = nlohmann::json::parse(*order_text, nullptr, false);
    if (order.is_discarded() || !order.is_array()) return Error{"languages.json is not a list of codes"};

    auto library = std::make_unique<Localization>();
    for (const auto& code : order) {
        if (!code.is_string()) return Error{"languages.json holds a code that is not text"};
        std::string name = code.get<std::string>();
        auto text = read_text_file(folder / (name + ".json"));
        if (!text) return text.error();
        auto root = nlohmann::json::parse(*text, nullptr, false);
        if (root.is_discarded() || !root.is_object()) return Error{"localisation table " + name + " is not an object"};
        Table table;
        for (const auto& [key, value] : root.items()) {
            if (!value.is_string()) return Error{"localisation table " + name + ": key " + key + " is not text"};
            table.emplace(key, value.get<std::string>());
        }
        library->add_language(std::move(name), std::move(table));
    }
    if (library->order_.empty()) return Error{"no localisation tables"};
    library->current_ = library->order_.front();
    return library;
}

void Localization::add_language(std::string code, Table table) {
    // Asked before the table goes in, as the answer would be yes afterwards. A code added twice
    // keeps its first place in order_ and takes the newer table.
    if (!has_language(code)) order_.push_back(code);
    if (current_.empty()) current_ = code;
    tables_[std::move(code)] = std::move(table);
}

bool Localization::has_language(std::string_view code) const { return tables_.find(code) != tables_.end(); }

const Localization::Table* Localization::table(std::string_view code) const {
    auto it = tables_.find(code);
    return it == tables_.end() ? nullptr : &it->second;
}

void Localization::start(std::string_view preferred) {
    if (has_language(preferred)) {
        current_ = std::string(preferred);
    } else if (!order_.empty()) {
        current_ = order_.front();
    }
}

bool Localization::set_language(std::string_view code) {
    if (!has_language(code)) {
        engine::Log::warning("no localisation table for language " + std::string(code));
        return false;
    }
    // Changed before the listeners run, so text() already answers in the new language when they
    // call it.
    current_ = std::string(code);
    std::vector<int> ids;
    // Listeners may add or remove others while being called, which could break a walk over the map
    // itself. Each id is looked up again, so one removed meanwhile is skipped, and one added
    // meanwhile waits for the next change.
    for (const auto& [id, listener] : listeners_) ids.push_back(id);
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        Listener listener = it->second;  // the listener may remove itself
        listener(*this);
    }
    return true;
}

std::string Localization::text(std::string_view key) const {
    auto table = tables_.find(current_);
    if (table != tables_.end()) {
        auto it = table->second.find(key);
        if (it != table->second.end()) return it->second;
    }
    std::string id = current_ + ":" + std::string(key);
    // insert() reports true only the first time, so each missing key is logged once per language,
    // even if it is asked for again and again.
    if (reported_missing_.insert(id).second)
        engine::Log::warning("missing localisation key \"" + std::string(key) + "\" in " + current_);
    // The key itself stands in for the text; no other language is tried.
    return std::string(key);
}

int Localization::add_language_changed(Listener listener) {
    // Ids only count up, so a removed listener's id is not handed to a later one.
    int id = next_listener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void Localization::remove_language_changed(int id) { listeners_.erase(id); }

}  // namespace platform
