/*
 * Chooses font files for text, opens them on demand and measures with them. The constructor
 * settles a path for each family and style, segment assigns characters to families, and font opens
 * the resolved file at a pixel size. Metrics are taken at one reference size and scaled, so
 * measuring needs few open fonts. Opened fonts and family choices are cached in maps without a
 * lock, which ties the set to one thread.
 */
#include "platform/draw/font_set.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/log.h"

namespace draw {
namespace {

constexpr int kReferencePixels = 64;

// Gives 0 to 3 in the order the path lists are stored: regular, bold, italic, bold italic.
int style_index(FontKey key) { return (key.bold ? 1 : 0) + (key.italic ? 2 : 0); }

}  // namespace

// The caller must pass an index inside the text. The lead byte tells how many continuation bytes
// follow, and each adds six bits: C3 A9 keeps 3 from the lead, then 3 * 64 + 41 = 233, which is
// U+00E9.
char32_t next_codepoint(std::string_view text, std::size_t& i) {
    auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra <= 0) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    // A sequence cut off by the end of the text consumes one byte only, so a decoding loop still
    // advances and the remaining bytes are looked at on their own.
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

FontSet& FontSet::shared() {
    static FontSet set;
    return set;
}

FontSet::FontSet() {
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    // Regular, bold, italic, bold italic; a face a family lacks is left out and falls back below.
    struct Files {
        FontFamily family;
        std::string faces[4];
    };
    const Files families[] = {
        {FontFamily::Latin, {noto + "NotoSans-Regular.ttf", noto + "NotoSans-Bold.ttf", noto + "NotoSans-Italic.ttf", noto + "NotoSans-BoldItalic.ttf"}},
        {FontFamily::Arabic, {noto + "NotoSansArabic-Regular.ttf", noto + "NotoSansArabic-Bold.ttf", "", ""}},
        {FontFamily::Devanagari, {noto + "NotoSansDevanagari-Regular.ttf", noto + "NotoSansDevanagari-Bold.ttf", "", ""}},
        {FontFamily::Armenian, {noto + "NotoSansArmenian-Regular.ttf", noto + "NotoSansArmenian-Bold.ttf", "", ""}},
        {FontFamily::Georgian, {noto + "NotoSansGeorgian-Regular.ttf", noto + "NotoSansGeorgian-Bold.ttf", "", ""}},
        {FontFamily::Thai, {noto + "NotoSansThai-Regular.ttf", noto + "NotoSansThai-Bold.ttf", "", ""}},
        {FontFamily::Fallback, {dejavu + "DejaVuSans.ttf", dejavu + "DejaVuSans-Bold.ttf", dejavu + "DejaVuSans-Oblique.ttf", dejavu + "DejaVuSans-BoldOblique.ttf"}},
        {FontFamily::Symbols, {noto + "NotoSansSymbols-Regular.ttf", noto + "NotoSansSymbols-Bold.ttf", "", ""}},
        {FontFamily::Symbols2, {noto + "NotoSansSymbols2-Regular.ttf", "", "", ""}},
    };
    for (const Files& files : families) {
        std::vector<std::string> out;
        for (const auto& path : files.faces) {
            std::error_code ec;
            out.push_back(!path.empty() && std::filesystem::exists(path, ec) ? path : std::string());
        }
        // A missing style falls back to the upright face of the same weight, then to the regular.
        for (int i = 2; i < 4; ++i)
            if (out[i].empty()) out[i] = out[i - 2];
        // Catches what the step above left empty. A family with only a regular file ends up with
        // that file in all four places.
        for (auto& path : out)
            if (path.empty()) path = out[0];
        paths_[files.family] = out;
    }
    // Any family without files borrows another's, so every key resolves to a file when one exists.
    std::string any;
    // The loop does not stop at the first hit, so the last family with a regular file becomes the
    // lender.
    for (auto& [family, list] : paths_)
        if (!list[0].empty()) any = list[0];
    for (auto& [family, list] : paths_)
        for (auto& path : list)
            if (path.empty()) path = any;

    if (any.empty()) {
        engine::Log::warning("draw: no font files found; texts are measured by estimate and not drawn");
        return;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        engine::Log::error(std::string("draw: TTF_Init failed: ") + TTF_GetError());
        return;
    }
    // Set only once a file was found and SDL_ttf is running; until then font returns null and the
    // metrics are estimates.
    has_fonts_ = true;
}

// Fonts are closed before TTF_Quit, because they must not be closed after the library has shut
// down.
FontSet::~FontSet() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    if (has_fonts_) TTF_Quit();
}

