/*
 * Runs an HTTPS server that plays the game's backend for tests, with faults that can be switched
 * on per path. bind() makes the server, registers the routes and takes the port; listen() then
 * serves until stop(). A handler looks up its path's fault, lets answerFault() replace the answer,
 * and otherwise builds the normal one or a variant of it. Saves move through a transfer record
 * from get_savekey to save_comp or save_can. Handlers and the setters share the transfers, faults,
 * result codes and recorded requests, all under one mutex.
 */
#include "AppServer.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>
#include <openssl/rand.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "runtime/system/Base64.h"
#include "runtime/system/UrlEncoding.h"
#include "runtime/system/UrlVariables.h"

namespace appserver {

namespace {

// The port in host byte order, for IPv4 and IPv6 alike. The address is copied into its own type
// rather than read through a cast pointer, which the aliasing rules forbid. Another family, such
// as a Unix socket, gives -1, which is no port number.
int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        sockaddr_in in{};
        std::memcpy(&in, &address, sizeof in);
        return ntohs(in.sin_port);
    }
    if (address.ss_family == AF_INET6) {
        sockaddr_in6 in6{};
        std::memcpy(&in6, &address, sizeof in6);
        return ntohs(in6.sin6_port);
    }
    return -1;
}

// The server library keeps its sockets to itself; this request's is the one whose two ends
// match it. Shut before a byte of the answer is written, the client sees a connection that
// closed unanswered.
bool shutConnection(const httplib::Request& req) {
    std::error_code ec;
    // Linux lists the process's open descriptors here by number. If the folder cannot be opened
    // the loop runs zero times and the caller hears false.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const std::string name = entry.path().filename().string();
        int fd = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc{}) continue;
        sockaddr_storage peer{}, local{};
        socklen_t peerLength = sizeof peer, localLength = sizeof local;
        // Fails for files, pipes and the listening socket, which have no peer, so only connected
        // sockets go on.
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) continue;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0) continue;
        // Which end is which matters when the client lives in the same process: with the server on
        // 8443 and the client on 50000, the server's socket has peer 50000 and local 8443, the
        // client's the reverse. The socket is shut down, not closed, because the library still
        // owns the descriptor; closing it here would free the number for reuse under the library's
        // hands.
        if (portOf(peer) == req.remote_port && portOf(local) == req.local_port) return ::shutdown(fd, SHUT_RDWR) == 0;
    }
    return false;
}

// The words a test uses for the faults. The transparent comparison lets faultNamed() search by
// string_view without making a string.
const std::map<std::string, Fault, std::less<>>& faultNames() {
    static const std::map<std::string, Fault, std::less<>> names = {
        {"none", Fault::None},           {"404", Fault::Status404},         {"500", Fault::Status500},
        {"empty", Fault::Empty},         {"garbage", Fault::Garbage},       {"missing", Fault::Missing},
        {"ng", Fault::Ng},               {"truncated", Fault::Truncated},   {"drop", Fault::Drop},
        {"huge", Fault::Huge},           {"delay", Fault::Delay},           {"notsqlite", Fault::NotSqlite},
        {"corrupt", Fault::Corrupt},     {"zerolength", Fault::ZeroLength}, {"otherkey", Fault::OtherKey},
        {"foreign", Fault::ForeignTables}, {"badtype", Fault::UnknownType}, {"oversize", Fault::Oversize},
        {"noads", Fault::NoAds},         {"iosonly", Fault::IosOnly},       {"redirect", Fault::Redirect},
        {"untitled", Fault::Untitled},   {"otherscheme", Fault::OtherScheme},
    };
    return names;
}

// Letters and digits from the system's strong random source.
std::string randomToken(std::size_t length) {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    while (out.size() < length) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) continue;
        // The alphabet has 62 characters, so byte 247 gives 247 % 62 = 61, the last one. Bytes 248
        // to 255 would land on the first eight letters a fifth time and favour them, so they are
        // drawn again.
        if (byte >= 248) continue; // 248 = 4 * 62: keeps the draw uniform
        out.push_back(alphabet[byte % alphabet.size()]);
    }
    return out;
}

