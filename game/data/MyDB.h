#pragma once
// The install and activity report: tells the app server once that the game was installed and,
// after that, once per local calendar day that it was started. One GET per launch at most; its
// state lives in the store keys "install", "install_date_label" and "active_label".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/net/HttpClient.h"

namespace game {

class BaseSharedObject;

class MyDB {
public:
    static constexpr int TIMEOUT_MS = 30000;

    // Where the report goes; by default read from the root object at _install.
    struct Target {
        std::string domain;                 // the server setting
        std::string appPrefix = "vantoro";
        std::int32_t appID = 231;
    };

    MyDB() = default;
    explicit MyDB(Target target) : target_(std::move(target)) {}
    ~MyDB();
    MyDB(const MyDB&) = delete;
    MyDB& operator=(const MyDB&) = delete;

    // Sends the report that is due, if any; the outcome arrives on a later tick.
    void _install(const std::shared_ptr<BaseSharedObject>& so);

    int install_chu = 0;

    // "YYYY-MM-DD" of the runtime's wall clock in the local zone.
    static std::string dateLabel();

private:
    void _complete(int status);
    void _error(const std::string& why);
    void _abortLoading();
    void end();
    Target target() const;

    std::optional<Target> target_;
    std::shared_ptr<BaseSharedObject> so;
    rt::RequestId myLoader_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace game
