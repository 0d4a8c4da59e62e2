#pragma once
// Stand-in until the install and activity report lands: start-up calls _install once.
#include <memory>

namespace game {

class BaseSharedObject;

class MyDB {
public:
    MyDB() = default;
    // Sends nothing yet; remembers that start-up asked.
    void _install(const std::shared_ptr<BaseSharedObject>& so);
    int installCalls() const { return installCalls_; }

private:
    int installCalls_ = 0;
};

} // namespace game
