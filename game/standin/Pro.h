#pragma once
// Stand-in until the game constants and shared run state land: start-up only makes one.

namespace game {

class Main;

class Pro {
public:
    explicit Pro(Main& main) : main_(&main) {}
    Main& main() const { return *main_; }

private:
    Main* main_;
};

} // namespace game
