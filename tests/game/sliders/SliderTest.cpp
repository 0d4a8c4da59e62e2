// The volume sliders driven by real pointer input through a stand-in of the menu that owns
// them, over the sound front on the recording audio device.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../scenes/RepoRoot.h"
#include "../sound/SoundTestSupport.h"
#include "SliderOwner.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundBgmSlider.h"
#include "game/sound/SoundMaster.h"
#include "game/sound/SoundSeSlider.h"
#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"
#include "support/SaveScreenshot.h"

namespace game::test {
namespace {

using Kind = rt::AudioCall::Kind;

constexpr double kTrackW = 400;
// Stage points of the two tracks' left ends (the owner places the sliders there).
constexpr double kBgmX = 120, kBgmY = 450, kSeX = 120, kSeY = 650;

// The stage x at a given share of the music track: 0.25 gives 120 + 0.25 * 400 = 220.
double bgmAt(double share) { return kBgmX + share * kTrackW; }

// Input takes two hops here. The dispatcher tells the click manager, whose callbacks run on a
// later tick and latch one event in the owner; the owner's play_loop then hands it to both
// sliders, and the pressed one acts on it in its own next play_loop and sets the volume on master.
class SliderTest : public SoundFixture {
protected:
    // The order matters. The classes are bound and the library installed before build(), which
    // creates the sliders by symbol name through the runtime; the volumes are initialised before
    // open(), which makes the sliders show them.
    SliderTest() {
        const auto loaded = library->loadFile(repoRoot() / "assets/clips/sliders.json", repoRoot() / "assets/art");
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        library->bindClass("SoundBgmSlider", [this] { return std::make_shared<SoundBgmSlider>(source()); });
        library->bindClass("SoundSeSlider", [this] { return std::make_shared<SoundSeSlider>(source()); });
        rt::ClipLibrary::install(rt(), library);
        master->initMasterVolume();
        owner->build(clicks);
        stage().addChild(owner);
        owner->open();
    }

    BaseSoundSlider::SoundMasterSource source() {
        return [this] { return master.get(); };
    }
    // One frame of the menu: the runtime's tick (click callbacks, move polls), then its step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tick();
            owner->play_loop();
        }
    }
    // Three steps leave room for the whole way: the callback latched, the event forwarded, the
    // slider acting on it. After a single step the volume would be read too early.
    void press(double x, double y) {
        input.pointerDown({x, y});
        step(3);
    }
    void moveTo(double x, double y) {
        input.pointerMove({x, y});
        step(3);
    }
    void release(double x, double y) {
        input.pointerUp({x, y});
        step(3);
    }
    double storedVol(const char* key) const { return store->data.at(key).toNumber(); }
    double knobX(const BaseSoundSlider& s) const { return s.knob()->x(); }

    std::shared_ptr<rt::ClipLibrary> library = std::make_shared<rt::ClipLibrary>();
    std::shared_ptr<SoundMaster> master = std::make_shared<SoundMaster>(host());
    MyClickManager clicks;
    rt::InputDispatcher input{stage()};
    std::shared_ptr<SliderOwner> owner = rt::make<SliderOwner>();
};

