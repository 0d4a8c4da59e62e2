#pragma once
// A guest on the way between the entrance and a seat. Each floor makes a fixed pool of them
// once and re-arms an idle one for every guest: it fades in at the entrance, walks its seat's
// route leg by leg with a four-way walking picture, hides and reports the arrival; when the
// seated guest leaves the floor sends it back along the route, and it fades out at the entrance.
//
// A leg moves along one axis only: a leg whose ends differ in both x and y is walked vertically,
// and the next horizontal leg takes up the rest. A leg of no length ends after one frame, the
// first leg of a route included.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/floor/RouteBook.h"
#include "runtime/display/Clip.h"

namespace rt {
class PictureNode;
}

namespace game {

class FloorPictures;

class GuestMoveMC : public rt::Clip {
public:
    static constexpr std::int32_t STAT_STAND = 0;
    static constexpr std::int32_t STAT_FADE_IN = 1;
    static constexpr std::int32_t STAT_FADE_OUT = 2;
    static constexpr std::int32_t SEARCH_MOVE_PATTERN = 3;
    static constexpr std::int32_t POINT_MOVE_CHARACTER = 4;
    static constexpr std::int32_t GOAL_SEAT = 5;
    static constexpr std::int32_t EXIT_START = 6;
    static constexpr std::int32_t EXIT_END = 7;

    static constexpr std::int32_t MOVE_END = 0;
    static constexpr std::int32_t MOVE_UP = 1;
    static constexpr std::int32_t MOVE_DOWN = 2;
    static constexpr std::int32_t MOVE_RIGHT = 3;
    static constexpr std::int32_t MOVE_LEFT = 4;

    static constexpr std::int32_t speed_X = 6;
    static constexpr std::int32_t speed_Y = 4;
    static constexpr std::int32_t animSpeed = 2;
    static constexpr double PARKED = 2000;

    // The floor's routes and pictures, shared by its pool.
    GuestMoveMC(std::shared_ptr<RouteBook> routes, std::shared_ptr<FloorPictures> pictures);

    // Arms the walker for a guest of type `name` going to seat `selectSeat` of floor `_floorNo`,
    // eating `cookingNo`; a nonzero `bonusFalse` forbids the bonus icon. Only idle walkers are armed.
    void Init(std::string_view name, std::int32_t selectSeat, std::int32_t _floorNo, std::int32_t cookingNo,
              std::int32_t bonusFalse);
    // One frame at speed 1..3.
    void play_Loop(std::int32_t _magnification);
    // Walks back out from where the walker stands.
    void setExitInit();

    std::int32_t goalSeat() const { return goalFlg; }
    void setGoalSeat(std::int32_t v) { goalFlg = v; }
    std::int32_t active() const { return _Active; }
    void setActive(std::int32_t v) { _Active = v; }
    bool isDisp() const { return _Active > 0; }
    std::int32_t isChair() const { return chairNo; }
    std::int32_t stat() const { return stat_; }
    std::int32_t moveType() const { return moveType_; }
    std::int32_t moveTypeOld() const { return moveTypeOld_; }
    std::int32_t pointNumber() const { return pointNumber_; }
    std::int32_t typeIndex() const { return type_; }
    const std::shared_ptr<rt::PictureNode>& moveImage() const { return moveImage_; }

    std::string charaImage;
    std::int32_t foodNo = 0;
    std::int32_t bonusFlg = 0;
    std::int32_t exitFlg = 0;

private:
    void movePointSet();
    void moveTypeSet();
    void charaAnimManager();
    void showPicture(int pose, bool mirrored);

    std::shared_ptr<RouteBook> routes_;
    std::shared_ptr<FloorPictures> pictures_;
    std::shared_ptr<rt::PictureNode> moveImage_;
    std::int32_t stat_ = STAT_STAND;
    std::int32_t floorNo = 1;
    RouteBook::Kind kind_ = RouteBook::Kind::Main;
    std::int32_t type_ = -1;
    std::int32_t pointNumber_ = 0;
    std::int32_t pointPosX = 0;
    std::int32_t pointPosY = 0;
    std::int32_t moveType_ = MOVE_END;
    std::int32_t moveTypeOld_ = MOVE_END;
    std::int32_t count = 0;
    std::int32_t chairNo = 0;
    std::int32_t routeSeat_ = 0; // the seat whose route is walked, kept for the walk out
    std::int32_t _Active = 0;
    std::int32_t goalFlg = 0;
    std::int32_t magnification = 1;
};

} // namespace game
