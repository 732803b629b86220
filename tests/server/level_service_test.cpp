/*
 * Asks the level service for crosswords over HTTP and checks the grids it answers, the requests it
 * refuses and what it writes to its log. The fixture holds a client and the Ask helpers, and the
 * two parameterised suites derive from it, so they send requests the same way as the plain tests.
 * Query builds a request's parameters and Ask adds the authorization. A grid that comes back is
 * rewritten as one line of text and judged by the level generator's CheckGrid.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "shared_server.h"
#include "tools/levelgen/grid_checks.h"

namespace {

class LevelService : public WithSharedServer<> {
protected:

    // An empty authorization leaves the header out altogether instead of sending it empty. The
    // query is sent as given, so callers do their own percent-encoding.
    httplib::Result Ask(const std::string& query, const std::string& authorization) {
        httplib::Headers headers;
        if (!authorization.empty()) headers.emplace("Authorization", authorization);
        return client.Get("/api/levels?" + query, headers);
    }
    httplib::Result Ask(const std::string& query) { return Ask(query, std::string("Bearer ") + ServerProcess::kTestToken); }

    // The base class is constructed before this member, so server() can already be asked for its
    // port here.
    httplib::Client client{"127.0.0.1", server().port()};
};

std::string Query(const std::string& letters, int count) {
    return "gameMode=self-challenge&characters=" + letters + "&wordCount=" + std::to_string(count);
}

struct GridCase {
    const char* letters;
    int word_count;
};
class AnsweredGrid : public LevelService, public ::testing::WithParamInterface<GridCase> {};

TEST_P(AnsweredGrid, PlacesWordsOfTheLettersLegally) {
    const GridCase& c = GetParam();
    auto result = Ask(Query(c.letters, c.word_count));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << result->body;
    nlohmann::json grid = nlohmann::json::parse(result->body);
    EXPECT_EQ(grid["levelCharacters"], c.letters);
    ASSERT_TRUE(grid["gridWords"].is_array());
    // The count must match the list it describes as well as the number asked for, which the next
    // check compares.
    EXPECT_EQ(grid["wordCount"], grid["gridWords"].size());
    EXPECT_EQ(grid["wordCount"], c.word_count) << "these letters spell enough words";
    std::string text;
    for (const auto& word : grid["gridWords"]) {
        // Each word becomes str@dir,x,y and a dash joins it to the one before: "stare" with dir 0
        // at 0,0 and "tea" with dir 1 at 1,0 give "stare@0,0,0-tea@1,1,0".
        text += (text.empty() ? "" : "-") + word["str"].get<std::string>() + "@" + std::to_string(word["dir"].get<int>()) +
                "," + std::to_string(word["x"].get<int>()) + "," + std::to_string(word["y"].get<int>());
    }
    // Spellable from the wheel, crossings that agree, one connected crossword, the exact size.
    auto facts = quabon::levelgen::CheckGrid(text, {c.letters, grid["gridWidth"].get<int>(), grid["gridHeight"].get<int>(), false});
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(facts.problems.empty()) << facts.problems.front() << " in " << text;
}

// Covers five to eight letters, with counts at several limits that the refusals further down mark:
// five letters get 5 and 7 words while 4 and 8 are refused, and eight letters get 13 while 14 is
// refused.
INSTANTIATE_TEST_SUITE_P(EachWheel, AnsweredGrid,
                         ::testing::Values(GridCase{"stare", 5}, GridCase{"stare", 7}, GridCase{"garden", 9},
                                           GridCase{"painter", 11}, GridCase{"strained", 8}, GridCase{"strained", 13}),
                         [](const auto& info) {
                             // The count is part of the name because names must be unique within a
                             // suite, and "stare" and "strained" each come twice.
                             return std::string(info.param.letters) + std::to_string(info.param.word_count);
                         });

// Too few words is not an error: "qwert" gets 200 with one to four words instead of the five asked
// for. Only letters that spell nothing, such as "qxzvj", get 422, which is kept apart from the 400
// for a malformed request.
TEST_F(LevelService, LettersWithFewWordsGetTheGridTheyAllowAndNoneGetAnError) {
    auto few = Ask(Query("qwert", 5));
    ASSERT_TRUE(few);
    ASSERT_EQ(few->status, 200) << few->body;
    nlohmann::json grid = nlohmann::json::parse(few->body);
    EXPECT_GE(grid["wordCount"].get<int>(), 1);
    EXPECT_LT(grid["wordCount"].get<int>(), 5);
    EXPECT_EQ(grid["wordCount"], grid["gridWords"].size());

    auto none = Ask(Query("qxzvj", 5));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 422);
    EXPECT_TRUE(nlohmann::json::parse(none->body).contains("error"));
}

struct RefusalCase {
    const char* name;
    // Owned strings, because the queries and headers are put together at run time and a pointer
    // into such a temporary would dangle.
    std::string query;
    std::string authorization;  // "" : none
    int status;
};
class Refused : public LevelService, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refused, WithAClearStatusAndAJsonError) {
    const RefusalCase& c = GetParam();
    auto result = Ask(c.query, c.authorization);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status) << result->body;
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    // The false turns parse exceptions off: a body that is not JSON gives a discarded value, so
    // the next check fails and prints the body.
    nlohmann::json body = nlohmann::json::parse(result->body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << result->body;
    // A missing key reads as null here, which is not a string, so this also catches an object
    // without an error.
    EXPECT_TRUE(body["error"].is_string());
    if (c.status == 401) {
        EXPECT_EQ(result->get_header_value("WWW-Authenticate"), "Bearer");
    }
}

const std::string kBearer = std::string("Bearer ") + ServerProcess::kTestToken;
// Changes the last character to 'g', or to 'h' if it was 'g' already, so the result always differs
// from the real token and keeps its length. A comparison that skipped the end would let it
// through.
std::string OneCharacterOff() {
    std::string token = ServerProcess::kTestToken;
    token.back() = token.back() == 'g' ? 'h' : 'g';
    return "Bearer " + token;
}

// Each case breaks one thing and keeps the rest valid: the 401 cases carry a good query and the
// 400 cases a good token, so the status points at the part under test. In NonAsciiLetter, %C3%A9
// is the UTF-8 form of an accented e.
INSTANTIATE_TEST_SUITE_P(
    BadRequests, Refused,
    ::testing::Values(
        RefusalCase{"NoToken", Query("stare", 5), "", 401},
        RefusalCase{"WrongToken", Query("stare", 5), "Bearer nope", 401},
        RefusalCase{"TokenOneCharacterOff", Query("stare", 5), OneCharacterOff(), 401},
        RefusalCase{"TokenWithSomethingAfter", Query("stare", 5), kBearer + "x", 401},
        RefusalCase{"TheShippedDefaultTokenWhenConfiguredOtherwise", Query("stare", 5),
                    "Bearer Vb3Kp9Wm2Qx7Rz4Lt8Nc1Hs6Jd0Fg5Ya+Ue3Io7Pk2Mw9Xn4Cv8Bq1Zr6Ts0Lh5G", 401},
        RefusalCase{"NotBearer", Query("stare", 5), std::string("Basic ") + ServerProcess::kTestToken, 401},
        RefusalCase{"UpperCaseLetters", Query("STARE", 5), kBearer, 400},
        RefusalCase{"Digit", Query("st4re", 5), kBearer, 400},
        RefusalCase{"NonAsciiLetter", Query("st%C3%A9re", 5), kBearer, 400},
        RefusalCase{"FourLetters", Query("star", 5), kBearer, 400},
        RefusalCase{"NineLetters", Query("strainers", 13), kBearer, 400},
        RefusalCase{"NoLetters", "gameMode=self-challenge&wordCount=5", kBearer, 400},
        RefusalCase{"FiveLettersFourWords", Query("stare", 4), kBearer, 400},
        RefusalCase{"FiveLettersEightWords", Query("stare", 8), kBearer, 400},
        RefusalCase{"SixLettersSixWords", Query("garden", 6), kBearer, 400},
        RefusalCase{"SevenLettersTwelveWords", Query("painter", 12), kBearer, 400},
        RefusalCase{"EightLettersFourteenWords", Query("strained", 14), kBearer, 400},
        RefusalCase{"WordCountNotANumber", "gameMode=self-challenge&characters=stare&wordCount=5x", kBearer, 400},
        RefusalCase{"WordCountMissing", "gameMode=self-challenge&characters=stare", kBearer, 400},
        RefusalCase{"OtherGameMode", "gameMode=career&characters=stare&wordCount=5", kBearer, 400},
        RefusalCase{"KeyTwice", Query("stare", 5) + "&characters=garden", kBearer, 400}),
    [](const auto& info) { return std::string(info.param.name); });

// Sends the token where it belongs and where it does not, then searches the log. Only an answer is
// required of each request, whatever its status, since refused requests are logged too.
TEST_F(LevelService, TheTokenNeverReachesTheLog) {
    ASSERT_TRUE(Ask(Query("stare", 5)));
    ASSERT_TRUE(Ask(Query("stare", 5), OneCharacterOff()));
    // A token sent where it does not belong is masked as well.
    ASSERT_TRUE(client.Get("/api/levels?" + Query("stare", 5) + "&token=" + ServerProcess::kTestToken));
    // The key here is a plain x, so the masking has to recognise the token by its value.
    ASSERT_TRUE(client.Get(std::string("/api/levels?") + "x=" + ServerProcess::kTestToken));
    // Secret-looking keys are masked whatever their value.
    ASSERT_TRUE(client.Get("/api/levels?" + Query("stare", 5) + "&api_key=Zq4If4Le7Lv4Nu6Ba6"));
    std::string log = server().Log();
    // The masked line must be present; without this, an empty log would pass the absence checks
    // below.
    EXPECT_NE(log.find("GET /api/levels?gameMode=self-challenge&characters=stare&wordCount=5 Authorization: ***"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("&token=***"), std::string::npos) << log;
    EXPECT_NE(log.find("&api_key=***"), std::string::npos) << log;
    EXPECT_EQ(log.find("Zq4If4Le7Lv4Nu6Ba6"), std::string::npos) << log;
    EXPECT_EQ(log.find(ServerProcess::kTestToken), std::string::npos) << log;
    // substr(7) drops "Bearer " with its space, leaving the bare wrong token, which must stay out
    // of the log like the real one.
    EXPECT_EQ(log.find(OneCharacterOff().substr(7)), std::string::npos) << log;
}

}  // namespace
