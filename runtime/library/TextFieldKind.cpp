#include "runtime/library/TextFieldKind.h"

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/display/TextField.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/loop/LogSink.h"

namespace rt {

namespace {

constexpr const char* kFields[] = {"kind",  "width", "height", "text",      "size",   "color",
                                   "bold",  "align", "input",  "maxChars", "multiline", "border",
                                   "background", "autoSize"};

void badField(const std::string& field, const char* wanted) {
    logError("text field: \"" + field + "\" must be " + wanted + "; using the default");
}

std::optional<double> number(const nlohmann::json& def, const char* field) {
    const auto it = def.find(field);
    if (it == def.end()) return std::nullopt;
    if (!it->is_number()) {
        badField(field, "a number");
        return std::nullopt;
    }
    return it->get<double>();
}

std::optional<bool> flag(const nlohmann::json& def, const char* field) {
    const auto it = def.find(field);
    if (it == def.end()) return std::nullopt;
    if (!it->is_boolean()) {
        badField(field, "true or false");
        return std::nullopt;
    }
    return it->get<bool>();
}

std::optional<std::string> text(const nlohmann::json& def, const char* field) {
    const auto it = def.find(field);
    if (it == def.end()) return std::nullopt;
    if (!it->is_string()) {
        badField(field, "a text");
        return std::nullopt;
    }
    return it->get<std::string>();
}

// "#RRGGBB" as 0xRRGGBB.
std::optional<std::uint32_t> colour(const nlohmann::json& def, const char* field) {
    const auto s = text(def, field);
    if (!s) return std::nullopt;
    if (s->size() != 7 || (*s)[0] != '#' || s->find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        badField(field, "a colour \"#RRGGBB\"");
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::stoul(s->substr(1), nullptr, 16));
}

std::optional<TextAlign> alignment(const nlohmann::json& def) {
    const auto s = text(def, "align");
    if (!s) return std::nullopt;
    if (*s == "left") return TextAlign::Left;
    if (*s == "center") return TextAlign::Center;
    if (*s == "right") return TextAlign::Right;
    badField("align", "left, center or right");
    return std::nullopt;
}

std::optional<TextAutoSize> autoSizing(const nlohmann::json& def) {
    const auto s = text(def, "autoSize");
    if (!s) return std::nullopt;
    if (*s == "none") return TextAutoSize::None;
    if (*s == "left") return TextAutoSize::Left;
    if (*s == "center") return TextAutoSize::Center;
    if (*s == "right") return TextAutoSize::Right;
    badField("autoSize", "none, left, center or right");
    return std::nullopt;
}

} // namespace

std::shared_ptr<TextField> makeEditorTextField(const nlohmann::json& def) {
    auto field = std::make_shared<TextField>();
    if (!def.is_object()) {
        logError("text field: the symbol is not an object; an empty field is made");
        return field;
    }
    for (const auto& [key, value] : def.items()) {
        bool known = false;
        for (const char* f : kFields) known = known || key == f;
        if (!known) logError("text field: unknown field \"" + key + "\" ignored");
    }

    TextStyle style;
    style.size = number(def, "size");
    style.color = colour(def, "color");
    style.bold = flag(def, "bold");
    style.align = alignment(def);
    field->setDefaultStyle(style);
    field->setBoxSize(number(def, "width").value_or(100), number(def, "height").value_or(100));
    if (flag(def, "input").value_or(false)) field->setType(TextFieldType::Input);
    if (const auto n = number(def, "maxChars")) field->setMaxChars(static_cast<int>(*n));
    field->setMultiline(flag(def, "multiline").value_or(false));
    if (const auto c = colour(def, "border")) {
        field->border = true;
        field->borderColor = *c;
    }
    if (const auto c = colour(def, "background")) {
        field->background = true;
        field->backgroundColor = *c;
    }
    if (const auto a = autoSizing(def)) field->setAutoSize(*a);
    if (const auto t = text(def, "text")) field->setText(*t);
    return field;
}

void registerTextFieldKind(ClipLibrary& library) {
    library.registerKind("text", [](const nlohmann::json& def, const ClipLibrary&) {
        return std::static_pointer_cast<Node>(makeEditorTextField(def));
    });
}

} // namespace rt
