#pragma once
// Stand-in until the data-file loader lands: reads every named file of
// <appDir>/<dir> at the same time, reports progress after each arrival and hands over all
// texts, in the order asked for, once the last one is in. A file that cannot be read is
// logged and never arrives, so the completion waits.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/SystemBaseClass.h"

namespace rt {
class FileSystem;
}

namespace game {

class TextFileManager : public SystemBaseClass {
public:
    using Texts = std::vector<std::pair<std::string, std::string>>;
    using ProgressCallback = std::function<void(int total, int loaded)>;
    using CompletionCallback = std::function<void(const Texts& texts)>;

    explicit TextFileManager(std::string dir = "textfile/", bool convertLineBreaks = false, bool enableDebugLog = false);
    ~TextFileManager() override;

    void setProgressCallback(ProgressCallback callback) { progressHandler = std::move(callback); }
    void setCompletionCallback(CompletionCallback callback) { completionHandler = std::move(callback); }
    void load(const std::vector<std::string>& fileNames);
    void dispose() override;

    bool loading() const { return isLoading; }

private:
    struct File {
        std::string fileName;
        std::string text;
        bool isLoaded = false;
    };
    void arrived(std::size_t index, std::string text);
    void failed(std::size_t index, const std::string& error);
    rt::FileSystem& fileSystem();

    std::string dir;
    bool convertLineBreaks;
    ProgressCallback progressHandler;
    CompletionCallback completionHandler;
    bool isLoading = false;
    std::vector<File> files;
    // Reads of this manager complete only while the token lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::unique_ptr<rt::FileSystem> ownFileSystem_;
};

} // namespace game
