#pragma once

// What the canvases draw in one frame, object by object, back to front, and rules over it: a text
// inside its panel, a panel behind its contents, nothing over a modal layer. The frame is painted
// off-screen with the game's fonts and sprites, so texts are measured as the player sees them; with
// QUABON_TEST_SHOTS=DIR set, each frame taken is also written there as NAME.png to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/game_object.h"
#include "engine/math/rect.h"
#include "engine/ui/render_list.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/sprite_rasteriser.h"
#include "platform/draw/ui_painter.h"

namespace drawn {

struct Item {
    engine::GameObject* object = nullptr;
    bool text = false;
    std::string content;  // a text's characters or a sprite's name
    // Where it shows on the canvas (y up), inside the clip in force: a sprite's rect, a text's
    // letters as measured and aligned in its rect.
    engine::Rect rect;
    int order = 0;  // back to front
    bool mirrored = false;  // a sprite showing its back (turned past a quarter about the vertical axis)
    float letters = 0;  // a text's largest letter size
    // A sprite's whole picture, unclipped and unturned, and its turn in degrees.
    engine::Rect picture;
    float rotation = 0;
};

inline bool Under(const engine::GameObject* object, const engine::GameObject& root) {
    for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == &root) return true;
    return false;
}

inline std::string Describe(const Item& item) {
    std::ostringstream out;
    out << (item.text ? "text \"" : "sprite ") << item.content << (item.text ? "\"" : "") << " of "
        << (item.object ? item.object->name() : "?") << " at [" << item.rect.xMin() << ".." << item.rect.xMax() << " x "
        << item.rect.yMin() << ".." << item.rect.yMax() << "]";
    return out.str();
}

class Frame {
public:
    std::vector<Item> items;
    // The drawings behind the sprites' names, to tell a picture's drawn shape from its rect.
    std::shared_ptr<const draw::SpriteCatalogue> catalogue;

