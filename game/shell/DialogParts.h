#pragma once
// What the library dialogs take from their editor-drawn children.
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class TextField;
}

namespace game::dialog_parts {

// The named child of `owner`; a missing or non-container child is logged under `writer` and
// replaced by an empty clip, so the dialog still works (and shows nothing there).
std::shared_ptr<rt::Clip> requireClip(rt::Container& owner, std::string_view name, std::string_view writer);
// The same for a text field: a missing one is logged and replaced by an empty field.
std::shared_ptr<rt::TextField> requireText(rt::Container& owner, std::string_view name, std::string_view writer);

} // namespace game::dialog_parts
