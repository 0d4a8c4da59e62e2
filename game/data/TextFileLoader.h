#pragma once
// Reads one text file of the install folder, through the runtime's file service (made and
// registered on first use when the runtime has none). The read starts in the constructor and its
// outcome comes on a later tick: the text to the completion callback, or the reason to the
// failure callback. Each callback runs at most once. An empty file (nothing but blanks and
// line breaks) counts as a failure: no data file of the game is ever empty, and an empty
// table would only break later, far from its cause. So does a text the content check (when
// given) finds a problem in.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/shell/SystemBaseClass.h"

namespace rt {
class FileSystem;
template <class T>
struct FileValue;
} // namespace rt

namespace game {

class TextFileLoader : public SystemBaseClass {
public:
    using CompletionCallback = std::function<void(const std::string& fileName, const std::string& text)>;
    using FailureCallback = std::function<void(const std::string& fileName, const std::string& reason)>;
    // The problem with a text as it arrived (before any line-break conversion); empty: none.
    using ContentCheck = std::function<std::string(const std::string& fileName, const std::string& text)>;

    // Reads dir + fileName relative to the install folder (rt::AppPaths::appDir).
    explicit TextFileLoader(std::string fileName, CompletionCallback completionCallback = nullptr,
                            std::string dir = "textfile/", bool convertLineBreaks = false,
                            bool enableDebugLog = false, FailureCallback failureCallback = nullptr,
                            ContentCheck contentCheck = nullptr);
    ~TextFileLoader() override;
    TextFileLoader(const TextFileLoader&) = delete;
    TextFileLoader& operator=(const TextFileLoader&) = delete;

    void dispose() override;

    // True while the read is in flight.
    bool pending() const { return pendingRead_ != nullptr; }

    std::string fileName;                          // as requested, folder not included
    std::optional<std::string> text;               // once arrived
    bool isLoaded = false;
    bool isFailed = false;
    std::string error;                             // why it failed; empty otherwise
    CompletionCallback additionalCompletionHandler; // runs once on arrival, then dropped
    FailureCallback failureHandler;                // runs once on failure, then dropped

private:
    void completeListener(rt::FileValue<std::string> result);
    void fail(std::string reason);
    rt::FileSystem& fileSystem();

    std::string dir_;
    bool convertLineBreaks_;
    ContentCheck contentCheck_;
    // The pending read: its outcome reaches this reader only while the token lives.
    std::shared_ptr<int> pendingRead_;
};

} // namespace game
