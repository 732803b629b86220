// The lobby shared through Redis. Every process keeps a heartbeat key that expires three seconds
// after its last beat; whatever names a process without one (a room, an online mark) counts as
// gone and is removed where it is met, so a killed process's entries vanish on their own.
// Keys: quabon:process:<p> (the heartbeat), quabon:room:<name> (hash: proc, type, max, listed),
// quabon:open:<type>:<max> (the listed rooms' names), quabon:online:<uid> (hash: the processes
// the player is connected to). Each process reads the channel quabon:to:<p>.
#include <sys/socket.h>

#include <hiredis.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <random>
#include <stdexcept>
#include <thread>

#include "server/core/request_log.h"
#include "server/rooms/room_directory.h"

namespace quabon::server {

namespace {

constexpr const char* kProcess = "quabon:process:";
// The key's life spans three beats, so two may be missed; with the third it expires, and other
// processes may then clear this one's rooms.
constexpr auto kBeat = std::chrono::milliseconds(1000);
constexpr const char* kBeatLife = "3000";

// A room whose process is gone leaves the lobby.
#define QUABON_FORGET_ROOM                                                                      \
    "local function forget(key, name)\n"                                                        \
    "  local t = redis.call('HMGET', key, 'type', 'max')\n"                                     \
    "  redis.call('DEL', key)\n"                                                                \
    "  if t[1] and t[1] ~= '' then redis.call('SREM', 'quabon:open:' .. t[1] .. ':' .. t[2], name) end\n" \
    "end\n"                                                                                     \
    "local function alive(p) return redis.call('EXISTS', 'quabon:process:' .. p) == 1 end\n"

// KEYS: room. ARGV: self, name, type ('' for none), max.
constexpr const char* kClaim = QUABON_FORGET_ROOM
    "local o = redis.call('HGET', KEYS[1], 'proc')\n"
    "if o and o ~= ARGV[1] then\n"
    "  if alive(o) then return 0 end\n"
    "  forget(KEYS[1], ARGV[2])\n"
    "end\n"
    "redis.call('HSET', KEYS[1], 'proc', ARGV[1], 'type', ARGV[3], 'max', ARGV[4], 'listed', '0')\n"
    "return 1\n";

// KEYS: room, its open set. ARGV: self, name, listed.
constexpr const char* kList =
    "if redis.call('HGET', KEYS[1], 'proc') ~= ARGV[1] then return 0 end\n"
    "redis.call('HSET', KEYS[1], 'listed', ARGV[3])\n"
    "if ARGV[3] == '1' then redis.call('SADD', KEYS[2], ARGV[2]) else redis.call('SREM', KEYS[2], ARGV[2]) end\n"
    "return 1\n";

// KEYS: room, its open set. ARGV: self, name.
constexpr const char* kRelease =
    "if redis.call('HGET', KEYS[1], 'proc') ~= ARGV[1] then return 0 end\n"
    "redis.call('DEL', KEYS[1])\n"
    "redis.call('SREM', KEYS[2], ARGV[2])\n"
    "return 1\n";

// KEYS: the open set. ARGV: self, type, max. A few names drawn at random, so processes that look
// at once spread over the waiting rooms.
constexpr const char* kFindRandom = QUABON_FORGET_ROOM
    "for _, name in ipairs(redis.call('SRANDMEMBER', KEYS[1], 16)) do\n"
    "  local key = 'quabon:room:' .. name\n"
    "  local r = redis.call('HMGET', key, 'proc', 'type', 'max', 'listed')\n"
    "  if not r[1] then redis.call('SREM', KEYS[1], name)\n"
    "  elseif not alive(r[1]) then forget(key, name)\n"
    "  elseif r[2] ~= ARGV[2] or r[3] ~= ARGV[3] or r[4] ~= '1' then redis.call('SREM', KEYS[1], name)\n"
    "  elseif r[1] ~= ARGV[1] then return {name, r[1]} end\n"
    "end\n"
    "return false\n";

// KEYS: room. ARGV: self, name.
constexpr const char* kHolder = QUABON_FORGET_ROOM
    "local o = redis.call('HGET', KEYS[1], 'proc')\n"
    "if not o or o == ARGV[1] then return false end\n"
    "if not alive(o) then forget(KEYS[1], ARGV[2]) return false end\n"
    "return o\n";

// KEYS: the players' online hashes. One 0 or 1 each.
constexpr const char* kOnline =
    "local out = {}\n"
    "for i, key in ipairs(KEYS) do\n"
    "  out[i] = 0\n"
    "  for _, p in ipairs(redis.call('HKEYS', key)) do\n"
    "    if redis.call('EXISTS', 'quabon:process:' .. p) == 1 then out[i] = 1 else redis.call('HDEL', key, p) end\n"
    "  end\n"
    "end\n"
    "return out\n";

#undef QUABON_FORGET_ROOM

struct ReplyFree {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;
struct ContextFree {
    void operator()(redisContext* context) const { redisFree(context); }
};
using Context = std::unique_ptr<redisContext, ContextFree>;
using Command = std::vector<std::string>;

// A command as hiredis takes it: each argument's bytes and size.
struct Argv {
    // Keeps pointers into the command's strings, so the Command must outlive the Argv. Sizes go
    // along because an argument may hold zero bytes.
    explicit Argv(const Command& command) {
        for (const std::string& arg : command) {
            args.push_back(arg.data());
            sizes.push_back(arg.size());
        }
    }
    int count() const { return static_cast<int>(args.size()); }
    std::vector<const char*> args;
    std::vector<std::size_t> sizes;
};

// Sixteen random hex digits, so a restarted process does not pass for its former self. The hub
// splits a process from a connection number at the first space, so the name must hold none.
std::string ProcessName() {
    std::random_device random;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string name;
    for (int k = 0; k < 16; ++k) name += "0123456789abcdef"[digit(random)];
    return name;
}

// Type 3 with maximum 2 gives quabon:open:3:2. A room without a type gets a set that List does not
// fill; the release script still needs a second key, and removing from an absent set does nothing.
std::string OpenSet(const RoomListing& room) {
    return room.type ? "quabon:open:" + std::to_string(*room.type) + ":" + std::to_string(room.max) : "quabon:open:none";
}

class RedisRoomDirectory final : public LocalRoomDirectory {
public:
    RedisRoomDirectory(std::string host, int port) : host_(std::move(host)), port_(port), self_(ProcessName()) {
        // The first beat before anything names this process.
        Context context = Connect();
        if (!context) throw std::runtime_error("cannot reach the shared rooms' Redis at " + host_ + ":" + std::to_string(port_));
        Reply beat(Run(*context, {"SET", kProcess + self_, "1", "PX", kBeatLife}));
        if (!beat || beat->type == REDIS_REPLY_ERROR)
            throw std::runtime_error("the shared rooms' Redis refused the process's heartbeat");
        pool_[0].context = std::move(context);
    }
    ~RedisRoomDirectory() override { Stop(); }

