#pragma once
// The game's classes bound to their clip-library symbols, so a symbol placed inside another
// clip is built as its C++ class. Later subsystems add their classes here.

namespace rt {
class ClipLibrary;
}

namespace game {

void bindGameClasses(rt::ClipLibrary& library);

} // namespace game
