#pragma once

namespace draw {

// Drawing works in design units: the target is a fixed-size design area (y down, origin top-left)
// that each back end scales to its pixels.
struct Point {
    float x = 0;
    float y = 0;

    bool operator==(const Point&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    Point centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Rect intersect(const Rect& o) const;

    bool operator==(const Rect&) const = default;
};

inline Rect Rect::intersect(const Rect& o) const {
    float l = x > o.x ? x : o.x;
    float t = y > o.y ? y : o.y;
    float r = right() < o.right() ? right() : o.right();
    float b = bottom() < o.bottom() ? bottom() : o.bottom();
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
}

// Whole target pixels, as clips and repainted areas are.
struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    IntRect intersect(const IntRect& o) const {
        int l = x > o.x ? x : o.x, t = y > o.y ? y : o.y;
        int r = x + w < o.x + o.w ? x + w : o.x + o.w, b = y + h < o.y + o.h ? y + h : o.y + o.h;
        return r <= l || b <= t ? IntRect{l, t, 0, 0} : IntRect{l, t, r - l, b - t};
    }
    // The smallest rect holding both; an empty one adds nothing.
    IntRect unite(const IntRect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        int l = x < o.x ? x : o.x, t = y < o.y ? y : o.y;
        int r = x + w > o.x + o.w ? x + w : o.x + o.w, b = y + h > o.y + o.h ? y + h : o.y + o.h;
        return {l, t, r - l, b - t};
    }
    bool contains(const IntRect& o) const {
        return o.empty() || (o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h);
    }
    bool operator==(const IntRect&) const = default;
};

}  // namespace draw
