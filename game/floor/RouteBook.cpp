/*
 * Answers route and point lookups by choosing the table getter that matches the floor kind. A
 * route is converted to numbers on the first request for its kind and seat and served from routes_
 * afterwards, so later changes to its table row are not picked up. Point positions are fetched
 * anew on each call.
 */
#include "game/floor/RouteBook.h"

#include <string>
#include <vector>

#include "game/data/DataTable.h"
#include "game/data/Tables.h"
#include "game/shell/Main.h"

namespace game {

namespace {

Tables* tables() {
    Main* m = Main::getInstance();
    return m ? m->dataTable.get() : nullptr;
}

} // namespace

RouteBook::Kind RouteBook::kindOf(std::int32_t floorNo) {
    if (floorNo == 1) return Kind::Main;
    if (floorNo == 4) return Kind::Vip;
    return Kind::Sub;
}

const RouteBook::Route& RouteBook::route(Kind kind, std::int32_t seat) {
    if (seat < 0 || seat > SEATS_MAX) return arrivalOnly_;
    Routes& r = routes_[static_cast<std::size_t>(kind)];
    const auto s = static_cast<std::size_t>(seat);
    if (!r.ready[s]) {
        Tables* t = tables();
        // ready is still false here, so a call made before the tables exist does not block a later
        // read.
        if (!t) return arrivalOnly_;
        r.ready[s] = true;
        const std::vector<std::string> cells = kind == Kind::Main  ? t->getMovePattern(seat)
                                               : kind == Kind::Vip ? t->getMovePatternVip(seat)
                                                                   : t->getMovePatternSub(seat);
        for (std::size_t i = 0; i < r.cells[s].size(); ++i) {
            // A row of three cells gets 100 in cells 3 to 7; cells beyond the eighth are dropped.
            r.cells[s][i] = i < cells.size() ? DataTable::toWhole(cells[i]) : ARRIVAL;
        }
    }
    return r.cells[s];
}

std::int32_t RouteBook::cell(Kind kind, std::int32_t seat, std::int32_t i) {
    // The index is checked before the cast to an unsigned type, where -1 would become a huge
    // number.
    if (i < 0) return 0;
    if (i >= CELLS) return ARRIVAL;
    return route(kind, seat)[static_cast<std::size_t>(i)];
}

std::int32_t RouteBook::pointX(Kind kind, std::int32_t point) {
    const Tables* t = tables();
    if (!t) return 0;
    return kind == Kind::Main ? t->getPointPosX(point) : kind == Kind::Vip ? t->getPointPosXVip(point) : t->getPointPosXSub(point);
}

std::int32_t RouteBook::pointY(Kind kind, std::int32_t point) {
    const Tables* t = tables();
    if (!t) return 0;
    return kind == Kind::Main ? t->getPointPosY(point) : kind == Kind::Vip ? t->getPointPosYVip(point) : t->getPointPosYSub(point);
}

} // namespace game