TEST_F(SliderTest, PressSetsTheVolumeCutToWholeHundredthsAndTheKnobShowsIt) {
    struct Case {
        double share;
        double stored;
    };
    // 29 % and 57 % of 400 pixels give quotients a hair under the hundredth in binary.
    const std::vector<Case> cases{{0.459, 0.45}, {0.29, 0.29}, {0.57, 0.57}, {0.5795, 0.57}, {0, 0}, {0.999, 0.99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        // At 0.459 the pointer is 183.6 pixels along the track, but the volume is cut to 0.45 and
        // the knob goes to 0.45 * 400 = 180: it shows the stored value, not the pointer.
        press(bgmAt(c.share), kBgmY);
        release(bgmAt(c.share), kBgmY);
        EXPECT_DOUBLE_EQ(master->bgmVol(), c.stored);
        EXPECT_DOUBLE_EQ(storedVol("bgmVol"), c.stored);
        EXPECT_DOUBLE_EQ(owner->mc_bgmSlider->shownVol(), c.stored);
        EXPECT_DOUBLE_EQ(knobX(*owner->mc_bgmSlider), kTrackW * c.stored);
        EXPECT_DOUBLE_EQ(master->seVol(), 1) << "the other slider is not pressed";
    }
}

TEST_F(SliderTest, TheVolumeChangesInTheSecondMenuStepAndReachesThePlayingMusic) {
    master->playBGM("BGM_FANCY_POP");
    tick();
    device->clearCalls();
    // press() would run three steps and hide which of them changes the volume, so the input is
    // given by hand.
    input.pointerDown({bgmAt(0.25), kBgmY});
    rt().virtualClock().advance(1); // the click manager's hand-over timer is due
    step();
    EXPECT_DOUBLE_EQ(master->bgmVol(), 1) << "latched and forwarded in this step, acted on in the next";
    // play_loop steps the sliders before it forwards the latched event, so the press waits for
    // this second step.
    step();
    EXPECT_DOUBLE_EQ(master->bgmVol(), 0.25);
    const auto volumes = volumesSet("BGM_FANCY_POP");
    ASSERT_FALSE(volumes.empty());
    EXPECT_NEAR(volumes.back(), 0.6 * 0.25, 1e-9);
}

TEST_F(SliderTest, DragsPastEitherEndStoreTheLimitAndKeepTheKnobOnTheTrack) {
    press(bgmAt(0.5), kBgmY);
    // This x is 40 and the later one 580, past the track's ends at 120 and 520 but within the
    // panel. The shares would be -0.2 and 1.15, and are held to 0 and 1.
    moveTo(kBgmX - 80, kBgmY);
    EXPECT_DOUBLE_EQ(master->bgmVol(), 0);
    EXPECT_DOUBLE_EQ(knobX(*owner->mc_bgmSlider), 0);
    moveTo(bgmAt(1) + 60, kBgmY + 40);
    EXPECT_DOUBLE_EQ(master->bgmVol(), 1);
    EXPECT_DOUBLE_EQ(knobX(*owner->mc_bgmSlider), kTrackW);
    EXPECT_TRUE(owner->mc_bgmSlider->isPressed());
    release(bgmAt(1) + 60, kBgmY + 40);
    EXPECT_FALSE(owner->mc_bgmSlider->isPressed());
}

TEST_F(SliderTest, ATrackThatGrowsAfterUseIsMeasuredAgain) {
    press(bgmAt(0.5), kBgmY);
    release(bgmAt(0.5), kBgmY);
    ASSERT_DOUBLE_EQ(master->bgmVol(), 0.5);
    // Twice as long: the same press now lands at a quarter.
    auto longer = std::make_shared<rt::Shape>();
    longer->graphics().beginFill(0x3B6EA8);
    longer->graphics().drawRect(0, -17, 2 * kTrackW, 34);
    longer->graphics().endFill();
    // The new shape makes the track 800 pixels wide. A press 200 pixels along it is then 200 / 800
    // = 0.25, and the knob goes to 0.25 * 800 = 200; a width remembered from the first press would
    // give 0.5 again.
    owner->mc_bgmSlider->track()->addChild(longer);
    press(bgmAt(0.5), kBgmY);
    release(bgmAt(0.5), kBgmY);
    EXPECT_DOUBLE_EQ(master->bgmVol(), 0.25);
    EXPECT_DOUBLE_EQ(knobX(*owner->mc_bgmSlider), kTrackW / 2);
}

TEST_F(SliderTest, OnlyTheSliderUnderThePressFollowsTheDrag) {
    master->setBgmVol(0.7);
    master->setSeVol(0.6);
    owner->open();

    // A press on the panel beside both sliders, then moves over both: nothing changes.
    press(SliderOwner::kPanelX + 20, 550);
    moveTo(bgmAt(0.2), kBgmY);
    moveTo(kSeX + 0.3 * kTrackW, kSeY);
    release(kSeX + 0.3 * kTrackW, kSeY);
    EXPECT_DOUBLE_EQ(master->bgmVol(), 0.7);
    EXPECT_DOUBLE_EQ(master->seVol(), 0.6);

    // A press on the music slider dragged over the effect slider moves the music alone.
    press(bgmAt(0.4), kBgmY);
    // Both tracks start at x 120, so 0.8 along the effect track is 0.8 for the music slider too;
    // the pointer's y does not matter once a slider is pressed.
    moveTo(kSeX + 0.8 * kTrackW, kSeY);
    release(kSeX + 0.8 * kTrackW, kSeY);
    EXPECT_DOUBLE_EQ(master->bgmVol(), 0.8);
    EXPECT_DOUBLE_EQ(master->seVol(), 0.6);
    EXPECT_FALSE(owner->mc_seSlider->isPressed());
}

TEST_F(SliderTest, APressReleasedBeforeTheNextStepChangesNothing) {
    // Both callbacks run before the owner's next step, and its latch holds a single event, so the
    // release overwrites the press. The sliders see a release without a press, which changes
    // nothing.
    input.pointerDown({bgmAt(0.3), kBgmY});
    input.pointerUp({bgmAt(0.3), kBgmY});
    step(4);
    EXPECT_DOUBLE_EQ(master->bgmVol(), 1);
    EXPECT_FALSE(owner->mc_bgmSlider->isPressed());
}

TEST_F(SliderTest, AnOpenChildPopUpHoldsTheEventsBackAndThePressLastsOn) {
    press(bgmAt(0.5), kBgmY);
    ASSERT_DOUBLE_EQ(master->bgmVol(), 0.5);
    owner->childOpen = true;
    // play_loop clears the latch even while the child is open, so this move is dropped and not
    // kept for later. No release was forwarded either, so the slider still counts as pressed
    // afterwards.
    moveTo(bgmAt(0.1), kBgmY);
    EXPECT_DOUBLE_EQ(master->bgmVol(), 0.5);
    owner->childOpen = false;
    moveTo(bgmAt(0.2), kBgmY);
    EXPECT_DOUBLE_EQ(master->bgmVol(), 0.2) << "still pressed once the child has closed";
}

TEST_F(SliderTest, OpeningShowsTheStoredVolumesWhateverChangedThem) {
    master->setBgmVol(0.3);
    master->setSeVol(0.85);
    // Setting a volume on master does not move a knob: it stays at the far end, for volume 1,
    // until open() refreshes the sliders.
    EXPECT_DOUBLE_EQ(knobX(*owner->mc_bgmSlider), kTrackW);
    owner->open();
    EXPECT_DOUBLE_EQ(knobX(*owner->mc_bgmSlider), kTrackW * 0.3);
    EXPECT_DOUBLE_EQ(knobX(*owner->mc_seSlider), kTrackW * 0.85);
}

TEST_F(SliderTest, ADragIsSilentAndFlushesTheStoreOnceAboutASecondAfterItsLastChange) {
    device->clearCalls();
    const int before = store->flushes;
    press(bgmAt(0.1), kBgmY);
    // Eight moves from 0.15 to 0.85. Each changes the volume and so puts the flush off again.
    for (double s = 0.15; s < 0.9; s += 0.1) moveTo(bgmAt(s), kBgmY);
    release(bgmAt(0.85), kBgmY);
    EXPECT_EQ(store->flushes, before) << "no flush while dragging";
    // With the three steps of the release, 23 ticks pass here without a flush, and it comes within
    // the next 10. The 60 after that bring no second one.
    tick(20);
    EXPECT_EQ(store->flushes, before);
    tick(10);
    EXPECT_EQ(store->flushes, before + 1);
    tick(60);
    EXPECT_EQ(store->flushes, before + 1);
    EXPECT_DOUBLE_EQ(storedVol("bgmVol"), 0.85);
    EXPECT_TRUE(calls(Kind::Play).empty()) << "the release sound is the empty name";
}

TEST_F(SliderTest, ASliderWithoutItsKnobOrTrackIgnoresTouches) {
    // Three symbols, each spoilt in one way: no mc_handler, no mc_dummyWidth, and a track scaled
    // to no width, from which no share can be worked out.
    const auto loaded = library->loadText(R"({"symbols": {
        "NoKnob": {"class": "NoKnobSlider", "children": [{"name": "mc_dummyWidth", "symbol": "SoundBgmSliderTrack"}]},
        "NoTrack": {"class": "NoTrackSlider", "children": [{"name": "mc_handler", "symbol": "SoundSliderKnob"}]},
        "FlatTrack": {"class": "FlatTrackSlider", "children": [
            {"name": "mc_dummyWidth", "symbol": "SoundBgmSliderTrack", "keys": [{"scaleX": 0}]},
            {"name": "mc_handler", "symbol": "SoundSliderKnob"}]}}})",
                                          "broken.json", repoRoot() / "assets/art");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    struct Broken : BaseSoundSlider {
        Broken(std::string_view cls, SoundMasterSource s) : BaseSoundSlider(rt::Clip::ForClass{cls}, std::move(s)) {}
        // Passes the volume on to master, so a touch that got through would show there: 100 of 400
        // pixels would give 0.25 in place of 1.
        void changeVol(double per) override {
            BaseSoundSlider::changeVol(per);
            if (SoundMaster* m = soundMaster()) m->setBgmVol(per);
        }
    };
    for (const char* cls : {"NoKnobSlider", "NoTrackSlider", "FlatTrackSlider"}) {
        SCOPED_TRACE(cls);
        auto slider = rt::make<Broken>(cls, source());
        slider->setPosition(kBgmX, 900);
        stage().addChild(slider);
        logLines.clear();
        slider->checkAlreadyInstalled();
        if (std::string(cls) != "FlatTrackSlider") {
            EXPECT_TRUE(logged("checkAlreadyInstalled() @ no "));
        }
        // At y 900 the slider is below the owner's panel, which ends at 800, so the events are
        // handed to it directly. It acts in play_loop, hence a step after each event.
        input.pointerDown({kBgmX + 100, 900});
        rt::Event e;
        e.stagePos = {kBgmX + 100, 900};
        slider->onDown(e);
        slider->play_loop();
        slider->onMove(e);
        slider->play_loop();
        slider->onUp(e);
        slider->play_loop();
        input.pointerUp({kBgmX + 100, 900});
        EXPECT_DOUBLE_EQ(master->bgmVol(), 1);
        EXPECT_FALSE(slider->isPressed());
        slider->removeFromParent();
    }
}

