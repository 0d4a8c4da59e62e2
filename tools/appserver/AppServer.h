#pragma once
// The local stand-in for the app server: the save-transfer pages under ikou_ver2/, the install
// report and the device services' paths (events, attribution switch, ad configuration, server
// API, push token, pages), over TLS, with fault switches per path for tests and a record of
// every request. State lives in memory.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/system/UrlVariables.h"

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace appserver {

// What a path does instead of its normal answer.
enum class Fault {
    None,
    Status404,
    Status500,
    Empty,     // 200 with no body
    Garbage,   // a body that is not name=value pairs
    Missing,   // the path's main field left out
    Ng,        // res_stat=ng
    Truncated, // a body shorter than its Content-Length, then the connection closes
    Drop,      // the connection closes before a byte of the answer
    Huge,      // a body over 16 MB
    Delay,     // the normal answer after the delay (past the client's limit)
    // save_get only: jsonStr holds a bad database.
    NotSqlite,
    Corrupt,
    ZeroLength,
    OtherKey,
    ForeignTables,
    UnknownType,
    Oversize,
    // The ad configuration: "&chd=0" (no ads), or the iOS ids only.
    NoAds,
    IosOnly,
    // The own ads' pages: a redirect elsewhere, a page without a title, a page whose only links
    // are of other schemes.
    Redirect,
    Untitled,
    OtherScheme,
};

std::optional<Fault> faultNamed(std::string_view name);
// The path names the switches take: get_savekey save_json save_can save_get save_check
// save_comp install.
const std::vector<std::string>& pathNames();

struct Options {
    std::string host = "127.0.0.1";
    int port = 0; // 0: a free port
    std::string certFile;
    std::string keyFile;
    std::string appPrefix = "vantoro";
    int delayMs = 6000;
    std::size_t oversizeBytes = 11'000'000;
};

class AppServer {
public:
    explicit AppServer(Options options);
    ~AppServer();
    AppServer(const AppServer&) = delete;
    AppServer& operator=(const AppServer&) = delete;

    // False (and the reason in *error) when the certificate or the address does not work.
    bool bind(std::string* error);
    int port() const { return port_; }
    // Serves until stop() (from another thread or a signal).
    void listen();
    void stop();

    void setFault(const std::string& path, Fault fault);

private:
    struct Transfer {
        std::string randId;
        std::string jsonStr; // as uploaded, byte for byte
        bool uploaded = false;
        bool closed = false; // cancelled or completed
    };

    using Form = rt::UrlVariables;
    using FormHandler = std::function<void(const httplib::Request&, const Form&, httplib::Response&)>;
    static constexpr std::size_t kMaxUpload = 64u * 1024u * 1024u;

    void routes();
    void post(const std::string& path, FormHandler handler);
    Fault faultOf(const std::string& path) const;
    // Applies a fault that replaces the whole answer; false when the normal answer goes out.
    bool answerFault(Fault fault, const httplib::Request& req, httplib::Response& res) const;
    void reply(httplib::Response& res, const std::vector<std::pair<std::string, std::string>>& pairs) const;
    std::string badDatabase(Fault fault, const std::string& jsonStr) const;

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, Transfer> transfers_;
    std::vector<std::string> installHits_;
    struct Hit {
        std::string method, path, query, body;
    };
    std::vector<Hit> requests_;
    std::string tenjinSwitch_ = "0";
    std::map<std::string, std::string> resultCodes_;
    std::string resultCode(const std::string& path) const;
};

} // namespace appserver
