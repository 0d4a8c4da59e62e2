#pragma once
// The walking routes of the three kinds of floor, read from the route tables once per seat and
// kept as numbers, and the route points' positions. A route is the eight cells of the seat's
// row: point numbers, then 100 for the arrival; a cell past the eighth counts as 100, so a row
// that never reaches 100 still ends.
#include <array>
#include <cstdint>

namespace game {

class RouteBook {
public:
    enum class Kind { Main, Sub, Vip };
    static constexpr std::int32_t CELLS = 8;
    static constexpr std::int32_t ARRIVAL = 100;
    static constexpr std::int32_t SEATS_MAX = 21;

    // 1 is the main floor, 4 the VIP floor, any other number a sub floor.
    static Kind kindOf(std::int32_t floorNo);

    // Cell i (from 0) of the seat's route.
    std::int32_t cell(Kind kind, std::int32_t seat, std::int32_t i);
    // The position of a route point; an unknown point reads 0.
    static std::int32_t pointX(Kind kind, std::int32_t point);
    static std::int32_t pointY(Kind kind, std::int32_t point);

private:
    using Route = std::array<std::int32_t, CELLS>;
    struct Routes {
        std::array<Route, SEATS_MAX + 1> cells{};
        std::array<bool, SEATS_MAX + 1> ready{};
    };
    const Route& route(Kind kind, std::int32_t seat);

    std::array<Routes, 3> routes_{};
    Route arrivalOnly_{ARRIVAL, ARRIVAL, ARRIVAL, ARRIVAL, ARRIVAL, ARRIVAL, ARRIVAL, ARRIVAL};
};

} // namespace game