TEST_F(SliderTest, TheSymbolsHaveATrackFromZeroACentredKnobAndLetPressesThroughToTheOwner) {
    for (const auto& slider : {owner->mc_bgmSlider, owner->mc_seSlider}) {
        ASSERT_TRUE(slider);
        ASSERT_TRUE(slider->knob());
        ASSERT_TRUE(slider->track());
        const rt::Rect track = slider->track()->bounds(slider.get());
        EXPECT_NEAR(track.x, 0, 1.5);
        EXPECT_NEAR(track.width, kTrackW, 3);
        EXPECT_DOUBLE_EQ(slider->track()->width(), kTrackW);
        const rt::Rect knob = slider->knob()->bounds(slider->knob().get());
        // The knob is drawn around its own origin, so its x is the point on the track that it
        // marks.
        EXPECT_NEAR(knob.x + knob.width / 2, 0, 0.01);
        EXPECT_NEAR(knob.y + knob.height / 2, 0, 0.01);
        EXPECT_FALSE(slider->knob()->inputEnabled());
        EXPECT_FALSE(slider->track()->inputEnabled());
    }
    const auto sub = std::dynamic_pointer_cast<SoundBgmSlider>(owner->mc_bgmSlider);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->mc_handler, sub->knob());
    EXPECT_EQ(sub->mc_dummyWidth, sub->track());
    // The knob and the track take no input: a press on either lands on the owner.
    EXPECT_EQ(input.targetAt({bgmAt(1), kBgmY}), owner);
    // At full volume the knob stands at bgmAt(1), so the point above tests the knob and this one
    // the bare track.
    EXPECT_EQ(input.targetAt({bgmAt(0.5), kBgmY}), owner);
}

