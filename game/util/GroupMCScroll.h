#pragma once
// The pager of the shop building on the main scene: the building holds the floors 1420 pixels
// apart and rests only on page positions. A short drag pulls it by an eighth of the finger's
// movement (at most 150 pixels); on release it springs back or, pulled more than 5 pixels past
// its rest, glides to the neighbouring page when that page's floor is open. jump() sends it to
// any page.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/util/MyScroll.h"

namespace game {

class GroupMCScroll : public MyScroll {
public:
    // Whether floor f (1 to FLOOR_MAX) is open: non-zero when open. The main scene hands in
    // the save model's getFloorStat; without one only floor 1 counts as open.
    using FloorStat = std::function<std::int32_t(std::int32_t floor)>;

    static std::shared_ptr<GroupMCScroll> create(std::shared_ptr<rt::Container> building, FloorStat floorStat = {});
    GroupMCScroll(Key, std::shared_ptr<rt::Container> building, FloorStat floorStat);

    static constexpr std::int32_t FLOOR_MAX = 4;
    // The building's position for pages 0 to 4; page f shows floor f.
    static constexpr std::array<std::int32_t, 5> AREA_Y = {1420, 0, -1420, -2840, -4260};
    static constexpr std::array<std::int32_t, 5> AREA_X = {0, 0, 0, 0, 0};

    bool isMoving() const override;
    void play_loop() override;
    // Draws the hit rectangle, shows the building unmasked and rests it on page 1.
    void checkMySize() override;

    // Re-attaches / detaches the building's own pointer subscriptions (the scene's and the
    // stage's stay); the frame step and jumps work either way.
    void scrollStart();
    void scrollStop();
    // Glides to a page (0 to 4) from the next released frame; other numbers are logged and
    // ignored.
    void jump(std::int32_t page);
    bool isJumping() const { return jumpFlgY; }
    // The first page within 710 pixels of the building's y, else 0.
    std::int32_t getMapNo() const;

    void _tapDown(const rt::Event* e) override;
    void _move(const rt::Event& e) override;
    void _noTouch(const rt::Event* e) override;
    void _mouseLeave(const rt::Event& e) override;

    bool mapMoveY = false;
    bool mapMoveX = false;

    bool scrollActive() const { return scrollEventActiveFlg; }
    double rememberedY() const { return containerY_kioku; }

protected:
    void _visibleCheck() override {}

private:
    static constexpr std::int32_t AREA_CHANGE_STROKE = 5;
    static constexpr double kPitch = 1420;
    static constexpr double kReach = 150; // farthest a drag pulls the building from its press

    std::int32_t openFloors() const;
    void release();

    FloorStat floorStat_;
    std::int32_t jumpMapNo = 0;
    bool jumpFlgY = false, jumpFlgX = false;
    bool scrollEventActiveFlg = true;
    double containerX_kioku = AREA_X[1], containerY_kioku = AREA_Y[1];
    double click_X = 0, def_click_X = 0;
    double movementX = 0, loopMovementX = 0;
    bool resumeChange_ = false; // the last press came during a page change
};

} // namespace game
