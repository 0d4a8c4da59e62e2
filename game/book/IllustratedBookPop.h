#pragma once
// The ingredient book: four tabs by ingredient type, refilled from the save at every opening,
// tab 1 in front and every list at its top. A tapped row leaves its ingredient in
// Pro::selectItemNo for the owner; the close button hides while a detail is asked for.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace game {

class tabListMC;

class IllustratedBookPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "IllustratedBookPop";
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    static constexpr std::int32_t TAB_MAX = 4;

    IllustratedBookPop();

    void popOpen();
    void popClose();
    void play_loop() override;

    std::shared_ptr<tabListMC> tab(std::int32_t n) const;
    std::shared_ptr<rt::Container> tabButton(std::int32_t n) const;
    const std::shared_ptr<rt::Container>& closeButtonClip() const { return closeButton; }

private:
    void raise(std::int32_t n);

    std::array<std::shared_ptr<tabListMC>, TAB_MAX + 1> tabs_{};
    std::array<std::shared_ptr<rt::Container>, TAB_MAX + 1> buttons_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
