/*
 * Answers questions about the platform by picking apart two system strings, and keeps each answer
 * in a DeviceFacts service on the current runtime. osName() comes first in practice: it loads the
 * strings through readPlatform() and sets the iPad flag as a side effect. The other queries go
 * through isIos() or isIpad() before they touch the raw strings, and rely on that call having
 * filled them.
 */
#include "game/util/Device.h"

#include <memory>
#include <vector>

#include "game/util/IosHardware.h"
#include "runtime/Runtime.h"
#include "runtime/system/Platform.h"

namespace game {

namespace {

// The cached facts, kept on the runtime instead of in globals.
struct DeviceFacts {
    std::optional<std::string> orgOs;
    std::optional<std::string> orgManufacturer;
    std::string osName;
    std::optional<std::string> osVersion;
    std::optional<std::string> hardware;
    bool hardwareKnown = false;
    std::string hasNotch;
    std::string hasDynamicIsland;
    bool isIpad = false;
};

// Creates the service on first use. The reference stays valid after the shared_ptr is moved, since
// only the pointer changes hands.
DeviceFacts& facts() {
    rt::Runtime& runtime = rt::Runtime::current();
    if (DeviceFacts* f = runtime.findService<DeviceFacts>()) return *f;
    auto made = std::make_shared<DeviceFacts>();
    DeviceFacts& ref = *made;
    runtime.setService<DeviceFacts>(std::move(made));
    return ref;
}

// The strings are copied into the facts, so the local fallback may go away on return.
void readPlatform(DeviceFacts& f) {
    if (f.orgOs && f.orgManufacturer) return;
    const rt::Platform* platform = rt::Runtime::current().findService<rt::Platform>();
    const rt::Platform fallback;
    if (!platform) platform = &fallback;
    f.orgOs = platform->osString;
    f.orgManufacturer = platform->manufacturer;
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Pieces between single spaces (two spaces in a row give an empty piece).
std::vector<std::string> splitAtSpaces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    for (std::size_t hit = text.find(' '); hit != std::string::npos; hit = text.find(' ', pos)) {
        pieces.push_back(text.substr(pos, hit - pos));
        pos = hit + 1;
    }
    pieces.push_back(text.substr(pos));
    return pieces;
}

// prefix, any digits, ",", any digits: the whole piece.
bool isModelIdentifier(std::string_view piece, std::string_view prefix) {
    if (piece.substr(0, prefix.size()) != prefix) return false;
    piece.remove_prefix(prefix.size());
    bool comma = false;
    for (const char c : piece) {
        if (c == ',' && !comma) comma = true;
        else if (c < '0' || c > '9') return false;
    }
    return comma;
}

} // namespace

std::string Device::osName() {
    DeviceFacts& f = facts();
    if (!f.osName.empty()) return f.osName;
    readPlatform(f);
    // The manufacturer string decides between iOS and Android; only then is the system string
    // searched for Windows.
    if (contains(*f.orgManufacturer, "iOS")) {
        f.osName = OS_IOS;
        if (contains(*f.orgOs, "iPadOS")) f.isIpad = true;
    } else if (contains(*f.orgManufacturer, "Android")) {
        f.osName = OS_ANDROID;
    } else if (contains(*f.orgOs, "Windows")) {
        f.osName = OS_WINDOWS;
    } else {
        f.osName = OS_OTHER;
    }
    return f.osName;
}

bool Device::isIpad() { return isIos() && facts().isIpad; }

std::optional<std::string> Device::osVersion() {
    DeviceFacts& f = facts();
    if (f.osVersion) return f.osVersion;
    std::size_t index = 0;
    // iPad must be asked before iOS, because isIos() is true for both. "iPhone OS 16.4" splits
    // into three pieces with the version at index 2, "iPadOS 16.4" has it at index 1.
    if (isIpad()) index = 1;
    else if (isIos()) index = 2;
    else if (isWindows()) index = 1;
    else {
        f.osVersion = "-1";
        return f.osVersion;
    }
    const std::vector<std::string> pieces = splitAtSpaces(*f.orgOs);
    if (index >= pieces.size()) return std::nullopt;
    f.osVersion = pieces[index];
    return f.osVersion;
}

std::optional<std::string> Device::hardware() {
    if (!isIos()) return std::nullopt;
    DeviceFacts& f = facts();
    if (f.hardwareKnown) return f.hardware;
    const std::string_view prefix = isIpad() ? "iPad" : "iPhone";
    // Views into pieces, so that vector has to outlive the find() call below.
    std::optional<std::string_view> found;
    const std::vector<std::string> pieces = splitAtSpaces(*f.orgOs);
    for (const std::string& piece : pieces) {
        if (isModelIdentifier(piece, prefix)) {
            found = piece;
            break;
        }
    }
    f.hardware = std::string(IosHardware::find(found));
    // Set even when no piece matched, so the search runs once until reset().
    f.hardwareKnown = true;
    return f.hardware;
}

bool Device::hasNotch() {
    if (!isIos()) return false;
    DeviceFacts& f = facts();
    // An empty string means not asked yet, which a plain bool could not tell from "no".
    if (f.hasNotch.empty()) f.hasNotch = IosHardware::hasNotch(hardware()) ? "yes" : "no";
    return f.hasNotch == "yes";
}

bool Device::hasDynamicIsland() {
    if (!isIos()) return false;
    DeviceFacts& f = facts();
    if (f.hasDynamicIsland.empty()) f.hasDynamicIsland = IosHardware::hasDynamicIsland(hardware()) ? "yes" : "no";
    return f.hasDynamicIsland == "yes";
}

// Overwrites the facts in place; the registered service object stays the same.
void Device::reset() { facts() = DeviceFacts{}; }

} // namespace game
