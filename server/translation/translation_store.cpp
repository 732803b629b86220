/*
 * Loads the FreeDict dictionaries from a folder, one thread per language, and answers word lookups
 * from them. The TranslationStore constructor fills the map before it returns and the lookups are
 * const, so they only read it. A lookup goes from For, which picks the language, to
 * TranslationText, which joins what Translations finds.
 */
#include "server/translation/translation_store.h"

#include <stdexcept>
#include <thread>

namespace quabon::server {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<FreeDictDictionary> Open(const fs::path& folder, const std::string& name) {
    try {
        return std::make_unique<FreeDictDictionary>(folder / (name + ".index"), folder / (name + ".dict.dz"));
    } catch (const std::exception& e) {
        // The hint repeats the file's base name: "freedict-eng-fra" gives "(is
        // dict-freedict-eng-fra installed?)".
        throw std::runtime_error(std::string(e.what()) + " (is dict-" + name + " installed?)");
    }
}

}  // namespace

LanguageDictionaries::LanguageDictionaries(const fs::path& folder, const FreeDictLanguage& language) {
    std::string three = language.dictionary;
    if (language.from_english) forward_ = Open(folder, "freedict-eng-" + three);
    if (language.to_english) reverse_ = Open(folder, "freedict-" + three + "-eng");
    // Needed only without a forward dictionary, since Translations asks forward_ first. "is" is
    // such a language: only freedict-isl-eng is opened.
    if (!forward_ && reverse_) backward_ = std::make_unique<BackwardIndex>(*reverse_);
}

std::vector<std::string> LanguageDictionaries::Translations(std::string_view word) const {
    // reverse_ is null for a language like "bg", so the pointer passed here may be null.
    if (forward_) return ChooseTranslations(*forward_, reverse_.get(), word);
    if (backward_) return backward_->Translations(word);
    return {};
}

TranslationStore::TranslationStore(const fs::path& folder) {
    // The languages are independent, so they load side by side.
    std::vector<std::unique_ptr<LanguageDictionaries>> loaded(std::size(kFreeDictLanguages));
    // Both vectors have their full size before a thread starts, and each thread writes only its
    // own slot i, so no lock is needed.
    std::vector<std::string> errors(loaded.size());
    std::vector<std::thread> loaders;
    for (std::size_t i = 0; i < loaded.size(); ++i)
        loaders.emplace_back([&, i] {
            // An exception that left the thread function would end the process, so its text is
            // handed to the constructor instead.
            try {
                loaded[i] = std::make_unique<LanguageDictionaries>(folder, kFreeDictLanguages[i]);
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        });
    // Joining comes before any throw, as destroying a joinable std::thread terminates the program.
    for (auto& loader : loaders) loader.join();
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        // When several languages fail, the one listed first in kFreeDictLanguages is reported.
        if (!errors[i].empty()) throw std::runtime_error(errors[i]);
        languages_.emplace(kFreeDictLanguages[i].code, std::move(loaded[i]));
    }
}

const LanguageDictionaries* TranslationStore::For(std::string_view code) const {
    auto it = languages_.find(code);
    return it == languages_.end() ? nullptr : it->second.get();
}

std::string TranslationText(const LanguageDictionaries& dictionaries, std::string_view word) {
    return JoinTranslations(dictionaries.Translations(word));
}

}  // namespace quabon::server
