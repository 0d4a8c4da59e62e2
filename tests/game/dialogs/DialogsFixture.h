/*
 * Loads, binds and installs the dialog library in the constructor, so a derived fixture can
 * already build its dialogs with rt::make in its member initialisers.
 */
#pragma once
// A runtime with the game's dialog symbols, real text and the real input dispatcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameClasses.h"
#include "runtime/display/Picture.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"
#include "support/RuntimeFixture.h"
#include "tests/game/scenes/RepoRoot.h"
#include "support/SaveScreenshot.h"

namespace game::test {

class DialogsFixture : public rt::test::RuntimeFixture {
protected:
    DialogsFixture() {
        rt::installPangoText(rt());
        const auto loaded = library->loadFile(repoRoot() / "assets/clips/dialogs.json", repoRoot() / "assets/art");
        // A load error marks the test as failed but lets it run on, because ADD_FAILURE is not
        // fatal.
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        bindGameClasses(*library);
        rt::ClipLibrary::install(rt(), library);
    }

    void tap(rt::Vec2 p) {
        input.pointerDown(p);
        input.pointerUp(p);
    }

    // Saves the stage as SaveScreenshot.h says.
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-dialogs", name); }

    std::shared_ptr<rt::ClipLibrary> library = std::make_shared<rt::ClipLibrary>();
    // Built on the base fixture's stage, which exists by now because a base class is constructed
    // before the members.
    rt::InputDispatcher input{stage()};
};

} // namespace game::test
