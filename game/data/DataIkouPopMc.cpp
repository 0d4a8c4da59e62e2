/*
 * Finds the pop-up's panels by name when the clip is made, and offers the same lookup to code that
 * needs parts nested inside them.
 */
#include "game/data/DataIkouPopMc.h"

#include <string>

#include "game/shell/DialogParts.h"
#include "game/shell/Log.h"

namespace game {

DataIkouPopMc::DataIkouPopMc() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    setName(std::string(CLASS_NAME));
    top_in = part(*this, "top_in");
    sousin_in = part(*this, "sousin_in");
    sousin2_in = part(*this, "sousin2_in");
    jusin_in = part(*this, "jusin_in");
    jusin2_in = part(*this, "jusin2_in");
    tushinchu = part(*this, "tushinchu");
    embeddedFonts = textPart(*this, "embeddedFonts");
}

std::shared_ptr<rt::Clip> DataIkouPopMc::part(rt::Container& owner, std::string_view name) {
    return dialog_parts::requireClip(owner, name, CLASS_NAME);
}

// Never returns null, so callers use the result unchecked. A child that has the name but is no
// text field is removed before the empty one is added; otherwise two children would share the name
// and a later lookup could find the wrong one.
std::shared_ptr<rt::TextField> DataIkouPopMc::textPart(rt::Container& owner, std::string_view name) {
    if (auto found = owner.child<rt::TextField>(name)) return found;
    Log::logError(CLASS_NAME, std::string(CLASS_NAME) + "() @ no text field \"" + std::string(name) + "\" in \"" +
                                  owner.name() + "\"; using an empty one");
    if (auto other = owner.getChildByName(name)) owner.removeChild(other);
    auto empty = rt::make<rt::TextField>();
    empty->setName(std::string(name));
    owner.addChild(empty);
    return empty;
}

} // namespace game
