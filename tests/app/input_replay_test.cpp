// The input replay of `quabon --input FILE`: its lines, the frames its events land in, and runs of
// the program that play a level or stop on a bad line.
#include "app/input_replay.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "../platform/temp_dir.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "platform/storage/key_value_store.h"

namespace {

using app::InputReplay;

// One script for the parser and the 1-based line its error must name. Comment lines and blank
// lines count, so "# fine\n\npress 10" expects 3.
struct BadLine {
    const char* text;
    int line;
};

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLineTest, ABadLineIsReportedWithItsNumber) {
    std::optional<InputReplay::Error> error;
    // The parsed replay is dropped because only the error matters. The ASSERT that follows must
    // come before error->line is read, since the optional is empty when a script is accepted.
    InputReplay::Parse(GetParam().text, error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, GetParam().line) << error->message;
}

INSTANTIATE_TEST_SUITE_P(Lines, BadLineTest,
                         ::testing::Values(BadLine{"jump 1 2", 1}, BadLine{"# fine\n\npress 10", 3},
                                           BadLine{"tap 10 20 30", 1}, BadLine{"press 600 10", 1},
                                           BadLine{"wait soon", 1}, BadLine{"wait -1", 1},
                                           BadLine{"drag 10 10", 1}, BadLine{"drag 10 10 20 20 in", 1},
                                           BadLine{"key home", 1}, BadLine{"screenshot", 1},
                                           BadLine{"tilt 0.6 -1", 1}, BadLine{"tilt a b c", 1},
                                           BadLine{"move 1 2 # ok\nrelease x 2", 2}, BadLine{"expect", 1},
                                           BadLine{"expect-absent A B", 1}, BadLine{"expect-pref Key", 1},
                                           BadLine{"spell", 1}, BadLine{"spell cat act", 1},
                                           BadLine{"spell cat in", 1}, BadLine{"spell cat in -1", 1},
                                           BadLine{"spell cat at 0.3", 1}, BadLine{"type", 1}, BadLine{"type # no text", 1}));

// Input and screen size are static state shared by every test in the program, so both are set
// before each test and put back after it. The 540 x 960 size is what the expected pixel positions
// below are worked out from.
class ReplayFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Input::Reset();
        ui::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        ui::Input::Reset();
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
    }
    // Runs frames of 1/60 s until the replay is done; the pointer events of each frame.
    std::vector<std::vector<ui::PointerInput>> Run(const std::string& text, int frames = 200) {
        // EXPECT is used in this helper, not ASSERT, because gtest's ASSERT macros return without
        // a value and Run returns a list.
        std::optional<InputReplay::Error> error;
        auto replay = InputReplay::Parse(text, error);
        // The message after << is evaluated only when the expectation fails, so error->text() is
        // not reached while the optional is empty.
        EXPECT_FALSE(error) << error->text();
        std::vector<std::vector<ui::PointerInput>> out;
        // Exactly `frames` frames run, and those without an event give an empty list, so an index
        // in the result is a frame number. The default of 200 covers about 3.3 s.
        for (int i = 0; i < frames; ++i) {
            // BeforeFrame hands over its events first and BeginFrame then collects them, so an
            // event shows up in the frame whose time released it.
            EXPECT_TRUE(replay.BeforeFrame(i / 60.0, error));
            out.push_back(ui::Input::BeginFrame());
        }
        return out;
    }
};

TEST_F(ReplayFramesTest, PositionsArePixelsFromTheTopLeftAndEachEventTakesAFrame) {
    // Three events and four frames: the spare frame shows that nothing follows the release.
    auto frames = Run("press 10 20\nmove 30 40\nrelease 30 40", 4);
    ASSERT_EQ(frames[0].size(), 1u);
    EXPECT_EQ(frames[0][0].phase, ui::PointerPhase::Down);
    // Scripts count y down from the top and the engine counts it up from the bottom: 960 - 20 =
    // 940, while x stays 10.
    EXPECT_EQ(frames[0][0].position, engine::Vector2(10, 940));
    ASSERT_EQ(frames[1].size(), 1u);
    EXPECT_EQ(frames[1][0].position, engine::Vector2(30, 920));
    ASSERT_EQ(frames[2].size(), 1u);
    EXPECT_EQ(frames[2][0].phase, ui::PointerPhase::Up);
    EXPECT_TRUE(frames[3].empty());
}

