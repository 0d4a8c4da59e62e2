#pragma once
// A runtime on the virtual clock with the scripted HTTP client, for the device services.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/UniqueTempDir.h"
#include "game/data/BaseSharedObject.h"
#include "game/services/ServiceHost.h"
#include "game/util/Device.h"
#include "runtime/net/FakeHttpClient.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/Platform.h"
#include "support/FakeNativeExtensions.h"
#include "support/RuntimeFixture.h"

namespace game::test {

// Counts its flushes.
class CountingStore : public BaseSharedObject {
public:
    bool flush() override {
        ++flushes;
        return true;
    }
    int flushes = 0;
};

class ServicesFixture : public rt::test::RuntimeFixture {
protected:
    ServicesFixture() : fake(std::make_shared<rt::FakeHttpClient>(rt().ticker())) {
        rt().setService<rt::HttpClient>(fake);
    }
    // Ticks until the virtual clock has moved on by ms.
    void runFor(double ms) {
        const double end = rt().clock().nowMs() + ms;
        while (rt().clock().nowMs() < end) tick();
    }
    // The platform's two strings of a phone; the fakes stand in for its extensions.
    void playIos() { platform("iPhone OS 17.1 iPhone16,2", "Apple iOS"); }
    void playAndroid() { platform("Android 14 Linux", "Android Linux"); }
    void platform(std::string os, std::string manufacturer) {
        auto p = std::make_shared<rt::Platform>();
        p->osString = std::move(os);
        p->manufacturer = std::move(manufacturer);
        rt().setService(std::move(p));
        Device::reset();
        natives.install(rt());
    }
    // A host over the test's store, on a stand-in address.
    ServiceHost host() const {
        ServiceHost h;
        h.store = store;
        h.server = *rt::ServerAddress::parse("https://127.0.0.1:8443");
        h.pushServer = h.server;
        h.vNo = "2.3.1";
        return h;
    }
    // An application folder whose descriptor names the production push environment.
    std::filesystem::path appDir() {
        if (appDir_.empty()) {
            appDir_ = ::test::uniqueTempDir("vantoro-services");
            std::filesystem::create_directories(appDir_);
            std::ofstream(appDir_ / "app.xml") << "<application><versionNumber>2.3.1</versionNumber>\n"
                                                  "<key>aps-environment</key> <string>production</string>\n"
                                                  "</application>\n";
        }
        return appDir_;
    }
    ~ServicesFixture() override {
        std::error_code ec;
        if (!appDir_.empty()) std::filesystem::remove_all(appDir_, ec);
    }
    std::size_t sent() const { return fake->requests().size(); }
    const std::string& urlOf(std::size_t i) const { return fake->requests().at(i).url; }

    std::shared_ptr<rt::FakeHttpClient> fake;
    std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
    FakeNativeExtensions natives;

private:
    std::filesystem::path appDir_;
};

} // namespace game::test
