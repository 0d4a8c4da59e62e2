#pragma once
// The lines the ranking list and the profile share: the rank with its large "位", the class
// stars, the story progress and the rank that unlocks the next main story. Both pop-ups keep
// one text format for all their texts, so a size or colour set here stays for their next use.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/TextStyle.h"

namespace rt {
class Container;
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class SaveDataManager;
class Tables;

class RankTexts {
public:
    static constexpr double STAR_SCALE = 0.71;
    static constexpr double NEXT_SUFFIX_SIZE = 27;
    static constexpr double TOP_RANK_SIZE = 41;
    static constexpr std::uint32_t TOP_RANK_COLOR = 0x333333;
    static constexpr const char* TOP_RANK_TEXT = "ーーー";

    // Main stories 1..10 cleared.
    static std::int32_t clearedMainStories(const SaveDataManager& save);
    // "チュートリアル3" with none cleared, else "メインストーリー" + k.
    static std::string storyProgress(std::int32_t clearedMainStories);
    // The text, its last character laid over with `format` at `size`.
    static void setSuffixed(rt::TextField& field, const std::string& text, double size, rt::TextStyle& format);
    // At rank 1 "ーーー", wholly at 41 in 0x333333; otherwise the border of story row k + 6
    // (15 at most) and "位", the "位" at 27.
    static void setNextStory(rt::TextField& field, Tables& tables, std::int32_t rank, std::int32_t clearedMainStories,
                             rt::TextStyle& format);
    // Empties the holder and gives it the star picture centred on its origin; none without one.
    static std::shared_ptr<rt::PictureNode> putStar(const std::shared_ptr<rt::Container>& holder);
};

} // namespace game
