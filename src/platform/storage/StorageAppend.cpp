/*
 * Writes through C streams straight to the target, without a temp file: Append adds to a named
 * file inside the data folder, WriteWholeFile replaces one at any path. Both carry a success flag
 * through write, flush and close, so the stream is closed after a failure too and the first reason
 * is kept.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "platform/storage/Storage.h"

namespace eng {

bool Storage::Append(const std::string& name, const std::string& text) {
    lastError_.clear();
    if (!IsSafeName(name)) {
        lastError_ = "unsafe file name";
        return false;
    }
    std::filesystem::path p = PathOf(name);
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::FILE* f = std::fopen(p.c_str(), "ab");
    if (!f) {
        lastError_ = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The flush stands left of && so that it runs even after a short write.
    ok = std::fflush(f) == 0 && ok;
    if (!ok) lastError_ = std::strerror(errno);
    ok = std::fclose(f) == 0 && ok;
    if (!ok && lastError_.empty()) lastError_ = std::strerror(errno);
    if (ok && onChange) onChange();
    return ok;
}

bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    if (!ok) why = std::strerror(errno);
    struct stat st {};
    // Asked before fclose, while the descriptor is still valid; a device or pipe must not be
    // removed on failure.
    const bool regular = ::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode);
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok && regular) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    return ok;
}

}  // namespace eng
