#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/result.h"

namespace platform {

// Text tables per language code, from data/localization/<code>.json (an object of key to text);
// languages.json there lists the codes in the library's order, the first being the fallback.
class Localization {
public:
    using Table = std::map<std::string, std::string, std::less<>>;
    using Listener = std::function<void(Localization&)>;

    static Result<std::unique_ptr<Localization>> load(const std::filesystem::path& folder);
    // An empty library; add_language fills it (tests, tools).
    Localization() = default;
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    void add_language(std::string code, Table table);
    const std::vector<std::string>& languages() const { return order_; }
    bool has_language(std::string_view code) const;
    // The table of a language, or null; for checks of the tables themselves.
    const Table* table(std::string_view code) const;

    // The start-up rule: the given code when a table exists for it, else the first language.
    // Raises no event: nothing has been shown yet.
    void start(std::string_view preferred);
    const std::string& current_language() const { return current_; }

    // Switches to a known language and raises the language-changed event, also when the code is
    // already current. An unknown code changes nothing and returns false.
    bool set_language(std::string_view code);

    // The text for a key in the current language; a missing key gives the key itself, logged once.
    std::string text(std::string_view key) const;

    // Language-changed listeners. Removing one during the event is safe; it is not called after.
    int add_language_changed(Listener listener);
    void remove_language_changed(int id);
    bool has_language_changed_listeners() const { return !listeners_.empty(); }

private:
    std::map<std::string, Table, std::less<>> tables_;
    std::vector<std::string> order_;
    std::string current_;
    std::map<int, Listener> listeners_;
    int next_listener_ = 1;
    mutable std::set<std::string, std::less<>> reported_missing_;
};

}  // namespace platform
