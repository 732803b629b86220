/*
 * Turns a JSON text into named drawing specifications and looks them up for whoever draws. Loading
 * from a file reads the text and hands it on with the file's folder; each entry then starts from
 * defaults or a copy of another entry and is overlaid with its own fields. Helpers report bad
 * input by throwing, and the load turns that into a returned error text, where an empty text means
 * success. The stored set is replaced only after every entry has been built, so a failed load
 * leaves the previous one in place. Lookups of unknown names get a shared placeholder.
 */
#include "platform/draw/sprite_catalogue.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"

namespace draw {
namespace {

using nlohmann::json;

// Serves both "shape" and "base". The name "none" is found here, but apply refuses it as a shape
// and handles it before the lookup as a base.
const std::map<std::string, SpriteShape>& shape_names() {
    static const std::map<std::string, SpriteShape> names = {
        {"rounded_rect", SpriteShape::RoundedRect}, {"circle", SpriteShape::Circle},
        {"ring", SpriteShape::Ring},                {"gradient", SpriteShape::Gradient},
        {"star_field", SpriteShape::StarField},     {"planet", SpriteShape::Planet},
        {"icon", SpriteShape::Icon},                {"png", SpriteShape::Png},
        {"none", SpriteShape::Placeholder},
    };
    return names;
}

// An absent key gives the fallback, which callers usually set to the field's present value so that
// an inherited colour stands. A key that is present but unusable throws.
Color color_field(const json& j, const char* key, Color fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) throw std::runtime_error(where + ": " + key + " must be a colour text");
    auto c = parse_hex_color(j[key].get<std::string>());
    if (!c) throw std::runtime_error(where + ": bad colour " + j[key].get<std::string>());
    return *c;
}

// A number of the entry within [lowest, highest]; anything else is an error naming it. Lengths are
// fractions of the drawing's side, so a few sides either way already draws nothing more.
float number(const json& j, const char* key, float fallback, const std::string& where, double lowest = -4,
             double highest = 4) {
    if (!j.contains(key)) return fallback;
    const json& value = j[key];
    // The type is tested first because get on a text would throw an error that does not name the
    // entry. With the default limits 4 passes and 4.5 throws. The fallback itself is not
    // range-checked.
    if (!value.is_number() || !(value.get<double>() >= lowest && value.get<double>() <= highest))
        throw std::runtime_error(where + ": " + key + " must be a number from " + std::to_string(lowest) + " to " +
                                 std::to_string(highest));
    return static_cast<float>(value.get<double>());
}

// A whole number of the entry within [lowest, highest].
long long whole_number(const json& j, const char* key, long long fallback, const std::string& where,
                       long long lowest, long long highest) {
    if (!j.contains(key)) return fallback;
    const json& value = j[key];
    // The parser stores non-negative integers as unsigned, so a huge one is compared before it
    // could turn negative as a signed value. That branch tests only the upper limit, which is
    // enough while lowest is 0 or less, as for both callers. For bands, 65 fails the unsigned
    // test, -1 the signed one, and 8.0 is no integer.
    bool ok = value.is_number_integer() &&
              (value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                                          : value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest);
    if (!ok)
        throw std::runtime_error(where + ": " + key + " must be a whole number from " + std::to_string(lowest) +
                                 " to " + std::to_string(highest));
    return value.get<std::int64_t>();
}

// Stars per million pixels: ten times the densest sky drawn today, still a bounded count per drawing.
constexpr double kMaxStarDensity = 10000;
// Stripes across a planet: past this they blur into one shade.
constexpr long long kMaxBands = 64;
// A glyph up to twice the drawing's side.
constexpr double kMaxGlyphScale = 2;

// Overlays one entry on a spec that already holds its starting values, so fields the entry leaves
// out keep them. It can throw halfway with the spec partly changed; build then drops its copy.
void apply(SpriteSpec& spec, const json& j, const std::string& where, const std::string& base_dir) {
    if (!j.is_object()) throw std::runtime_error(where + ": entry must be an object");
    if (j.contains("shape")) {
        auto it = shape_names().find(j["shape"].get<std::string>());
        if (it == shape_names().end() || it->second == SpriteShape::Placeholder)
            throw std::runtime_error(where + ": unknown shape " + j["shape"].get<std::string>());
        spec.shape = it->second;
        // Backgrounds fill their rect edge to edge unless rounded on purpose.
        if (spec.shape == SpriteShape::Gradient || spec.shape == SpriteShape::StarField) spec.radius = 0;
    }
    spec.fill = color_field(j, "fill", spec.fill, where);
    // Without this key an inherited fill_to stays, even when the entry changes fill.
    if (j.contains("fill_to")) spec.fill_to = color_field(j, "fill_to", spec.fill, where);
    if (j.contains("horizontal")) spec.horizontal = j["horizontal"].get<bool>();
    if (j.contains("round")) spec.round = j["round"].get<bool>();
    // Must come after the shape: an explicit radius then overrides the 0 just set for a
    // background.
    spec.radius = number(j, "radius", spec.radius, where);
    spec.thickness = number(j, "thickness", spec.thickness, where);
    if (j.contains("border")) {
        const json& b = j["border"];
        // Width falls back to 0.03, not to the inherited width: an entry that starts from one with
        // 0.05 and gives only a border colour ends with 0.03. The colour is inherited.
        spec.border_width = number(b, "width", 0.03f, where);
        spec.border = color_field(b, "color", spec.border, where);
    }
    if (j.contains("shadow")) {
        const json& s = j["shadow"];
        // Giving the key is what turns the shadow on; offsets, blur and colour left out keep their
        // inherited values.
        spec.shadow = true;
        spec.shadow_dx = number(s, "dx", spec.shadow_dx, where);
        spec.shadow_dy = number(s, "dy", spec.shadow_dy, where);
        spec.shadow_blur = number(s, "blur", spec.shadow_blur, where);
        spec.shadow_color = color_field(s, "color", spec.shadow_color, where);
    }
    spec.star_density = number(j, "stars", spec.star_density, where, 0, kMaxStarDensity);
    // The upper limit is the largest 32-bit value, so the cast keeps the seed unchanged.
    spec.seed = static_cast<unsigned>(whole_number(j, "seed", spec.seed, where, 0, 0xFFFFFFFF));
    spec.star_color = color_field(j, "star_color", spec.star_color, where);
    if (j.contains("nebulae")) {
        // The list replaces the inherited one rather than adding to it, so an empty list removes
        // all nebulae.
        spec.nebulae.clear();
        for (const json& c : j["nebulae"]) {
            auto parsed = parse_hex_color(c.get<std::string>());
            if (!parsed) throw std::runtime_error(where + ": bad nebula colour");
            spec.nebulae.push_back(*parsed);
        }
    }
    spec.shade = color_field(j, "shade", spec.shade, where);
    spec.bands = static_cast<int>(whole_number(j, "bands", spec.bands, where, 0, kMaxBands));
    if (j.contains("ring")) spec.ring = j["ring"].get<bool>();
    spec.ring_color = color_field(j, "ring_color", spec.ring_color, where);
    if (j.contains("glow")) spec.glow = color_field(j, "glow", Color::white(), where);
    if (j.contains("glyph")) spec.glyph = j["glyph"].get<std::string>();
    spec.glyph_color = color_field(j, "glyph_color", spec.glyph_color, where);
    spec.glyph_scale = number(j, "glyph_scale", spec.glyph_scale, where, 0, kMaxGlyphScale);
    if (j.contains("base")) {
        std::string base = j["base"].get<std::string>();
        // "none" only hides the base and leaves spec.base as it was; other names must pass the
        // check below.
        spec.base_visible = base != "none";
        if (spec.base_visible) {
            auto it = shape_names().find(base);
            if (it == shape_names().end() ||
                (it->second != SpriteShape::Circle && it->second != SpriteShape::RoundedRect))
                throw std::runtime_error(where + ": icon base must be circle, rounded_rect or none");
            spec.base = it->second;
        }
    }
    if (j.contains("file")) {
        std::filesystem::path file = j["file"].get<std::string>();
        // Relative paths are joined to the catalogue's folder here, so a copied entry carries a
        // path that is already resolved.
        spec.file = file.is_absolute() ? file.string() : (std::filesystem::path(base_dir) / file).string();
    }
}

}  // namespace

