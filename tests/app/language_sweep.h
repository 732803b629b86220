#pragma once

// What a change of the app language left behind on the loaded scenes: every text of every object,
// shown or waiting inactive, is read.
//
// - From a language to another, a text that still reads as a text of the language before (the
//   table's value, in its display form) was not written again.
// - Into Arabic, a text that holds a Latin word that is no text of the Arabic table was left in the
//   language before, or was composed of pieces the change did not reach.
// - Out of Arabic, a text that still holds shaped Arabic letters was left behind.
// - A shown button whose captions are all blank says nothing to the player.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/app_language.h"
#include "app/game_platform.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/text/arabic_shaper.h"

namespace languagesweep {

inline std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \n\t");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \n\t");
    return text.substr(first, last - first + 1);
}

inline std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (auto* t = object.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

// Arabic presentation forms (U+FB50 to U+FEFF), the shaper's output.
inline bool HasShapedArabic(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        auto b0 = static_cast<unsigned char>(text[i]);
        auto b1 = static_cast<unsigned char>(text[i + 1]);
        if (b0 == 0xEF && b1 >= 0xAD && b1 <= 0xBB) return true;
    }
    return false;
}

// The display form a table value takes in a language.
inline std::string Displayed(const std::string& value, const std::string& language) {
    if (language != "ar") return Trim(value);
    return Trim(platform::shape_rtl(platform::remove_rich_text_tags(value), platform::DigitStyle::Eastern));
}

// Latin words of three letters or more.
inline std::vector<std::string> LatinWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
            continue;
        }
        if (word.size() >= 3) words.push_back(word);
        word.clear();
    }
    return words;
}

// `allowed`: texts that are no table's (player names, the game's name, the version).
inline std::vector<std::string> LeftBehind(const std::string& before, const std::set<std::string>& allowed = {}) {
    auto& library = quabon::GamePlatform::Get().localization();
    const std::string now = library.current_language();
    const auto* old_table = library.table(before);
    const auto* new_table = library.table(now);
    std::vector<std::string> found;
    if (!old_table || !new_table) return {"no table for " + before + " or " + now};

    std::set<std::string> stale, current;
    // The names of the languages in the app-language popup are shaped in every language.
    for (const auto& [key, value] : *new_table) {
        current.insert(Displayed(value, now));
        current.insert(Trim(platform::shape_rtl(value, platform::DigitStyle::Eastern)));
    }
    for (const auto& [key, value] : *old_table) {
        const std::string shown = Displayed(value, before);
        if (!shown.empty() && !current.count(shown)) stale.insert(shown);
    }
    std::set<std::string> current_words;
    for (const auto& value : current)
        for (const auto& word : LatinWords(value)) current_words.insert(word);
    for (const auto& value : allowed)
        for (const auto& word : LatinWords(value)) current_words.insert(word);

    std::vector<engine::GameObject*> objects;
    engine::Engine::Current().CollectHierarchy(true, objects);
    for (engine::GameObject* object : objects) {
        for (const auto& text : object->GetComponents<ui::Text>()) {
            const std::string shown = Trim(text->text());
            if (shown.empty() || allowed.count(shown)) continue;
            const std::string where = PathOf(*object) + ": \"" + shown + "\"";
            if (stale.count(shown)) {
                found.push_back(where + " is still in " + before);
                continue;
            }
            if (before == "ar" && HasShapedArabic(shown) && !current.count(shown))
                found.push_back(where + " still holds Arabic");
            if (now == "ar")
                for (const auto& word : LatinWords(shown))
                    if (!current_words.count(word)) {
                        found.push_back(where + " holds the Latin word " + word);
                        break;
                    }
        }
        if (!object->activeInHierarchy()) continue;
        for (const auto& button : object->GetComponents<ui::Button>()) {
            auto captions = button->gameObject()->GetComponentsInChildren<ui::Text>();
            if (captions.empty()) continue;
            bool said = false;
            for (const auto& caption : captions) said = said || !Trim(caption->text()).empty();
            if (!said) found.push_back(PathOf(*object) + " is a button with a blank caption");
        }
    }
    return found;
}

// Passes when LeftBehind finds nothing; else fails with its findings, one to a line.
inline ::testing::AssertionResult NothingLeftBehind(const std::string& before, const std::set<std::string>& allowed = {}) {
    const auto found = LeftBehind(before, allowed);
    if (found.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const auto& line : found) failure << "\n  " << line;
    return failure;
}

}  // namespace languagesweep
