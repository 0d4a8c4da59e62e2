#pragma once
// Reads many text files of one folder of the install folder at the same time. After every
// arrival the progress callback hears (total, loaded); once the last file is in, the
// completion callback gets every (file name, text) pair in the order asked for, whatever the
// order of arrival. Texts are handed over exactly as read (unless convertLineBreaks).
//
// A file that cannot be read, is empty, or fails the content check (when one is set) fails the
// whole load: it is logged, the failure callback hears it, and the completion never comes. The
// game needs every one of its data files, so by default a failure shows the data-file error
// screen and ends the program (DataFileErrorScreen); setFailureCallback replaces that, and none
// leaves it at the log.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/SystemBaseClass.h"

namespace game {

class TextFileLoader;
class DataFileErrorScreen;

class TextFileManager : public SystemBaseClass {
public:
    using Texts = std::vector<std::pair<std::string, std::string>>;
    using ProgressCallback = std::function<void(int total, int loaded)>;
    using CompletionCallback = std::function<void(const Texts& texts)>;
    using FailureCallback = std::function<void(const std::string& fileName, const std::string& reason)>;
    using ContentCheck = std::function<std::string(const std::string& fileName, const std::string& text)>;

    explicit TextFileManager(std::string dir = "textfile/", bool convertLineBreaks = false, bool enableDebugLog = false);
    ~TextFileManager() override;
    TextFileManager(const TextFileManager&) = delete;
    TextFileManager& operator=(const TextFileManager&) = delete;

    // Each replaces the earlier callback; none switches it off.
    void setProgressCallback(ProgressCallback callback) { progressHandler = std::move(callback); }
    void setCompletionCallback(CompletionCallback callback) { completionHandler = std::move(callback); }
    // Called once per failed file, at its failure.
    void setFailureCallback(FailureCallback callback) { failureHandler = std::move(callback); }
    // Asked of every text as it arrives, for the loads that start after this call; a problem
    // it answers fails that file.
    void setContentCheck(ContentCheck check) { contentCheck = std::move(check); }

    // Starts reading every named file; refused (with a warning) while a load runs.
    void load(const std::vector<std::string>& fileNames);
    void dispose() override;

    // From load() until every file has arrived or failed.
    bool loading() const { return isLoading; }
    bool failed() const;
    // The readers of the current load, in request order.
    const std::vector<std::pair<std::string, std::shared_ptr<TextFileLoader>>>& files() const { return files_; }
    // The screen the default failure path shows, once it has.
    const DataFileErrorScreen* errorScreen() const { return errorScreen_.get(); }

private:
    void fileLoadedCallback(const std::string& fileName);
    void fileFailedCallback(const std::string& fileName, const std::string& reason);
    void showErrorScreen(const std::string& fileName, const std::string& reason);
    void completeEmpty();
    // Clears isLoading once no reader is still waiting for its file; true then.
    bool settle();

    std::string dir;
    bool convertLineBreaks;
    bool enableDebugLog;
    ProgressCallback progressHandler;
    CompletionCallback completionHandler;
    FailureCallback failureHandler;
    ContentCheck contentCheck;
    bool isLoading = false;
    std::vector<std::pair<std::string, std::shared_ptr<TextFileLoader>>> files_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // deferred calls run only while it lives
    // Outlives dispose(): once shown it stays until the program ends.
    std::unique_ptr<DataFileErrorScreen> errorScreen_;
};

} // namespace game