std::string SpriteCatalogue::load_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) return "cannot open sprite catalogue " + path;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return load_text(buffer.str(), std::filesystem::path(path).parent_path().string());
}

std::string SpriteCatalogue::load_text(const std::string& json_text, const std::string& base_dir) {
    std::map<std::string, SpriteSpec> loaded;
    try {
        json root = json::parse(json_text);
        const json& sprites = root.at("sprites");
        if (!sprites.is_object()) return "sprite catalogue: \"sprites\" must be an object";
        // Entries may start from another entry ("like"); resolve in dependency order.
        std::set<std::string> in_progress;
        // Builds an entry after the one it starts from. If A is like B, build(A) first stores B,
        // then copies it and applies A's fields; the loop's later build(B) returns the stored
        // spec. The returned references stay valid because inserting into a std::map does not move
        // its elements.
        std::function<const SpriteSpec&(const std::string&)> build = [&](const std::string& name) -> const SpriteSpec& {
            auto done = loaded.find(name);
            if (done != loaded.end()) return done->second;
            if (!sprites.contains(name)) throw std::runtime_error("sprite " + name + " is not in the catalogue");
            // A name still being built further up the recursion means a cycle, which would
            // otherwise recurse without end.
            if (!in_progress.insert(name).second) throw std::runtime_error("sprite " + name + ": \"like\" loops");
            const json& entry = sprites[name];
            SpriteSpec spec;
            if (entry.is_object() && entry.contains("like")) spec = build(entry["like"].get<std::string>());
            apply(spec, entry, "sprite " + name, base_dir);
            if (!entry.is_object() || (!entry.contains("shape") && !entry.contains("like")))
                throw std::runtime_error("sprite " + name + ": needs a shape or like");
            in_progress.erase(name);
            return loaded.emplace(name, spec).first->second;
        };
        for (auto it = sprites.begin(); it != sprites.end(); ++it) build(it.key());
    } catch (const std::exception& e) {
        return std::string("sprite catalogue: ") + e.what();
    }
    // Reached only when all entries are good. References that resolve returned into the old set
    // must not be used after this.
    specs_ = std::move(loaded);
    // Names still missing from the new set are logged once more.
    reported_.clear();
    return {};
}

const SpriteSpec& SpriteCatalogue::placeholder() {
    static const SpriteSpec spec = [] {
        SpriteSpec s;
        s.shape = SpriteShape::Placeholder;
        s.fill = {255, 0, 255, 255};
        s.border = Color::black();
        return s;
    }();
    return spec;
}

// Always returns a usable spec. The set of reported names limits the warning to one per missing
// name between loads, however often it is asked for.
const SpriteSpec& SpriteCatalogue::resolve(const std::string& name) const {
    auto it = specs_.find(name);
    if (it != specs_.end()) return it->second;
    if (reported_.insert(name).second) engine::Log::warning("draw: sprite \"" + name + "\" is not in the catalogue");
    return placeholder();
}

}  // namespace draw
