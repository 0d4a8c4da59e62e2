/*
 * Runs a paged help pop whose state is which clip is visible and which frame it stands on. The
 * button handlers only store a number in topicFlg_ or buttonFlg; the next play_loop() takes both
 * and changes the clips. Slot 0 of pops_ holds the index and the other slots the topics, so
 * showing one side means hiding the other. The constructor leaves all of these containers hidden,
 * and popOpen() brings up the index.
 */
#include "game/menu/MenuTutorialPop.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "runtime/display/Clip.h"

namespace game {

namespace {
// The accessors return references, so an out-of-range topic needs an empty pointer that outlives
// the call.
const std::shared_ptr<rt::Clip> kNone;
}

MenuTutorialPop::MenuTutorialPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    for (std::int32_t i = 0; i <= TOPIC_MAX; ++i) {
        pops_[static_cast<std::size_t>(i)] = battle_parts::require<rt::Clip>(d, "mc_pop_" + std::to_string(i), CLASS_NAME);
        if (const auto& pop = pops_[static_cast<std::size_t>(i)]) pop->setVisible(false);
    }
    for (std::int32_t t = 1; t <= TOPIC_MAX; ++t) {
        topicButtons_[static_cast<std::size_t>(t)] =
            battle_parts::require<rt::Clip>(pops_[0].get(), "mc_button_" + std::to_string(t), CLASS_NAME);
    }
    next_ = battle_parts::require<rt::Clip>(d, "mc_nextButton", CLASS_NAME);
    before_ = battle_parts::require<rt::Clip>(d, "mc_beforeButton", CLASS_NAME);
    const auto close = battle_parts::require<rt::Clip>(d, "mc_closeButton", CLASS_NAME);
    // One test covers both scripts, since frame 11 comes before frame 18. A shorter clip gets
    // neither of them.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("MenuTutorialPop() @ fewer than 18 frames");
    }
    Main* m = battle_parts::root();
    if (!m || !m->buttonManager) return;
    // The handlers capture a raw this, so each first checks this token, which expires when the pop
    // is destroyed.
    std::weak_ptr<bool> alive = alive_;
    for (std::int32_t t = 1; t <= TOPIC_MAX; ++t) {
        const auto& button = topicButtons_[static_cast<std::size_t>(t)];
        if (!button) continue;
        m->buttonManager->addEventListenerDownUp(button, [this, alive](rt::Event& e) {
            if (alive.expired()) return;
            Main* r = battle_parts::root();
            // The topic is read back from the event; without a manager the key is 0, which fails
            // the range test below.
            const std::int32_t key = r && r->myClickManager ? r->myClickManager->getKey(e) : 0;
            if (key >= 1 && key <= TOPIC_MAX) topicFlg_ = key;
        }, 0.9, t);
    }
    auto code = [this, alive](std::int32_t c) {
        return [this, alive, c](rt::Event&) {
            if (!alive.expired()) buttonFlg = c;
        };
    };
    if (next_) m->buttonManager->addEventListenerDownUp(next_, code(BUTTON_NEXT), 0.9);
    if (before_) m->buttonManager->addEventListenerDownUp(before_, code(BUTTON_BEFORE), 0.9);
    if (close) addCloseButton(close, closeHandler(), 0.9);
}

const std::shared_ptr<rt::Clip>& MenuTutorialPop::container(std::int32_t topic) const {
    return topic >= 0 && topic <= TOPIC_MAX ? pops_[static_cast<std::size_t>(topic)] : kNone;
}

const std::shared_ptr<rt::Clip>& MenuTutorialPop::topicButton(std::int32_t topic) const {
    return topic >= 1 && topic <= TOPIC_MAX ? topicButtons_[static_cast<std::size_t>(topic)] : kNone;
}

std::int32_t MenuTutorialPop::shownTopic() const {
    for (std::int32_t t = 1; t <= TOPIC_MAX; ++t) {
        const auto& pop = pops_[static_cast<std::size_t>(t)];
        if (pop && pop->visible()) return t;
    }
    return 0;
}

int MenuTutorialPop::shownPage() const {
    const std::int32_t t = shownTopic();
    return t > 0 ? pops_[static_cast<std::size_t>(t)]->frame() : 0;
}

// The topic's slot must be filled: callers pass what shownTopic() returned, which is never an
// empty slot.
int MenuTutorialPop::lastPage(std::int32_t topic) const {
    const auto& pop = pops_[static_cast<std::size_t>(topic)];
    const int pages = TUTORIAL_PAGE_MAX[static_cast<std::size_t>(topic)];
    if (pop->frameCount() >= pages) return pages;
    // A topic drawn with fewer pages than it should have would be paged onto nothing.
    return pop->frameCount();
}

bool MenuTutorialPop::mcActiveFlg() const { return shownTopic() > 0; }

void MenuTutorialPop::showIndex() {
    for (std::int32_t t = 1; t <= TOPIC_MAX; ++t) {
        if (const auto& pop = pops_[static_cast<std::size_t>(t)]) pop->setVisible(false);
    }
    if (pops_[0]) pops_[0]->setVisible(true);
}

void MenuTutorialPop::popOpen() {
    openCommon();
    showIndex();
    if (next_) next_->setVisible(false);
    if (before_) before_->setVisible(false);
}

// Shows both arrows, then hides those with nowhere to go: page 1 of 5 keeps only next, page 5 only
// before, and the index neither.
void MenuTutorialPop::setArrows() {
    if (next_) next_->setVisible(true);
    if (before_) before_->setVisible(true);
    const std::int32_t t = shownTopic();
    if (t > 0) {
        const int page = pops_[static_cast<std::size_t>(t)]->frame();
        if (next_ && page >= lastPage(t)) next_->setVisible(false);
        if (before_ && page <= 1) before_->setVisible(false);
    }
    if (pops_[0] && pops_[0]->visible()) {
        if (next_) next_->setVisible(false);
        if (before_) before_->setVisible(false);
    }
}

void MenuTutorialPop::play_loop() {
    const std::int32_t topic = topicFlg_;
    const std::int32_t code = buttonFlg;
    // Both flags are cleared before use, so a press acts once.
    topicFlg_ = 0;
    buttonFlg = 0;
    // Runs before the input is applied, so the arrows follow a page change one step later.
    setArrows();
    if (topic >= 1 && topic <= TOPIC_MAX && pops_[static_cast<std::size_t>(topic)]) {
        // A hidden topic keeps the page it was left on, so it is rewound here.
        pops_[static_cast<std::size_t>(topic)]->stopAt(1);
        pops_[static_cast<std::size_t>(topic)]->setVisible(true);
        if (pops_[0]) pops_[0]->setVisible(false);
    }
    // Read after the switch above, so a close arriving in the same step as a topic press goes back
    // to the index instead of closing the pop.
    const std::int32_t shown = shownTopic();
    if (code == BUTTON_CLOSE) {
        if (shown > 0) showIndex();
        else popClose();
    } else if (code == BUTTON_NEXT && shown > 0) {
        const auto& pop = pops_[static_cast<std::size_t>(shown)];
        // The arrow can still be showing for a step after the last page is reached, so the limit
        // is tested again.
        if (pop->frame() < lastPage(shown)) pop->stopAt(pop->frame() + 1);
    } else if (code == BUTTON_BEFORE && shown > 0) {
        const auto& pop = pops_[static_cast<std::size_t>(shown)];
        if (pop->frame() > 1) pop->stopAt(pop->frame() - 1);
    }
}

} // namespace game