    const std::string& self() const override { return self_; }

    // The receiver is stored before the reader starts, since that thread calls it unchecked, and
    // it must live until Stop returns. A Claim made before Start would block, having no writer to
    // answer it.
    void Start(RelayReceiver& receiver) override {
        receiver_ = &receiver;
        writer_ = std::thread([this] { Write(); });
        reader_ = std::thread([this] { Read(); });
        beater_ = std::thread([this] { Beat(); });
    }

    void Stop() override {
        {
            // The flag changes under the mutex that both waits use, so neither the writer nor the
            // beater can test it and then sleep through the notification. A repeated Stop ends
            // here.
            std::lock_guard lock(queue_mutex_);
            if (stopping_) return;
            stopping_ = true;
        }
        queue_ready_.notify_all();
        stopped_.notify_all();
        {
            // The reader blocks in redisGetReply, where no condition variable reaches it, so its
            // socket is shut down to make the read fail. A reader that has not stored its context
            // yet finds the flag and returns.
            std::lock_guard lock(reader_mutex_);
            reader_stopped_ = true;
            if (reader_context_) shutdown(reader_context_->fd, SHUT_RDWR);
        }
        // The joins come before the heartbeat key is deleted, because a running beater could set
        // it again. The writer works off its queue before it ends, so earlier releases are still
        // attempted.
        for (std::thread* thread : {&writer_, &reader_, &beater_})
            if (thread->joinable()) thread->join();
        // Gone at once rather than when the heartbeat expires.
        if (Context context = Connect()) Reply(Run(*context, {"DEL", kProcess + self_}));
    }

