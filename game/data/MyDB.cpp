/*
 * Sends one small GET to the app server and records its success in the store. _install picks the
 * first-install or the daily form from the stored labels and keeps the store in `so`; the HTTP
 * callback then leads to _complete, _error or _abortLoading, and each of these finishes through
 * end(). The labels change only after a success status, so an unanswered report stays due.
 */
#include "game/data/MyDB.h"

#include "game/data/BaseSharedObject.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/util/Random.h"
#include "runtime/Runtime.h"
#include "runtime/net/ServerAddress.h"
#include "runtime/system/LocalTime.h"
#include "runtime/system/Platform.h"
#include "runtime/system/UrlEncoding.h"

namespace game {

namespace {

constexpr std::string_view kName = "MyDB";

// Pads to two places, 7 to "07", so that the labels of one day are equal as text.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Answers 1 when the manufacturer text contains "iOS" and 2 otherwise; without a Platform service
// the built-in constant decides.
int osCode() {
    const rt::Platform* platform = rt::Runtime::current().findService<rt::Platform>();
    const std::string manufacturer = platform ? platform->manufacturer : std::string(rt::Platform::kManufacturer);
    return manufacturer.find("iOS") != std::string::npos ? 1 : 2;
}

} // namespace

MyDB::~MyDB() {
    // The pending callback holds `this`, so the request must not outlive the object. The runtime
    // may already be gone, hence currentOrNull.
    if (myLoader_ == 0) return;
    if (auto* runtime = rt::Runtime::currentOrNull()) {
        if (auto* client = runtime->findService<rt::HttpClient>()) client->cancel(myLoader_);
    }
}

std::string MyDB::dateLabel() {
    const rt::LocalTime t = rt::localTime(rt::Runtime::current().clock().wallMs());
    return std::to_string(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day);
}

MyDB::Target MyDB::target() const {
    // A target given to the constructor wins. Without one and without a root object, the struct's
    // defaults stay, with an empty domain.
    if (target_) return *target_;
    Target t;
    if (const Main* root = Main::getInstance()) {
        t.domain = root->domain;
        t.appPrefix = root->appPrefix;
        t.appID = root->appID;
    }
    return t;
}

void MyDB::_install(const std::shared_ptr<BaseSharedObject>& so_) {
    if (install_chu == 1) return;
    if (!so_) {
        Log::logWarning(kName, "_install() @ no store; no report");
        return;
    }
    // Stays 1 until end(), so a second call while a report is under way does nothing.
    install_chu = 1;
    so = so_;

    const Target t = target();
    std::string query = "ram=" + std::to_string(Random::range(1, 99999)) + "&os=" + std::to_string(osCode());
    if (so->get("install").toInt() == 1) {
        const std::string installDate = so->get("install_date_label").isNull()
                                            ? std::string()
                                            : so->get("install_date_label").toString();
        const std::string active = so->get("active_label").isNull() ? std::string() : so->get("active_label").toString();
        // Nothing is due when today's activity is already recorded or no install date is known. No
        // callback will follow, so the state is reset here.
        if (active == dateLabel() || installDate.empty()) {
            install_chu = 0;
            so.reset();
            return;
        }
        // The date comes from the save, which an imported or edited file may fill with anything:
        // encoded, a stray "&" or blank can neither add a field nor make the URL unusable.
        query += "&mode=act&app_id=" + std::to_string(t.appID) + "&install_date=" + rt::urlEncode(installDate);
    } else {
        query += "&mode=ini&app_id=" + std::to_string(t.appID);
    }

    std::string url;
    if (const auto address = rt::ServerAddress::parse(t.domain); address && !t.domain.empty()) {
        url = address->serverUrl("install/" + t.appPrefix + "_install.php", query);
    }
    auto* client = rt::Runtime::current().findService<rt::HttpClient>();
    if (!client) {
        _error("no HTTP client");
        return;
    }
    myLoader_ = client->send(rt::HttpRequest::get(url, TIMEOUT_MS), alive_, [this](const rt::HttpResult& result) {
        // Cleared first, so that the destructor does not cancel a request that has already
        // finished.
        myLoader_ = 0;
        if (result.isResponse()) {
            _complete(result.status);
        } else if (result.kind == rt::HttpResultKind::Timeout) {
            _abortLoading();
        } else {
            _error(rt::kindName(result.kind));
        }
    });
}

void MyDB::_complete(int status) {
    // No body is defined: only a success status counts as answered; anything else is tried
    // again at the next launch.
    if (status < 200 || status > 299) {
        _error("status " + std::to_string(status));
        return;
    }
    const std::string today = dateLabel();
    // The install date is written with the first success only; later ones move just active_label.
    if (so->get("install").toInt() == 0) {
        so->set("install", Value(std::int32_t{1}));
        so->set("install_date_label", Value(today));
    }
    so->set("active_label", Value(today));
    if (!so->flush()) Log::logWarning(kName, "_complete() @ the report's date could not be saved");
    end();
}

void MyDB::_error(const std::string& why) {
    Log::logWarning(kName, "_error() @ report not answered: " + why);
    end();
}

void MyDB::_abortLoading() {
    Log::logWarning(kName, "_abortLoading() @ report timed out");
    end();
}

void MyDB::end() {
    install_chu = 0;
    so.reset();
}

} // namespace game
