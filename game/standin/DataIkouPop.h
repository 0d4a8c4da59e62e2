#pragma once
// Stand-in until the save-transfer pop-up lands: the class operations the scene controller
// calls after every change, recording what was asked so tests can see it.
namespace game {

class DataIkouPop {
public:
    static void show();
    // Does nothing when it is not shown.
    static void close();
    static bool isShown();

    // What the stand-in was asked, for tests.
    static int showCount();
    static int closeCount();
    static void resetInstance();
};

} // namespace game
