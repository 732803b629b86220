// Soaks a fresh quabon-server: clients sign in, write their records and hear them back over the live
// connection, put and get pictures, ask settings, levels and definitions, play in match rooms (a
// random join by "Type" or a new room, match messages both ways), leave and come back, for the given
// time. The server's RSS and open descriptors are sampled every few seconds; the run fails
// when either still grows after the warm-up or when a request errs, beyond the requests sent wrong on
// purpose (which must be refused as they should).
// With SOAK_PROCESSES=2, two server processes on one PostgreSQL and one Redis of the soak's own
// (--database, --shared-rooms), the clients shared between them, each process sampled and checked.
// Usage: server_soak [SECONDS] [CLIENTS]   SOAK_CSV=FILE writes the samples there.
#include <dirent.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "postgres_process.h"
#include "redis_process.h"
#include "server_process.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// Runs one thread per client against one or two servers, while the main thread samples each
// server's memory and descriptors at a fixed pace. A client lives through a series of visits: each
// opens a live connection, then makes up to ten rounds of HTTP requests and one step of a match
// room. The live connection is read synchronously by the same thread that writes to it, so each
// reader has to cope with events meant for the other. Outcomes from all clients meet in one Tally,
// which main reads for the samples and, after joining the threads, for the verdict.
struct Tally {
    std::atomic<long> requests{0};
    std::atomic<long> refused_on_purpose{0};
    std::atomic<long> errors{0};
    std::atomic<long> rooms_joined{0}, rooms_created{0}, match_messages_sent{0}, match_messages_heard{0};
    std::mutex mutex;
    std::vector<std::string> first_errors;

    // The increment is atomic and gives each caller its own number, so the first ten errors are
    // kept whichever threads they come from, and later ones are only counted. The mutex guards the
    // vector alone.
    void Error(const std::string& what) {
        if (++errors <= 10) {
            std::lock_guard lock(mutex);
            first_errors.push_back(what);
        }
    }
};

// One player's device: an HTTP connection and a live one, both dropped when it leaves.
class Client {
public:
    // The seed fixes this client's sequence of random choices; main hands out 1000, 1001 and so
    // on, so no two clients share one.
    Client(int port, Tally& tally, unsigned seed) : port_(port), tally_(tally), random_(seed) {}

    void Run(Clock::time_point end) {
        for (int visit = 0; Clock::now() < end; ++visit) {
            // Every fourth visit the player deletes the account and starts over as a new one.
            if (visit % 4 == 0 && !SignIn()) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                continue;
            }
            Visit(end);
            // Visits 0 to 3 use one account: this delete ends visit 3, and visit 4 begins with a
            // new sign-in. Visit has closed the live connection by then.
            if (visit % 4 == 3) Expect("delete", Post("/cloud/auth/delete", "{}"), 200);
            std::this_thread::sleep_for(std::chrono::milliseconds(100 + random_() % 400));  // away
        }
    }

