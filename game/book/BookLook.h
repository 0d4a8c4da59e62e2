#pragma once
// What the book screens share: the price figure beside its coin, the locked look of a picture
// holder, the fade strip over a list's lower edge and the handles of the root they work with.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/battle/BattleParts.h"

namespace rt {
class Container;
class Node;
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class Pro;
class SaveDataManager;
class Tables;

namespace book {

struct PriceFigure {
    std::string figure; // the price in its coin's unit, in its shortest decimal form
    std::string coin;   // the coin picture's name
};

// A price cell in its largest coin unit: from 1,000,000 gold, from 1,000 silver, else bronze.
// A cell that is not a whole number counts as 0 (bronze), logged.
PriceFigure priceFigure(std::string_view cell);

// The shortest decimal text that reads back as `value`, never in exponent form: 1.5, 14.
std::string shortestDecimal(double value);

// Lightness and opacity together: -1 at 0.6 is the silhouette of an entry not yet found.
void tint(const std::shared_ptr<rt::Node>& node, double lightness, double alpha);

// The strip's opacity at a scroll fraction (1 top, 0 end): fades out over the last fifth.
double stripAlpha(double fraction);

// The text with a letter spacing; a missing field is skipped.
void setSpacedText(const std::shared_ptr<rt::TextField>& field, const std::string& text, double spacing);

// The library picture `name` in the holder's one picture node, drawn at the scale that
// scaleFor(full width, full height) gives rather than scaled down from the full picture: the
// node keeps scale 1 and is placed as told. A name the library lacks empties it.
std::shared_ptr<rt::PictureNode> showDrawnAt(const std::shared_ptr<rt::Container>& holder, const std::string& name,
                                             battle_parts::Place place,
                                             const std::function<double(double, double)>& scaleFor);

// The root's pieces, or none in a test without a root.
Pro* pro();
Tables* tables();
SaveDataManager* save();

} // namespace book
} // namespace game