// A missing field reads the same as an empty one; a handler that must tell them apart asks has()
// as well.
std::string param(const rt::UrlVariables& form, const char* name) { return form.get(name).value_or(""); }

// Runs SQL on a copy of the database bytes and gives the changed bytes back.
std::string editDatabase(const std::string& bytes, const std::string& sql) {
    char pattern[] = "/tmp/appserver-db-XXXXXX";
    const int fd = ::mkstemp(pattern);
    // Without a temporary file the bytes go back unedited, so the fault that asked for the edit
    // does not show.
    if (fd < 0) return bytes;
    ::close(fd);
    // Taken after mkstemp, which writes the real name over the X's in the pattern.
    const std::string file = pattern;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // SQLite opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        // A database in write-ahead mode would keep the edit in a second file beside this one.
        // Only the main file is read back, so the mode is changed first.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "appserver: editing the database failed: %s\n", sqlite3_errmsg(db));
        }
    }
    // Comes before the file is read back, and is due even when the open failed, since SQLite may
    // hand out a handle then too.
    sqlite3_close(db);
    std::ifstream in(file, std::ios::binary);
    std::string out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    return out;
}

} // namespace

// Gives nothing for an unknown word, which is different from Fault::None, the answer for "none".
std::optional<Fault> faultNamed(std::string_view name) {
    const auto& names = faultNames();
    const auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// The names that /_test/fault accepts. They are the same strings the handlers pass to faultOf(),
// so a new route needs its name here before a test can switch its faults over HTTP.
const std::vector<std::string>& pathNames() {
    static const std::vector<std::string> names = {
        "get_savekey", "save_json", "save_can",   "save_get",    "save_check", "save_comp", "install",
        "send_event",  "tenjin",    "shinsei",    "max",         "app_launch", "get_time",  "check_kakin",
        "kakin",       "send_debug_data", "apn_regist", "push_token", "check_page", "review", "toiawase",
        "friend",      "store_redirect", "zengamen", "app_wall"};
    return names;
}

AppServer::AppServer(Options options) : options_(std::move(options)) {}

// The code a test has set for this path, else "OK1". It takes the lock itself, so handlers call it
// without holding the mutex.
std::string AppServer::resultCode(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto it = resultCodes_.find(path);
    return it == resultCodes_.end() ? "OK1" : it->second;
}

AppServer::~AppServer() { stop(); }

// Must succeed before listen() has anything to serve. On failure it returns false and, when
// `error` is not null, says why there.
bool AppServer::bind(std::string* error) {
    server_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    if (!server_->is_valid()) {
        if (error) *error = "the certificate or key cannot be used";
        return false;
    }
    // A client that hangs up mid-answer (the size cap, a dropped connection) must not end the
    // process that hosts the server.
    std::signal(SIGPIPE, SIG_IGN);
    // In seconds. A kept-alive connection that has gone idle occupies one of the library's
    // workers, so it is given up soon.
    server_->set_keep_alive_timeout(1);
    // Without it every small answer waits on the client's delayed acknowledgement.
    server_->set_tcp_nodelay(true);
    // 64 MiB, the library's own limit on a request body. post() applies kMaxUpload besides, while
    // it collects the form.
    server_->set_payload_max_length(64u * 1024u * 1024u);
    routes();
    // Port 0 asks the system for a free port, and the library returns the one it got. For a fixed
    // port it returns only success or failure, which is turned into the port itself or -1, so that
    // one test below covers both ways.
    port_ = options_.port == 0 ? server_->bind_to_any_port(options_.host)
                               : (server_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        if (error) *error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        return false;
    }
    return true;
}

// Blocks the calling thread until stop() is called from another one. Before bind() has made a
// server, both do nothing.
void AppServer::listen() {
    if (server_) server_->listen_after_bind();
}

void AppServer::stop() {
    if (server_) server_->stop();
}

// A path has one fault at a time. It stays for later requests until another replaces it, and
// Fault::None clears it. The name is not checked here; /_test/fault does that before it calls.
void AppServer::setFault(const std::string& path, Fault fault) {
    const std::lock_guard lock(mutex_);
    faults_[path] = fault;
}

Fault AppServer::faultOf(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto it = faults_.find(path);
    return it == faults_.end() ? Fault::None : it->second;
}

void AppServer::reply(httplib::Response& res, const std::vector<std::pair<std::string, std::string>>& pairs) const {
    rt::UrlVariables vars;
    for (const auto& [name, value] : pairs) vars.add(name, value);
    res.set_content(vars.encode(), "text/plain");
}

// True means the answer is complete and the handler must return at once. False means the handler
// goes on: there is no fault, or the fault is one it must work into its own answer, such as Ng,
// Missing or the database faults.
bool AppServer::answerFault(Fault fault, const httplib::Request& req, httplib::Response& res) const {
    switch (fault) {
    case Fault::Status404: res.status = 404; res.set_content("not found", "text/plain"); return true;
    // The body reads as a success on purpose of the case: only a client that looks at the status
    // sees the failure.
    case Fault::Status500: res.status = 500; res.set_content("res_stat=ok", "text/plain"); return true;
    case Fault::Empty: res.set_content("", "text/plain"); return true;
    case Fault::Garbage: res.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html"); return true;
    // 17 MiB of one letter, for a client's cap on the size of an answer.
    case Fault::Huge: res.set_content(std::string(17u * 1024u * 1024u, 'a'), "text/plain"); return true;
    case Fault::Drop:
        if (shutConnection(req)) return true;
        std::fprintf(stderr, "appserver: the connection to drop was not found; the answer is cut off instead\n");
        [[fallthrough]];
    case Fault::Truncated: {
        // Truncated sends 20 of the 1000 promised bytes, ending in an empty savekey; the provider
        // is then asked again at offset 20 and refuses. A Drop that fell through sends none of the
        // body, though the headers still go out.
        const bool some = fault == Fault::Truncated;
        res.set_content_provider(1000, "text/plain", [some](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (some && offset == 0) {
                const std::string half = "res_stat=ok&savekey=";
                sink.write(half.data(), half.size());
                return true;
            }
            return false; // the connection is closed short of the promised length
        });
        return true;
    }
    // Only postpones: after the sleep the handler gives its normal answer.
    case Fault::Delay: std::this_thread::sleep_for(std::chrono::milliseconds(options_.delayMs)); return false;
    case Fault::NoAds: res.set_content("&chd=0", "text/plain"); return true;
    case Fault::IosOnly:
        res.set_content("max_ban_ios=TEST-IOS-BANNER&max_rec_ios=TEST-IOS-MREC&max_in_ios=TEST-IOS-INTER"
                        "&max_re_ios=TEST-IOS-REWARD",
                        "text/plain");
        return true;
    case Fault::Redirect:
        res.status = 302;
        res.set_header("Location", "/check.html");
        res.set_content("<html><head><title>Moved</title></head></html>", "text/html");
        return true;
    case Fault::Untitled: res.set_content("<html><body><p>no title here</p></body></html>", "text/html"); return true;
    case Fault::OtherScheme:
        res.set_content("<html><head><title>Links</title></head><body><a href=\"javascript:alert(1)\">j</a>"
                        "<a href=\"mailto:ads@example.test\">m</a><a href=\"file:///etc/passwd\">f</a></body></html>",
                        "text/html");
        return true;
    default: return false;
    }
}

// The stored save, in Base64, spoilt in the way the fault names; other faults return it untouched.
// A save that is not valid Base64 counts as no bytes at all.
std::string AppServer::badDatabase(Fault fault, const std::string& jsonStr) const {
    const std::string bytes = rt::base64Decode(jsonStr).value_or("");
    const std::string table = "etc_data_" + options_.appPrefix;
    switch (fault) {
    case Fault::NotSqlite: return rt::base64Encode("this is no database, only some text\n");
    case Fault::ZeroLength: return "";
    case Fault::Corrupt: {
        // SQLite's file header is 100 bytes long, so bytes 100, 107, 114 and so on are changed.
        // XOR with a nonzero value alters each byte it touches. A save of 100 bytes or fewer stays
        // as it was.
        std::string broken = bytes;
        // Keep the header so it still looks like SQLite; scramble the pages after it.
        for (std::size_t i = 100; i < broken.size(); i += 7) broken[i] = static_cast<char>(broken[i] ^ 0x5a);
        return rt::base64Encode(broken);
    }
    case Fault::OtherKey:
        // The new value has the length and alphabet of a real key, so only a comparison with the
        // key in the answer shows the difference.
        return rt::base64Encode(editDatabase(bytes, "UPDATE " + table + " SET value = 'Zz9Yy8Xx' WHERE key = 'savekey';"));
    case Fault::ForeignTables:
        // The game's own rows stay as they are. The trigger would empty the table only if
        // something were inserted into `extra`.
        return rt::base64Encode(editDatabase(bytes, "CREATE TABLE extra(x); CREATE VIEW v AS SELECT * FROM " + table +
                                                        "; CREATE TRIGGER t AFTER INSERT ON extra BEGIN DELETE FROM " +
                                                        table + "; END;"));
    case Fault::UnknownType:
        // The savekey row keeps its type, so a client can still match the key before it meets the
        // unknown type in the other rows.
        return rt::base64Encode(editDatabase(bytes, "UPDATE " + table + " SET type = 'zz' WHERE key <> 'savekey';"));
    case Fault::Oversize: {
        std::string big = bytes;
        // Zero bytes are added at the end. The larger of the two sizes is used, so a save already
        // past oversizeBytes is not cut.
        big.resize(std::max(big.size(), options_.oversizeBytes), '\0');
        return rt::base64Encode(big);
    }
    default: return jsonStr;
    }
}

// Form posts read their body themselves: the library's own form parsing stops at 8 KB, far
// below a save database in Base64.
void AppServer::post(const std::string& path, FormHandler handler) {
    // The handler is captured by value because the route outlives this call.
    server_->Post(path, [handler](const httplib::Request& http, httplib::Response& res, const httplib::ContentReader& read) {
        std::string body;
        read([&](const char* data, std::size_t length) {
            if (body.size() + length > kMaxUpload) return false;
            body.append(data, length);
            return true;
        });
        const auto form = rt::UrlVariables::decode(body);
        // A body that does not decode becomes an empty form. The handler still runs and answers as
        // it does for missing fields.
        handler(http, form ? *form : rt::UrlVariables{}, res);
    });
}

void AppServer::routes() {
    auto& s = *server_;
    const std::string dir = "/ikou_ver2/";

    post(dir + "get_savekey.php", [this](const httplib::Request& http, const Form&, httplib::Response& res) {
        // Read once, so that a test switching the fault in the middle of a request cannot mix two
        // behaviours in one answer. Here the fault is answered before a transfer is made, so a
        // failed request leaves no record.
        const Fault f = faultOf("get_savekey");
        if (answerFault(f, http, res)) return;
        if (f == Fault::Ng) return reply(res, {{"res_stat", "ng"}});
        std::string key;
        const std::string id = randomToken(4);
        {
            // The search for an unused key and its insertion share one lock; apart, two requests
            // could settle on the same key.
            const std::lock_guard lock(mutex_);
            do key = randomToken(8);
            while (transfers_.contains(key));
            transfers_[key] = Transfer{id, "", false, false};
        }
        if (f == Fault::Missing) return reply(res, {{"res_stat", "ok"}, {"savekey", key}});
        reply(res, {{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}});
    });

    post(dir + "save_json.php", [this](const httplib::Request& http, const Form& req, httplib::Response& res) {
        const Fault f = faultOf("save_json");
        const std::string key = param(req, "savekey");
        const std::string id = param(req, "rand_id");
        bool ok = false;
        {
            const std::lock_guard lock(mutex_);
            const auto it = transfers_.find(key);
            // An upload needs a known key, its rand_id and a transfer not yet closed. The field
            // must be present but may be empty, which is why `uploaded` is a flag of its own
            // instead of a test for an empty jsonStr. A later upload replaces the earlier one.
            if (it != transfers_.end() && it->second.randId == id && !it->second.closed && req.has("jsonStr")) {
                it->second.jsonStr = param(req, "jsonStr");
                it->second.uploaded = true;
                ok = true;
            }
        }
        // Comes after the save is stored: with a 500 or a dropped connection the client sees a
        // failure although the server has the data, as when an answer is lost on its way.
        if (answerFault(f, http, res)) return;
        if (!ok || f == Fault::Ng) return reply(res, {{"res_stat", "ng"}});
        if (f == Fault::Missing) return reply(res, {{"res_stat", "ok"}, {"savekey", key}});
        reply(res, {{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}});
    });

    post(dir + "save_can.php", [this](const httplib::Request& http, const Form& req, httplib::Response& res) {
        const Fault f = faultOf("save_can");
        {
            const std::lock_guard lock(mutex_);
            const auto it = transfers_.find(param(req, "savekey"));
            // Closing stops later uploads and downloads of this transfer. It happens even when the
            // answer below is a fault, and an unknown key is still answered with ok.
            if (it != transfers_.end() && it->second.randId == param(req, "rand_id")) it->second.closed = true;
        }
        if (answerFault(f, http, res)) return;
        if (f == Fault::Ng) return reply(res, {{"res_stat", "ng"}});
        if (f == Fault::Missing) return reply(res, {{"other", "1"}});
        reply(res, {{"res_stat", "ok"}});
    });

    post(dir + "save_get.php", [this](const httplib::Request& http, const Form& req, httplib::Response& res) {
        const Fault f = faultOf("save_get");
        const std::string key = param(req, "savekey");
        const std::string id = param(req, "rand_id");
        std::optional<std::string> json;
        {
            const std::lock_guard lock(mutex_);
            const auto it = transfers_.find(key);
            if (it != transfers_.end() && it->second.randId == id && it->second.uploaded && !it->second.closed) {
                // Copied under the lock, so that badDatabase(), which may write a file and run
                // SQL, works without holding up other requests. Fetching does not close the
                // transfer, so a client may fetch again until save_comp.
                json = it->second.jsonStr;
            }
        }
        if (answerFault(f, http, res)) return;
        if (!json || f == Fault::Ng) return reply(res, {{"res_stat", "ng"}});
        if (f == Fault::Missing) return reply(res, {{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}});
        reply(res, {{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}, {"jsonStr", badDatabase(f, *json)}});
    });

    post(dir + "save_check.php", [this](const httplib::Request& http, const Form& req, httplib::Response& res) {
        const Fault f = faultOf("save_check");
        bool same = false;
        {
            const std::lock_guard lock(mutex_);
            const auto it = transfers_.find(param(req, "savekey"));
            if (it != transfers_.end() && it->second.randId == param(req, "rand_id") && it->second.uploaded) {
                const auto mine = rt::base64Decode(it->second.jsonStr);
                const auto theirs = rt::base64Decode(param(req, "jsonStr"));
                // The decoded bytes are compared, not the Base64 text. If either side fails to
                // decode, the answer is ng, even when both texts are equal.
                same = mine && theirs && *mine == *theirs;
            }
        }
        if (answerFault(f, http, res)) return;
        if (f == Fault::Missing) return reply(res, {{"other", "1"}});
        reply(res, {{"res_stat", same && f != Fault::Ng ? "ok" : "ng"}});
    });

    post(dir + "save_comp.php", [this](const httplib::Request& http, const Form& req, httplib::Response& res) {
        const Fault f = faultOf("save_comp");
        {
            const std::lock_guard lock(mutex_);
            const auto it = transfers_.find(param(req, "savekey"));
            // The last step of a transfer: from here on save_get answers ng for this key.
            if (it != transfers_.end() && it->second.randId == param(req, "rand_id")) it->second.closed = true;
        }
        if (answerFault(f, http, res)) return;
        reply(res, {{"res_stat", f == Fault::Ng ? "ng" : "ok"}});
    });

    s.Get("/install/" + options_.appPrefix + "_install.php", [this](const httplib::Request& req, httplib::Response& res) {
        {
            const std::lock_guard lock(mutex_);
            rt::UrlVariables hit;
            for (const char* name : {"ram", "os", "mode", "app_id", "install_date"}) {
                if (req.has_param(name)) hit.add(name, req.get_param_value(name));
            }
            // Recorded before the fault is looked up, so an attempt that gets a bad answer still
            // counts as a hit. Parameters that were not sent are left out.
            installHits_.push_back(hit.encode());
        }
        const Fault f = faultOf("install");
        if (answerFault(f, req, res)) return;
        res.status = 200;
    });

    // The device services' paths. Each answers as its callers expect; every hit is recorded.
    const auto get = [this, &s](const std::string& path, const std::string& name,
                                std::function<std::string(const httplib::Request&)> body) {
        // The stored handler holds copies of the name and the body function because it runs long
        // after routes() has returned. The body function is called for each request, so times and
        // result codes are current.
        s.Get(path, [this, name, body](const httplib::Request& req, httplib::Response& res) {
            if (answerFault(faultOf(name), req, res)) return;
            res.set_content(body(req), "text/plain");
        });
    };
    const auto text = [](std::string t) { return [t](const httplib::Request&) { return t; }; };
    get("/api_v1/send_event_ver2.php", "send_event", text(""));
    get("/tenjin/get_tenjin_stat.php", "tenjin", [this](const httplib::Request&) {
        // The string is copied into the result before the lock is released.
        const std::lock_guard lock(mutex_);
        return tenjinSwitch_;
    });
    get("/api_v1/get_shinsei.php", "shinsei", text("sinsei_v_no=0.0.0"));
    // The ad configuration of the test set: one unit per kind and platform.
    get("/api_v1/get_max.php", "max",
        text("max_ban_ios=TEST-IOS-BANNER&max_rec_ios=TEST-IOS-MREC&max_in_ios=TEST-IOS-INTER"
             "&max_re_ios=TEST-IOS-REWARD&max_ban_and=TEST-AND-BANNER&max_rec_and=TEST-AND-MREC"
             "&max_in_and=TEST-AND-INTER&max_re_and=TEST-AND-REWARD"));
    get("/api_v1/app_launch.php", "app_launch", [this](const httplib::Request&) {
        return "result=" + resultCode("app_launch") + "&time=" + std::to_string(std::time(nullptr)) +
               "&qv_user_id=TESTUSER0001&send_debug=0";
    });
    get("/api_v1/get_time.php", "get_time",
        [](const httplib::Request&) { return "time=" + std::to_string(std::time(nullptr)); });
    get("/api_v1/check_kakin.php", "check_kakin",
        [this](const httplib::Request&) { return "result=" + resultCode("check_kakin") + "&henkin_cnt=0"; });
    get("/api_v1/kakin_input_get.php", "kakin", [this](const httplib::Request&) { return "result=" + resultCode("kakin"); });
    s.Post("/api_v1/send_debug_data.php", [this](const httplib::Request& req, httplib::Response& res) {
        if (answerFault(faultOf("send_debug_data"), req, res)) return;
        res.set_content("result=" + resultCode("send_debug_data"), "text/plain");
    });
    get("/APN/regist.php", "apn_regist", text("OK"));
    get("/push/token.php", "push_token", text("OK"));
    get("/check.html", "check_page", text("<html><title>ok</title></html>"));
    const auto page = [](const std::string& title) {
        return [title](const httplib::Request&) { return "<html><head><title>" + title + "</title></head></html>"; };
    };
    get("/api_v1/review.php", "review", page("review"));
    get("/api_v1/toiawase.php", "toiawase", page("contact"));
    get("/qv-friend", "friend", page("friend"));
    get("/qv-" + options_.appPrefix, "store_redirect", page("store"));
    // The own ads' pages: a title that reads as a good page and a link for the browser, to the
    // store page of this server.
    const auto adPage = [this](const std::string& name, const std::string& title, const std::string& body) {
        return [this, name, title, body](const httplib::Request& req, httplib::Response& res) {
            if (answerFault(faultOf(name), req, res)) return;
            // Built from the Host header, so the link leads back to the address and port the
            // client itself used. With the prefix "abc" its path is /qv-abc.
            const std::string store = "https://" + req.get_header_value("Host") + "/qv-" + options_.appPrefix;
            res.set_content("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
                                "</title></head>\n<body>" + body + "<p><a href=\"" + store +
                                "\">ストアで見る</a></p></body></html>\n",
                            "text/html; charset=utf-8");
        };
    };
    s.Get("/app_cm/300x250_disp_ver2.php", adPage("zengamen", "ヴァントロ", "<h1>ヴァントロ</h1><p>新しいお店を開こう</p>"));
    s.Get("/prof/index_ver3.php", adPage("app_wall", "おすすめアプリ", "<h1>おすすめアプリ</h1><ul><li>ヴァントロ</li></ul>"));

    // Every request, in arrival order: method, path, the query as sent, the body.
    s.set_logger([this](const httplib::Request& req, const httplib::Response&) {
        // A test's own control calls stay out of the record.
        if (req.path.rfind("/_test/", 0) == 0) return;
        const auto q = req.target.find('?');
        const std::lock_guard lock(mutex_);
        // "/a?x=1" is recorded with the query "x=1". Without a question mark npos + 1 would wrap
        // to 0 and record the whole target, hence the separate case.
        requests_.push_back({req.method, req.path, q == std::string::npos ? "" : req.target.substr(q + 1), req.body});
    });

    // For tests: switch a fault while running, read the install hits (one a line).
    post("/_test/fault", [this](const httplib::Request&, const Form& req, httplib::Response& res) {
        const auto fault = faultNamed(param(req, "kind"));
        const std::string path = param(req, "path");
        // A misspelt path or kind gets a 400 instead of a fault that never fires. For example,
        // path=save_get with kind=corrupt spoils the saves handed out until kind=none is sent.
        const bool known = std::find(pathNames().begin(), pathNames().end(), path) != pathNames().end();
        if (!fault || !known) {
            res.status = 400;
            return;
        }
        setFault(path, *fault);
        reply(res, {{"res_stat", "ok"}});
    });
    // The attribution switch's answer ("", "0", "0\n", "1", ...) and a path's result code.
    post("/_test/switch", [this](const httplib::Request&, const Form& req, httplib::Response& res) {
        // Held while answering too, which works because reply() takes no lock.
        const std::lock_guard lock(mutex_);
        tenjinSwitch_ = param(req, "value");
        reply(res, {{"res_stat", "ok"}});
    });
    post("/_test/result", [this](const httplib::Request&, const Form& req, httplib::Response& res) {
        const std::lock_guard lock(mutex_);
        // The path is not checked against pathNames(). The codes are read by app_launch,
        // check_kakin, kakin and send_debug_data; "NG1" for kakin makes its next answer
        // "result=NG1".
        resultCodes_[param(req, "path")] = param(req, "code");
        reply(res, {{"res_stat", "ok"}});
    });
    // One request a line: method, path, query and body, tab-separated, the body URL-encoded.
    s.Get("/_test/requests", [this](const httplib::Request&, httplib::Response& res) {
        std::string out;
        {
            const std::lock_guard lock(mutex_);
            // Encoding the body keeps a tab or line break in it from splitting the line. Reading
            // does not clear the record, so a later call returns the earlier requests again.
            for (const auto& r : requests_)
                out += r.method + "\t" + r.path + "\t" + r.query + "\t" + rt::urlEncode(r.body) + "\n";
        }
        res.set_content(out, "text/plain");
    });
    s.Get("/_test/hits", [this](const httplib::Request&, httplib::Response& res) {
        std::string text;
        {
            const std::lock_guard lock(mutex_);
            // Each hit is already form-encoded, so a line break inside a value cannot be taken for
            // the end of a hit.
            for (const auto& hit : installHits_) text += hit + "\n";
        }
        res.set_content(text, "text/plain");
    });
}

} // namespace appserver
