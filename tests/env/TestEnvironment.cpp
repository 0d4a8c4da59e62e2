// Every test binary learns where the test data, the laid-out app folder and the game binary
// are, whether ctest started it or a developer ran it by hand. The paths are compiled in;
// a variable already set in the environment wins.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("VANTORO_TEST_DATA", VANTORO_TEST_DATA_DIR, 0);
        setenv("VANTORO_APP_DIR", VANTORO_TEST_APP_DIR, 0);
        setenv("VANTORO_BIN", VANTORO_TEST_BIN, 0);
    }
} const environment;

} // namespace