    // In turn with the queued updates, so a release made before it is in Redis first.
    bool Claim(const RoomListing& room) override {
        // The script answers 0 only when another process with a live heartbeat holds the name; a
        // dead holder's entry is cleared first. A name this process already holds is granted
        // again, so the caller must check its own rooms itself. The call blocks until the writer
        // fulfils the promise, with null if Redis gave no answer.
        auto answer = std::make_shared<std::promise<Reply>>();
        std::future<Reply> claimed = answer->get_future();
        Queue({"EVAL", kClaim, "1", RoomKey(room.name), self_, room.name, room.type ? std::to_string(*room.type) : "",
               std::to_string(room.max)},
              answer);
        Reply reply = claimed.get();
        // Without the shared lobby the name is this process's to give.
        return !reply || reply->type != REDIS_REPLY_INTEGER || reply->integer == 1;
    }

    void List(const RoomListing& room) override {
        // Without a type there is no open set to enter. The script first checks that this process
        // still holds the room, so a late update cannot alter an entry another process took over.
        if (!room.type) return;
        Queue({"EVAL", kList, "2", RoomKey(room.name), OpenSet(room), self_, room.name, room.listed ? "1" : "0"});
    }

    void Release(const RoomListing& room) override {
        Queue({"EVAL", kRelease, "2", RoomKey(room.name), OpenSet(room), self_, room.name});
    }

    std::optional<RoomPlace> FindRandom(int type, int max) override {
        // Only type and maximum matter here: they name the open set. The script walks up to 16
        // drawn names, drops stale ones and returns the first held by another live process;
        // otherwise the reply is nil. The room may fill meanwhile, so its holder checks again when
        // the join arrives.
        RoomListing wanted{"", type, max, true};
        Reply reply = Call({"EVAL", kFindRandom, "1", OpenSet(wanted), self_, std::to_string(type), std::to_string(max)});
        if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) return std::nullopt;
        return RoomPlace{Text(reply->element[0]), Text(reply->element[1])};
    }

    std::optional<std::string> Holder(const std::string& name) override {
        // An unknown name, a room of this process and a dead holder's room all come back as nil.
        // An unreachable Redis gives the same nullopt.
        Reply reply = Call({"EVAL", kHolder, "1", RoomKey(name), self_, name});
        if (!reply || reply->type != REDIS_REPLY_STRING) return std::nullopt;
        return Text(reply.get());
    }

    void Connected(const std::string& uid) override {
        // Counting and queueing must be one step. If one thread counts a player from 1 to 0 and
        // another from 0 to 1, an HSET queued ahead of the older HDEL would leave the player
        // marked offline with a live connection.
        std::lock_guard lock(online_mutex_);
        if (Count(uid, 1)) Queue({"HSET", "quabon:online:" + uid, self_, "1"});
    }

    void Disconnected(const std::string& uid) override {
        std::lock_guard lock(online_mutex_);
        if (Count(uid, -1)) Queue({"HDEL", "quabon:online:" + uid, self_});
    }

    std::set<std::string> Online(const std::vector<std::string>& uids) override {
        std::set<std::string> online = LocalRoomDirectory::Online(uids);
        // The empty argument becomes the number of keys once it is known: of five ids with two
        // online here, it is 3 and three keys follow.
        Command command = {"EVAL", kOnline, ""};
        std::vector<const std::string*> asked;
        for (const std::string& uid : uids)
            if (!online.contains(uid)) {
                command.push_back("quabon:online:" + uid);
                // Kept in the order of the keys, so answer k belongs to asked[k].
                asked.push_back(&uid);
            }
        if (asked.empty()) return online;
        command[2] = std::to_string(asked.size());
        Reply reply = Call(command);
        if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements != asked.size()) return online;
        for (std::size_t k = 0; k < asked.size(); ++k)
            if (reply->element[k]->type == REDIS_REPLY_INTEGER && reply->element[k]->integer == 1) online.insert(*asked[k]);
        return online;
    }

    void Relay(const std::string& process, std::string message) override {
        {
            // The peer is noted before the message is queued, so the beater watches it from then
            // on. The leading m tells hub messages from the beater's g notices.
            std::lock_guard lock(peers_mutex_);
            peers_.insert(process);
        }
        Queue({"PUBLISH", Channel(process), "m" + std::move(message)});
    }

private:
    struct Slot {
        std::mutex mutex;
        Context context;
    };
    struct Queued {
        Command command;
        std::shared_ptr<std::promise<Reply>> answer;  // for a caller that waits
    };

    static std::string RoomKey(const std::string& name) { return "quabon:room:" + name; }
    static std::string Channel(const std::string& process) { return "quabon:to:" + process; }
    static std::string Text(const redisReply* reply) {
        return reply->type == REDIS_REPLY_STRING ? std::string(reply->str, reply->len) : std::string();
    }

