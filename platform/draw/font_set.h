#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace draw {

// In the order a character's font is looked for: the first family that has its glyph draws it.
enum class FontFamily { Latin, Arabic, Devanagari, Armenian, Georgian, Thai, Fallback, Symbols, Symbols2 };

struct FontKey {
    FontFamily family = FontFamily::Latin;
    bool bold = false;
    bool italic = false;

    auto operator<=>(const FontKey&) const = default;
};

struct FontSegment {
    std::string text;
    FontKey font;
};

// The system fonts the game draws with: Noto Sans for Latin, Greek and Cyrillic, Noto Sans Arabic for
// Arabic script and Eastern Arabic digits, the Noto Sans of Devanagari, Armenian, Georgian and Thai,
// DejaVu Sans for the symbols of the sprites, and Noto Sans Symbols and Symbols 2 for the pictures
// DejaVu lacks (the alien, the lock). One set per process; main thread only. Without any font file
// the set still answers with estimated metrics, so layout never fails.
class FontSet {
public:
    static FontSet& shared();

    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    ~FontSet();

    bool has_fonts() const { return has_fonts_; }

    // The font opened at a pixel size; null when the set has no font files.
    TTF_Font* font(FontKey key, int pixel_size);

    // The families in look-up order, each with the file of its regular face (another family's when
    // its own is missing, "" when the set has no fonts at all).
    std::vector<std::pair<FontFamily, std::string>> regular_faces() const;

    // Splits text into stretches that one font can draw.
    std::vector<FontSegment> segment(std::string_view utf8, bool bold, bool italic);

    // Metrics in the units of `size` (design units in, design units out).
    float width(std::string_view utf8, FontKey key, float size);
    float line_height(FontKey key, float size);
    float ascent(FontKey key, float size);

private:
    FontSet();
    FontFamily family_for(char32_t codepoint);
    std::string path_for(FontKey key) const;

    bool has_fonts_ = false;
    std::map<FontFamily, std::vector<std::string>> paths_;  // regular, bold, italic, bold italic
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::map<char32_t, FontFamily> family_cache_;
};

// Decodes one UTF-8 code point at `i`, advancing it; malformed bytes give U+FFFD.
char32_t next_codepoint(std::string_view text, std::size_t& i);

}  // namespace draw
