/*
 * Does blocking POSIX file work and returns each failure as text instead of throwing it. write and
 * copy only supply the content: both pass a fill function to writeFrom, which runs the sequence of
 * temporary file, sync and rename. readAsync and runJob do their work on worker_, or at once with
 * readsInline_, and in both cases post the outcome to completions_. Fd and TempFile clean up in
 * their destructors, so an early return at any step leaks neither a descriptor nor a temporary
 * file.
 */
#include "runtime/system/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <system_error>

#include "runtime/loop/LogSink.h"
#include "runtime/loop/TaskQueue.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

std::string failure(std::string_view what, const fs::path& path, std::string_view why) {
    std::string s(what);
    s += ' ';
    s += path.string();
    s += ": ";
    s += why;
    return s;
}

// Takes an errno value. Callers must read errno before any other call can change it.
std::string failure(std::string_view what, const fs::path& path, int err) {
    return failure(what, path, std::system_category().message(err));
}

// An open descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports the error close() found (a late write error on some systems).
    int close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor cannot close the same number again, even when
        // close() reports an error.
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// A temporary file beside the target, removed unless it was renamed into place.
class TempFile {
public:
    ~TempFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    void created(fs::path path) { path_ = std::move(path); }
    void renamed() { path_.clear(); }

private:
    fs::path path_;
};

// Returns 0 or an errno value. write() may take only part of the data: if it accepts 60 of 100
// bytes, the loop goes on with the remaining 40. An interrupted call is repeated.
int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Opens a file for reading and refuses folders, which open() would accept.
int openForReading(const fs::path& path, Fd& fd, struct stat& st) {
    fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return errno;
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    return 0;
}

// The name lies in the target's own folder because rename() cannot cross file systems. Process id,
// clock, salt and attempt number keep concurrent writers apart.
fs::path tempNameFor(const fs::path& target, unsigned attempt, const void* salt) {
    std::string base = target.filename().string();
    // With attempts below 16 the suffix has at most 32 characters, so the longest name is 1 + 200
    // + 32 = 233 bytes.
    if (base.size() > 200) base.resize(200); // keep the temporary name within NAME_MAX
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%x-%llx-%x", static_cast<unsigned>(::getpid()),
                  static_cast<unsigned long long>(ticks) ^ reinterpret_cast<std::uintptr_t>(salt), attempt);
    const fs::path folder = target.parent_path();
    return (folder.empty() ? fs::path(".") : folder) / ("." + base + suffix);
}

void syncFolder(const fs::path& folder) {
    // Makes the rename itself durable; the new content is already in place if this fails.
    const Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

} // namespace

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    // The length 3 is needed: without it the view would end at the NUL and that character would
    // not be searched for.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<fs::path> childPath(const fs::path& folder, std::string_view name) {
    if (!isPlainFileName(name)) return std::nullopt;
    return folder / fs::path(std::string(name));
}

FileSystem::FileSystem(TaskQueue& completions, bool readsInline)
    : completions_(completions), readsInline_(readsInline), worker_(std::make_unique<WorkerThread>()) {}

// worker_ is the last member and so is destroyed first, while the members its jobs reach through
// this still exist.
FileSystem::~FileSystem() = default;

void FileSystem::readAsync(fs::path path, std::weak_ptr<const void> owner, ReadDone done) {
    // The callback may hold display objects: it is only ever destroyed on the main thread,
    // inside the task that carries it back.
    if (readsInline_) {
        completions_.post([owner = std::move(owner), done = std::move(done), result = read(path)]() mutable {
            // lock() keeps the owner alive for the whole callback; an expired or empty owner gives
            // null and the result is dropped.
            if (const auto alive = owner.lock()) done(std::move(result));
        });
        return;
    }
    worker_->run([this, path = std::move(path), owner = std::move(owner), done = std::move(done)]() mutable {
        // Skips the disk work when nobody waits for it. The owner may still go during the read, so
        // the completion checks again.
        if (owner.expired()) {
            completions_.post([done = std::move(done)] {});
            return;
        }
        completions_.post([owner = std::move(owner), done = std::move(done), result = read(path)]() mutable {
            if (const auto alive = owner.lock()) done(std::move(result));
        });
    });
}

// job() does the work and returns the completion, so only the completion crosses to the queue.
// Unlike readAsync, nothing here looks at the owner first: the work runs even if its owner is
// already gone.
void FileSystem::runJob(std::function<std::function<void()>()> job) {
    if (readsInline_) {
        completions_.post(job());
        return;
    }
    worker_->run([this, job = std::move(job)]() mutable { completions_.post(job()); });
}

FileValue<std::string> FileSystem::read(const fs::path& path) const {
    FileValue<std::string> out;
    Fd fd;
    struct stat st {};
    if (const int err = openForReading(path, fd, st)) {
        out.error = failure("read", path, err);
        return out;
    }
    // The size is only a hint for the allocation. The loop reads until end of file, so a file that
    // grows, or reports size 0 yet has content, is still read to its end.
    if (st.st_size > 0) out.value.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.error = failure("read", path, errno);
            // A failed read hands out no partial content.
            out.value.clear();
            return out;
        }
        if (n == 0) break;
        out.value.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

