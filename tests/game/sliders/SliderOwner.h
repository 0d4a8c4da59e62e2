#pragma once
// A stand-in for the in-game menu's settings panel: it owns the two sliders, takes the pointer
// events of its whole clip through the click manager, latches the last one, and each tick steps
// both sliders before forwarding the latched event to them, unless a child pop-up is open.
#include <memory>
#include <optional>

#include "game/shell/MyClickManager.h"
#include "game/sound/BaseSoundSlider.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "runtime/display/Timeline.h"

namespace game::test {

class SliderOwner : public rt::Clip {
public:
    static constexpr int TOUCH_DOWN = 1;
    static constexpr int TOUCH_UP = 2;
    static constexpr int TOUCH_OUT = 3;
    static constexpr int TOUCH_MOVE = 4;

    // The panel behind the sliders, in stage coordinates when the owner sits at 0, 0.
    static constexpr double kPanelX = 40, kPanelY = 300, kPanelW = 560, kPanelH = 500;

    void build(MyClickManager& clicks) {
        graphics().beginFill(0xE8E0D0);
        graphics().drawRect(kPanelX, kPanelY, kPanelW, kPanelH);
        graphics().endFill();
        mc_bgmSlider = add("SoundBgmSlider", "mc_bgmSlider", 120, 450);
        mc_seSlider = add("SoundSeSlider", "mc_seSlider", 120, 650);

        const auto self = std::static_pointer_cast<rt::Node>(shared_from_this());
        const std::weak_ptr<SliderOwner> weak = std::static_pointer_cast<SliderOwner>(self);
        auto latch = [weak](int code) {
            return [weak, code](rt::Event& e) {
                if (const auto o = weak.lock()) o->latch(code, e);
            };
        };
        clicks.addEventListenerDownUp(self, latch(TOUCH_DOWN), latch(TOUCH_UP));
        clicks.addEventListenerMove(self, latch(TOUCH_MOVE));
        clicks.addEventListenerOut(self, latch(TOUCH_OUT));
        clicks.setDownMeido(self, 0);
    }

    void open() {
        if (mc_bgmSlider) mc_bgmSlider->refreshVol();
        if (mc_seSlider) mc_seSlider->refreshVol();
    }

    void play_loop() {
        const int touch = touchFlg;
        touchFlg = 0;
        if (mc_bgmSlider) mc_bgmSlider->play_loop();
        if (mc_seSlider) mc_seSlider->play_loop();
        if (childOpen || touch == 0 || !touchEvent) return;
        for (BaseSoundSlider* s : {mc_bgmSlider.get(), mc_seSlider.get()}) {
            if (!s) continue;
            switch (touch) {
            case TOUCH_DOWN: s->onDown(*touchEvent); break;
            case TOUCH_UP: s->onUp(*touchEvent); break;
            case TOUCH_OUT: s->onOut(*touchEvent); break;
            case TOUCH_MOVE: s->onMove(*touchEvent); break;
            default: break;
            }
        }
    }

    std::shared_ptr<BaseSoundSlider> mc_bgmSlider;
    std::shared_ptr<BaseSoundSlider> mc_seSlider;
    bool childOpen = false;

private:
    std::shared_ptr<BaseSoundSlider> add(const char* symbol, const char* name, double x, double y) {
        auto node = rt::Runtime::current().service<rt::SymbolSource>().createInstance(symbol);
        auto slider = std::dynamic_pointer_cast<BaseSoundSlider>(node);
        if (!slider) return nullptr;
        slider->setName(name);
        slider->setPosition(x, y);
        addChild(slider);
        slider->checkAlreadyInstalled();
        return slider;
    }
    void latch(int code, rt::Event& e) {
        touchFlg = code;
        touchEvent = e;
        touchEvent->target.reset();
        touchEvent->relatedTarget.reset();
    }

    int touchFlg = 0;
    std::optional<rt::Event> touchEvent;
};

} // namespace game::test
