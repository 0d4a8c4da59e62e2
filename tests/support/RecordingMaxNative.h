#pragma once
// The phone's mediation extension for tests: records every call, answers flags as set, and
// sends status reports when the test says so. install() registers it as the runtime's context
// provider; each context made is the same fake (contexts() counts them).
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/MaxNative.h"
#include "runtime/Runtime.h"

namespace game::test {

class RecordingMaxNative : public MaxNative {
public:
    struct Call {
        std::string function;
        std::vector<NativeArg> args;
    };

    bool call(const std::string& function, const std::vector<NativeArg>& args) override {
        calls.push_back({function, args});
        const auto it = answers.find(function);
        return it != answers.end() && it->second;
    }
    void setStatusHandler(StatusHandler handler) override { handler_ = std::move(handler); }
    void dispose() override { ++disposals; }

    // A report as the extension sends it; nothing when no binding listens.
    void status(const std::string& code, const std::string& level) {
        if (handler_) handler_(code, level);
    }
    bool listening() const { return static_cast<bool>(handler_); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.function);
        return out;
    }
    int count(const std::string& function) const {
        int n = 0;
        for (const auto& c : calls) n += c.function == function ? 1 : 0;
        return n;
    }
    const Call* last(const std::string& function) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->function == function) return &*it;
        }
        return nullptr;
    }

    // Registers this fake on the runtime; failContext makes every context creation throw.
    static std::shared_ptr<RecordingMaxNative> install(rt::Runtime& runtime, std::string descriptor = {}) {
        auto fake = std::make_shared<RecordingMaxNative>();
        auto provider = std::make_shared<MaxNativeProvider>();
        std::weak_ptr<RecordingMaxNative> weak = fake;
        provider->createContext = [weak]() -> std::shared_ptr<MaxNative> {
            auto f = weak.lock();
            if (!f || f->failContext) throw std::runtime_error("no context");
            ++f->contexts;
            return f;
        };
        provider->descriptor = std::move(descriptor);
        runtime.setService(provider);
        return fake;
    }

    std::vector<Call> calls;
    std::map<std::string, bool> answers;
    bool failContext = false;
    int contexts = 0;
    int disposals = 0;

private:
    StatusHandler handler_;
};

} // namespace game::test