private:
    bool SignIn() {
        http_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        auto answer = http_->Post("/cloud/auth/anonymous", "{}", "application/json");
        if (!Expect("sign-in", answer, 200)) return false;
        // With exceptions turned off, a body that is no JSON parses to a discarded value, which
        // is_object() turns down. That test has to come first, since looking up a key in a
        // non-object throws; in an object, a missing key yields null and fails is_string().
        auto body = nlohmann::json::parse(answer->body, nullptr, false);
        if (!body.is_object() || !body["uid"].is_string() || !body["token"].is_string()) {
            tally_.Error("sign-in: malformed answer");
            return false;
        }
        uid_ = body["uid"];
        token_ = body["token"];
        return true;
    }

    void Visit(Clock::time_point end) {
        http_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        http_->set_keep_alive(true);
        http_->set_read_timeout(10);
        // When the live connection fails, the visit goes on with HTTP alone: `live` keeps the
        // rounds from waiting for a value, and MatchRoomTraffic returns at once without a stream.
        bool live = OpenLive();
        Expect("settings", http_->Get("/api/settings/get.abstract.php?Types=notification%5F1&OS=android&Game=quabon"), 200);
        for (int round = 0; round < 10 && Clock::now() < end; ++round) {
            // The count rises by one with each write and is not reset between visits or accounts,
            // so a value this client waits for is always higher than those it wrote before.
            long coins = ++writes_;
            nlohmann::json update = {{"path", "users/" + uid_},
                                     {"children", {{"coinsCount", coins}, {"PlayerName", "soak " + uid_.substr(0, 6)}, {"PlayerCredit", coins}}}};
            // The wait comes only after a write that succeeded, since a refused write has no value
            // to hear. Once Heard fails, `live` stays false for the rest of the visit.
            if (Expect("record write", Post("/cloud/db/update", update.dump()), 200) && live) live = Heard(coins);
            Expect("record read", Post("/cloud/db/get", nlohmann::json{{"path", "users/" + uid_}}.dump()), 200);
            Expect("board query", Post("/cloud/db/query", R"({"path": "users", "order_by_child": "PlayerCredit", "limit": 10})"), 200);
            // Pictures go in rounds 0, 3, 6 and 9, the level, settings and dictionary requests in
            // rounds 0 and 5, which spreads the load unevenly over a visit.
            if (round % 3 == 0) Pictures();
            if (round % 5 == 0) {
                Expect("levels", http_->Get("/api/levels?gameMode=self-challenge&characters=stare&wordCount=5",
                                            {{"Authorization", std::string("Bearer ") + ServerProcess::kTestToken}}), 200);
                ExpectOneOf("custom level", http_->Get(std::string("/api/levels?gameMode=self-challenge&characters=") +
                                                           (random_() % 2 ? "planet&wordCount=7" : "garden&wordCount=8"),
                                                       {{"Authorization", std::string("Bearer ") + ServerProcess::kTestToken}}),
                            {200, 422});
                Expect("unlock setting", http_->Get("/api/settings/get.abstract.php?Types=online_unlock_level&OS=android&Game=quabon"), 200);
                Expect("unknown setting", http_->Get("/api/settings/get.abstract.php?Types=NoSuchKey&OS=android&Game=quabon"), 200);
                Expect("definitions", http_->Get(std::string("/v4/word.json/cat/definitions?api_key=") + ServerProcess::kTestDictionaryKey), 200);
                Expect("analytics", Post("/cloud/analytics/event", R"({"name": "soak", "ints": [["round", 1]]})"), 200);
                Expect("push register", Post("/cloud/push/register", "{}"), 200);
            }
            // At most once per visit, and not at all in a visit that the end of the run cuts off
            // before round 7.
            if (round == 7) Wrong();
            MatchRoomTraffic();
            std::this_thread::sleep_for(std::chrono::milliseconds(50 + random_() % 150));
        }
        CloseLive();
    }

    void Pictures() {
        // The size is 2048 to 8191 bytes. The content may hold zero bytes, which is why it travels
        // as a std::string with its length and is compared whole when it comes back.
        std::string picture(2048 + random_() % 6144, '\0');
        for (char& c : picture) c = static_cast<char>(random_());
        // The slash is escaped here because the path is part of a URL query; the get below names
        // the same picture in JSON with a plain slash. Each put replaces the client's one picture
        // path, so the files do not pile up by round.
        Expect("picture put", http_->Post("/cloud/files/put?path=Image%2F" + uid_, Bearer(), picture, "application/octet-stream"), 200);
        auto got = Post("/cloud/files/get", nlohmann::json{{"path", "Image/" + uid_}}.dump());
        if (Expect("picture get", got, 200) && got->body != picture) tally_.Error("picture get: other bytes than were put");
    }

    // Requests a client gets wrong: each must be refused with its status, and counts as no error.
    void Wrong() {
        Refused("write into another record", Post("/cloud/db/set", R"({"path": "users/someone-else/coinsCount", "value": 5})"), 403);
        // Sent past the Post helper on purpose, as that would add the bearer token. The 403 above
        // needs the token instead: there the client is signed in but writes to a record that is
        // not its own.
        Refused("no sign-in", http_->Post("/cloud/db/get", R"({"path": "users/x"})", "application/json"), 401);
        Refused("malformed body", Post("/cloud/db/update", "{\"path\": "), 400);
        Refused("wrong level token", http_->Get("/api/levels?gameMode=self-challenge&characters=stare&wordCount=5",
                                                {{"Authorization", "Bearer not-the-token"}}), 401);
        Refused("bad settings query", http_->Get("/api/settings/get.abstract.php?Types=%zz"), 400);
        Refused("bad level query", http_->Get("/api/levels?gameMode=other&characters=ab&wordCount=x",
                                              {{"Authorization", std::string("Bearer ") + ServerProcess::kTestToken}}), 400);
        Refused("no such page", http_->Get("/nowhere"), 404);
        Refused("wrong method", http_->Post("/api/levels", "{}", "application/json"), 405);
        // About one call in four also sends the raw requests, each of which costs a new
        // connection.
        if (random_() % 4 == 0) BrokenRequests();
    }

    // Bytes no HTTP client sends, each on a connection of its own: refused with their status, and
    // a request cut off is left waiting until the client goes.
    void BrokenRequests() {
        // Each entry pairs the raw bytes with the status they must get. Status 0 marks the request
        // without its closing blank line, for which no answer is read.
        const std::pair<std::string, int> broken[] = {
            {"GET /api/levels HTTP/1.1\r\nHost: x\r\nBad Header\r\n\r\n", 400},
            {"GET /" + std::string(5000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", 414},
            {"GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(20000, 'b') + "\r\n\r\n", 431},
            {"GET / HTTP/1.1\r\nHost: x", 0},
        };
        for (const auto& [bytes, status] : broken) {
            ++tally_.requests;
            try {
                // The socket belongs to this pass of the loop, so it is closed on the `continue`,
                // after the answer and when something throws; the next entry starts with a new
                // connection.
                tcp::socket socket(ioc_);
                socket.connect({net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)});
                timeval limit{10, 0};
                setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
                net::write(socket, net::buffer(bytes));
                if (status == 0) continue;  // the client leaves before the rest
                // Only the sending side is closed, which tells the server that no more bytes will
                // come while the answer can still be read.
                socket.shutdown(tcp::socket::shutdown_send);
                std::string answer;
                beast::error_code error;
                // Reads until the connection ends. The end of the stream is itself reported as an
                // error, so the code is not looked at and the bytes received decide.
                net::read(socket, net::dynamic_buffer(answer), error);
                // In "HTTP/1.1 400" the status starts at offset 9 and takes three characters,
                // hence the least length of 12. The length is tested first because compare()
                // throws when its offset lies past the end.
                bool as_expected = answer.size() >= 12 && answer.starts_with("HTTP/1.") && answer.compare(9, 3, std::to_string(status)) == 0;
                if (!as_expected) tally_.Error("broken request: answered \"" + answer.substr(0, 40) + "\", expected " + std::to_string(status));
                else ++tally_.refused_on_purpose;
            } catch (const std::exception& e) {
                tally_.Error(std::string("broken request: ") + e.what());
            }
        }
    }

    // One step of a match: connect to the room service, join a random room of a "Type" (or open
    // one when none waits), exchange match messages with one sent wrong on purpose, and after a few
    // rounds leave. Room events travel on the live connection beside the listener's values.
    void MatchRoomTraffic() {
        // Each call takes one step, chosen by the room flags. If every join succeeds, a full visit
        // connects and joins in round 0, exchanges messages in rounds 1 to 3, leaves in round 4,
        // joins again in round 5, exchanges in 6 to 8 and leaves in 9.
        if (!ws_) return;
        try {
            if (!room_connected_) {
                SendRoom({{"op", "room.connect"}, {"name", "soak " + uid_.substr(0, 6)}});
                // Both outcomes are awaited, so a refusal is reported instead of being read past.
                // The flag then stays false and the next round tries to connect again.
                auto connected = AwaitRoom({"room.connected", "room.refused"});
                if (connected["event"] != "room.connected" || connected["user"] != uid_)
                    return tally_.Error("room connect: " + connected.dump().substr(0, 120));
                room_connected_ = true;
            }
            if (!in_room_) return JoinSomeRoom();
            // Joined sets the counter to 0, so the exchanges run with 1, 2 and 3, and the fourth
            // call leaves.
            if (++room_rounds_ > 3) return LeaveRoom();
            static const nlohmann::json valid[] = {
                {{"method", "SendCount"}, {"target", "others"}, {"args", {2}}},
                {{"method", "RecieveTileCode"}, {"target", "others"}, {"args", {"3,4"}}},
                {{"method", "RecieveEmojee"}, {"target", "others"}, {"args", {4}}},
                {{"method", "LoadedGameScene"}, {"target", "master"}, {"args", {1, 3, "abcdef", "cab,0,0,h;bad,0,1,v"}}},
            };
            // Wrong on purpose, each with the refusal it must get.
            static const std::pair<nlohmann::json, const char*> wrong[] = {
                {{{"method", "RecieveEmojee"}, {"target", "others"}, {"args", {"4"}}}, "RecieveEmojee: argument 1 has the wrong type"},
                {{{"method", "SendCount"}, {"target", "all"}, {"args", {2}}}, "SendCount goes to others"},
                {{{"method", "NoSuchMessage"}, {"target", "others"}, {"args", nlohmann::json::array()}}, "no match message is named so"},
            };
            // The name and picture go once per entry into a room, as a device sends them.
            if (room_rounds_ == 1) {
                SendRoom({{"op", "room.rpc"}, {"method", "GetOpponentName"}, {"target", "others"}, {"args", {"soak", {{"bytes", "iVBORw0KGgo="}}}}});
                ++tally_.match_messages_sent;
            }
            for (int k = 0; k < 3; ++k) {
                // The tables are static and shared by all client threads, so the message is copied
                // before "op" is added to it.
                nlohmann::json message = valid[random_() % std::size(valid)];
                message["op"] = "room.rpc";
                SendRoom(message);
                ++tally_.match_messages_sent;
            }
            // The refusal is compared as exact text, so a change to the server's wording must be
            // made here too.
            const auto& [bad, refusal] = wrong[random_() % std::size(wrong)];
            nlohmann::json message = bad;
            message["op"] = "room.rpc";
            SendRoom(message);
            // One connection's messages are answered in order: a refusal before this one's is a valid
            // message refused.
            for (;;) {
                auto refused = AwaitRoom({"room.refused"});
                if (refused["error"] == refusal) {
                    ++tally_.refused_on_purpose;
                    break;
                }
                // The loop goes on after counting this one, until the wrong message's own refusal
                // is read. Stopping earlier would leave that refusal in the stream, where a later
                // wait could take it for its own.
                tally_.Error("match message refused: " + refused.dump().substr(0, 160));
            }
        } catch (const std::exception& e) {
            tally_.Error(std::string("match room: ") + e.what());
            // After a failed read or write the connection is given up. Later rounds of this visit
            // then skip the room step, Heard returns false without a new error, and the next
            // visit's OpenLive makes a fresh stream.
            ws_.reset();
        }
    }

    void JoinSomeRoom() {
        // With only two types, clients that look for a room at about the same time have a good
        // chance of meeting.
        int type = static_cast<int>(random_() % 2);
        SendRoom({{"op", "room.join_random"}, {"type", type}, {"max", 2}});
        auto joined = AwaitRoom({"room.joined", "room.join_random_failed"});
        if (joined["event"] == "room.joined") {
            ++tally_.rooms_joined;
            return Joined(joined);
        }
        // This code leads on to opening a room; any other is an error. The new room has the same
        // type and is visible and open, with one place free, so another client's random join can
        // find it.
        if (joined["code"] != 32760) return tally_.Error("random join: " + joined.dump().substr(0, 120));
        // Nobody waits in a room of that type: open one.
        std::string name = "Room" + std::to_string(random_() % 100000000);
        SendRoom({{"op", "room.create"}, {"room", name}, {"visible", true}, {"open", true}, {"max", 2}, {"type", type}});
        auto created = AwaitRoom({"room.joined", "room.create_failed"});
        if (created["event"] == "room.joined") {
            ++tally_.rooms_created;
            return Joined(created);
        }
        // A clash leaves in_room_ false, so the next round begins again with a random join rather
        // than trying another name at once.
        if (created["code"] != 32766) tally_.Error("room create: " + created.dump().substr(0, 120));  // else a name clash
    }

    void Joined(const nlohmann::json& joined) {
        // The list must hold one or two players, in keeping with the "max" of 2 sent with both
        // requests. An answer that fails this leaves in_room_ false, and no messages are sent on
        // the strength of it.
        if (!joined["players"].is_array() || joined["players"].empty() || joined["players"].size() > 2)
            return tally_.Error("room joined: " + joined.dump().substr(0, 120));
        in_room_ = true;
        room_rounds_ = 0;
        actor_ = joined.value("actor", 0);
    }

    void LeaveRoom() {
        SendRoom({{"op", "room.leave"}});
        // The flag is cleared only once the server confirms, so the next join is not sent while
        // the leave is still under way.
        AwaitRoom({"room.left"});
        in_room_ = false;
        // Leaving twice is refused.
        if (random_() % 8 == 0) {
            SendRoom({{"op", "room.leave"}});
            auto refused = AwaitRoom({"room.refused"});
            if (refused["error"] == "not in a room") ++tally_.refused_on_purpose;
            else tally_.Error("second leave: " + refused.dump().substr(0, 120));
        }
    }

    // A match message the partner sent to the others (the one sent to the master may be the
    // master's own).
    void CountHeard(const nlohmann::json& event) {
        // Both AwaitRoom and Heard call this, because a partner's message can arrive while the
        // client waits for either kind of event. Whichever reads it consumes it, so it is counted
        // once.
        if (event.value("event", "") == "room.rpc" && event.value("method", "") != "LoadedGameScene" &&
            event.value("sender", 0) != actor_)
            ++tally_.match_messages_heard;
    }

    void SendRoom(const nlohmann::json& message) {
        ++tally_.requests;
        // The dumped text is a temporary, which is enough because the write returns only when it
        // is done. A failed write throws, and MatchRoomTraffic catches it.
        ws_->write(net::buffer(message.dump()));
    }

    // Reads live events until one of the given room events; the partner's match messages and the
    // listener's values on the way are counted or passed over.
    nlohmann::json AwaitRoom(std::initializer_list<const char*> wanted) {
        for (;;) {
            // A new buffer for each message, since read() appends to what the buffer already holds
            // and the JSON parse needs one message by itself.
            beast::flat_buffer buffer;
            ws_->read(buffer);
            auto event = nlohmann::json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
            if (!event.is_object() || !event["event"].is_string()) throw std::runtime_error("a live event that is no JSON object");
            const std::string& name = event["event"].get_ref<const std::string&>();
            // Counted before the names are compared, so a partner's message is not lost although
            // no caller waits for "room.rpc".
            CountHeard(event);
            for (const char* want : wanted)
                if (name == want) return event;
        }
    }

    bool OpenLive() {
        try {
            ws_ = std::make_unique<websocket::stream<tcp::socket>>(ioc_);
            tcp::resolver resolver(ioc_);
            net::connect(ws_->next_layer(), resolver.resolve("127.0.0.1", std::to_string(port_)));
            // The synchronous reads below give up after 10 s instead of hanging the soak.
            timeval limit{10, 0};
            setsockopt(ws_->next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            std::string authorization = "Bearer " + token_;
            // The decorator adds the token to the upgrade request, so it must be set before the
            // handshake. It holds its own copy of the header text.
            ws_->set_option(websocket::stream_base::decorator(
                [authorization](websocket::request_type& req) { req.set(beast::http::field::authorization, authorization); }));
            ws_->handshake("127.0.0.1", "/cloud/live");
            // The flags describe the connection, not the player: a new stream has neither
            // connected to the room service nor joined a room, even if the last visit ended inside
            // one.
            room_connected_ = in_room_ = false;
            ++tally_.requests;
            nlohmann::json listen = {{"op", "listen"}, {"id", 1}, {"path", "users/" + uid_ + "/coinsCount"}, {"version", 0}};
            ws_->write(net::buffer(listen.dump()));
            // Waits for the listener's first value, whatever it is, so that the listener is known
            // to work before the first write. A new account without any coins passes too, since no
            // number is asked for.
            return Heard(std::nullopt);
        } catch (const std::exception& e) {
            tally_.Error(std::string("live connection: ") + e.what());
            ws_.reset();
            return false;
        }
    }

    // Reads live events until the listener's value is `coins` (any value when none).
    bool Heard(std::optional<long> coins) {
        if (!ws_) return false;  // dropped by a match room's error since
        try {
            for (;;) {
                beast::flat_buffer buffer;
                ws_->read(buffer);
                auto event = nlohmann::json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
                // Unlike AwaitRoom, this passes over a message that is no JSON object instead of
                // treating it as a failure.
                if (!event.is_object()) continue;
                CountHeard(event);
                // Room events and others are dropped here; 1 is the id that OpenLive gave its
                // listener.
                if (event["event"] != "value" || event["id"] != 1) continue;
                // When waiting for 7, a value of 6 is read past and 7 or anything higher ends the
                // wait. The type is tested before get(), which would throw on a null.
                if (!coins || (event["value"].is_number_integer() && event["value"].get<long>() >= *coins)) return true;
            }
        } catch (const std::exception& e) {
            tally_.Error(std::string("live listener: ") + e.what());
            ws_.reset();
            return false;
        }
    }

    // Sends no room.leave, so a visit cut short by the end of the run may close its connection
    // while still in a room. The error of the close is dropped because the stream is discarded
    // either way.
    void CloseLive() {
        if (!ws_) return;
        beast::error_code ignored;
        ws_->close(websocket::close_code::normal, ignored);
        ws_.reset();
    }

    // Built anew for each request, so the token of the latest sign-in is the one sent.
    httplib::Headers Bearer() const { return {{"Authorization", "Bearer " + token_}}; }
    httplib::Result Post(const std::string& path, const std::string& body) {
        return http_->Post(path, Bearer(), body, "application/json");
    }

    // Counts the request whatever the outcome, and an error on any other status or when no
    // response came. The answer converts to false without a response, so that is tested before the
    // status is read; the body is cut to 120 characters for the message.
    bool Expect(const char* what, const httplib::Result& answer, int status) {
        ++tally_.requests;
        if (answer && answer->status == status) return true;
        tally_.Error(std::string(what) + ": " + (answer ? std::to_string(answer->status) + " " + answer->body.substr(0, 120)
                                                        : "no answer (" + httplib::to_string(answer.error()) + ")"));
        return false;
    }
    bool ExpectOneOf(const char* what, const httplib::Result& answer, std::initializer_list<int> statuses) {
        for (int status : statuses)
            if (answer && answer->status == status) {
                // Counted here on a match; otherwise Expect below counts the request and reports
                // the error against the first status. Each request is thus counted once, and the
                // list must not be empty.
                ++tally_.requests;
                return true;
            }
        return Expect(what, answer, *statuses.begin());
    }
    // A refusal as expected raises both the requests and the refusals; any other answer, a success
    // included, becomes an error through Expect.
    void Refused(const char* what, const httplib::Result& answer, int status) {
        if (Expect(what, answer, status)) ++tally_.refused_on_purpose;
    }

    int port_;
    Tally& tally_;
    std::minstd_rand random_;
    // Serves only synchronous calls, so nothing runs it. It is declared before ws_ because members
    // are destroyed in reverse order and the stream must go before its context.
    net::io_context ioc_;
    std::unique_ptr<httplib::Client> http_;
    std::unique_ptr<websocket::stream<tcp::socket>> ws_;
    std::string uid_, token_;
    long writes_ = 0;
    bool room_connected_ = false, in_room_ = false;
    int room_rounds_ = 0;
    int actor_ = 0;  // this player's number in its room
};

// Linux lists one entry per open descriptor in this directory; "." and ".." are left out. The
// result is -1 when the directory cannot be opened, which KeepsGrowing never takes for a peak
// since its peaks start at 0.
long OpenDescriptors(pid_t pid) {
    DIR* dir = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    if (!dir) return -1;
    long count = 0;
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++count;
    closedir(dir);
    return count;
}

// The memory and descriptors are those of one process, but requests and errors are totals over all
// clients, so with two servers both series carry the same kind of totals.
struct Sample {
    double seconds;
    long rss_kb, fds, requests, errors;
};

// Whether the figure keeps growing: the peak of the run's last third above that of its middle third
// by more than `slack`, after the first third's warm-up.
bool KeepsGrowing(const std::vector<Sample>& samples, long Sample::*figure, long slack) {
    // Under six samples each third would hold a single one, too few to judge, so a very short run
    // cannot fail on growth.
    if (samples.size() < 6) return false;
    // Samples left over by the division go to the last third: of 122, the middle is 40 to 79 and
    // the last 80 to 121. With a middle peak of 50000 and a slack of 4096, a last peak of 54096
    // still passes and 54097 does not.
    std::size_t third = samples.size() / 3;
    long middle = 0, last = 0;
    for (std::size_t i = third; i < 2 * third; ++i) middle = std::max(middle, samples[i].*figure);
    for (std::size_t i = 2 * third; i < samples.size(); ++i) last = std::max(last, samples[i].*figure);
    return last > middle + slack;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    int clients = argc > 2 ? std::atoi(argv[2]) : 40;
    // atoi gives 0 for text that is no number, so such an argument ends up here as well.
    if (seconds < 1 || clients < 1) {
        std::cerr << "usage: server_soak [SECONDS] [CLIENTS]\n";
        return 2;
    }
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // Raises the soft limit on open files to the hard one. Child processes inherit their limits,
    // so this has to come before the servers are started.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    const char* processes_asked = std::getenv("SOAK_PROCESSES");
    const int processes = processes_asked ? std::atoi(processes_asked) : 1;
    if (processes != 1 && processes != 2) {
        std::cerr << "SOAK_PROCESSES is 1 or 2\n";
        return 2;
    }
    // Declared before the servers and therefore destroyed after them, so the databases outlast the
    // processes that use them.
    std::unique_ptr<PostgresProcess> postgres;
    std::unique_ptr<RedisProcess> redis;
    ServerProcess::Options options;
    if (processes == 2) {
        postgres = std::make_unique<PostgresProcess>();
        redis = std::make_unique<RedisProcess>();
        // NewDatabase is called once and both servers are started with these same options, which
        // is what makes them share one database and one Redis.
        options.extra_args = {"--database", postgres->NewDatabase(), "--shared-rooms", redis->url()};
    }
    std::vector<std::unique_ptr<ServerProcess>> servers;
    for (int k = 0; k < processes; ++k) servers.push_back(std::make_unique<ServerProcess>(options));
    Tally tally;
    // One series of samples per process.
    std::vector<std::vector<Sample>> samples(servers.size());
    // Takes one sample of every server under the same time mark, keeps it and prints it. The flush
    // shows the line at once even when the output goes to a file or pipe.
    auto take = [&](double seconds, const char* note) {
        for (std::size_t k = 0; k < servers.size(); ++k) {
            const ServerProcess& server = *servers[k];
            Sample sample{seconds, server.RssKb(), OpenDescriptors(server.pid()), tally.requests.load(), tally.errors.load()};
            samples[k].push_back(sample);
            std::printf("%7.1f s  %srss %7ld kB  fds %5ld  requests %9ld  errors %ld%s\n", sample.seconds,
                        servers.size() > 1 ? (k == 0 ? "A " : "B ") : "", sample.rss_kb, sample.fds, sample.requests,
                        sample.errors, note);
        }
        std::fflush(stdout);
    };
    // Besides giving the figures at rest, this ensures that no series is empty, which front() and
    // back() in the report rely on.
    take(0, "  (before the clients)");
    auto start = Clock::now();
    auto end = start + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        // With two servers the even clients go to the first and the odd ones to the second, so two
        // players of one match may be connected to different processes.
        int port = servers[static_cast<std::size_t>(i) % servers.size()]->port();
        // The index and port are captured by value because the loop moves on; the tally and the
        // end time are taken by reference and outlive the threads, which are joined below. The
        // Client is made and used on its own thread.
        threads.emplace_back([&, i, port] { Client(port, tally, 1000u + static_cast<unsigned>(i)).Run(end); });
    }

    // One sixtieth of the run, held between 1 and 5 seconds: 30 s gives 1, 120 s gives 2, and 600
    // s gives 5.
    auto every = std::chrono::seconds(std::clamp(seconds / 60, 1, 5));
    auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    for (auto next = start + every; next <= end; next += every) {
        // Sleeps until a time counted from the start, so the time spent sampling does not add up
        // to a drift.
        std::this_thread::sleep_until(next);
        take(since(), "");
    }
    // Clients finish the request they are in, so this may last past the end time. Afterwards
    // nothing writes to the tally, and its error list can be read without the lock.
    for (auto& thread : threads) thread.join();
    bool alive = std::all_of(servers.begin(), servers.end(), [](const auto& server) { return server->Running(); });
    if (alive) {
        // The last sample is taken a second after the clients have closed their connections, and
        // only if every server still runs.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        take(since(), "  (clients gone)");
    }
    // Written before the verdict, so a failed run leaves its samples too. The process column holds
    // 0 or 1 where the printed lines show A or B.
    if (const char* csv = std::getenv("SOAK_CSV")) {
        if (FILE* file = std::fopen(csv, "w")) {
            std::fprintf(file, "process,t_s,rss_kb,fds,requests,errors\n");
            for (std::size_t k = 0; k < samples.size(); ++k)
                for (const auto& s : samples[k])
                    std::fprintf(file, "%zu,%.1f,%ld,%ld,%ld,%ld\n", k, s.seconds, s.rss_kb, s.fds, s.requests, s.errors);
            std::fclose(file);
        }
    }

    bool failed = false;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const std::vector<Sample>& series = samples[k];
        const char* name = servers.size() > 1 ? (k == 0 ? "A " : "B ") : "";
        const Sample& first = series.front();
        const Sample& middle = series[series.size() / 2];
        const Sample& last = series.back();
        long peak_rss = 0, peak_fds = 0;
        for (const auto& s : series) {
            peak_rss = std::max(peak_rss, s.rss_kb);
            peak_fds = std::max(peak_fds, s.fds);
        }
        std::printf("%srss kB: start %ld, middle %ld, end %ld, peak %ld\n", name, first.rss_kb, middle.rss_kb, last.rss_kb, peak_rss);
        std::printf("%sfds: start %ld, middle %ld, end %ld, peak %ld\n", name, first.fds, middle.fds, last.fds, peak_fds);
        // Slack for the allocator's and SQLite's caches, and for connections open at a sample.
        if (KeepsGrowing(series, &Sample::rss_kb, std::max(4096L, peak_rss / 20)))
            failed = true, std::printf("FAIL: the %sserver's memory keeps growing\n", name);
        // With 40 clients the peak may rise by 48. The figure uses all clients even when they are
        // split between two servers.
        if (KeepsGrowing(series, &Sample::fds, clients + 8L))
            failed = true, std::printf("FAIL: the %sserver's descriptors keep growing\n", name);
    }
    std::printf("requests %ld (%ld refused on purpose, as expected), errors %ld\n", tally.requests.load(),
                tally.refused_on_purpose.load(), tally.errors.load());
    std::printf("match rooms: %ld joined at random, %ld opened; match messages %ld sent, %ld to the others heard by the partner\n",
                tally.rooms_joined.load(), tally.rooms_created.load(), tally.match_messages_sent.load(),
                tally.match_messages_heard.load());
    for (const auto& error : tally.first_errors) std::printf("  error: %s\n", error.c_str());

    if (!alive) failed = true, std::printf("FAIL: a server is gone\n");
    if (tally.errors > 0) failed = true, std::printf("FAIL: requests erred\n");
    // Hearing a partner takes two clients in one room at the same time, so a run of less than a
    // minute is not failed for lack of it.
    if (seconds >= 60 && tally.match_messages_heard == 0) failed = true, std::printf("FAIL: no match message reached the partner\n");
    std::printf(failed ? "soak FAILED\n" : "soak passed\n");
    return failed ? 1 : 0;
}
