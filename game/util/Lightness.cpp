/*
 * Turns one lightness number into a multiplier and an offset shared by the three colour channels.
 */
#include "game/util/Lightness.h"

#include "runtime/display/ColorAdjust.h"
#include "runtime/display/Node.h"

namespace game {

void applyLightness(rt::Node& node, double lightness) {
    if (node.alpha() == 0) return;
    rt::ColorAdjust c = node.colorAdjust(); // the alpha multiplier and offset are kept
    // Lightness 0.5 gives 0.5 and 127.5, so a channel of 200 becomes 227.5.
    const double mul = lightness < 0 ? 1 + lightness : 1 - lightness;
    const double off = lightness < 0 ? 0 : 255 * lightness;
    c.redMul = c.greenMul = c.blueMul = mul;
    c.redOff = c.greenOff = c.blueOff = off;
    node.setColorAdjust(c);
}

} // namespace game