// Each step must succeed before the next, and rename comes last, so until then the target is not
// touched. what is the verb that opens the error texts. Every failure here passes through fail,
// which logs it; fill must therefore return its error without logging it too.
FileStatus FileSystem::writeFrom(const fs::path& to, const std::function<FileStatus(int fd)>& fill,
                                 const char* what) {
    const auto fail = [&](FileStatus status) {
        logError(status.error);
        return status;
    };
    const auto injected = [&](WriteStep step, const fs::path& temp) {
        return faultHook_ && faultHook_(step, temp);
    };
    if (to.filename().empty() || to.filename() == "." || to.filename() == "..") {
        return fail({failure(what, to, "not a file name")});
    }

    // Declared before fd, so on an early return the descriptor is closed first and the file
    // unlinked after.
    TempFile cleanup;
    fs::path temp = tempNameFor(to, 0, this);
    if (injected(WriteStep::Create, temp)) return fail({failure(what, to, "injected failure before create")});
    Fd fd;
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        temp = tempNameFor(to, attempt, this);
        // O_EXCL refuses a name that already exists, so another writer's file is never opened.
        // Only that case earns a new name; other errors end the loop with errno intact for the
        // message below.
        fd.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.valid() || errno != EEXIST) break;
    }
    if (!fd.valid()) return fail({failure(what, to, errno)});
    // Registered only once this call has created the file; earlier, cleanup could unlink a file
    // belonging to someone else.
    cleanup.created(temp);
    // A replaced file keeps its permissions: a private save must not become readable to others.
    if (struct stat old {}; ::stat(to.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd.get(), old.st_mode & 07777);
    }

    if (injected(WriteStep::Write, temp)) return fail({failure(what, to, "injected failure before write")});
    if (FileStatus filled = fill(fd.get()); !filled) return fail(std::move(filled));

    if (injected(WriteStep::Sync, temp)) return fail({failure(what, to, "injected failure before sync")});
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(fd.get()) != 0) return fail({failure(what, to, errno)});
    if (const int err = fd.close()) return fail({failure(what, to, err)});

    if (injected(WriteStep::Rename, temp)) return fail({failure(what, to, "injected failure before rename")});
    if (::rename(temp.c_str(), to.c_str()) != 0) return fail({failure(what, to, errno)});
    cleanup.renamed();
    syncFolder(to.parent_path());
    return {};
}

FileStatus FileSystem::write(const fs::path& path, std::string_view data) {
    return writeFrom(
        path,
        [&](int fd) -> FileStatus {
            if (const int err = writeAll(fd, data.data(), data.size())) return {failure("write", path, err)};
            return {};
        },
        "write");
}

FileStatus FileSystem::copy(const fs::path& from, const fs::path& to) {
    Fd source;
    struct stat st {};
    // The source is opened first, so a missing one fails before any temporary file is made. Since
    // the target is replaced only at the end, copying a file onto itself also works.
    if (const int err = openForReading(from, source, st)) {
        FileStatus status{failure("copy from", from, err)};
        logError(status.error);
        return status;
    }
    return writeFrom(
        to,
        [&](int fd) -> FileStatus {
            char buffer[64 * 1024];
            for (;;) {
                const ssize_t n = ::read(source.get(), buffer, sizeof buffer);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    return {failure("copy from", from, errno)};
                }
                if (n == 0) return {};
                if (const int err = writeAll(fd, buffer, static_cast<std::size_t>(n))) {
                    return {failure("copy to", to, err)};
                }
            }
        },
        "copy to");
}

FileStatus FileSystem::remove(const fs::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    FileStatus status{failure("remove", path, errno)};
    logError(status.error);
    return status;
}

FileStatus FileSystem::createDirectories(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::error_code isDirEc;
    // Catches a path that exists but is no folder. The query has its own error code to leave ec
    // alone; if it fails, the path counts as no folder.
    if (!ec && !fs::is_directory(folder, isDirEc)) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) return {};
    FileStatus status{failure("create folder", folder, ec.message())};
    logError(status.error);
    return status;
}

// Folders count as existing. False also covers paths that stat() cannot reach, such as a dangling
// link.
bool FileSystem::exists(const fs::path& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

FileValue<std::uint64_t> FileSystem::size(const fs::path& path) const {
    FileValue<std::uint64_t> out;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        out.error = failure("size of", path, errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.error = failure("size of", path, "not a file");
    } else {
        out.value = static_cast<std::uint64_t>(st.st_size);
    }
    return out;
}

FileValue<std::int64_t> FileSystem::modifiedMs(const fs::path& path) const {
    FileValue<std::int64_t> out;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        out.error = failure("modification time of", path, errno);
        return out;
    }
    // tv_nsec counts forward even before 1970: -1 s with 500,000,000 ns gives -1000 + 500 = -500
    // ms.
    out.value = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
    return out;
}

FileValue<std::uint64_t> FileSystem::freeSpace(const fs::path& folder) const {
    FileValue<std::uint64_t> out;
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) != 0) {
        out.error = failure("free space of", folder, errno);
        return out;
    }
    const std::uint64_t blocks = vfs.f_bavail;
    // f_bavail is counted in f_frsize units; f_bsize stands in when that is 0. 1000 blocks of 4096
    // give 4,096,000 bytes, and a product beyond 64 bits stops at the maximum.
    const std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    out.value = (unit != 0 && blocks > max / unit) ? max : blocks * unit;
    return out;
}

} // namespace rt
