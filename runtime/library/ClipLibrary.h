#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/Timeline.h"
#include "runtime/library/Needs.h"
#include "runtime/library/ReferenceCheck.h"
#include "runtime/library/SymbolRecord.h"

namespace rt {

class Graphics;
class Node;
class Picture;
class Runtime;

// The clip library: symbols read from JSON files (assets/clips/FORMAT.md), the symbol -> class
// factory, and pictures by name. Clips find it as the runtime's SymbolSource service.
//
// Loading reports every problem it finds, each naming the file, the symbol and the field; a
// faulty part is left out and the rest of the library stays usable. Timelines, drawings and
// pictures are built on first use and shared from then on.
class ClipLibrary : public SymbolSource {
public:
    using Factory = std::function<std::shared_ptr<Node>()>;
    using KindBuilder = std::function<std::shared_ptr<Node>(const nlohmann::json& def, const ClipLibrary&)>;

    struct LoadResult {
        std::vector<std::string> errors;
        int files = 0;   // files read
        int symbols = 0; // symbols added
        bool ok() const { return errors.empty(); }
    };

    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    // Registers the library on the runtime as its SymbolSource and as ClipLibrary.
    static void install(Runtime& runtime, const std::shared_ptr<ClipLibrary>& library);

    // Every *.json directly in `folder`, in name order, then the references across all of them.
    // Messages call a file "<folder name>/<file>". loadFile and loadText add one file and check the
    // references of the whole library as it then stands.
    LoadResult loadFolder(const std::filesystem::path& folder, const std::filesystem::path& artFolder);
    LoadResult loadFile(const std::filesystem::path& file, const std::filesystem::path& artFolder);
    // `fileLabel` names the text in messages.
    LoadResult loadText(std::string_view text, const std::string& fileLabel, const std::filesystem::path& artFolder);

    // The C++ class made for symbols whose "class" is className. The class's constructor takes
    // its timeline with Clip(Clip::ForClass{className}).
    void bindClass(std::string className, Factory factory);
    template <class T>
    void bind(std::string className) {
        bindClass(std::move(className), [] { return std::make_shared<T>(); });
    }
    bool isBound(std::string_view className) const { return factories_.count(className) > 0; }
    // Builds nodes for symbols of another kind ("text" for editor text fields). The built-in
    // kinds cannot be replaced (std::invalid_argument).
    void registerKind(std::string kind, KindBuilder builder);
    bool hasKind(std::string_view kind) const;

    // The library's own consistency and what the game's code needs of it; every problem found.
    std::vector<std::string> validate(const Needs& needs = {}) const;

    // SymbolSource
    std::shared_ptr<const Timeline> timelineOf(std::string_view symbol) const override;
    std::shared_ptr<const Timeline> timelineOfClass(std::string_view className) const override;
    // A bound class, a plain clip, a picture node, a shape or a plugged-in kind; none (logged at
    // debug level) for an unknown name.
    std::shared_ptr<Node> createInstance(std::string_view symbol) const override;
    // The shared picture of a picture symbol, made once; none (logged at debug level) for an
    // unknown name.
    std::shared_ptr<Picture> createPicture(std::string_view name) const override;
    // The size of a picture symbol, without drawing it (a PNG is loaded); none (logged as by
    // createPicture) for a name that is no picture.
    std::optional<std::pair<int, int>> pictureSize(std::string_view name) const;
    // A picture symbol drawn at `scale`: drawn art is drawn at that size, a PNG scaled down
    // smoothly; each side is its full side times the scale rounded up. Made anew on each call;
    // the shared picture of createPicture when the scale is 1 or more (it never enlarges).
    std::shared_ptr<Picture> createPictureScaled(std::string_view name, double scale) const;

    const SymbolRecord* symbol(std::string_view name) const;
    // In load order.
    const std::vector<std::string>& symbolNames() const { return order_; }

private:
    void add(std::vector<SymbolRecord> records, LoadResult& result);
    void link(std::vector<std::string>& problems);
    std::shared_ptr<const Graphics> artOf(const SymbolRecord& r) const;
    std::shared_ptr<Picture> pictureFor(const ArtItem& item) const;
    std::shared_ptr<Picture> png(const std::filesystem::path& path) const;
    std::shared_ptr<Picture> drawPicture(const SymbolRecord& r) const;
    std::shared_ptr<const Timeline> buildTimeline(const SymbolRecord& r) const;

    SymbolTable symbols_;
    std::vector<std::string> order_;
    ReferenceCheck::Result links_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, KindBuilder, std::less<>> kinds_;

    // Built on first use.
    mutable std::map<std::string, std::shared_ptr<const Timeline>, std::less<>> timelines_;
    mutable std::map<std::string, std::shared_ptr<const Graphics>, std::less<>> drawings_;
    mutable std::map<std::string, std::shared_ptr<Picture>, std::less<>> pictures_;
    mutable std::map<std::filesystem::path, std::shared_ptr<Picture>> pngs_;
};

} // namespace rt
