// Loads one text as a clip library file and validates the result. Must never crash, hang or
// trip a sanitizer, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/library/ClipLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::ClipLibrary library;
    const auto result = library.loadText(text, "fuzz.json", {});
    (void)result;
    (void)library.validate();
    // Building timelines exercises the art; clips showing pictures are left out, since a drawn
    // picture may be 8191 pixels square and the fuzzer is after the parser.
    for (const auto& name : library.symbolNames()) {
        const rt::SymbolRecord* r = library.symbol(name);
        if (!r || !r->isClip()) continue;
        bool pictures = false;
        for (const auto& item : r->art) pictures = pictures || item.kind == rt::ArtItem::Kind::Picture;
        if (!pictures) (void)library.timelineOf(name);
    }
    return 0;
}