    // Every item of the object itself.
    std::vector<const Item*> Of(const engine::GameObject& object) const {
        std::vector<const Item*> out;
        for (const Item& i : items)
            if (i.object == &object) out.push_back(&i);
        return out;
    }
    // Every item of the object and of everything below it.
    std::vector<const Item*> Below(const engine::GameObject& root) const {
        std::vector<const Item*> out;
        for (const Item& i : items)
            if (Under(i.object, root)) out.push_back(&i);
        return out;
    }
    std::vector<const Item*> Texts(const engine::GameObject& root) const {
        std::vector<const Item*> out;
        for (const Item* i : Below(root))
            if (i->text) out.push_back(i);
        return out;
    }
    bool Shows(const std::string& content) const {
        return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.content == content; });
    }

    // The panel's own picture is drawn, and everything below `contents` (the panel itself unless
    // told; only the texts when told, where pictures fly off on purpose) is drawn after it and inside it.
    enum class What { All, Texts };
    ::testing::AssertionResult PanelHolds(const engine::GameObject& panel, const engine::GameObject* contents = nullptr,
                                          What what = What::All, float tolerance = 4) const {
        auto own = Of(panel);
        if (own.empty()) return ::testing::AssertionFailure() << "the panel " << panel.name() << " is not drawn";
        const Item& back = *own.front();
        std::ostringstream bad;
        for (const Item* i : Below(contents ? *contents : panel)) {
            // The panel's own picture and those of what holds it (a dim layer) are not its contents.
            if (i == &back || Under(&panel, *i->object) || (what == What::Texts && !i->text)) continue;
            if (i->order < back.order) bad << "\n  drawn before its panel: " << Describe(*i);
            if (!Inside(i->rect, back.rect, tolerance)) bad << "\n  outside its panel: " << Describe(*i);
        }
        if (!bad.str().empty())
            return ::testing::AssertionFailure() << "panel " << Describe(back) << bad.str();
        return ::testing::AssertionSuccess();
    }

    // Every text drawn on the screen lies inside the picture drawn behind it by its nearest holder
    // that draws one (its button, pill or panel): nothing spills past or is cut by its backing.
    // `badges`: names of texts that hang over their holder's edge on purpose (a prize's amount).
    ::testing::AssertionResult TextsFitTheirBackings(const std::vector<std::string>& badges = {}, float tolerance = 4) const {
        std::ostringstream bad;
        for (const Item& text : items) {
            if (!text.text || !OnScreen(text.rect) || InAds(text.object) ||
                std::find(badges.begin(), badges.end(), text.object->name()) != badges.end())
                continue;
            for (const engine::Transform* t = text.object->transform()->parent(); t; t = t->parent()) {
                auto own = Of(*t->gameObject());
                if (own.empty() || own.front()->order > text.order || own.front()->content == "DarkLayer") continue;
                if (!OnPicture(text.rect, *own.front(), tolerance, text.letters))
                    bad << "\n  " << Describe(text) << " outside the drawn shape of " << Describe(*own.front());
                break;
            }
        }
        if (!bad.str().empty()) return ::testing::AssertionFailure() << "texts past their backings:" << bad.str();
        return ::testing::AssertionSuccess();
    }

    // The layer is drawn, and whatever is drawn on the screen over it belongs to the popup (or to
    // the layer), but for the ads' own canvas, which stands above every screen by design, and what
    // the screen lifts over its popups on purpose.
    ::testing::AssertionResult NothingOver(const engine::GameObject& layer, const engine::GameObject& popup,
                                           std::vector<const engine::GameObject*> lifted = {}) const {
        auto own = Of(layer);
        if (own.empty()) return ::testing::AssertionFailure() << "the layer " << layer.name() << " is not drawn";
        std::ostringstream bad;
        for (const Item& i : items)
            if (i.order > own.front()->order && Overlap(i.rect, own.front()->rect) > 0 && OnScreen(i.rect) &&
                !Under(i.object, popup) && !Under(i.object, layer) &&
                !InAds(i.object) &&
                std::none_of(lifted.begin(), lifted.end(), [&](const engine::GameObject* l) { return l && Under(i.object, *l); }))
                bad << "\n  over the layer: " << Describe(i);
        if (!bad.str().empty()) return ::testing::AssertionFailure() << "layer " << layer.name() << bad.str();
        return ::testing::AssertionSuccess();
    }

    // The backdrop is drawn before everything else below `root`.
    ::testing::AssertionResult Behind(const engine::GameObject& backdrop, const engine::GameObject& root) const {
        auto own = Of(backdrop);
        if (own.empty()) return ::testing::AssertionFailure() << "the backdrop " << backdrop.name() << " is not drawn";
        std::ostringstream bad;
        for (const Item* i : Below(root))
            if (!Under(i->object, backdrop) && i->order < own.front()->order) bad << "\n  under the backdrop: " << Describe(*i);
        if (!bad.str().empty()) return ::testing::AssertionFailure() << "backdrop " << backdrop.name() << bad.str();
        return ::testing::AssertionSuccess();
    }

    // No two of these items overlap by more than `tolerance` units.
    static ::testing::AssertionResult Apart(const std::vector<const Item*>& these, float tolerance = 2) {
        std::ostringstream bad;
        for (std::size_t a = 0; a < these.size(); ++a)
            for (std::size_t b = a + 1; b < these.size(); ++b)
                if (Overlap(these[a]->rect, these[b]->rect) > tolerance)
                    bad << "\n  " << Describe(*these[a]) << " overlaps " << Describe(*these[b]);
        if (!bad.str().empty()) return ::testing::AssertionFailure() << "overlapping:" << bad.str();
        return ::testing::AssertionSuccess();
    }

    // Whether the rect lies on the shape the holder's picture draws, not only in its rect: all on
    // its opaque pixels (inside a pill's rounded ends, a disc's round edge), or all inside a hole the
    // picture closes round (a ring's middle) without reaching the ring. `tolerance` canvas units of
    // the rect's edge may stray.
    // `letters`: the text's letter size (0 for a rect that is no text).
    bool OnPicture(const engine::Rect& r, const Item& holder, float tolerance = 4, float letters = 0) const {
        if (!Inside(r, holder.rect, tolerance)) return false;
        const bool upright = std::fabs(std::remainder(holder.rotation, 180.0f)) < 0.5f;
        if (!catalogue || holder.text || holder.content.empty() || !upright || holder.picture.width <= 0 ||
            holder.picture.height <= 0)
            return true;
        const Regions& map = RegionsOf(holder);
        if (map.width == 0) return true;
        auto at = [&](float x, float y) {
            float u = (x - holder.picture.xMin()) / holder.picture.width;
            if (holder.mirrored) u = 1 - u;
            float v = (holder.picture.yMax() - y) / holder.picture.height;
            int px = static_cast<int>(std::floor(u * map.width)), py = static_cast<int>(std::floor(v * map.height));
            if (px < 0 || py < 0 || px >= map.width || py >= map.height) return Region::Outside;
            return map.cells[static_cast<std::size_t>(py) * map.width + px];
        };
        // A text's rect is its lines' boxes, taller than the letters by the font's own margins (the
        // Arabic font's most): of one line the letters' bodies (0.7 of their size about its middle)
        // are held to the shape, of more lines all but a fifth of a line at the top and bottom.
        const bool one_line = letters > 0 && r.height < letters * 2.5f;
        const float body = std::max(tolerance, one_line ? r.height / 2 - letters * 0.35f : std::min(r.height, letters * 1.5f) * 0.2f);
        float l = r.xMin() + tolerance, rt = r.xMax() - tolerance, b = r.yMin() + body, t = r.yMax() - body;
        if (rt < l) l = rt = r.center().x;
        if (t < b) b = t = r.center().y;
        const Region middle = at((l + rt) / 2, (b + t) / 2);
        // A step of about one pixel of the frame along the rect's edge.
        const float step = ui::Screen::kReferenceWidth / 540;
        auto fits = [&](float x, float y) {
            Region here = at(x, y);
            return here != Region::Outside && (middle != Region::Hole || here == Region::Hole);
        };
        for (float x = l;; x = std::min(x + step, rt)) {
            if (!fits(x, b) || !fits(x, t)) return false;
            if (x >= rt) break;
        }
        for (float y = b;; y = std::min(y + step, t)) {
            if (!fits(l, y) || !fits(rt, y)) return false;
            if (y >= t) break;
        }
        return true;
    }

    // Whether the sprite's picture is painted at its middle: a picture of a thing, not an outline
    // round nothing (a bare ring).
    bool PaintedAtMiddle(const Item& sprite) const {
        if (!catalogue || sprite.text || sprite.content.empty()) return false;
        const Regions& map = RegionsOf(sprite);
        return map.width > 0 && map.cells[static_cast<std::size_t>(map.height / 2) * map.width + map.width / 2] == Region::Paint;
    }

    static bool OnScreen(const engine::Rect& r) {
        return Overlap(r, {0, 0, ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight}) > 0;
    }
    static bool InAds(const engine::GameObject* object) {
        for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
            if (!t->parent() && t->gameObject()->name() == "HouseAds") return true;
        return false;
    }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer, float tolerance = 4) {
        return inner.xMin() >= outer.xMin() - tolerance && inner.xMax() <= outer.xMax() + tolerance &&
               inner.yMin() >= outer.yMin() - tolerance && inner.yMax() <= outer.yMax() + tolerance;
    }
    // How far two rects reach into each other along the shallower axis (0 when apart).
    static float Overlap(const engine::Rect& a, const engine::Rect& b) {
        float x = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
        float y = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
        return std::max(0.0f, std::min(x, y));
    }

