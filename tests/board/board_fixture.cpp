/*
 * Gives each test its own headless, offline game in a temporary folder, drives it with pointer
 * input, and reads back what it shows, saves and plays. Boot opens the platform services first,
 * then makes the manager and the screen that rely on them; Shutdown goes the opposite way, so
 * nothing outlives what it uses. The Play helpers start a level and step one frame, after which a
 * test taps or spells and lets frames pass. The level catalogues come from the source tree and are
 * shared by the tests of a process.
 */
#include "board_fixture.h"

#include "wheel_spelling.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/audio_manager_script.h"
#include "app/game_platform.h"
#include "crossword/letter.h"
#include "crossword/letter_spawner.h"
#include "crossword/in_game_effects.h"
#include "crossword/reward_popups_manager.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "platform/audio/audio_backend.h"

namespace boardtest {

namespace {

// A file that cannot be opened yields an empty string, not an error, so a wrong path first shows
// up in what the catalogue reader makes of empty text.
std::string ReadFile(const std::string& name) {
    std::ifstream in(std::string(QUABON_SOURCE_DIR) + "/data/levels/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

const std::vector<quabon::crossword::CareerLevelController>& CareerLevels() {
    // Parsed on the first call and kept until the process ends, so references to single levels
    // stay valid across tests.
    static const auto levels = quabon::crossword::ReadCareerCatalogue(ReadFile("career.tsv")).levels;
    return levels;
}

const std::vector<quabon::crossword::DailyChallengLevelController>& DailyLevels() {
    static const auto levels = quabon::crossword::ReadDailyCatalogue(ReadFile("daily.tsv")).levels;
    return levels;
}

const quabon::crossword::CareerLevelController& CareerLevel(int id) {
    for (const auto& level : CareerLevels())
        if (level.LevelID == id) return level;
    // Throwing makes the test fail with the missing id, where a reference to some default level
    // would let it run on.
    throw std::out_of_range("no career level " + std::to_string(id));
}

BoardTest::BoardTest() {
    ui::Input::Reset();
    ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
    // A fixed seed gives every test the same sequence of random draws, whatever ran before it.
    engine::Random::InitState(11);
    // A parameterised test's name holds a '/': one folder, not a parent left behind.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id keeps test programs running side by side apart, and the test name separates
    // tests within one process.
    dataDir = std::filesystem::temp_directory_path() / ("board_test_" + std::to_string(::getpid()) + "_" + name);
    // An interrupted run may have left a folder under a reused process id, and its saved progress
    // would leak into this test.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Boot();
}

BoardTest::~BoardTest() {
    // The services must be closed before their data folder is deleted below.
    Shutdown();
    ui::Input::Reset();
    std::filesystem::remove_all(dataDir);
}

// A separate void function because ASSERT macros return from the function they stand in, which a
// constructor does not allow. If the services fail to open, the manager and screen are never made,
// which is why Shutdown checks for both.
void BoardTest::Boot() {
    platform::PlatformOptions options;
    options.data_dir = dataDir;
    options.headless = true;
    options.offline = true;
    auto opened = platform::PlatformServices::open(options);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    services = std::move(opened.value());
    // The platform gets a plain pointer while the fixture keeps ownership. It has to be set before
    // the audio manager reads from it below.
    quabon::GamePlatform::Set(services.get());

    auto manager = engine::GameObject::Create("GameManager");
    gm = manager->AddComponent<GameManagerScript>();
    gm->SetEnabled(false);  // its Start would run the whole start-up chain
    auto audio = manager->AddComponent<quabon::AudioManagerScript>();
    audio->AssignFromPlatform();
    audio->InitalizeAudio();
    gm->GetLocalData();
    // Comes after the local data is loaded, so the mode the test asked for is the one in force
    // when the screen is built.
    gm->SetMode(boot_mode_);

    // A static flag that outlives the objects: a level completed in the previous test would
    // otherwise still count as completed here.
    quabon::In_Game_Effects::Level_Completed = false;
    quabon::Reward_Popups_Manager::Popup_Index = 0;  // kept for the run: no popup unless a test says
    auto screen = quabon::BuildInGameScreen();
    o = screen.board;
    popups = screen.popups;
    run.Step();
}

void BoardTest::Shutdown() {
    // Quitting stops every animation first (a sequence with no target would go on with a
    // destroyed object inside it).
    engine::Tweens::KillAll();
    if (o.canvas) engine::DestroyImmediate(o.canvas->gameObject());
    if (gm) engine::DestroyImmediate(gm->gameObject());
    run.Step();
    // Cleared before the services are destroyed, so the platform never holds a dangling pointer.
    quabon::GamePlatform::Set(nullptr);
    services.reset();
}

void BoardTest::PlayCareer(int id, bool played_before) {
    gm->SetMode(GameMode::Career);
    // Set before the level starts, since laying it out may depend on it. PlayDaily leaves this
    // flag alone, so a daily test that resumes a level sets it itself.
    gm->IsPlayedBefore = played_before;
    board().PlayCareerLevel(CareerLevel(id));
    run.Step();
}

void BoardTest::PlayDaily(const quabon::crossword::DailyChallengLevelController& level) {
    gm->SetMode(GameMode::DailyChallenge);
    board().PlayDailyChallengeLevel(level);
    run.Step();
}

// Removes the wheel's letters at once. The loop takes the first child until none is left, so it
// ends only because DestroyImmediate detaches each child straight away; a deferred destroy would
// spin forever.
void BoardTest::ClearWheel() {
    if (!o.wheel.lettersParent) return;
    engine::Transform* parent = o.wheel.lettersParent.get();
    while (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(0)->gameObject());
}

void BoardTest::Spell(const std::string& word, Pace pace) {
    SpellOnWheel(run, word, pace == Pace::FramePerEvent);
}

void BoardTest::Tap(const engine::Transform& where) {
    // The screen point is worked out once, so press and release land on the same spot even if the
    // target moves in between.
    const auto at = ui::Screen::CanvasToScreen(Vector2(where.position()));
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, at);
    // Press and release get a frame each, so the game sees the pointer held down before it is
    // lifted.
    run.Step();
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, at);
    run.Step();
}

// Joins the cells in the order asked for, with a dot for each one not revealed: T, a hidden cell
// and P read "T.P".
std::string BoardTest::shown(std::initializer_list<std::pair<int, int>> cells) const {
    std::string out;
    for (auto [row, column] : cells) out += revealed(row, column) ? cell(row, column)->txt->text() : ".";
    return out;
}

std::string BoardTest::saved(const char* key) const { return services->store().get_string(key); }

// Lists the one-shot clips of the "effects" source in the order they were played, leaving out
// other sources and kinds of event. With a backend other than the silent one the list is empty.
std::vector<std::string> BoardTest::effectsPlayed() const {
    std::vector<std::string> out;
    auto* backend = dynamic_cast<platform::SilentAudioBackend*>(&services->audio_backend());
    if (!backend) return out;
    for (const auto& e : backend->events())
        if (e.kind == platform::AudioEvent::Kind::PlayOneShot && e.source == "effects") out.push_back(e.clip);
    return out;
}

// Called just before the action under test, so that effectsPlayed reports only the sounds that
// follow it.
void BoardTest::ClearSounds() {
    if (auto* backend = dynamic_cast<platform::SilentAudioBackend*>(&services->audio_backend())) backend->clear_events();
}

}  // namespace boardtest
