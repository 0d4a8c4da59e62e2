#pragma once
// Plans a business day from the ingredient stock: up to five dish slots, filled first with
// dishes that complete a pending side story, then with dishes never cooked, then with the best
// of the rest. Plain data in, plain data out, so the same stock always gives the same plan.
#include <array>
#include <cstdint>
#include <vector>

namespace game {

class DayPlanner {
public:
    static constexpr std::int32_t ITEM_MAX = 53;
    static constexpr std::int32_t SLOT_MAX = 5;
    static constexpr std::int32_t GUEST_MAX = 4995;
    static constexpr std::int32_t PORTION_CAP = 999;

    using Stock = std::array<std::int32_t, ITEM_MAX + 1>;

    struct Dish {
        // One ingredient number (1..ITEM_MAX) per unit; empty: the dish can never be made.
        std::vector<std::int32_t> recipe;
        std::int32_t price = 0;
        std::int32_t cookedCount = 0;
    };
    struct SideStory {
        std::int32_t dish1 = 0;
        std::int32_t dish2 = 0;
        // The main story that must have ended first; 0 for none.
        std::int32_t mainStory = 0;
        bool ended = false;
    };
    struct Input {
        Stock stock{};
        // Indexed by dish number; index 0 is not a dish.
        std::vector<Dish> dishes;
        // Indexed by row; index 0 is not a row.
        std::vector<SideStory> sideStories;
        // Indexed by main story number; a story past the end has not ended.
        std::vector<bool> mainStoryEnded;
    };
    struct Slot {
        std::int32_t dish = 0;
        std::int32_t portions = 0;
        bool storyIcon = false;
        bool operator==(const Slot&) const = default;
    };
    struct Plan {
        // The filled slots in order; the rest of the five stay empty.
        std::vector<Slot> slots;
        // The stock left once every placed and held-back dish has been taken.
        Stock stockLeft{};
    };

    // Whole portions the stock makes of a recipe; 0 when any ingredient runs short or is below 0.
    static std::int32_t portionsOf(const std::vector<std::int32_t>& recipe, const Stock& stock);
    // The portion cap for a candidate list of `candidates` dishes (0 for none).
    static std::int32_t portionCap(std::size_t candidates);

    static Plan plan(const Input& input);

private:
    struct Candidate {
        std::int32_t dish = 0;
        std::int32_t price = 0;
        std::int32_t portions = 0;
    };
    struct Candidates {
        std::vector<Candidate> list;
        std::int32_t cap = 0;
        const Candidate* find(std::int32_t dish) const;
    };
    enum class Kind { SideStory, NewDish, Full };

    explicit DayPlanner(const Input& input) : input_(input), stock_(input.stock) {}
    Candidates build(Kind kind) const;
    bool makeable(std::int32_t dish) const;
    const Dish* dish(std::int32_t number) const;
    bool mainStoryEnded(std::int32_t story) const;
    const Candidate& scorePick(const Candidates& c) const;
    const Candidate& portionPick(const Candidates& c) const;
    void place(const Candidate& c, std::int32_t cap);
    void commit(std::int32_t dish, std::int32_t portions);
    void sideStoryPass();

    const Input& input_;
    Stock stock_;
    std::vector<Slot> slots_;
};

} // namespace game
