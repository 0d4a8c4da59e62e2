// The button's sound through the game's sound front over the recording audio device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../sound/SoundTestSupport.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"

namespace game::test {
namespace {

using Kind = rt::AudioCall::Kind;

// Runs the button manager against the real sound front, with the device noting the calls it gets.
// The input goes through the dispatcher and the deferred handlers, as in play.
class ButtonSoundTest : public SoundFixture {
protected:
    ButtonSoundTest() {
        button->graphics().beginFill(0x808080);
        button->graphics().drawRect(-50, -50, 100, 100);
        button->graphics().endFill();
        button->setPosition(200, 200);
        stage().addChild(button);
    }
    // Down and up are sent before the tick, so both handlers run in that one tick, the press
    // first. The caller's wait has to clear the 100 ms repeat guard.
    void tapAfter(double ms) {
        rt().virtualClock().advance(ms);
        input.pointerDown({200, 200});
        input.pointerUp({200, 200});
        rt().virtualClock().advance(1);
        rt().ticker().tick();
    }

    std::shared_ptr<SoundMaster> master = std::make_shared<SoundMaster>(host());
    std::shared_ptr<MyClickManager> clicks = std::make_shared<MyClickManager>(-0.3);
    std::shared_ptr<ButtonManager> buttons = std::make_shared<ButtonManager>(
        ButtonManager::Host{[this] { return clicks.get(); }, [this](const std::string& n) { master->playSE(n); }});
    rt::InputDispatcher input{stage()};
    std::shared_ptr<rt::Clip> button = rt::make<rt::Clip>();
};

TEST_F(ButtonSoundTest, ReleasePlaysTheButtonSoundAfterTheCallbackAndTheEmptyNameIsSilent) {
    // The callback overwrites this with the number of plays so far. The 99 cannot come from there,
    // so reading 0 proves both that the callback ran and that no sound had started before it.
    std::size_t playsSeenByCallback = 99;
    buttons->addEventListenerDownUp(button, [&](rt::Event&) { playsSeenByCallback = calls(Kind::Play).size(); }, 0.9);
    tapAfter(200);
    EXPECT_EQ(playsSeenByCallback, 0u);
    ASSERT_EQ(calls(Kind::Play).size(), 1u);
    EXPECT_EQ(calls(Kind::Play)[0].sound, "SE_BUTTON");

    // Empties the recording and restores the marker, so the second tap is judged without traces of
    // the first.
    device->clearCalls();
    buttons->changeSoundEfect(button, "");
    playsSeenByCallback = 99;
    tapAfter(200);
    EXPECT_EQ(playsSeenByCallback, 0u) << "the callback still runs";
    EXPECT_TRUE(calls(Kind::Play).empty());
}

} // namespace
} // namespace game::test
