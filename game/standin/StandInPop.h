#pragma once
// What every placeholder pop-up of the home screen shares until its real screen lands: the
// library clip of its class (frame 1 rests, "POP_OPEN" fades the dialog in and unlocks it on
// the frame before "POP_CLOSE", which fades it out and parks the pop on the last frame), a
// close button, and buttons that only record their code for the next play_loop.
//
// The clip's children: the backdrop `mc_haikei`, the dialog `mc_dialog` and inside it the
// close button `mc_closeButton`; any of them may be missing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class TextField;
}

namespace game {

class StandInPop : public BasePop {
public:
    explicit StandInPop(std::string_view className);

    virtual void popOpen() { openCommon(); }
    virtual void popClose() { closeCommon(); }
    // Takes the press of the last frame and hands it to onButton.
    void play_loop() override;

protected:
    // A button of the dialog (or of the pop itself) that records `code` when released.
    std::shared_ptr<rt::Container> addButton(std::string_view name, std::int32_t code, double scale = 0.9);
    // A button that runs `action` when released, while the pop lives; it replaces an earlier
    // registration of the same button.
    std::shared_ptr<rt::Container> addButton(std::string_view name, std::function<void()> action, double scale = 0.9);
    // A text field of the dialog (or of the pop itself), or none.
    std::shared_ptr<rt::TextField> textField(std::string_view name) const;
    // A clip of the dialog (or of the pop itself), or none.
    std::shared_ptr<rt::Clip> part(std::string_view name) const;
    // The press of this frame; the close button closes by default.
    virtual void onButton(std::int32_t code);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
