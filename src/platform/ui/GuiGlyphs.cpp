#include <string>
#include <unordered_set>
#include <vector>

#include "platform/ui/UI.h"

namespace eng {

namespace {
struct GlyphRequests {
    std::unordered_set<std::string> seen;  // a text asked for again costs nothing
    std::vector<std::string> pending;
};
GlyphRequests& Requests() {
    static GlyphRequests r;
    return r;
}
}  // namespace

void RequestGuiGlyphs(const std::string& utf8) {
    auto& r = Requests();
    if (utf8.empty() || r.seen.size() > 4096) return;  // a runaway log stops growing the set
    if (r.seen.insert(utf8).second) r.pending.push_back(utf8);
}

std::vector<std::string> TakeGuiGlyphRequests() {
    auto& r = Requests();
    std::vector<std::string> out;
    out.swap(r.pending);
    return out;
}

}  // namespace eng
