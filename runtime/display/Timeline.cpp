/*
 * Looks up a timeline's frame labels in both directions; a label used twice gives its lowest
 * frame.
 */
#include "runtime/display/Timeline.h"

namespace rt {

int Timeline::frameOfLabel(std::string_view label) const {
    for (const auto& [frame, name] : labels) {
        if (name == label) return frame;
    }
    return 0;
}

const std::string* Timeline::labelAt(int frame) const {
    const auto it = labels.find(frame);
    return it == labels.end() ? nullptr : &it->second;
}

} // namespace rt
