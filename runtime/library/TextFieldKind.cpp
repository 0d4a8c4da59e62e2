/*
 * Makes text field nodes from JSON definitions in two steps: readPlan checks a definition and logs
 * its faults, and makeFrom builds a field from the resulting plan. Wrong values never stop a field
 * from being made; they are logged and replaced by defaults. The registered builder keeps plans
 * for reuse, while makeEditorTextField reads its definition on every call.
 */
#include "runtime/library/TextFieldKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "runtime/display/TextField.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/loop/LogSink.h"

namespace rt {

namespace {

// Has to name every key that readPlan reads, and "kind" as well; a key missing here would be
// logged as ignored although its value is used.
constexpr const char* kFields[] = {"kind",  "width", "height", "text",      "size",   "color",
                                   "bold",  "align", "input",  "maxChars", "multiline", "border",
                                   "background", "autoSize"};

void badField(const std::string& field, const char* wanted) {
    logError("text field: \"" + field + "\" must be " + wanted + "; using the default");
}

// Gives no value both for a missing field and for one of the wrong type, but logs only the second,
// so callers can treat the two alike. flag and text follow the same rule.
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
    // The length and digit checks ensure that stoul below gets exactly six hex digits, so it can
    // neither throw nor overflow: "#3A78C8" becomes 0x3A78C8. The digit search starts at 1 to skip
    // the #.
    if (s->size() != 7 || (*s)[0] != '#' || s->find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        badField(field, "a colour \"#RRGGBB\"");
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::stoul(s->substr(1), nullptr, 16));
}

// The match is exact, so "Left" is logged and gives no value.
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

// What a definition asks for, read and checked once.
struct FieldPlan {
    TextStyle style;
    double width = 100;
    double height = 100;
    bool input = false;
    // Optional keeps "not given" apart from a given value such as 0 or black (#000000); makeFrom
    // leaves the field's own setting alone when there is none.
    std::optional<int> maxChars;
    bool multiline = false;
    std::optional<std::uint32_t> border;
    std::optional<std::uint32_t> background;
    std::optional<TextAutoSize> autoSize;
    std::optional<std::string> text;
    // False only when the definition is not an object; a single bad field leaves the plan valid.
    bool valid = true;
};

// Reads all fields even after a fault, so one pass logs everything wrong with the definition.
FieldPlan readPlan(const nlohmann::json& def) {
    FieldPlan plan;
    if (!def.is_object()) {
        logError("text field: the symbol is not an object; an empty field is made");
        plan.valid = false;
        return plan;
    }
    for (const auto& [key, value] : def.items()) {
        bool known = false;
        for (const char* f : kFields) known = known || key == f;
        if (!known) logError("text field: unknown field \"" + key + "\" ignored");
    }
    plan.style.size = number(def, "size");
    plan.style.color = colour(def, "color");
    plan.style.bold = flag(def, "bold");
    plan.style.align = alignment(def);
    plan.width = number(def, "width").value_or(100);
    plan.height = number(def, "height").value_or(100);
    plan.input = flag(def, "input").value_or(false);
    if (const auto n = number(def, "maxChars")) plan.maxChars = static_cast<int>(*n);
    plan.multiline = flag(def, "multiline").value_or(false);
    plan.border = colour(def, "border");
    plan.background = colour(def, "background");
    plan.autoSize = autoSizing(def);
    plan.text = text(def, "text");
    return plan;
}

// Only reads the plan, so one plan can serve any number of fields, each a new object. An invalid
// plan gives a field with nothing set on it.
std::shared_ptr<TextField> makeFrom(const FieldPlan& plan) {
    auto field = std::make_shared<TextField>();
    if (!plan.valid) return field;
    field->setDefaultStyle(plan.style);
    field->setBoxSize(plan.width, plan.height);
    if (plan.input) field->setType(TextFieldType::Input);
    if (plan.maxChars) field->setMaxChars(*plan.maxChars);
    field->setMultiline(plan.multiline);
    // The colour alone turns the border on; there is no separate switch in the definition. The
    // background works the same way.
    if (plan.border) {
        field->border = true;
        field->borderColor = *plan.border;
    }
    if (plan.background) {
        field->background = true;
        field->backgroundColor = *plan.background;
    }
    if (plan.autoSize) field->setAutoSize(*plan.autoSize);
    if (plan.text) field->setText(*plan.text);
    return field;
}

} // namespace

std::shared_ptr<TextField> makeEditorTextField(const nlohmann::json& def) { return makeFrom(readPlan(def)); }

void registerTextFieldKind(ClipLibrary& library) {
    // A list of a thousand rows makes thousands of fields of a few symbols: each definition is
    // read once. The library keeps its definitions for as long as it holds this builder.
    auto plans = std::make_shared<std::unordered_map<const nlohmann::json*, FieldPlan>>();
    // Plans are found by the definition's address, not its content, so a definition must neither
    // move nor change while the builder is in use. The lambda holds the map by shared_ptr, so
    // copies of it share one set of plans.
    library.registerKind("text", [plans](const nlohmann::json& def, const ClipLibrary&) {
        auto it = plans->find(&def);
        // Faults are logged during this first reading only; later fields of the same symbol reuse
        // the plan without repeating the messages.
        if (it == plans->end()) it = plans->emplace(&def, readPlan(def)).first;
        return std::static_pointer_cast<Node>(makeFrom(it->second));
    });
}

} // namespace rt
