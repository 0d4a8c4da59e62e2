#pragma once
// Puts the game on a running runtime: the root object on the stage, started.
//
// Call it once the runtime's services are in place (launch options, application paths,
// life-cycle, input, audio, clip library) and before the loop runs:
//
//   auto root = game::launchGame(runtime, options);
//   ... loop.run() ...
//   stage.removeChildren();
//
// A file service (rt::FileSystem) is registered when the runtime has none, for the data files.
#include <memory>

namespace rt {
class Runtime;
struct LaunchOptions;
} // namespace rt

namespace game {

class Main;

std::shared_ptr<Main> launchGame(rt::Runtime& runtime, const rt::LaunchOptions& options);

} // namespace game
