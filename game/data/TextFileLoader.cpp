/*
 * Reads one text file in the background and reports it once, as loaded text or as a failure with a
 * reason. The constructor builds the path and queues the read on a file system shared through the
 * runtime. completeListener() then rejects read errors, blank files and content the caller's check
 * refuses, before storing the text and calling back. Disposal drops the callbacks, so a disposed
 * reader reports neither outcome.
 */
#include "game/data/TextFileLoader.h"

#include <filesystem>
#include <utility>

#include "game/util/Str.h"
#include "runtime/Runtime.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"

namespace game {

namespace {

// An empty string counts as blank too, since nothing is found in it. Any other byte, a byte order
// mark included, makes the file non-blank.
bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

TextFileLoader::TextFileLoader(std::string fileName, CompletionCallback completionCallback, std::string dir,
                               bool convertLineBreaks, bool enableDebugLog, FailureCallback failureCallback,
                               ContentCheck contentCheck)
    : SystemBaseClass("TextFileLoader", enableDebugLog), fileName(std::move(fileName)),
      additionalCompletionHandler(std::move(completionCallback)), failureHandler(std::move(failureCallback)),
      dir_(std::move(dir)), convertLineBreaks_(convertLineBreaks), contentCheck_(std::move(contentCheck)),
      pendingRead_(std::make_shared<int>(0)) {
    auto& runtime = rt::Runtime::current();
    std::filesystem::path folder;
    if (const auto* paths = runtime.findService<rt::AppPaths>()) {
        folder = paths->appDir;
    } else {
        logError("TextFileLoader() @ no application directory known; reading from the working directory");
    }
    // An absolute dir_ replaces the application directory here instead of being appended, as the
    // path operator defines.
    folder /= dir_;
    // this-> is needed: the parameter of the same name was moved from in the initialiser list.
    const auto path = rt::childPath(folder, this->fileName);
    if (!path) {
        // Reported on a later tick like every other outcome, so callers never see it inside
        // the call that made the reader.
        runtime.ticker().callLater(0, pendingRead_, [this] { fail("not a plain file name"); });
        return;
    }
    fileSystem().readAsync(*path, pendingRead_, [this](rt::FileValue<std::string> result) {
        completeListener(std::move(result));
    });
}

TextFileLoader::~TextFileLoader() = default;

rt::FileSystem& TextFileLoader::fileSystem() {
    auto& runtime = rt::Runtime::current();
    if (auto* shared = runtime.findService<rt::FileSystem>()) return *shared;
    // One worker for every reader, as the game has: reads never block the main thread (a
    // pipe may take its time) and arrive in the order asked.
    auto made = std::make_shared<rt::FileSystem>(runtime.tasks());
    // Registering the new file system lets the next reader find it above instead of making
    // another.
    runtime.setService(made);
    return *made;
}

void TextFileLoader::completeListener(rt::FileValue<std::string> result) {
    if (isDisposed) return;
    logDebug("completeListener()");
    if (!result.ok()) {
        fail(std::move(result.error));
        return;
    }
    if (blank(result.value)) {
        fail("the file is empty");
        return;
    }
    if (contentCheck_) {
        // The check sees the text as read, before line breaks are converted; an empty answer means
        // accepted.
        if (std::string problem = contentCheck_(fileName, result.value); !problem.empty()) {
            fail(std::move(problem));
            return;
        }
    }
    // Line breaks are normalised before trimming, so the trim meets one form only. Without
    // conversion the text is kept exactly as read.
    text = convertLineBreaks_ ? Str::trimLineBreaks(Str::normalizeCRLF(result.value)) : std::move(result.value);
    isLoaded = true;
    pendingRead_.reset();
    // The callback may dispose this reader (and its owner): it runs last, on copies.
    if (auto done = std::exchange(additionalCompletionHandler, nullptr)) {
        const std::string name = fileName;
        // dispose() clears fileName and text, so references to them would not survive a callback
        // that disposes the reader.
        const std::string contents = *text;
        done(name, contents);
    }
}

// Every failure ends here, including the constructor's rejected file name, so the log line names
// completeListener() for that case too. text stays unset.
void TextFileLoader::fail(std::string reason) {
    if (isDisposed) return;
    isFailed = true;
    error = std::move(reason);
    pendingRead_.reset();
    logError("completeListener() @ 読み込み失敗。fileName: " + fileName + " (" + error + ")");
    if (auto failed = std::exchange(failureHandler, nullptr)) {
        const std::string name = fileName;
        const std::string why = error;
        failed(name, why);
    }
}

// A second call returns at once. Neither callback is run from here.
void TextFileLoader::dispose() {
    if (isDisposed) return;
    fileName.clear();
    text.reset();
    error.clear();
    pendingRead_.reset();
    additionalCompletionHandler = nullptr;
    failureHandler = nullptr;
    contentCheck_ = nullptr;
    SystemBaseClass::dispose();
}

} // namespace game
