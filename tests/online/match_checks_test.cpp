/*
 * Tests the checks that stand between a room message and the match. The parameterised part hands
 * raw messages to a live room component and learns from the log whether the method name and
 * argument types were accepted. The plain tests call the value checks directly; these return an
 * empty string for good data and a description of the problem otherwise, and need no game objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "online/online_grid_ui_script.h"
#include "online/online_ui_layout_manager.h"
#include "online/online_level_pop_up.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "online/match_message_checks.h"
#include "online/photon_room.h"
#include "platform/image/image.h"

namespace quabon {
namespace {

using services::RoomArgs;

// Messages handed to the room component as the service would, arguments of any type: one that
// does not have its message's types is ignored with a log line; its twin of the right types is used.
struct Delivered {
    const char* method;
    RoomArgs args;
    // True means that no refusal was logged; it says nothing about what the board did with the
    // value.
    bool used;
};

class RoomReceiver : public ::testing::TestWithParam<Delivered> {
protected:
    // The board and the layout are made before the room that passes messages to them. The log sink
    // is added after the first step, so warnings from starting up are not taken for a refusal.
    void SetUp() override {
        board_ = engine::GameObject::Create("Grid")->AddComponent<OnlineGridUIScript>();
        layout_ = engine::GameObject::Create("Layout")->AddComponent<OnlineUILayoutManager>();
        room_ = engine::GameObject::Create("PhotonRoom")->AddComponent<PhotonRoom>();
        runner_.Step();
        sink_ = engine::Log::add_sink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) lines_.emplace_back(line);
        });
    }
    // The sink's callback holds this fixture's address, so it must be removed before the fixture
    // is destroyed.
    void TearDown() override { engine::Log::remove_sink(sink_); }

    engine::HeadlessRunner runner_;
    engine::Ref<OnlineGridUIScript> board_;
    engine::Ref<OnlineUILayoutManager> layout_;
    engine::Ref<PhotonRoom> room_;
    int sink_ = 0;
    std::vector<std::string> lines_;
};

TEST_P(RoomReceiver, UsesOnlyAMessageOfItsTypes) {
    const Delivered& d = GetParam();
    room_->OnRoomMessage(d.method, d.args, services::RoomPlayer{2, "u", "n"});
    // The room hands a message of the right types on; the board checks its values itself.
    bool refused = std::any_of(lines_.begin(), lines_.end(), [](const std::string& l) { return l.find("PhotonRoom: ") != std::string::npos; });
    EXPECT_EQ(!refused, d.used) << d.method;
}

// The refused twins differ in one respect each: text instead of a number, no argument, one too
// many, or raw bytes. "sendcount" shows that method names are matched with their case.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RoomReceiver,
    ::testing::Values(Delivered{"SendCount", {3}, true}, Delivered{"SendCount", {std::string("3")}, false},
                      Delivered{"SendCount", {}, false}, Delivered{"SendCount", {3, 4}, false},
                      Delivered{"RecieveEmojee", {2}, true}, Delivered{"RecieveEmojee", {platform::Bytes{2}}, false},
                      Delivered{"sendcount", {3}, false}, Delivered{"Unknown", {}, false}));

// The arguments are rows, columns, wheel letters and words. A place reads as direction (0 across,
// 1 down), column, row. So "sea@1,0,1" goes down from row 1 to row 3 where the last is 2, and
// "tears@0,1,0" reaches column 5 where the last is 4.
TEST(MatchMessageChecks, LevelsMustParseAndFitTheirGrid) {
    EXPECT_EQ(LevelProblem(3, 5, "tears", "tears@0,0,0-sea@1,0,0"), "");
    EXPECT_NE(LevelProblem(3, 5, "tears", "tears@0,0,0-sea"), "") << "one entry without a place";
    EXPECT_NE(LevelProblem(3, 5, "tears", ""), "");
    EXPECT_NE(LevelProblem(3, 5, "tears", "@0,0,0"), "") << "an empty word";
    EXPECT_NE(LevelProblem(3, 5, "tears", "sea@1,0,1"), "") << "runs past the last row";
    EXPECT_NE(LevelProblem(3, 5, "tears", "tears@0,1,0"), "") << "runs past the last column";
    EXPECT_NE(LevelProblem(0, 5, "tears", "tears@0,0,0"), "");
    EXPECT_NE(LevelProblem(3, 5, std::string(9, 'a'), "tears@0,0,0"), "");
}

// No bytes at all is a valid state, unlike bytes that fail to decode: the start of a PNG signature
// with nothing after it is refused.
TEST(MatchMessageChecks, PicturesMustDecode) {
    EXPECT_EQ(PictureProblem({}), "") << "no picture loaded yet";
    platform::Image image{1, 1, {1, 2, 3, 255}};
    EXPECT_EQ(PictureProblem(*platform::encode_png(image)), "");
    EXPECT_NE(PictureProblem(platform::Bytes{0x89, 'P', 'N', 'G'}), "");
    EXPECT_NE(PictureProblem(platform::Bytes(1024 * 1024 + 1, 0)), "");
}

}  // namespace
}  // namespace quabon
