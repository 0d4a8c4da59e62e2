/*
 * Fills up to five dish slots from a private copy of the stock: a pass lists what that stock can
 * still make, picks one dish and subtracts its ingredients before the next list is built. plan()
 * runs sideStoryPass() first, then loops over uncooked dishes, then over the whole menu. The
 * side-story pass has to come first, because it addresses slots 0 and 1 directly and takes out
 * ingredients that later passes must not see. place() and commit() do not check dish numbers; they
 * rely on build() having done so.
 */
#include "game/business/DayPlanner.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace game {

// Counts how often each item occurs, then takes the smallest quotient of stock over need. Recipe
// {3, 3, 7} with 9 of item 3 and 5 of item 7 gives min(9 / 2, 5 / 1) = 4. An item outside
// 1..ITEM_MAX makes the result 0, which also keeps the stock index in bounds.
std::int32_t DayPlanner::portionsOf(const std::vector<std::int32_t>& recipe, const Stock& stock) {
    if (recipe.empty()) return 0;
    std::map<std::int32_t, std::int64_t> uses;
    for (const std::int32_t item : recipe) {
        if (item < 1 || item > ITEM_MAX) return 0;
        ++uses[item];
    }
    // Closed form: taking one portion at a time never ends on a recipe without entries.
    std::int64_t portions = std::numeric_limits<std::int32_t>::max();
    for (const auto& [item, n] : uses) {
        const std::int64_t have = stock[static_cast<std::size_t>(item)];
        portions = std::min(portions, have < 0 ? 0 : have / n);
    }
    return static_cast<std::int32_t>(portions);
}

// Shares GUEST_MAX over the listed dishes, rounding down: 1 dish gets 4995, 2 get 2497, 4 get
// 1248. From five on the cap stays at 999.
std::int32_t DayPlanner::portionCap(std::size_t candidates) {
    if (candidates == 0) return 0;
    if (candidates >= SLOT_MAX) return PORTION_CAP;
    return GUEST_MAX / static_cast<std::int32_t>(candidates);
}

const DayPlanner::Candidate* DayPlanner::Candidates::find(std::int32_t dish) const {
    for (const auto& c : list)
        if (c.dish == dish) return &c;
    return nullptr;
}

const DayPlanner::Dish* DayPlanner::dish(std::int32_t number) const {
    if (number < 1 || static_cast<std::size_t>(number) >= input_.dishes.size()) return nullptr;
    return &input_.dishes[static_cast<std::size_t>(number)];
}

bool DayPlanner::makeable(std::int32_t number) const {
    const Dish* d = dish(number);
    return d && portionsOf(d->recipe, stock_) > 0;
}

bool DayPlanner::mainStoryEnded(std::int32_t story) const {
    return story >= 0 && static_cast<std::size_t>(story) < input_.mainStoryEnded.size() &&
           input_.mainStoryEnded[static_cast<std::size_t>(story)];
}

DayPlanner::Candidates DayPlanner::build(Kind kind) const {
    Candidates out;
    const auto offer = [&](std::int32_t number) {
        const Dish& d = *dish(number);
        out.list.push_back({number, d.price, portionsOf(d.recipe, stock_)});
    };
    if (kind == Kind::SideStory) {
        for (std::size_t r = 1; r < input_.sideStories.size(); ++r) {
            const SideStory& row = input_.sideStories[r];
            // A row tied to a main story is open between that story's end and its own; a row
            // without one ignores `ended`.
            const bool open = row.mainStory == 0 || (mainStoryEnded(row.mainStory) && !row.ended);
            if (!open) continue;
            for (const std::int32_t number : {row.dish1, row.dish2}) {
                if (number == 0 || !makeable(number)) continue;
                // Without a condition the row waits for the dish's first cooking only.
                if (row.mainStory == 0 && dish(number)->cookedCount != 0) continue;
                offer(number);
            }
        }
    } else {
        for (std::size_t number = 1; number < input_.dishes.size(); ++number) {
            const auto n = static_cast<std::int32_t>(number);
            if (!makeable(n)) continue;
            if (kind == Kind::NewDish && input_.dishes[number].cookedCount != 0) continue;
            offer(n);
        }
    }
    // The cap depends on the length of the finished list, so it can only be applied after the
    // loops.
    out.cap = portionCap(out.list.size());
    for (auto& c : out.list) c.portions = std::min(c.portions, out.cap);
    return out;
}