private:
    // Each pixel of a picture drawn at its size in the frame: on its paint, in a hole the paint
    // closes round, or outside it.
    enum class Region : unsigned char { Outside, Hole, Paint };
    static constexpr int kPaintAlpha = 32;
    struct Regions {
        int width = 0, height = 0;
        std::vector<Region> cells;
    };
    const Regions& RegionsOf(const Item& holder) const {
        const float scale = 540 / ui::Screen::kReferenceWidth;
        const int w = std::max(1, static_cast<int>(std::lround(holder.picture.width * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(holder.picture.height * scale)));
        auto key = std::make_tuple(holder.content, w, h);
        if (auto found = regions_.find(key); found != regions_.end()) return found->second;
        Regions& map = regions_[key];
        if (!catalogue->contains(holder.content) || static_cast<long>(w) * h > 4'000'000) return map;
        draw::PixelImage image = draw::rasterise_sprite(catalogue->resolve(holder.content), w, h);
        if (image.width != w || image.height != h) return map;
        map.width = w, map.height = h;
        map.cells.assign(static_cast<std::size_t>(w) * h, Region::Hole);
        std::vector<std::size_t> open;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                // A translucent backing (a bar's track, a glass panel) is paint too: its texts stand on it.
                if (image.at(x, y)[3] >= kPaintAlpha) map.cells[i] = Region::Paint;
                else if (x == 0 || y == 0 || x == w - 1 || y == h - 1) map.cells[i] = Region::Outside, open.push_back(i);
            }
        // What is unpainted and reaches the picture's edge is outside; what the paint closes round is a hole.
        while (!open.empty()) {
            const std::size_t i = open.back();
            open.pop_back();
            const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const std::size_t n = static_cast<std::size_t>(ny) * w + nx;
                if (map.cells[n] == Region::Hole) map.cells[n] = Region::Outside, open.push_back(n);
            }
        }
        return map;
    }
    mutable std::map<std::tuple<std::string, int, int>, Regions> regions_;
};

// Installs an off-screen painter on the UI system for as long as it lives (so layout measures texts
// with the real fonts) and takes frames.
class Camera {
public:
    explicit Camera(ui::UISystem& ui) : ui_(ui) {
        auto catalogue = std::make_shared<draw::SpriteCatalogue>();
        catalogue->load_file(std::string(QUABON_SOURCE_DIR) + "/data/sprites/catalogue.json");
        catalogue_ = catalogue;
        renderer_ = std::make_unique<draw::OffscreenRenderer>(540, 960, catalogue);
        painter_ = std::make_unique<draw::UiPainter>(*renderer_);
        ui_.SetPainter(painter_.get());
    }
    ~Camera() { ui_.SetPainter(nullptr); }