TEST_F(ReplayFramesTest, WaitAndDragDurationLetTimePass) {
    // A drag through three points makes four events: a press at the first point, a move to each of
    // the other two, and a release.
    auto frames = Run("wait 0.5\ndrag 0 0 100 0 200 0 in 0.3");
    std::vector<int> at;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (!frames[i].empty()) at.push_back(static_cast<int>(i));
    ASSERT_EQ(at.size(), 4u);  // press, two moves, release
    // 0.5 s at 60 frames a second is 30 frames, and frame 30 is the first whose time reaches 0.5.
    EXPECT_EQ(at[0], 30) << "after the half-second wait";
    EXPECT_EQ(frames[static_cast<std::size_t>(at[3])][0].phase, ui::PointerPhase::Up);
    // 0.3 s is 18 frames from the press to the last move. The margin of 2 allows for rounding to
    // whole frames.
    EXPECT_NEAR(at[2] - at[0], 18, 2) << "the moves spread over 0.3 s";
    EXPECT_EQ(at[3], at[2] + 1) << "the release follows the last move";
}

TEST_F(ReplayFramesTest, ATapOnANameNoActiveObjectHasStopsAtItsLine) {
    engine::HeadlessRunner run;
    engine::GameObject::Create("Hidden")->SetActive(false);
    std::optional<InputReplay::Error> error;
    auto replay = InputReplay::Parse("wait 0\n\ntap Hidden", error);
    ASSERT_FALSE(error);
    bool ok = true;
    // The loop ends at the first false, so `ok` and `error` keep the state of the step that
    // failed.
    for (int i = 0; i < 5 && ok; ++i) ok = replay.BeforeFrame(i / 60.0, error);
    EXPECT_FALSE(ok);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 3);
}

TEST_F(ReplayFramesTest, AnObjectCheckThatFailsStopsAtItsLine) {
    engine::HeadlessRunner run;
    engine::GameObject::Create("Shown");
    engine::GameObject::Create("Hidden")->SetActive(false);
    struct Case {
        const char* text;
        int failing_line;  // 0: the replay runs to its end
    };
    // The first script shows that an inactive object and one that was never created both count as
    // absent. The others fail on their last line, which shows that the lines before it passed.
    for (const Case& c : {Case{"expect Shown\nexpect-absent Hidden\nexpect-absent Nowhere", 0}, Case{"expect Shown\nexpect Hidden", 2},
                          Case{"wait 0\nexpect-absent Shown", 2}, Case{"expect Nowhere", 1}}) {
        std::optional<InputReplay::Error> error;
        auto replay = InputReplay::Parse(c.text, error);
        ASSERT_FALSE(error) << c.text;
        bool ok = true;
        for (int i = 0; i < 5 && ok; ++i) ok = replay.BeforeFrame(i / 60.0, error);
        EXPECT_EQ(ok, c.failing_line == 0) << c.text;
        EXPECT_EQ(error ? error->line : 0, c.failing_line) << c.text;
        // A replay that stopped on a failed check need not be finished, so Finished is required
        // only of the script that should run through.
        EXPECT_TRUE(replay.Finished() || c.failing_line != 0) << c.text;
    }
}

// A wheel of letter buttons as the wheel builds them: the button shows its letter (child 0) and
// its letter object (child 1, tagged "Letter") takes the touches; buttons 100 canvas units apart.
void BuildWheel(const std::string& letters) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
        auto button = engine::GameObject::Create(std::string(1, letters[i]));
        // Button i stands at x = 100 * (i + 1), so "tapt" puts its letters at 100, 200, 300 and
        // 400, all at y 300.
        button->transform()->SetPosition({100.0f * static_cast<float>(i + 1), 300, 0});
        auto label = engine::GameObject::Create("Text");
        // The label is parented before the letter object, which makes it child 0. Swapping the two
        // blocks would break the layout described above.
        label->transform()->SetParent(button->transform(), false);
        label->AddComponent<ui::Text>()->SetText(std::string(1, static_cast<char>(std::toupper(letters[i]))));
        auto letter = engine::GameObject::Create("Letter");
        letter->SetTag("Letter");
        letter->transform()->SetParent(button->transform(), false);
        // 80 units wide at a spacing of 100 leaves a gap of 20 between neighbours, so no point
        // lies on two letters.
        letter->transform()->SetSizeDelta({80, 80});
    }
}

