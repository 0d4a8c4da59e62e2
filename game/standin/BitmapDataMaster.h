#pragma once
// Stand-in until the bitmap cache lands: start-up only makes one.

namespace game {

class Main;

class BitmapDataMaster {
public:
    explicit BitmapDataMaster(Main& main) : main_(&main) {}
    Main& main() const { return *main_; }

private:
    Main* main_;
};

} // namespace game