    Context Connect() const {
        timeval limit{2, 0};
        Context context(redisConnectWithTimeout(host_.c_str(), port_, limit));
        if (!context || context->err) return nullptr;
        return context;
    }

    static redisReply* Run(redisContext& context, const Command& command) {
        // Null means the connection failed and the context must be given up. An error from Redis
        // itself is a reply of type REDIS_REPLY_ERROR, and the connection stays usable.
        Argv argv(command);
        return static_cast<redisReply*>(redisCommandArgv(&context, argv.count(), argv.args.data(), argv.sizes.data()));
    }

    // A command that waits for its answer, on one of a few connections; nothing when Redis is unreachable.
    Reply Call(const Command& command) {
        // The slots are taken in turn: calls 0 to 7 use the eight connections and call 8 the first
        // again, waiting if it is busy.
        Slot& slot = pool_[next_slot_++ % pool_.size()];
        std::lock_guard lock(slot.mutex);
        // A pooled connection may have died while idle, which shows only when a command fails on
        // it, so a second try uses a fresh one. The command may then run twice; the scripts sent
        // this way only read and clear stale entries, so they can be repeated.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!slot.context) slot.context = Connect();
            if (!slot.context) break;
            Reply reply(Run(*slot.context, command));
            if (reply) {
                if (reply->type == REDIS_REPLY_ERROR) LogError("shared rooms: " + std::string(reply->str, reply->len));
                return reply;
            }
            slot.context.reset();
        }
        LogError("shared rooms: Redis at " + host_ + ":" + std::to_string(port_) + " does not answer");
        return nullptr;
    }

    void Queue(Command command, std::shared_ptr<std::promise<Reply>> answer = nullptr) {
        {
            // Once stopping, nothing more is queued, as the writer may have ended. The answer is
            // then still held here, and its waiting caller gets null instead of blocking for good.
            std::lock_guard lock(queue_mutex_);
            if (!stopping_) {
                queue_.push_back({std::move(command), std::move(answer)});
                answer = nullptr;
            }
        }
        if (answer) answer->set_value(nullptr);
        queue_ready_.notify_one();
    }

    // One connection sends the queued commands in their order, as many at once as are waiting.
    void Write() {
        Context context;
        std::deque<Queued> batch;
        for (;;) {
            {
                std::unique_lock lock(queue_mutex_);
                // Stopping alone does not end the loop: it returns when the queue is also empty,
                // so commands queued before Stop get their turn.
                queue_ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;
                batch.swap(queue_);
            }
            if (!context) context = Connect();
            if (!context) {
                LogError("shared rooms: Redis unreachable, " + std::to_string(batch.size()) + " updates lost");
                for (Queued& queued : batch)
                    if (queued.answer) queued.answer->set_value(nullptr);
                batch.clear();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                continue;
            }
            // The commands gather in the connection's output buffer and the first redisGetReply
            // sends them together. Redis answers in the order of the commands, which lets the next
            // loop pair replies with entries.
            for (const Queued& queued : batch) {
                Argv argv(queued.command);
                redisAppendCommandArgv(context.get(), argv.count(), argv.args.data(), argv.sizes.data());
            }
            for (Queued& queued : batch) {
                void* answer = nullptr;
                // After a failure midway the remaining entries get null without another read,
                // though some of their commands may have run.
                if (context && redisGetReply(context.get(), &answer) != REDIS_OK) context.reset();
                Reply reply(static_cast<redisReply*>(answer));
                if (reply && reply->type == REDIS_REPLY_ERROR) LogError("shared rooms: " + std::string(reply->str, reply->len));
                if (queued.answer) queued.answer->set_value(std::move(reply));
            }
            batch.clear();
        }
    }

    bool Stopping() {
        std::lock_guard lock(queue_mutex_);
        return stopping_;
    }