TEST_F(ReplayFramesTest, SpellDragsAcrossTheWheelsLettersEachButtonOnce) {
    engine::HeadlessRunner run;
    BuildWheel("tapt");
    // The script's capitals match buttons named in lower case. TAT needs two T's, and the wheel
    // has them at buttons 1 and 4.
    auto frames = Run("wait 0.1\nspell TAT", 20);
    std::vector<ui::PointerInput> events;
    for (const auto& f : frames) events.insert(events.end(), f.begin(), f.end());
    ASSERT_EQ(events.size(), 4u);  // press, two moves, release
    // Turns a 1-based button number into the screen x of its centre, through the same canvas
    // conversion the engine uses, so the expectations hold at this window size.
    const auto x = [](int button) { return ui::Screen::CanvasToScreen({100.0f * static_cast<float>(button), 300}).x; };
    EXPECT_EQ(events[0].phase, ui::PointerPhase::Down);
    EXPECT_FLOAT_EQ(events[0].position.x, x(1)) << "the first T";
    EXPECT_FLOAT_EQ(events[1].position.x, x(2)) << "the A";
    EXPECT_FLOAT_EQ(events[2].position.x, x(4)) << "the other T, not the first one again";
    EXPECT_EQ(events[3].phase, ui::PointerPhase::Up);
    EXPECT_FLOAT_EQ(events[3].position.x, x(4));
    for (const auto& e : events) EXPECT_FLOAT_EQ(e.position.y, ui::Screen::CanvasToScreen({0, 300}).y);
}

TEST_F(ReplayFramesTest, ASpellingTheWheelCannotMakeStopsAtItsLine) {
    engine::HeadlessRunner run;
    BuildWheel("tap");
    engine::GameObject::Find("p")->SetActive(false);  // a letter out of play does not count
    // "tat" needs a second t, "pat" needs the inactive p, and "cat" needs a letter the wheel never
    // had.
    for (const char* word : {"tat", "pat", "cat"}) {
        std::optional<InputReplay::Error> error;
        auto replay = InputReplay::Parse(std::string("wait 0\n\nspell ") + word, error);
        ASSERT_FALSE(error);
        bool ok = true;
        for (int i = 0; i < 5 && ok; ++i) ok = replay.BeforeFrame(i / 60.0, error);
        EXPECT_FALSE(ok) << word;
        ASSERT_TRUE(error) << word;
        EXPECT_EQ(error->line, 3) << word;
    }
}

TEST_F(ReplayFramesTest, TypeTypesTheRestOfTheLine) {
    std::optional<InputReplay::Error> error;
    // The spaces before the text and before the # are dropped, while the double space inside
    // stays. The C++ literal \\b puts a backslash and a b into the script, which the replay turns
    // into a backspace character.
    auto replay = InputReplay::Parse("type  Star  Gazer   # the name\ntype \\b\\bX\n", error);
    ASSERT_FALSE(error) << error->text();
    ASSERT_TRUE(replay.BeforeFrame(0, error));
    ui::Input::BeginFrame();
    EXPECT_EQ(ui::Input::inputString(), "Star  Gazer");
    // Each type line takes a frame of its own, so the second text arrives at 1/60 s and replaces
    // the first in inputString.
    ASSERT_TRUE(replay.BeforeFrame(1 / 60.0, error));
    ui::Input::BeginFrame();
    EXPECT_EQ(ui::Input::inputString(), "\b\bX") << "two backspaces and a letter";
}

