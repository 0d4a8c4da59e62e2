#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/system/WorkerThread.h"

namespace rt {

class TaskQueue;

// The outcome of a file operation: error is empty on success, else it says what failed, on
// which path and why ("write /x/a.db: No space left on device").
struct FileStatus {
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

template <class T>
struct FileValue {
    T value{};
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// A name that may be joined to a folder: not empty, not "." or "..", no "/" or "\", no NUL,
// at most 255 bytes. Names that come from data files or the server never become paths; this
// is for code that combines a folder it chose with a name it must still check.
bool isPlainFileName(std::string_view name);
// folder / name when the name is plain; nullopt otherwise.
std::optional<std::filesystem::path> childPath(const std::filesystem::path& folder, std::string_view name);

// The steps of an atomic write, for the fault hook.
enum class WriteStep { Create, Write, Sync, Rename };

// File operations on paths built by code. Writes and copies never leave a half-written file:
// they write a temporary file in the target's folder, flush it to disk and rename it over the
// target, so a failure at any step leaves the old file as it was and removes the temporary
// file. Failures of writes, copies, removals and folder creation are logged as errors; reads
// and queries only report (a missing file is often an expected answer).
//
// Synchronous calls belong on the main thread. readAsync reads on a worker thread and hands
// the outcome back through the task queue, so it always arrives on a later tick.
class FileSystem {
public:
    // With readsInline, readAsync reads at once on the calling thread and still delivers on a
    // later tick: headless runs then see every file arrive on the same tick whatever the disk's
    // speed, so their tick counts repeat.
    explicit FileSystem(TaskQueue& completions, bool readsInline = false);
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    using ReadDone = std::function<void(FileValue<std::string>)>;
    // Reads the whole file; done runs on the main thread on a later tick, with the contents or
    // an error (a missing file included), and only while owner is still alive. An empty owner
    // counts as gone. Reads not finished when the FileSystem is destroyed never complete.
    void readAsync(std::filesystem::path path, std::weak_ptr<const void> owner, ReadDone done);

    // Runs `work` on the file worker and hands the value it returns to `done` on the main
    // thread on a later tick, only while owner is still alive (with readsInline `work` runs at
    // once, and done still on a later tick). `work` touches only files and its own captures:
    // it never logs or reaches the runtime. Work not started when the FileSystem is destroyed
    // never runs.
    template <class Work, class Done>
    void runAsync(Work work, std::weak_ptr<const void> owner, Done done) {
        runJob([work = std::move(work), owner = std::move(owner), done = std::move(done)]() mutable {
            // `done` moves into the completion: it is only ever destroyed on the main thread.
            return std::function<void()>([owner = std::move(owner), done = std::move(done), value = work()]() mutable {
                if (const auto alive = owner.lock()) done(std::move(value));
            });
        });
    }

    FileValue<std::string> read(const std::filesystem::path& path) const;
    FileStatus write(const std::filesystem::path& path, std::string_view data);
    // Replaces `to` with a copy of `from`; `to` is untouched when anything fails.
    FileStatus copy(const std::filesystem::path& from, const std::filesystem::path& to);
    // Removes a file; a file that is already missing is no error.
    FileStatus remove(const std::filesystem::path& path);
    FileStatus createDirectories(const std::filesystem::path& folder);

    bool exists(const std::filesystem::path& path) const;
    FileValue<std::uint64_t> size(const std::filesystem::path& path) const;
    // Modification time in wall-clock milliseconds since 1970.
    FileValue<std::int64_t> modifiedMs(const std::filesystem::path& path) const;
    // Bytes of the folder's file system that an unprivileged user may still fill.
    FileValue<std::uint64_t> freeSpace(const std::filesystem::path& folder) const;

    // Tests only: called before each step of a write or copy with the temporary file's path;
    // returning true makes that step fail as the disk would.
    using FaultHook = std::function<bool(WriteStep step, const std::filesystem::path& tempPath)>;
    void setFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

private:
    // Runs the job where runAsync says and posts the completion it returns.
    void runJob(std::function<std::function<void()>()> job);
    FileStatus writeFrom(const std::filesystem::path& to, const std::function<FileStatus(int fd)>& fill,
                         const char* what);

    TaskQueue& completions_;
    bool readsInline_;
    FaultHook faultHook_;
    std::unique_ptr<WorkerThread> worker_;
};

} // namespace rt
