/*
 * Fills in the file and path services the runtime lacks, binds the game's classes to the clip
 * library, then creates the root and puts it on the stage.
 */
#include "game/GameLauncher.h"

#include "game/GameClasses.h"
#include "game/shell/Main.h"
#include "runtime/Runtime.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"

namespace game {

std::shared_ptr<Main> launchGame(rt::Runtime& runtime, const rt::LaunchOptions& options) {
    if (!runtime.findService<rt::FileSystem>()) runtime.setService(std::make_shared<rt::FileSystem>(runtime.tasks()));
    if (!runtime.findService<rt::AppPaths>()) {
        if (auto paths = rt::AppPaths::resolve(options)) runtime.setService(std::make_shared<rt::AppPaths>(*paths));
    }
    // Binding precedes Main::create so that symbols placed while the root is built already find
    // their C++ classes.
    if (auto* library = runtime.findService<rt::ClipLibrary>()) bindGameClasses(*library);
    auto root = Main::create(options);
    runtime.stage().addChild(root);
    return root;
}

} // namespace game
