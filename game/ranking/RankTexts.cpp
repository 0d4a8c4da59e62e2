/*
 * Holds the story and rank wording and the star pictures for the panels that show a player's
 * standing. clearedMainStories supplies the count that storyProgress and setNextStory take, and
 * setNextStory writes its number through setSuffixed.
 */
#include "game/ranking/RankTexts.h"

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Main.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {

std::int32_t RankTexts::clearedMainStories(const SaveDataManager& save) {
    std::int32_t cleared = 0;
    for (std::int32_t story = 1; story <= Pro::MAIN_SCENARIO_MAX - Pro::TUTORIAL_SCENARIO_MAX; ++story) {
        // Counts flags rather than looking for the highest story: 1 and 3 cleared without 2 give
        // 2.
        if (save.isMainScenarioEndFlg(story)) ++cleared;
    }
    return cleared;
}

std::string RankTexts::storyProgress(std::int32_t clearedMainStories) {
    if (clearedMainStories == 0) return "チュートリアル3";
    return "メインストーリー" + std::to_string(clearedMainStories);
}

void RankTexts::setSuffixed(rt::TextField& field, const std::string& text, double size, rt::TextStyle& format) {
    field.setText(text);
    format.size = size;
    const int length = field.length();
    // Only the last character gets the size: "12位" has length 3, so the range is 2 to 3. An empty
    // field has none to style.
    if (length > 0) field.setStyle(format, length - 1, length);
}

void RankTexts::setNextStory(rt::TextField& field, Tables& tables, std::int32_t rank, std::int32_t clearedMainStories,
                             rt::TextStyle& format) {
    // The first place has no further rank to reach, so a fixed text styled as a whole replaces the
    // number.
    if (rank == 1) {
        field.setText(TOP_RANK_TEXT);
        format.size = TOP_RANK_SIZE;
        format.color = TOP_RANK_COLOR;
        field.setStyle(format);
        return;
    }
    // The table counts the tutorials before the main stories, so after 2 cleared stories the entry
    // is TUTORIAL_SCENARIO_MAX + 3.
    const std::int32_t border = tables.getStageUnlook_1(clearedMainStories + Pro::TUTORIAL_SCENARIO_MAX + 1);
    setSuffixed(field, std::to_string(border) + "位", NEXT_SUFFIX_SIZE, format);
}

std::shared_ptr<rt::PictureNode> RankTexts::putStar(const std::shared_ptr<rt::Container>& holder) {
    if (!holder) return nullptr;
    holder->removeChildren();
    Main* m = Main::getInstance();
    auto picture = m && m->bitmapDataMaster ? m->bitmapDataMaster->getGameBmp("star_0", STAR_SCALE) : nullptr;
    auto node = std::make_shared<rt::PictureNode>(picture, true);
    // Centres the star on the holder's origin: 40 by 40 goes to (-20, -20). Without a picture the
    // node is still added, but empty.
    if (picture) node->setPosition(-picture->width() / 2.0, -picture->height() / 2.0);
    holder->addChild(node);
    return node;
}

} // namespace game
