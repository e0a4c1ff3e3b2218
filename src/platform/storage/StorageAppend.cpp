#include <cstdio>

#include "platform/storage/Storage.h"

namespace eng {

bool Storage::Append(const std::string& name, const std::string& text) {
    if (!IsSafeName(name)) return false;
    std::filesystem::path p = PathOf(name);
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::FILE* f = std::fopen(p.c_str(), "ab");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && onChange) onChange();
    return ok;
}

}  // namespace eng
