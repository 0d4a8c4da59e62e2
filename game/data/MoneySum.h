#pragma once
// A money or revenue total that the floors and pop-ups add to directly. It stays a 32-bit
// whole number, as every total of the game is, but stops at the 32-bit limits instead of
// wrapping, and drops the fraction of what it is given only when the total is stored
// (100 + 118.8 stores 218).
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace game {

class MoneySum {
public:
    constexpr MoneySum() = default;
    // Implicit: the fields it backs are assigned plain numbers ("revenue = 0").
    template <typename T>
        requires std::integral<T> || std::floating_point<T>
    MoneySum(T value) : value_(fromZero(value)) {}

    template <typename T>
        requires std::integral<T> || std::floating_point<T>
    MoneySum& operator+=(T amount) {
        if constexpr (std::floating_point<T>) {
            value_ = addReal(value_, static_cast<double>(amount));
        } else {
            value_ = addWhole(value_, amount);
        }
        return *this;
    }
    template <typename T>
        requires std::integral<T> || std::floating_point<T>
    MoneySum& operator-=(T amount) {
        return *this += -static_cast<double>(amount);
    }

    constexpr operator std::int32_t() const { return value_; }
    constexpr std::int32_t value() const { return value_; }

private:
    template <typename T>
    static std::int32_t fromZero(T value) {
        if constexpr (std::floating_point<T>) {
            return addReal(0, static_cast<double>(value));
        } else {
            return addWhole(0, value);
        }
    }
    template <typename T>
    static std::int32_t addWhole(std::int32_t total, T amount) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            // Anything past 2^63 is past the limit anyway.
            return addReal(total, static_cast<double>(amount));
        } else {
            return addInt64(total, static_cast<std::int64_t>(amount));
        }
    }
    static std::int32_t addInt64(std::int32_t total, std::int64_t amount);
    // NaN adds nothing; the infinities reach the limits.
    static std::int32_t addReal(std::int32_t total, double amount);

    std::int32_t value_ = 0;
};

} // namespace game
