#pragma once
// A runtime on a virtual clock for unit tests: made fresh for every test, current while it lives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace rt::test {

class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture() : runtime_(std::make_unique<Runtime>()) {
        runtime_->log().setMinLevel(LogLevel::Debug);
        runtime_->log().setWriter([this](LogLevel level, std::string_view line) {
            logLines.emplace_back(line);
            (void)level;
        });
    }
    Runtime& rt() { return *runtime_; }
    Stage& stage() { return runtime_->stage(); }
    // One tick, then the virtual clock moves by one frame interval (as the headless loop does).
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            runtime_->ticker().tick();
            const double step = runtime_->ticker().frameIntervalMs();
            runtime_->virtualClock().advance(step > 0 ? step : 1);
        }
    }
    bool logged(const std::string& part) const {
        for (const auto& l : logLines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> logLines;

private:
    std::unique_ptr<Runtime> runtime_;
};

} // namespace rt::test
