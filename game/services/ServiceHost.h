#pragma once
// What the device services take from the root: the store, the app server's address (the
// server setting), the app id and the version. Tests hand in their own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/data/Value.h"
#include "runtime/net/ServerAddress.h"

namespace game {

class BaseSharedObject;

struct ServiceHost {
    std::shared_ptr<BaseSharedObject> store;
    rt::ServerAddress server; // none set: every URL is empty and fails as a network error
    std::int32_t appId = 231;
    std::string vNo;
    rt::ServerAddress pushServer;

    // The running root's (an empty host before it exists).
    static ServiceHost fromRoot();

    std::string url(std::string_view path, std::string_view query = {}) const { return server.serverUrl(path, query); }
    // The store's value, or fallback when absent, null or there is no store.
    Value read(std::string_view key, const Value& fallback) const;
    void write(std::string_view key, Value value, bool flush) const;
    void flush() const;
};

// An identifier fit for a log line: its first four characters and its length.
std::string maskId(std::string_view id);

} // namespace game
