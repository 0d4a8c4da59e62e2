#pragma once
// The one lightness rule of pop-ups, pressed buttons and list rows: below 0 darkens (each colour
// channel times 1 + l; -1 is black), 0 or more lightens towards white (times 1 - l, plus 255 l);
// 0 restores the plain colours. Opacity is left as it was.
namespace rt {
class Node;
}

namespace game {

// Nothing changes on a fully transparent node: a hidden node keeps its colours until shown.
void applyLightness(rt::Node& node, double lightness);

} // namespace game
