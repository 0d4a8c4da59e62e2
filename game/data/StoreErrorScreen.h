#pragma once
// The full-screen panel that stops the game when the save database cannot be used: a light
// background over the whole display that swallows every press, a text in the markup subset,
// and at most one button. Once shown it stays on top of the stage for the rest of the run.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"

namespace rt {
class Runtime;
}

namespace game {

class StoreErrorScreen {
public:
    static constexpr double kTextSize = 24;

    // Builds the panel, hidden and not attached.
    StoreErrorScreen();
    ~StoreErrorScreen();
    StoreErrorScreen(const StoreErrorScreen&) = delete;
    StoreErrorScreen& operator=(const StoreErrorScreen&) = delete;

    // Shows the message (markup; "<br>" breaks lines; outside text must already be escaped)
    // on top of the stage, with a button when a label is given. The handler runs on the
    // button's click; a later show() forgets the earlier handler.
    void show(const std::string& message, const std::string& buttonLabel = "", std::function<void()> handler = {});

    bool shown() const { return shown_; }
    const std::string& message() const { return message_; }
    bool buttonShown() const;
    const std::shared_ptr<rt::Container>& panel() const { return panel_; }
    const std::shared_ptr<rt::Container>& button() const { return button_; }
    const std::shared_ptr<rt::TextField>& text() const { return text_; }

private:
    void keepOnTop();

    std::shared_ptr<rt::Container> panel_;
    std::shared_ptr<rt::TextField> text_;
    std::shared_ptr<rt::Container> button_;
    std::shared_ptr<rt::TextField> label_;
    std::uint64_t clickListener_ = 0;
    std::uint64_t tickListener_ = 0;
    rt::Runtime* runtime_ = nullptr; // whose ticker holds tickListener_
    std::string message_;
    bool shown_ = false;
};

} // namespace game