// Runs the program on the local cloud (a player who can sign in without a server) and without the
// app-open ad over the first screen; its exit status, with its error output in `err`.
int RunQuabon(const std::string& args, std::string& err, const TempDir& dir) {
    const std::string log = (dir / "stderr.txt").string();
    // The settings are written before the command, so they reach only this one run and leave the
    // test's own environment alone. The fixed seed makes the wheel's shuffle the same in each run.
    const std::string command =
        "QUABON_SETTING_CLOUD_BACKEND=local QUABON_SETTING_ADS_APP_OPEN=0 QUABON_SETTING_RANDOM_SEED=12345 " + std::string(QUABON_BINARY) + " " + args + " 2>" + log + " >/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    err = s.str();
    // A run that did not exit normally gives -1, which matches neither the 0 nor the 2 the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The temporary stream closes at the end of the statement, so the file is complete before the
// program is started on it.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(ReplayRun, ABadLineEndsTheRunWithStatusTwoAndTheLine) {
    TempDir dir;
    // This line fails in parsing, while the scripts further down parse well and fail during play.
    // Both kinds must end with status 2 and the file name and line.
    Write(dir / "bad.txt", "wait 0.1\n# a comment\npress here\n");
    std::string err;
    const std::string args = "--headless --offline --seconds 1 --data-dir " + (dir / "data").string() +
                             " --input " + (dir / "bad.txt").string();
    EXPECT_EQ(RunQuabon(args, err, dir), 2);
    EXPECT_NE(err.find("bad.txt:3:"), std::string::npos) << err;

    Write(dir / "name.txt", "wait 0.5\ntap NoSuchObject\n");
    // The run lasts 3 s, well past the 0.5 s wait, so the tap is reached and fails on its missing
    // name, not on the end of the run.
    const std::string name_args = "--headless --offline --seconds 3 --data-dir " + (dir / "data").string() +
                                  " --input " + (dir / "name.txt").string();
    EXPECT_EQ(RunQuabon(name_args, err, dir), 2);
    EXPECT_NE(err.find("name.txt:2:"), std::string::npos) << err;

    Write(dir / "pref.txt", "wait 0.5\nexpect-pref Current_Level 7\n");
    const std::string pref_args = "--headless --offline --seconds 2 --data-dir " + (dir / "data").string() +
                                  " --input " + (dir / "pref.txt").string();
    EXPECT_EQ(RunQuabon(pref_args, err, dir), 2);
    EXPECT_NE(err.find("pref.txt:2: Current_Level is"), std::string::npos) << err;

    // A run too short for its replay: the check it never reached does not pass unseen.
    Write(dir / "short.txt", "wait 0.5\nwait 3\nexpect-absent NoSuchObject\n");
    const std::string short_args = "--headless --offline --seconds 2 --data-dir " + (dir / "data").string() +
                                   " --input " + (dir / "short.txt").string();
    EXPECT_EQ(RunQuabon(short_args, err, dir), 2);
    EXPECT_NE(err.find("short.txt:3: the run ended"), std::string::npos) << err;
}

TEST(ReplayRun, LevelOnePlayedThroughTheWheelOpensThePopup) {
    // Level 1's wheel in the 540 x 960 window: C at the top, A lower left, T lower right; by
    // coordinates, and by the letters where they stand.
    for (const char* words : {"drag 270 588 170 760 368 760 in 0.3\nwait 0.8\ndrag 170 760 270 588 368 760 in 0.3\n",
                              "spell cat in 0.3\nwait 0.8\nspell act\n"}) {
        SCOPED_TRACE(words);
        // Each pass gets its own folder, so the spelled words also start from a fresh profile on
        // level 1.
        TempDir dir;
        const auto shot = dir / "popup.png";
        // The steps add up to 1.5 + 0.3 + 0.8 + 0.3 + 3.5 = 6.4 s, which leaves room for the
        // screenshot and the check within the 8 s run. Lengthening a wait means raising --seconds
        // too.
        Write(dir / "level1.txt", "wait 1.5\n" + std::string(words) +
                                  "wait 3.5\n"
                                  "screenshot " + shot.string() + "\n"
                                  "expect-pref Current_Level 2\n");
        std::string err;
        const auto data = dir / "data";
        // Online: a first start stays on the loading scene until the player is signed in.
        const std::string args = "--headless --seconds 8 --data-dir " + data.string() + " --input " +
                                 (dir / "level1.txt").string();
        ASSERT_EQ(RunQuabon(args, err, dir), 0) << err;
        EXPECT_TRUE(std::filesystem::exists(shot));
        // The store is opened only after the program has exited, so it shows what was really saved
        // to disk and not just what the replay's own check saw in memory.
        auto store = platform::KeyValueStore::open(data / "prefs.db");
        ASSERT_TRUE(store.ok());
        EXPECT_EQ(store.value()->get_string("SavedCareer"), "") << "the level was won";
        EXPECT_EQ(store.value()->get_int("Current_Level"), 2) << "the popup advanced the career";
    }
}

}  // namespace
