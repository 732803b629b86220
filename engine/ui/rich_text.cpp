/*
 * Splits a tagged string into runs that each have one style. The main loop passes what stands
 * between a '<' and the next '>' to the tag parser, then either changes the current style or lets
 * the characters through as text. An opening tag saves the style on a stack and a closing tag
 * takes it back, so tags must nest: a close that does not match the innermost open tag is shown as
 * text. Stripping runs the same parser and joins the run texts, so both agree on what counts as a
 * tag.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace ui {
namespace {

std::optional<engine::Color> parse_color(std::string_view v) {
    static const std::map<std::string_view, engine::Color> named = {
        {"black", engine::Color::black()}, {"white", engine::Color::white()}, {"red", engine::Color::red()},
        {"green", {0, 0.5f, 0, 1}},        {"blue", engine::Color::blue()},   {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.65f, 0, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}},   {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},    {"cyan", {0, 1, 1, 1}},            {"magenta", {1, 0, 1, 1}},
    };
    // The size check keeps a lone quote mark from counting as both ends, where size() - 2 would
    // wrap round.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    auto it = named.find(v);
    if (it != named.end()) return it->second;
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: #ff8000 fills 255, 128, 0 and
    // leaves 255, while #ff800080 sets the last to 128.
    unsigned bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < v.size(); i += 2) {
        unsigned value = 0;
        auto [p, ec] = std::from_chars(v.data() + i, v.data() + i + 2, value, 16);
        // The end pointer must be checked too: from_chars reads "1g" as 1 without an error and
        // stops one character early.
        if (ec != std::errc() || p != v.data() + i + 2) return std::nullopt;
        bytes[(i - 1) / 2] = value;
    }
    return engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

enum class Kind { Bold, Italic, Color, Size };

struct Tag {
    Kind kind = Kind::Bold;
    bool closing = false;
    engine::Color color;
    float size = 0;
};

std::optional<Tag> parse_tag(std::string_view body) {
    Tag tag;
    tag.kind = Kind::Bold;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    // Without an '=', find returns npos and substr takes the whole body as the name. Names must
    // match exactly, so "b " or "B" is no tag.
    std::string_view name = body.substr(0, body.find('='));
    std::string_view value = body.find('=') == std::string_view::npos ? std::string_view{} : body.substr(body.find('=') + 1);
    bool has_value = body.find('=') != std::string_view::npos;
    if (name == "b") tag.kind = Kind::Bold;
    else if (name == "i") tag.kind = Kind::Italic;
    else if (name == "color") tag.kind = Kind::Color;
    else if (name == "size") tag.kind = Kind::Size;
    else return std::nullopt;
    // Closing tags, bold and italic take no value: "/color=red" and "b=1" are refused and so stay
    // visible as text.
    if (tag.closing || tag.kind == Kind::Bold || tag.kind == Kind::Italic) {
        if (has_value) return std::nullopt;
        return tag;
    }
    if (!has_value) return std::nullopt;
    if (tag.kind == Kind::Color) {
        auto c = parse_color(value);
        if (!c) return std::nullopt;
        tag.color = *c;
    } else {
        float size = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The end check refuses "20px", and the finite check is needed because from_chars also
        // reads "inf" and "nan".
        if (ec != std::errc() || p != value.data() + value.size() || !std::isfinite(size) || size <= 0)
            return std::nullopt;
        // Texts carry outside words (players' names): a size past what a line can show would only
        // cost time and memory to lay out.
        tag.size = std::min(size, kMaxRichTextSize);
    }
    return tag;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base) {
    std::vector<TextRun> runs;
    std::vector<std::pair<Kind, TextRun>> stack;  // style before each open tag
    TextRun style = base;
    // Only the style of base is used. New runs are copied from this one, so its text has to be
    // empty.
    style.text.clear();
    // Text joins the last run while the style is the same, so "a<b></b>b" gives a single run "ab".
    auto append = [&](std::string_view s) {
        if (s.empty()) return;
        if (runs.empty() || runs.back().color != style.color || runs.back().size != style.size ||
            runs.back().bold != style.bold || runs.back().italic != style.italic) {
            TextRun run = style;
            runs.push_back(run);
        }
        runs.back().text.append(s);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                // A '>' may belong to a later tag: in "<<b>" the first body is "<b", which is
                // refused, and the second '<' is then tried on its own.
                auto tag = parse_tag(text.substr(i + 1, close - i - 1));
                if (tag && !tag->closing) {
                    stack.emplace_back(tag->kind, style);
                    if (tag->kind == Kind::Bold) style.bold = true;
                    if (tag->kind == Kind::Italic) style.italic = true;
                    if (tag->kind == Kind::Color) style.color = tag->color;
                    if (tag->kind == Kind::Size) style.size = tag->size;
                    i = close + 1;
                    continue;
                }
                // A closing tag restores the style of its matching opening tag.
                if (tag && tag->closing && !stack.empty() && stack.back().first == tag->kind) {
                    // The whole saved style comes back, not just the one property. In
                    // "<b><i>x</b>" the top of the stack is italic, so "</b>" does not get here
                    // and both styles last to the end.
                    style = stack.back().second;
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Searching from i + 1 steps past a '<' that was no tag. From i it would find the same one
        // again and the loop would never end.
        std::size_t next = text.find('<', i + 1);
        if (next == std::string_view::npos) next = text.size();
        append(text.substr(i, next - i));
        i = next;
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& run : ParseRichText(text, TextRun{})) out += run.text;
    return out;
}

}  // namespace ui
