#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Temp files are hidden siblings: ".<name>.tmp-XXXXXX".
bool IsTempName(const std::string& base) {
    return base.size() > 12 && base[0] == '.' && base.compare(base.size() - 11, 5, ".tmp-") == 0;
}

std::string Errno() {
    return std::strerror(errno);
}

}  // namespace

Storage::Storage(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) log::Error("Storage -> cannot make the data folder {}: {}", root_.string(), ec.message());
}

Storage::~Storage() {
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

Storage::Claim Storage::ClaimFolder(std::string* why) {
    if (lockFd_ >= 0) return Claim::Held;
    const fs::path p = root_ / kLockFile;
    int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Whatever is in the lock's place (a file of another user or read-only, a folder) still
        // locks: flock needs no write access, and every copy takes the same object.
        const std::string rw = Errno();
        fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (why) *why = rw;
            return Claim::Failed;
        }
    }
    // The lock goes with the process: a copy that crashes or is killed never leaves the folder held.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Claim::InUse;
        if (why) *why = std::strerror(err);
        return Claim::Failed;
    }
    lockFd_ = fd;
    // No other copy runs on this folder now, so every temp file is one a killed writer left.
    if (int n = RemoveStaleTemps()) log::Info("Storage -> removed {} unfinished temp file(s)", n);
    return Claim::Held;
}

int Storage::RemoveStaleTemps() {
    int removed = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
        if (!IsTempName(it->path().filename().string())) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    return removed;
}

bool Storage::IsSafeName(const std::string& name) {
    return Resources::IsSafePath(name);
}

fs::path Storage::PathOf(const std::string& name) const {
    return IsSafeName(name) ? root_ / name : fs::path();
}

ReadResult Storage::Read(const std::string& name) const {
    ReadResult r;
    if (!IsSafeName(name)) {
        r.status = ReadResult::Status::Error;
        r.error = "unsafe file name";
        log::Error("Storage -> Read : refused unsafe name \"{}\"", name);
        return r;
    }
    const fs::path p = root_ / name;
    // Non-blocking, so that a named pipe in the file's place cannot hold the start: the type is
    // checked on the open descriptor below.
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.status =
            errno == ENOENT || errno == ENOTDIR ? ReadResult::Status::NotFound : ReadResult::Status::Error;
        r.error = Errno();
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = ReadResult::Status::Error;
        r.error = S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file";
        ::close(fd);
        return r;
    }
    // Back to blocking reads: a regular file never blocks, and EAGAIN must not end the read early.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = ReadResult::Status::Error;
            r.error = Errno();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    r.status = ReadResult::Status::Ok;
    r.text = std::move(text);
    return r;
}

bool Storage::Write(const std::string& name, const std::string& text) {
    lastError_.clear();
    if (!IsSafeName(name)) {
        lastError_ = "unsafe file name";
        log::Error("Storage -> Write : refused unsafe name \"{}\"", name);
        return false;
    }
    const fs::path p = root_ / name;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    // The temp file sits in the same folder so that the rename is atomic on the same file system.
    std::string tmp = (p.parent_path() / ("." + p.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        lastError_ = fmt::format("cannot make a temp file: {}", Errno());
        return false;
    }
    auto fail = [&](const char* what) {
        lastError_ = fmt::format("{} failed: {}", what, Errno());
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    size_t off = 0;
    while (off < text.size()) {
        ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("write");
        off += static_cast<size_t>(n);
    }
    ::fchmod(fd, 0644);
    if (::fsync(fd) != 0) return fail("fsync");
    if (::close(fd) != 0) {
        lastError_ = fmt::format("close failed: {}", Errno());
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), p.c_str()) != 0) {
        lastError_ = fmt::format("rename failed: {}", Errno());
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(p.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (onChange) onChange();
    return true;
}

bool Storage::Exists(const std::string& name) const {
    if (!IsSafeName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(root_ / name, ec);
}

bool Storage::Delete(const std::string& name) {
    if (!IsSafeName(name)) {
        log::Error("Storage -> Delete : refused unsafe name \"{}\"", name);
        return false;
    }
    const fs::path p = root_ / name;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    bool removed = fs::remove(p, ec);
    if (removed && onChange) onChange();
    return removed;
}

std::vector<std::string> Storage::List(const std::string& pattern) const {
    std::vector<std::string> out;
    if (!IsSafeName(pattern)) return out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string base = it->path().filename().string();
        if (IsTempName(base)) continue;
        const std::string rel = it->path().lexically_relative(root_).generic_string();
        if (::fnmatch(pattern.c_str(), rel.c_str(), FNM_PATHNAME) == 0) out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace eng