// Ties go to the lower dish number, so a plan never depends on the order of the list.
const DayPlanner::Candidate& DayPlanner::scorePick(const Candidates& c) const {
    // Needs a non-empty list. The returned reference points into it, so the caller must keep the
    // list alive.
    const Candidate* best = &c.list.front();
    for (const auto& x : c.list) {
        const std::int64_t score = static_cast<std::int64_t>(x.price) * x.portions;
        const std::int64_t bestScore = static_cast<std::int64_t>(best->price) * best->portions;
        if (score > bestScore || (score == bestScore && x.dish < best->dish)) best = &x;
    }
    return *best;
}

const DayPlanner::Candidate& DayPlanner::portionPick(const Candidates& c) const {
    const Candidate* best = &c.list.front();
    for (const auto& x : c.list) {
        // Tuples compare left to right: more portions, then higher price, then lower dish number,
        // which the minus sign turns into the larger key.
        const auto key = [](const Candidate& k) { return std::make_tuple(k.portions, k.price, -k.dish); };
        if (key(x) > key(*best)) best = &x;
    }
    return *best;
}

void DayPlanner::commit(std::int32_t number, std::int32_t portions) {
    // A recipe naming an item twice subtracts twice, matching the count per portion in
    // portionsOf().
    for (const std::int32_t item : dish(number)->recipe) stock_[static_cast<std::size_t>(item)] -= portions;
}

void DayPlanner::place(const Candidate& c, std::int32_t cap) {
    const std::int32_t portions = std::min(c.portions, cap);
    slots_.push_back({c.dish, portions, false});
    commit(c.dish, portions);
}

void DayPlanner::sideStoryPass() {
    const Candidates first = build(Kind::SideStory);
    if (first.list.empty()) return;
    place(scorePick(first), first.cap);
    const std::int32_t lead = slots_[0].dish;

    const SideStory* row = nullptr;
    for (std::size_t r = 1; r < input_.sideStories.size() && !row; ++r) {
        const SideStory& s = input_.sideStories[r];
        if (s.dish1 == lead || s.dish2 == lead) row = &s;
    }
    if (row) {
        const std::int32_t other = row->dish1 == lead ? row->dish2 : row->dish1;
        if (row->dish1 != 0 && row->dish2 != 0) {
            // Rebuilt because the lead dish has just used stock: the partner may have dropped out
            // or lost portions, and the cap may have changed.
            const Candidates again = build(Kind::SideStory);
            if (const Candidate* partner = again.find(other)) {
                place(*partner, again.cap);
                slots_[0].storyIcon = true;
                slots_[1].storyIcon = true;
            }
        } else {
            slots_[0].storyIcon = true;
        }
        if (const Dish* d = dish(other); d && d->cookedCount > 0) slots_[0].storyIcon = true;
    }

    // Keeps the ingredients of the other pending side-story dishes out of the later passes.
    for (std::size_t r = 1; r < input_.sideStories.size(); ++r) {
        const SideStory& s = input_.sideStories[r];
        if (s.mainStory != 0 && !mainStoryEnded(s.mainStory)) continue;
        for (const std::int32_t number : {s.dish1, s.dish2}) {
            if (number == 0) continue;
            // Rebuilt for each dish, because the previous commit() may have used the same
            // ingredients.
            const Candidates now = build(Kind::SideStory);
            if (const Candidate* c = now.find(number)) commit(number, c->portions);
        }
    }
}

DayPlanner::Plan DayPlanner::plan(const Input& input) {
    DayPlanner p(input);
    p.sideStoryPass();
    // Ends within SLOT_MAX rounds, as each place() adds a slot. Cooked counts do not change here,
    // so a dish may take another slot while stock remains.
    while (p.slots_.size() < SLOT_MAX) {
        const Candidates c = p.build(Kind::NewDish);
        if (c.list.empty()) break;
        p.place(p.scorePick(c), c.cap);
    }
    while (p.slots_.size() < SLOT_MAX) {
        const Candidates c = p.build(Kind::Full);
        if (c.list.empty()) break;
        // The last slot goes to the dish the stock makes most of.
        const bool last = p.slots_.size() + 1 == SLOT_MAX;
        p.place(last ? p.portionPick(c) : p.scorePick(c), c.cap);
    }
    return Plan{std::move(p.slots_), p.stock_};
}

} // namespace game
