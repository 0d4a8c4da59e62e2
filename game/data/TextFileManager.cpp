/*
 * Runs a batch of file reads and reports on it as a whole. load() makes one reader per name; each
 * outcome comes back on a later tick to fileLoadedCallback() or fileFailedCallback(), which
 * recount the readers' flags in files_ instead of keeping counters. isLoading is cleared once no
 * reader waits, before a handler is called, so loading() is already right inside the handlers.
 */
#include "game/data/TextFileManager.h"

#include <algorithm>

#include "game/data/DataFileErrorScreen.h"
#include "game/data/TextFileLoader.h"
#include "runtime/Runtime.h"

namespace game {

// The default handler holds this object's address, which stays right because the class can be
// neither copied nor moved.
TextFileManager::TextFileManager(std::string dir, bool convertLineBreaks, bool enableDebugLog)
    : SystemBaseClass("TextFileManager", enableDebugLog), dir(std::move(dir)), convertLineBreaks(convertLineBreaks),
      enableDebugLog(enableDebugLog),
      failureHandler([this](const std::string& fileName, const std::string& reason) {
          showErrorScreen(fileName, reason);
      }) {}

TextFileManager::~TextFileManager() = default;

bool TextFileManager::failed() const {
    return std::any_of(files_.begin(), files_.end(), [](const auto& f) { return f.second->isFailed; });
}

void TextFileManager::load(const std::vector<std::string>& fileNames) {
    logDebug("startLoadingFiles() @ ファイルの読み込みを開始。");
    if (isLoading) {
        logWarning("startLoadingFiles() @ 既に読み込み処理が実行中です。");
        return;
    }
    if (isDisposed) return;
    isLoading = true;
    // Readers of an earlier load may still have reads in flight: disposing them drops those.
    for (auto& [name, reader] : files_) reader->dispose();
    files_.clear();
    files_.reserve(fileNames.size());
    for (const auto& name : fileNames) {
        // Outcomes come on a later tick, so files_ holds the whole request before a callback
        // counts it. A name asked for twice gets two readers and counts as two files.
        files_.emplace_back(name, std::make_shared<TextFileLoader>(
                                      name, [this](const std::string& fileName, const std::string&) {
                                          fileLoadedCallback(fileName);
                                      },
                                      dir, convertLineBreaks, enableDebugLog,
                                      [this](const std::string& fileName, const std::string& reason) {
                                          fileFailedCallback(fileName, reason);
                                      },
                                      contentCheck));
    }
    if (files_.empty()) {
        // Nothing to wait for; the completion still comes on a later tick, as it would for files.
        rt::Runtime::current().ticker().callLater(0, alive_, [this] { completeEmpty(); });
    }
}

void TextFileManager::completeEmpty() {
    // This runs a tick after load(), so the state is checked again. An empty load reports no
    // progress, only the completion.
    if (isDisposed || !files_.empty() || !isLoading) return;
    isLoading = false;
    if (!completionHandler) return;
    const CompletionCallback done = completionHandler;
    done(Texts{});
}

bool TextFileManager::settle() {
    const bool waiting =
        std::any_of(files_.begin(), files_.end(), [](const auto& f) { return !f.second->isLoaded && !f.second->isFailed; });
    if (!waiting) isLoading = false;
    return !waiting;
}

void TextFileManager::fileLoadedCallback(const std::string& fileName) {
    if (isDisposed) return;
    const int total = static_cast<int>(files_.size());
    // The calling reader must have set isLoaded already, or the last arrival would not bring the
    // count up to the total.
    const int loaded =
        static_cast<int>(std::count_if(files_.begin(), files_.end(), [](const auto& f) { return f.second->isLoaded; }));
    logDebug("fileLoadedCallback() @ 読み込み完了。fileName: " + fileName + ", loaded: " + std::to_string(loaded) + "/" +
             std::to_string(total));
    // With three files and one failure, loaded stops at 2: the last arrival still ends here and
    // the completion below is not reached.
    if (loaded < total) {
        settle();
        if (progressHandler) progressHandler(total, loaded);
        return;
    }
    isLoading = false;
    if (progressHandler) progressHandler(total, total);
    if (isDisposed || !completionHandler) return; // the progress callback may dispose the manager
    // Copied out of the readers, because a dispose() from within the completion clears files_.
    Texts texts;
    texts.reserve(files_.size());
    for (const auto& [name, reader] : files_) texts.emplace_back(name, reader->text.value_or(std::string()));
    // The completion may dispose and drop this manager: it runs last, on a copy.
    const CompletionCallback done = completionHandler;
    done(texts);
}

void TextFileManager::fileFailedCallback(const std::string& fileName, const std::string& reason) {
    if (isDisposed) return;
    const int total = static_cast<int>(files_.size());
    const int failedCount =
        static_cast<int>(std::count_if(files_.begin(), files_.end(), [](const auto& f) { return f.second->isFailed; }));
    logError("fileFailedCallback() @ 読み込み失敗。fileName: " + fileName + ", failed: " + std::to_string(failedCount) +
             "/" + std::to_string(total));
    settle();
    if (failureHandler) {
        // The handler may replace or clear failureHandler while it runs; the copy keeps the
        // running function alive.
        const FailureCallback failed = failureHandler;
        failed(fileName, reason);
    }
}

void TextFileManager::showErrorScreen(const std::string& fileName, const std::string& reason) {
    // A second failed file is added to the screen the first one made.
    if (!errorScreen_) errorScreen_ = std::make_unique<DataFileErrorScreen>();
    errorScreen_->addFailure(fileName, reason);
}

void TextFileManager::dispose() {
    if (isDisposed) return;
    // A caller may hold a reader obtained through files(), so clearing the list alone need not end
    // its read.
    for (auto& [name, reader] : files_) reader->dispose();
    files_.clear();
    files_.shrink_to_fit();
    progressHandler = nullptr;
    completionHandler = nullptr;
    failureHandler = nullptr;
    contentCheck = nullptr;
    isLoading = false;
    // Drops the completion of an empty load that is still queued.
    alive_.reset();
    SystemBaseClass::dispose();
}

} // namespace game
