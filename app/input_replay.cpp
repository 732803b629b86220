/*
 * Turns a text script into a list of actions and feeds them to the game's input queue as frames go
 * by. Parse checks the lines before anything runs and expands compound verbs, so a drag becomes a
 * press, moves and a release; object names, stored values and spelled words are looked up only
 * when their turn comes. BeforeFrame must be called ahead of each frame: it walks `next_` through
 * the list, held back by `resume_at_`, and stops after one event. The screenshot flag and name it
 * leaves belong to that same frame, the flag read before drawing and the name taken after.
 */
#include "app/input_replay.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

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

// Corners 0 and 2 lie across from each other, so their mean is the middle: (100, 200) and (300,
// 260) give (200, 230) on the canvas, which is then turned into screen units.
engine::Vector2 ScreenCentre(const engine::GameObject& go) {
    const auto c = go.transform()->GetWorldCorners();
    return ui::Screen::CanvasToScreen({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The wheel's letters on the screen: each active letter object (tagged "Letter") with the text its
// button shows (the button's first child).
struct WheelLetter {
    std::string text;
    engine::Vector2 at;
};

// The order of this list matters, as a spelled word takes the first entry that fits. Text is
// lowered here as the word is in Parse, so "A" on a button answers to "a" in the file.
std::vector<WheelLetter> WheelLetters() {
    std::vector<WheelLetter> out;
    for (const auto& go : engine::GameObject::FindGameObjectsWithTag("Letter")) {
        if (!go || !go->activeInHierarchy()) continue;
        auto* button = go->transform()->parent();
        auto* label = button ? button->GetChild(0) : nullptr;
        auto text = label ? label->gameObject()->GetComponent<ui::Text>() : nullptr;
        if (text && !text->text().empty()) out.push_back({Lower(text->text()), ScreenCentre(*go)});
    }
    return out;
}

// True only when the whole word is a finite number: "12px" stops short of the end, and "inf" is
// read but refused. `out` may change even on false, so use it only on true.
bool Number(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

// The stored value as a replay writes it: the store keeps a type per key, the file only text.
std::string StoredText(const std::string& key, const std::string& wanted) {
    using quabon::LocalStorageManager;
    if (!LocalStorageManager::HasKey(key)) return "(missing)";
    // An empty text or a zero sends the search on to the next type; a key for which all three give
    // that reads as "0".
    if (auto s = LocalStorageManager::GetString(key); !s.empty()) return s;
    if (auto i = LocalStorageManager::GetInt(key); i != 0) return std::to_string(i);
    if (const float f = LocalStorageManager::GetFloat(key); f != 0) {
        double want = 0;
        // A float near enough is answered with the wanted text itself, since the caller compares
        // text: 0.7 kept as a float would print as "0.700000" and not equal "0.7".
        return Number(wanted, want) && std::fabs(f - want) < 1e-4 ? wanted : std::to_string(f);
    }
    return "0";
}

}  // namespace

// On a 1080 x 1920 screen, pixel (270, 240) becomes x = 270 * 1080 / 540 = 540 and y = (960 - 240)
// * 1920 / 960 = 1440; the subtraction turns y from downward to upward.
engine::Vector2 InputReplay::WindowToScreen(engine::Vector2 pixel) {
    return {pixel.x * ui::Screen::width() / kWindowWidth, (kWindowHeight - pixel.y) * ui::Screen::height() / kWindowHeight};
}

// `error` is set on the first bad line but not cleared on success, so pass it empty. A bad line
// gives back an empty replay, so the good lines before it are not run either.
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
        // Cut before the words are split, so a "#" ends even the text of `type`. The line is
        // counted already, which keeps the numbers in messages right past comments and blank
        // lines.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        auto w = Words(raw);
        if (w.empty()) continue;
        const std::string& verb = w[0];
        auto add = [&](Kind kind, engine::Vector2 pixel = {}, std::string s = {}, double seconds = 0) {
            replay.actions_.push_back({kind, pixel, std::move(s), seconds, number, {}, false, {}});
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
            // Two points at least, or the step below would divide by zero. With three points and
            // "in 1", each move waits 1 / 2 = 0.5 s.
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
        } else if (verb == "spell") {
            double over = 0;
            const bool timed = w.size() == 4 && w[2] == "in";
            if ((w.size() != 2 && !timed) || (timed && (!Number(w[3], over) || over < 0)))
                return fail("spell needs one word, and after it only \"in S\"");
            add(Kind::Spell, {}, Lower(w[1]), over);
        } else if (verb == "type") {
            // The rest of the line as it stands, inner spaces kept.
            if (w.size() < 2) return fail("type needs the text to type");
            // Cut from `raw`, not joined from the words, which would lose repeated spaces. The
            // word count above proves there is text, so both searches find a place; the "\r" of a
            // Windows line end is trimmed too.
            const auto from = raw.find_first_not_of(" \t", raw.find(verb) + verb.size());
            const auto to = raw.find_last_not_of(" \t\r");
            std::string text = raw.substr(from, to + 1 - from);
            // "\b" in the file is a backspace, as the window reports one.
            for (auto at = text.find("\\b"); at != std::string::npos; at = text.find("\\b", at + 1)) text.replace(at, 2, "\b");
            add(Kind::Type, {}, std::move(text));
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

bool InputReplay::QueueSpelling(const Action& a, std::optional<Error>& error) {
    auto letters = WheelLetters();
    std::vector<Action> path;
    // Each letter of the word takes a button of its own, the first free one that shows it.
    for (std::size_t i = 0; i < a.text.size(); ++i) {
        const std::string wanted(1, a.text[i]);
        auto found = std::find_if(letters.begin(), letters.end(), [&](const WheelLetter& l) { return l.text == wanted; });
        if (found == letters.end()) {
            error = Error{a.line, "the wheel on the screen cannot spell \"" + a.text + "\" (no free letter " + wanted + ")"};
            return false;
        }
        const Kind kind = i == 0 ? Kind::Down : Kind::Move;
        // There is one wait fewer than letters: "cat" in 1 s has two gaps of 0.5 s. A one-letter
        // word has no gap and does not reach the division.
        if (i > 0 && a.seconds > 0) path.push_back({Kind::Wait, {}, {}, a.seconds / static_cast<double>(a.text.size() - 1), a.line, {}, false, {}});
        path.push_back({kind, found->at, {}, 0, a.line, {}, true, {}});
        // A used button is taken out, so "book" needs two that show "o".
        letters.erase(found);
    }
    // Parse lets no empty word through, so there is a last step to copy; the release lands where
    // the drag ended.
    path.push_back(path.back());
    path.back().kind = Kind::Up;
    // `next_` is already past the spell action, so the path runs right after it. `a` refers into
    // `actions_` and this insert can invalidate it: read nothing from `a` from here on.
    actions_.insert(actions_.begin() + static_cast<std::ptrdiff_t>(next_), path.begin(), path.end());
    return true;
}

// Runs actions until one takes the frame: a `break` leads to the return below the switch, while a
// `continue` goes on with the next action in the same frame.
bool InputReplay::BeforeFrame(double now, std::optional<Error>& error) {
    screenshot_due_ = false;
    auto at = [](const Action& a) { return a.onScreen ? a.pixel : WindowToScreen(a.pixel); };
    // The small slack lets a wait end on its frame when summed frame times fall just short.
    while (next_ < actions_.size() && now + 1e-9 >= resume_at_) {
        const Action& a = actions_[next_++];
        switch (a.kind) {
            // Counted from this frame's time, not from when an earlier wait was due. A wait of 0 s
            // goes on within the same frame.
            case Kind::Wait: resume_at_ = now + a.seconds; continue;
            case Kind::Screenshot:
                screenshot_due_ = true;
                screenshot_ = a.text;
                return true;  // this frame is drawn and written; the next action waits a frame
            case Kind::Down: ui::Input::QueuePointer(kPointer, ui::PointerPhase::Down, at(a)); break;
            case Kind::Move: ui::Input::QueuePointer(kPointer, ui::PointerPhase::Move, at(a)); break;
            case Kind::Up: ui::Input::QueuePointer(kPointer, ui::PointerPhase::Up, at(a)); break;
            case Kind::Spell:
                if (!QueueSpelling(a, error)) return false;
                continue;  // its press is the next action
            case Kind::Type: ui::Input::QueueText(a.text); break;
            case Kind::TapNameDown: {
                if (!ActiveObject(a.text)) {
                    error = Error{a.line, "no active object named \"" + a.text + "\""};
                    return false;
                }
                // Kept for the release, which then lands on the pressed spot even when the object
                // moves or goes away in between.
                named_tap_ = ScreenCentre(*engine::GameObject::Find(a.text));
                ui::Input::QueuePointer(kPointer, ui::PointerPhase::Down, named_tap_);
                break;
            }
            case Kind::TapNameUp: ui::Input::QueuePointer(kPointer, ui::PointerPhase::Up, named_tap_); break;
            case Kind::Expect:
            case Kind::ExpectAbsent:
                // Looks at the objects before this frame runs; a change that takes several frames
                // needs a `wait` ahead of the check.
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
                // Without game services the tilt is skipped, but it still takes its frame.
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
    // A moved-from optional still holds a value, so without the reset the next frame would ask for
    // a screenshot again.
    screenshot_.reset();
    return out;
}

}  // namespace app
