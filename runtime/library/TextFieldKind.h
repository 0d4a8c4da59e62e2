#pragma once
// Editor-placed text fields: library symbols of kind "text" become TextField nodes. Not
// built in: a library that never registers it refuses such symbols.
//
//   {"kind": "text", "width": 310, "height": 56, "text": "", "size": 36, "color": "#202020",
//    "bold": false, "align": "center", "input": true, "maxChars": 0, "multiline": false,
//    "border": "#3A78C8", "background": "#F2F6FC", "autoSize": "left"}
//
// Every field is optional. The box starts at the node's origin; "input" makes an editable
// field (maxChars 0: no limit); "autoSize" ("none", "left", "center", "right") sizes the box to
// its text, keeping that side in place. A field of the wrong type is logged and left at its default.
#include <memory>

#include <nlohmann/json.hpp>

namespace rt {

class ClipLibrary;
class TextField;

void registerTextFieldKind(ClipLibrary& library);
// The field a "text" symbol describes.
std::shared_ptr<TextField> makeEditorTextField(const nlohmann::json& def);

} // namespace rt
