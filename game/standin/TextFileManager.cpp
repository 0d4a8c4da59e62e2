/*
 * Reads a list of named text files at the same time and gathers them in files, one entry per
 * requested name. load builds that list, then starts one asynchronous read per entry, and each
 * read returns by index through arrived or failed. arrived recounts the loaded entries, so the
 * order of arrival does not matter, and after the last one it hands all texts to the completion
 * handler. The handlers are looked at only when a text comes in, so set them before calling load.
 */
#include "game/standin/TextFileManager.h"

#include <filesystem>

#include "game/util/Str.h"
#include "runtime/Runtime.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"

namespace game {

TextFileManager::TextFileManager(std::string dir, bool convertLineBreaks, bool enableDebugLog)
    : SystemBaseClass("TextFileManager", enableDebugLog), dir(std::move(dir)), convertLineBreaks(convertLineBreaks) {}

TextFileManager::~TextFileManager() = default;

// Prefers the file system registered with the runtime. Without one, the first call makes a private
// one, which later calls reuse.
rt::FileSystem& TextFileManager::fileSystem() {
    auto& runtime = rt::Runtime::current();
    if (auto* shared = runtime.findService<rt::FileSystem>()) return *shared;
    if (!ownFileSystem_) ownFileSystem_ = std::make_unique<rt::FileSystem>(runtime.tasks());
    return *ownFileSystem_;
}

void TextFileManager::load(const std::vector<std::string>& fileNames) {
    logDebug("startLoadingFiles() @ ファイルの読み込みを開始。");
    if (isLoading) {
        logWarning("startLoadingFiles() @ 既に読み込み処理が実行中です。");
        return;
    }
    if (isDisposed) return;
    isLoading = true;
    files.clear();
    // Every entry exists before the first read starts, so the index a read captures stays valid
    // and the total is right from the first arrival. A name asked for twice gets two entries.
    for (const auto& name : fileNames) files.push_back(File{name, {}, false});

    std::filesystem::path folder;
    if (const auto* paths = rt::Runtime::current().findService<rt::AppPaths>()) {
        folder = paths->appDir;
    } else {
        logError("startLoadingFiles() @ no application directory known; reading from the working directory");
    }
    folder /= dir;
    rt::FileSystem& fs = fileSystem();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto path = rt::childPath(folder, files[i].fileName);
        if (!path) {
            failed(i, "not a plain file name");
            continue;
        }
        fs.readAsync(*path, alive_, [this, i](rt::FileValue<std::string> result) {
            if (result.ok()) {
                arrived(i, std::move(result.value));
            } else {
                failed(i, result.error);
            }
        });
    }
}

void TextFileManager::failed(std::size_t index, const std::string& error) {
    logError("completeListener() @ 読み込み失敗。fileName: " + files[index].fileName + " (" + error + ")");
}

void TextFileManager::arrived(std::size_t index, std::string text) {
    if (isDisposed || index >= files.size()) return;
    logDebug("completeListener()");
    File& file = files[index];
    if (convertLineBreaks) text = Str::trimLineBreaks(Str::normalizeCRLF(text));
    file.text = std::move(text);
    file.isLoaded = true;

    const int total = static_cast<int>(files.size());
    int loaded = 0;
    // With three files, the first arrival reports (3, 1), whichever entry it belongs to.
    for (const auto& f : files) loaded += f.isLoaded ? 1 : 0;
    logDebug("fileLoadedCallback() @ 読み込み完了。fileName: " + file.fileName + ", loaded: " + std::to_string(loaded) +
             "/" + std::to_string(total));
    if (loaded < total) {
        if (progressHandler) progressHandler(total, loaded);
        return;
    }
    // Cleared before the handlers run, so that a completion handler can call load again; texts is
    // a separate copy and survives the files.clear() there.
    isLoading = false;
    if (progressHandler) progressHandler(total, total);
    if (completionHandler) {
        Texts texts;
        texts.reserve(files.size());
        for (const auto& f : files) texts.emplace_back(f.fileName, f.text);
        // The completion may dispose this manager; keep nothing of it alive past the call.
        const CompletionCallback done = completionHandler;
        done(texts);
    }
}

void TextFileManager::dispose() {
    if (isDisposed) return;
    alive_.reset();
    files.clear();
    progressHandler = nullptr;
    completionHandler = nullptr;
    SystemBaseClass::dispose();
}

} // namespace game
