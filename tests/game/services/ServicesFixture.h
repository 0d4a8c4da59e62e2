#pragma once
// A runtime on the virtual clock with the scripted HTTP client, for the device services.
#include <memory>
#include <string>

#include "runtime/net/FakeHttpClient.h"
#include "support/RuntimeFixture.h"

namespace game::test {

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
    std::size_t sent() const { return fake->requests().size(); }
    const std::string& urlOf(std::size_t i) const { return fake->requests().at(i).url; }

    std::shared_ptr<rt::FakeHttpClient> fake;
};

} // namespace game::test
