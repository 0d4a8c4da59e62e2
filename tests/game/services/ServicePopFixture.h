#pragma once
// The menu's three ways out of the game under the real root, the shipped data files and the
// whole game library, with the phone extensions faked, links recorded and an app server set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/BattleParts.h"
#include "runtime/display/Clip.h"
#include "runtime/render/PangoText.h"
#include "runtime/system/RecordingUrlOpener.h"
#include "support/FakeNativeExtensions.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {

// Made before the root, so that its share service takes the fake.
struct WithFakeExtensions {
    FakeNativeExtensions natives;
};

class ServicePopFixture : public WithFakeExtensions, public MainSceneFixture {
protected:
    static constexpr const char* kServer = "https://127.0.0.1:9443";

    ServicePopFixture()
        : MainSceneFixture([this] {
              natives.install(rt());
              rt::installPangoText(rt()); // the screenshots show the texts
          }) {
        rt().setService<rt::UrlOpener>(opener);
        root->domain = kServer;
    }

public:
    // A part of the pop's dialog.
    static std::shared_ptr<rt::Node> part(const rt::Container& pop, const char* name) {
        const auto dialog = std::dynamic_pointer_cast<rt::Container>(battle_parts::findChild(&pop, "mc_dialog"));
        return dialog ? battle_parts::findChild(dialog.get(), name) : nullptr;
    }

protected:
    // Taps a part of the pop's dialog, then lets the pop take the press as its owner would.
    template <class T>
    void press(T& pop, const char* name) {
        tap(part(pop, name));
        pop.play_loop();
    }
    // Ticks the owner's frames until the pop has closed; false when it is still shown.
    template <class T>
    bool closes(T& pop) {
        for (int i = 0; i < 40 && pop.isDisp(); ++i) {
            tick();
            pop.play_loop();
        }
        return !pop.isDisp();
    }

    std::shared_ptr<rt::RecordingUrlOpener> opener = std::make_shared<rt::RecordingUrlOpener>();
};

} // namespace game::test
