/*
 * Turns UTF-8 text into the order and letter forms a left-to-right renderer needs, with FriBidi
 * doing the bidirectional work. shape_rtl() decodes to code points, drops diacritics, swaps digits
 * if asked, shapes each line by itself and encodes the result. That result is in visual order and
 * still counts as right-to-left text, so passing it in again would reorder it a second time. Tag
 * removal is a separate scan over the bytes.
 */
#include "platform/text/arabic_shaper.h"

#include <algorithm>
#include <vector>

#include <fribidi.h>

namespace platform {
namespace {

// Code points in the gaps, such as U+06DD and U+08E2, are kept because they are not combining
// marks.
bool is_diacritic(FriBidiChar c) {
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
           (c >= 0x06EA && c <= 0x06ED) || (c >= 0x08D3 && c <= 0x08FF && c != 0x08E2);
}

bool is_rtl_letter(FriBidiChar c) {
    // The test is by range, so marks and punctuation in it count too. The last range ends at
    // U+FEFE to leave out U+FEFF, the byte order mark.
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}

std::vector<FriBidiChar> to_utf32(std::string_view text) {
    // A code point takes at least one byte in UTF-8, so the byte count is always room enough.
    std::vector<FriBidiChar> out(text.size() + 1);
    FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, text.data(),
                                                   static_cast<FriBidiStrIndex>(text.size()), out.data());
    out.resize(static_cast<std::size_t>(std::max<FriBidiStrIndex>(n, 0)));
    return out;
}

std::string to_utf8(const std::vector<FriBidiChar>& text) {
    if (text.empty()) return {};
    // Four bytes is the longest UTF-8 form, and one more leaves room for the terminator FriBidi
    // writes.
    std::string out(text.size() * 4 + 1, '\0');
    FriBidiStrIndex n = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, text.data(),
                                                   static_cast<FriBidiStrIndex>(text.size()), out.data());
    out.resize(static_cast<std::size_t>(std::max<FriBidiStrIndex>(n, 0)));
    return out;
}

// One line, already without diacritics, into visual order.
void shape_line(std::vector<FriBidiChar>& line) {
    if (line.empty()) return;
    auto len = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());
    fribidi_get_bidi_types(line.data(), len, types.data());
    fribidi_get_bracket_types(line.data(), len, types.data(), brackets.data());
    // The direction is fixed rather than detected, so a line that begins with Latin words is still
    // laid out from the right.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    // Zero means failure; the line then stays in logical order with its plain letters.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data())) return;
    fribidi_get_joining_types(line.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    // Shaping comes before reordering because a letter's form depends on its neighbours in reading
    // order.
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), len, joining.data(), line.data());
    if (!fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, base, levels.data(), line.data(), nullptr))
        return;
    // A ligature leaves a filler where its second letter was.
    std::erase_if(line, [](FriBidiChar c) { return c == FRIBIDI_CHAR_FILL; });
}

}  // namespace

std::string shape_rtl(std::string_view text, DigitStyle digits) {
    std::vector<FriBidiChar> chars = to_utf32(text);
    bool has_rtl = std::any_of(chars.begin(), chars.end(), is_rtl_letter);
    bool has_digits = std::any_of(chars.begin(), chars.end(), [](FriBidiChar c) { return c >= '0' && c <= '9'; });
    // "Level 3" comes back as it is with Keep, but goes on with Eastern because of its digit.
    if (!has_rtl && !(digits == DigitStyle::Eastern && has_digits)) return std::string(text);

    std::erase_if(chars, is_diacritic);
    if (digits == DigitStyle::Eastern) {
        for (auto& c : chars) {
            // '7' becomes 0x0660 + 7 = 0x0667. This precedes shaping, so the layout treats it as
            // an Arabic digit.
            if (c >= '0' && c <= '9') c = 0x0660 + (c - '0');
        }
    }
    std::vector<FriBidiChar> out;
    out.reserve(chars.size());
    std::vector<FriBidiChar> line;
    // One turn past the end flushes the last line: "a\nb" is flushed at i = 1 and i = 3, and only
    // the first adds a line break. Reordering the text as a whole would mix up the order of its
    // lines.
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i] == '\n') {
            shape_line(line);
            out.insert(out.end(), line.begin(), line.end());
            if (i < chars.size()) out.push_back('\n');
            line.clear();
        } else {
            line.push_back(chars[i]);
        }
    }
    return to_utf8(out);
}

std::string remove_rich_text_tags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // "a<b>c" gives "ac", while the "<" in "3 < 5" finds no ">" and is copied like other
            // text.
            std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace platform
