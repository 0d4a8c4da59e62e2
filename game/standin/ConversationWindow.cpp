/*
 * Shows a speaker's name and line in two optional text fields and hands log presses to the parent
 * in two steps: the button callback marks the press, and play_loop publishes it in
 * notifyParentLog.
 */
#include "game/standin/ConversationWindow.h"

#include "game/data/Pro.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/McInBmpDisposer.h"
#include "runtime/display/TextField.h"

namespace game {

ConversationWindow::ConversationWindow()
    : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    nameText_ = child<rt::TextField>("text_name");
    bodyText_ = child<rt::TextField>("text_body");
    if (auto log = child<rt::Container>("mc_logButton")) {
        if (Main* m = Main::getInstance(); m && m->buttonManager) {
            // The listener captures a raw this, so it also holds a weak link to alive_, which dies
            // with the window; a later event then finds it expired and touches nothing.
            std::weak_ptr<bool> alive = alive_;
            m->buttonManager->addEventListenerDownUp(log, [this, alive](rt::Event&) {
                if (!alive.expired()) pressed_ = CONTENT_LOG;
            }, 0.9);
        }
    }
    setVisible(false);
}

void ConversationWindow::play_loop() {
    if (pressed_ == CONTENT_LOG) notifyParentLog = CONTENT_LOG;
    // Several presses between two calls count as one. notifyParentLog itself is not cleared here.
    pressed_ = 0;
}

void ConversationWindow::resetWriteConfig() {
    if (bodyText_) bodyText_->setText("");
}

void ConversationWindow::writeSet(std::string_view name, std::string_view text) {
    if (nameText_) nameText_->setText(std::string(name));
    if (bodyText_) bodyText_->setText(std::string(text));
}

void ConversationWindow::meidoChange(const std::shared_ptr<rt::Node>& clip, double lightness) {
    if (Main* m = Main::getInstance(); m && m->pro) m->pro->meidoChange(clip.get(), lightness);
}

void ConversationWindow::remove() {
    if (nameText_) nameText_->setText("");
    if (bodyText_) bodyText_->setText("");
    const McInBmpDisposer disposer;
    // The lock is empty when no shared pointer owns the window; the disposer is then skipped.
    if (auto self = weak_from_this().lock()) disposer.deleteDisplayObject(self);
}

} // namespace game