    // The process's channel, handed to the receiver one message at a time.
    void Read() {
        while (!Stopping()) {
            Context context = Connect();
            if (!context) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                continue;
            }
            // A subscribed connection is not used for ordinary commands, so the reader keeps its
            // own. This first reply confirms the subscription.
            Reply subscribed(Run(*context, {"SUBSCRIBE", Channel(self_)}));
            if (!subscribed) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                continue;
            }
            {
                // The context is stored before the blocking read, under the mutex Stop takes:
                // either Stop finds it and shuts its socket, or this check finds the flag.
                std::lock_guard lock(reader_mutex_);
                if (reader_stopped_) return;
                reader_context_ = context.get();
            }
            for (;;) {
                void* answer = nullptr;
                if (redisGetReply(context.get(), &answer) != REDIS_OK) break;
                Reply reply(static_cast<redisReply*>(answer));
                if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 3) continue;
                // The view points into the reply, which is freed at the end of this pass, so the
                // receiver must copy what it keeps.
                std::string_view message(reply->element[2]->str, reply->element[2]->len);
                if (message.empty()) continue;
                if (message[0] == 'm') receiver_->OnRelayed(message.substr(1));
                else if (message[0] == 'g') receiver_->OnPeerGone(std::string(message.substr(1)));
            }
            // Cleared before the context is freed at the end of the pass, so Stop cannot reach a
            // freed connection.
            std::lock_guard lock(reader_mutex_);
            reader_context_ = nullptr;
        }
    }

    // The heartbeat, and the peers whose heartbeat ended: their loss reaches the receiver through
    // this process's own channel, in turn with the messages it reads.
    void Beat() {
        Context context;
        std::unique_lock lock(queue_mutex_);
        // Times out once a second for a beat and ends the loop when stopping. The mutex is
        // released for the network work, which would otherwise stall the threads that queue
        // commands.
        while (!stopped_.wait_for(lock, kBeat, [this] { return stopping_; })) {
            lock.unlock();
            if (!context) context = Connect();
            if (context) {
                Reply beat(Run(*context, {"SET", kProcess + self_, "1", "PX", kBeatLife}));
                if (!beat) context.reset();
            }
            std::set<std::string> peers;
            {
                std::lock_guard peers_lock(peers_mutex_);
                peers = peers_;
            }
            for (const std::string& peer : peers) {
                if (!context) break;
                Reply there(Run(*context, {"EXISTS", kProcess + peer}));
                if (!there) {
                    context.reset();
                    break;
                }
                // Only a plain 0 counts as gone; after an error reply the peer is asked about
                // again next time.
                if (there->type != REDIS_REPLY_INTEGER || there->integer != 0) continue;
                LogInfo("shared rooms: process " + peer + " is gone");
                {
                    // Removed before the notice goes out, so one loss is told once. A later Relay
                    // to that name adds it again.
                    std::lock_guard peers_lock(peers_mutex_);
                    peers_.erase(peer);
                }
                Reply(Run(*context, {"PUBLISH", Channel(self_), "g" + peer}));
            }
            lock.lock();
        }
    }

    std::string host_;
    int port_;
    std::string self_;
    RelayReceiver* receiver_ = nullptr;
    std::array<Slot, 8> pool_;
    std::atomic<std::size_t> next_slot_{0};
    std::mutex online_mutex_;
    std::mutex queue_mutex_;
    std::condition_variable queue_ready_;
    std::condition_variable stopped_;  // for the heartbeat's wait
    std::deque<Queued> queue_;
    bool stopping_ = false;
    std::mutex reader_mutex_;
    redisContext* reader_context_ = nullptr;
    bool reader_stopped_ = false;  // under reader_mutex_
    std::mutex peers_mutex_;
    std::set<std::string> peers_;
    std::thread writer_, reader_, beater_;
};

}  // namespace

std::unique_ptr<RoomDirectory> OpenRedisRoomDirectory(const std::string& url) {
    constexpr std::string_view scheme = "redis://";
    if (!url.starts_with(scheme)) throw std::runtime_error("--shared-rooms takes redis://HOST:PORT");
    std::string rest = url.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    std::size_t colon = rest.rfind(':');
    std::string host = colon == std::string::npos ? rest : rest.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    int port = 6379;
    if (colon != std::string::npos) {
        try {
            std::size_t used = 0;
            port = std::stoi(rest.substr(colon + 1), &used);
            // used is the number of characters stoi read: for 70x it is 2 of 3, so the port is
            // refused. stoi throws on an empty or too large number, and those exceptions derive
            // from std::logic_error as this one does, so one handler covers them.
            if (used != rest.size() - colon - 1 || port < 1 || port > 65535) throw std::invalid_argument("port");
        } catch (const std::logic_error&) {
            throw std::runtime_error("--shared-rooms: the port of " + url + " is not a number from 1 to 65535");
        }
    }
    if (host.empty()) throw std::runtime_error("--shared-rooms: " + url + " names no host");
    return std::make_unique<RedisRoomDirectory>(host, port);
}

}  // namespace quabon::server
