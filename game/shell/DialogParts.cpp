#include "game/shell/DialogParts.h"

#include <string>

#include "game/shell/Log.h"
#include "runtime/display/TextField.h"

namespace game::dialog_parts {

std::shared_ptr<rt::Clip> requireClip(rt::Container& owner, std::string_view name, std::string_view writer) {
    if (auto found = owner.child<rt::Clip>(name)) return found;
    Log::logError(writer, std::string(writer) + "() @ no clip \"" + std::string(name) + "\" in \"" + owner.name() +
                              "\"; using an empty one");
    // A child with this name but another type has to go first, or later lookups by name could find
    // it instead of the new clip.
    if (auto other = owner.getChildByName(name)) owner.removeChild(other);
    auto empty = std::make_shared<rt::Clip>();
    empty->setName(std::string(name));
    owner.addChild(empty);
    return empty;
}

std::shared_ptr<rt::TextField> requireText(rt::Container& owner, std::string_view name, std::string_view writer) {
    if (auto found = owner.child<rt::TextField>(name)) return found;
    Log::logError(writer, std::string(writer) + "() @ no text field \"" + std::string(name) + "\" in \"" + owner.name() +
                              "\"; using an empty one");
    if (auto other = owner.getChildByName(name)) owner.removeChild(other);
    auto empty = std::make_shared<rt::TextField>();
    empty->setName(std::string(name));
    owner.addChild(empty);
    return empty;
}

} // namespace game::dialog_parts