    Frame Take(const std::string& name = "") {
        ui_.Refresh();
        Frame frame;
        frame.catalogue = catalogue_;
        Capture capture(frame, painter_->measurer());
        for (const auto& layer : ui_.renderList().layers())
            for (const auto& e : layer.elements) {
                if (!ui::RenderList::Drawn(e)) continue;
                capture.object = e.graphic->gameObject();
                capture.clip = e.clip;
                e.graphic->Paint(capture, e.alpha);
            }
        if (const char* dir = std::getenv("QUABON_TEST_SHOTS"); dir && *dir && !name.empty()) {
            painter_->BeginFrame();
            ui_.renderList().Paint(*painter_);
            painter_->EndFrame();
            std::filesystem::create_directories(dir);
            renderer_->save_png((std::filesystem::path(dir) / (name + ".png")).string());
        }
        return frame;
    }

private:
    class Capture final : public ui::Painter {
    public:
        Capture(Frame& frame, const ui::TextMeasurer& measurer) : frame_(frame), measurer_(measurer) {}
        engine::GameObject* object = nullptr;
        std::optional<engine::Rect> clip;

        void BeginFrame() override {}
        void EndFrame() override {}
        void SetClip(const std::optional<engine::Rect>&) override {}
        const ui::TextMeasurer& measurer() const override { return measurer_; }
        void DrawSprite(const ui::SpriteDraw& d) override {
            if (d.color.a <= 0.01f || d.size.x <= 0 || d.size.y <= 0 || (d.filled && d.fill_amount <= 0)) return;
            const engine::Vector2 size{d.size.x * d.squeeze, d.size.y};
            Add(false, d.sprite, Bounds(d.center, size, d.rotation), d.mirrored,
                {d.center.x - size.x / 2, d.center.y - size.y / 2, size.x, size.y}, d.rotation);
        }
        void DrawText(const ui::TextDraw& d) override {
            if (d.alpha <= 0.01f) return;
            std::string text;
            bool seen = false;
            float letters = 0;
            for (const auto& r : d.runs) {
                text += r.text;
                seen = seen || (r.color.a > 0.01f && r.size > 0);
                letters = std::max(letters, r.size);
            }
            if (!seen) return;
            engine::Vector2 ink = measurer_.Measure(d.runs, d.wrap ? d.size.x : 0, d.line_spacing);
            int a = static_cast<int>(d.alignment);
            float left = d.center.x - d.size.x / 2, bottom = d.center.y - d.size.y / 2;
            float x = a % 3 == 0 ? left : a % 3 == 1 ? d.center.x - ink.x / 2 : left + d.size.x - ink.x;
            float y = a / 3 == 0 ? bottom + d.size.y - ink.y : a / 3 == 1 ? d.center.y - ink.y / 2 : bottom;
            // A turned text is narrowed about its centre.
            const std::size_t before = frame_.items.size();
            Add(true, text, {d.center.x + (x - d.center.x) * d.squeeze, y, ink.x * d.squeeze, ink.y});
            if (frame_.items.size() > before) frame_.items.back().letters = letters;
        }
        void DrawLine(const ui::LineDraw& d) override {
            if (d.points.empty()) return;
            float l = d.points[0].x, r = l, b = d.points[0].y, t = b;
            for (auto p : d.points) l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
            Add(false, "line", {l, b, r - l, t - b});
        }

    private:
        static engine::Rect Bounds(engine::Vector2 c, engine::Vector2 s, float rotation) {
            float rad = rotation * 3.14159265f / 180;
            float w = std::fabs(s.x * std::cos(rad)) + std::fabs(s.y * std::sin(rad));
            float h = std::fabs(s.x * std::sin(rad)) + std::fabs(s.y * std::cos(rad));
            return {c.x - w / 2, c.y - h / 2, w, h};
        }
        void Add(bool text, const std::string& content, engine::Rect rect, bool mirrored = false, engine::Rect picture = {},
                 float rotation = 0) {
            if (clip) {
                float l = std::max(rect.xMin(), clip->xMin()), r = std::min(rect.xMax(), clip->xMax());
                float b = std::max(rect.yMin(), clip->yMin()), t = std::min(rect.yMax(), clip->yMax());
                if (r <= l || t <= b) return;
                rect = {l, b, r - l, t - b};
            }
            frame_.items.push_back({object, text, content, rect, static_cast<int>(frame_.items.size()), mirrored, 0, picture, rotation});
        }
        Frame& frame_;
        const ui::TextMeasurer& measurer_;
    };

    ui::UISystem& ui_;
    std::shared_ptr<const draw::SpriteCatalogue> catalogue_;
    std::unique_ptr<draw::OffscreenRenderer> renderer_;
    std::unique_ptr<draw::UiPainter> painter_;
};

}  // namespace drawn
