#include "app/input_replay.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace app {

namespace {

constexpr int kPointer = 0;  // the mouse's pointer, as the window reports it

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool ActiveObject(const std::string& name) {
    auto go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
}

bool Number(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

// The stored value as a replay writes it: the store keeps a type per key, the file only text.
std::string StoredText(const std::string& key, const std::string& wanted) {
    using quabon::LocalStorageManager;
    if (!LocalStorageManager::HasKey(key)) return "(missing)";
    if (auto s = LocalStorageManager::GetString(key); !s.empty()) return s;
    if (auto i = LocalStorageManager::GetInt(key); i != 0) return std::to_string(i);
    if (const float f = LocalStorageManager::GetFloat(key); f != 0) {
        double want = 0;
        return Number(wanted, want) && std::fabs(f - want) < 1e-4 ? wanted : std::to_string(f);
    }
    return "0";
}

}  // namespace

engine::Vector2 InputReplay::WindowToScreen(engine::Vector2 pixel) {
    return {pixel.x * ui::Screen::width() / kWindowWidth, (kWindowHeight - pixel.y) * ui::Screen::height() / kWindowHeight};
}

InputReplay InputReplay::Parse(const std::string& text, std::optional<Error>& error) {
    InputReplay replay;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    auto fail = [&](std::string message) {
        error = Error{number, std::move(message)};
        return InputReplay{};
    };
    while (std::getline(in, raw)) {
        ++number;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        auto w = Words(raw);
        if (w.empty()) continue;
        const std::string& verb = w[0];
        auto add = [&](Kind kind, engine::Vector2 pixel = {}, std::string s = {}, double seconds = 0) {
            replay.actions_.push_back({kind, pixel, std::move(s), seconds, number, {}, {}});
        };
        // Reads X Y pairs from w[from..to), inside the window.
        auto points = [&](std::size_t from, std::size_t to, std::vector<engine::Vector2>& out) -> bool {
            if ((to - from) % 2 != 0 || to == from) return false;
            for (std::size_t i = from; i < to; i += 2) {
                double x = 0, y = 0;
                if (!Number(w[i], x) || !Number(w[i + 1], y)) return false;
                if (x < 0 || y < 0 || x > kWindowWidth || y > kWindowHeight) return false;
                out.push_back({static_cast<float>(x), static_cast<float>(y)});
            }
            return true;
        };
        std::vector<engine::Vector2> p;
        if (verb == "press" || verb == "move" || verb == "release") {
            if (w.size() != 3 || !points(1, 3, p)) return fail(verb + " needs X Y inside the 540 x 960 window");
            add(verb == "press" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up, p[0]);
        } else if (verb == "drag") {
            std::size_t end = w.size();
            double over = 0;
            if (end >= 2 && w[end - 2] == "in") {
                if (!Number(w[end - 1], over) || over < 0) return fail("drag ... in S needs a number of seconds");
                end -= 2;
            }
            if (!points(1, end, p) || p.size() < 2) return fail("drag needs at least two X Y points in the window");
            // The moves spread evenly over the duration; the release follows the last one.
            const double step = over / static_cast<double>(p.size() - 1);
            add(Kind::Down, p[0]);
            for (std::size_t i = 1; i < p.size(); ++i) {
                if (step > 0) add(Kind::Wait, {}, {}, step);
                add(Kind::Move, p[i]);
            }
            add(Kind::Up, p.back());
        } else if (verb == "tap") {
            if (w.size() == 3 && points(1, 3, p)) {
                add(Kind::Down, p[0]);
                add(Kind::Up, p[0]);
            } else if (w.size() == 2) {
                add(Kind::TapNameDown, {}, w[1]);
                add(Kind::TapNameUp, {}, w[1]);
            } else {
                return fail("tap needs X Y inside the window, or an object name");
            }
        } else if (verb == "key") {
            if (w.size() != 2 || w[1] != "back") return fail("key knows only \"back\"");
            add(Kind::KeyDown);
            add(Kind::KeyUp);
        } else if (verb == "wait") {
            double s = 0;
            if (w.size() != 2 || !Number(w[1], s) || s < 0) return fail("wait needs a number of seconds");
            add(Kind::Wait, {}, {}, s);
        } else if (verb == "screenshot") {
            if (w.size() != 2) return fail("screenshot needs one file name");
            add(Kind::Screenshot, {}, w[1]);
        } else if (verb == "expect" || verb == "expect-absent") {
            if (w.size() != 2) return fail(verb + " needs one object name");
            add(verb == "expect" ? Kind::Expect : Kind::ExpectAbsent, {}, w[1]);
        } else if (verb == "tilt") {
            double x = 0, y = 0, z = 0;
            if (w.size() != 4 || !Number(w[1], x) || !Number(w[2], y) || !Number(w[3], z))
                return fail("tilt needs the acceleration X Y Z in units of gravity");
            add(Kind::Tilt);
            replay.actions_.back().tilt = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        } else if (verb == "expect-pref") {
            if (w.size() != 3) return fail("expect-pref needs a key and a value");
            add(Kind::ExpectPref, {}, w[1]);
            replay.actions_.back().value = w[2];
        } else {
            return fail("unknown event \"" + verb + "\"");
        }
    }
    return replay;
}

InputReplay InputReplay::Load(const std::string& path, std::optional<Error>& error) {
    std::ifstream in(path);
    if (!in) {
        error = Error{0, "cannot read " + path};
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

bool InputReplay::HasScreenshots() const {
    for (const auto& a : actions_)
        if (a.kind == Kind::Screenshot) return true;
    return false;
}

bool InputReplay::BeforeFrame(double now, std::optional<Error>& error) {
    screenshot_due_ = false;
    while (next_ < actions_.size() && now + 1e-9 >= resume_at_) {
        const Action& a = actions_[next_++];
        switch (a.kind) {
            case Kind::Wait: resume_at_ = now + a.seconds; continue;
            case Kind::Screenshot:
                screenshot_due_ = true;
                screenshot_ = a.text;
                return true;  // this frame is drawn and written; the next action waits a frame
            case Kind::Down: ui::Input::QueuePointer(kPointer, ui::PointerPhase::Down, WindowToScreen(a.pixel)); break;
            case Kind::Move: ui::Input::QueuePointer(kPointer, ui::PointerPhase::Move, WindowToScreen(a.pixel)); break;
            case Kind::Up: ui::Input::QueuePointer(kPointer, ui::PointerPhase::Up, WindowToScreen(a.pixel)); break;
            case Kind::TapNameDown: {
                if (!ActiveObject(a.text)) {
                    error = Error{a.line, "no active object named \"" + a.text + "\""};
                    return false;
                }
                auto go = engine::GameObject::Find(a.text);
                const auto c = go->transform()->GetWorldCorners();
                const engine::Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
                named_tap_ = ui::Screen::CanvasToScreen(centre);
                ui::Input::QueuePointer(kPointer, ui::PointerPhase::Down, named_tap_);
                break;
            }
            case Kind::TapNameUp: ui::Input::QueuePointer(kPointer, ui::PointerPhase::Up, named_tap_); break;
            case Kind::Expect:
            case Kind::ExpectAbsent:
                if (ActiveObject(a.text) != (a.kind == Kind::Expect)) {
                    error = Error{a.line, a.kind == Kind::Expect ? "no active object named \"" + a.text + "\""
                                                                 : "an active object named \"" + a.text + "\" is there"};
                    return false;
                }
                continue;  // a check takes no frame of its own
            case Kind::ExpectPref:
                if (auto got = StoredText(a.text, a.value); got != a.value) {
                    error = Error{a.line, a.text + " is " + got + ", not " + a.value};
                    return false;
                }
                continue;
            case Kind::Tilt:
                if (auto* services = quabon::GamePlatform::GetOrNull())
                    services->device().set_acceleration({a.tilt.x, a.tilt.y, a.tilt.z});
                break;
            case Kind::KeyDown: ui::Input::QueueKey(ui::KeyCode::Escape, true); break;
            case Kind::KeyUp: ui::Input::QueueKey(ui::KeyCode::Escape, false); break;
        }
        return true;  // one event a frame
    }
    return true;
}

std::optional<std::string> InputReplay::TakeScreenshotRequest() {
    auto out = std::move(screenshot_);
    screenshot_.reset();
    return out;
}

}  // namespace app