// The map is ordered by the enum's values, which gives the look-up order without sorting.
std::vector<std::pair<FontFamily, std::string>> FontSet::regular_faces() const {
    std::vector<std::pair<FontFamily, std::string>> faces;
    for (const auto& [family, list] : paths_) faces.emplace_back(family, list[0]);
    return faces;
}

// The constructor fills four paths for every family in the enum, so neither look-up can miss. A
// new family needs a row in its table.
std::string FontSet::path_for(FontKey key) const { return paths_.at(key.family)[style_index(key)]; }

// The set owns the returned font and closes it in its destructor; callers must not close it. Sizes
// below 1 are raised to 1.
TTF_Font* FontSet::font(FontKey key, int pixel_size) {
    if (!has_fonts_) return nullptr;
    if (pixel_size < 1) pixel_size = 1;
    auto id = std::make_pair(path_for(key), pixel_size);
    auto it = open_.find(id);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(id.first.c_str(), pixel_size);
    if (!font) {
        engine::Log::error("draw: cannot open font " + id.first + ": " + TTF_GetError());
        return nullptr;
    }
    // Regular faces stand in for italic ones that a family lacks.
    if (key.italic && id.first == paths_.at(key.family)[key.bold ? 1 : 0]) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    // Scripts whose letters reorder or combine are shaped as that script (SDL_ttf shapes with
    // HarfBuzz, which otherwise treats a run as script-less and leaves vowel signs in text order).
    if (key.family == FontFamily::Devanagari) TTF_SetFontScriptName(font, "Deva");
    if (key.family == FontFamily::Thai) TTF_SetFontScriptName(font, "Thai");
    open_.emplace(id, font);
    return font;
}

// Asks each family's regular face in enum order and remembers the first that has the glyph. A
// character found in none goes to Latin, and that answer is cached too.
FontFamily FontSet::family_for(char32_t cp) {
    if (!has_fonts_) return FontFamily::Latin;
    auto it = family_cache_.find(cp);
    if (it != family_cache_.end()) return it->second;
    FontFamily chosen = FontFamily::Latin;
    for (const auto& [family, path] : paths_) {
        TTF_Font* f = font({family, false, false}, kReferencePixels);
        if (f && TTF_GlyphIsProvided32(f, cp)) {
            chosen = family;
            break;
        }
    }
    family_cache_.emplace(cp, chosen);
    return chosen;
}

std::vector<FontSegment> FontSet::segment(std::string_view utf8, bool bold, bool italic) {
    std::vector<FontSegment> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t start = i;
        char32_t cp = next_codepoint(utf8, i);
        // Spaces and the invisible joiners, direction marks and variation selectors stay with the
        // stretch they sit in: no font need draw them, and a script's shaping needs them in its run.
        bool neutral = cp == ' ' || cp == 0xA0 || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0xFE00 && cp <= 0xFE0F);
        // A neutral character at the very start has no stretch to join, so it is looked up like a
        // letter. With a Thai font present, "a", a space and a Thai letter give two stretches, the
        // space staying with "a".
        FontFamily family = neutral && !out.empty() ? out.back().font.family : family_for(cp);
        if (out.empty() || out.back().font.family != family) out.push_back({{}, {family, bold, italic}});
        // The original bytes are copied, not the decoded character, so the stretches joined
        // together equal the input.
        out.back().text.append(utf8.substr(start, i - start));
    }
    return out;
}

float FontSet::width(std::string_view utf8, FontKey key, float size) {
    if (utf8.empty()) return 0;
    TTF_Font* f = font(key, kReferencePixels);
    if (!f) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < utf8.size();) {
            next_codepoint(utf8, i);
            ++count;
        }
        // The estimate is 0.55 of the size per code point: four characters at size 40 give 88.
        return static_cast<float>(count) * size * 0.55f;
    }
    int w = 0, h = 0;
    // SDL_ttf needs a terminated string, which a view does not promise.
    std::string text(utf8);
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    // A text 128 pixels wide at the reference size of 64 measures 80 at size 40.
    return static_cast<float>(w) * size / kReferencePixels;
}

float FontSet::line_height(FontKey key, float size) {
    TTF_Font* f = font(key, kReferencePixels);
    // Without a font, size 40 gives a line of 52.
    if (!f) return size * 1.3f;
    return static_cast<float>(TTF_FontLineSkip(f)) * size / kReferencePixels;
}

// Scaled from the reference size like the width. Without a font the whole size counts as ascent,
// which stays below the estimated line height.
float FontSet::ascent(FontKey key, float size) {
    TTF_Font* f = font(key, kReferencePixels);
    if (!f) return size;
    return static_cast<float>(TTF_FontAscent(f)) * size / kReferencePixels;
}

}  // namespace draw
