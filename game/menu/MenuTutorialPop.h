#pragma once
// The how-to-play pages of the in-game menu: an index of four topics, each a container with one
// frame per page, leafed with next and previous arrows. Close on a topic goes back to the
// index; close on the index closes the pop, so every opening starts at the index.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
}

namespace game {

class MenuTutorialPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "MenuTutorialPop";
    static constexpr std::int32_t TUTORIAL_BATTLE = 1;
    static constexpr std::int32_t TUTORIAL_REFACILITY = 2;
    static constexpr std::int32_t TUTORIAL_WORK = 3;
    static constexpr std::int32_t TUTORIAL_OTHERS = 4;
    static constexpr std::int32_t TOPIC_MAX = 4;
    static constexpr std::array<std::int32_t, 5> TUTORIAL_PAGE_MAX = {0, 5, 2, 5, 5};
    static constexpr std::int32_t BUTTON_NEXT = 1;
    static constexpr std::int32_t BUTTON_BEFORE = 2;
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;

    MenuTutorialPop();

    void popOpen();
    void popClose() { closeCommon(); }
    void play_loop() override;
    // A topic's container is shown.
    bool mcActiveFlg() const;

    // 0 for the index, else the topic shown.
    std::int32_t shownTopic() const;
    // The page of the topic shown (1 on), 0 on the index.
    int shownPage() const;
    const std::shared_ptr<rt::Clip>& container(std::int32_t topic) const;
    const std::shared_ptr<rt::Clip>& topicButton(std::int32_t topic) const;
    const std::shared_ptr<rt::Clip>& nextButton() const { return next_; }
    const std::shared_ptr<rt::Clip>& beforeButton() const { return before_; }

private:
    void setArrows();
    void showIndex();
    int lastPage(std::int32_t topic) const;

    std::array<std::shared_ptr<rt::Clip>, 5> pops_;
    std::array<std::shared_ptr<rt::Clip>, 5> topicButtons_; // index 0 unused
    std::shared_ptr<rt::Clip> next_, before_;
    std::int32_t topicFlg_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
