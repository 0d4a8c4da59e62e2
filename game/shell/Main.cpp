#include "game/shell/Main.h"

namespace game {

namespace {
// The single root; weak, since the stage owns it.
std::weak_ptr<Main> g_root;
} // namespace

Main* Main::getInstance() { return g_root.lock().get(); }

void Main::resetInstance() { g_root.reset(); }

} // namespace game