TEST_F(SliderTest, Screenshot) {
    rt::installPangoText(rt());
    master->setBgmVol(0.3);
    master->setSeVol(0.8);
    owner->open();
    const auto shot = rt::screenshot(stage());
    ASSERT_TRUE(shot);
    const auto path = rt::test::screenshotRoot().path() / "vantoro-sliders.png";
    ASSERT_TRUE(shot->savePng(path.string()));
    if (rt::test::screenshotRoot().kept()) std::cout << "screenshot: " << path << "\n";
    // The knobs' fill at their centres, the tracks' colours beside them.
    EXPECT_EQ(shot->getPixel(static_cast<int>(bgmAt(0.3)) + 14, kBgmY + 10), 0xFFE9A8u);
    EXPECT_EQ(shot->getPixel(static_cast<int>(kSeX + 0.8 * kTrackW) - 14, kSeY + 10), 0xFFE9A8u);
    // Points clear of the knobs: x 480 on the music track, whose knob is at 240, and 130 on the
    // effect track, whose knob is at 440.
    EXPECT_EQ(shot->getPixel(static_cast<int>(bgmAt(0.9)), kBgmY + 12), 0x3B6EA8u);
    EXPECT_EQ(shot->getPixel(static_cast<int>(kSeX + 10), kSeY + 12), 0x3F8F4Eu);
}

} // namespace
} // namespace game::test
