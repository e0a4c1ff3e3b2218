#include "platform/system/Dump.h"

#include <vector>

#include "platform/core/Log.h"

namespace eng {

namespace {
struct Entry {
    int id;
    std::string name;
    DumpRegistry::Writer writer;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
int g_nextId = 1;
World* g_hooked = nullptr;  // the world whose teardown clears the registry
}  // namespace

int DumpRegistry::Add(const std::string& name, Writer writer) {
    // Entries belong to the world's objects: the world's end empties the registry.
    if (World* w = World::current(); w && w != g_hooked) {
        g_hooked = w;
        w->OnTeardown([] {
            Clear();
            g_hooked = nullptr;
        });
    }
    int id = g_nextId++;
    Entries().push_back({id, name, std::move(writer)});
    return id;
}

void DumpRegistry::Remove(int id) {
    auto& e = Entries();
    std::erase_if(e, [id](const Entry& x) { return x.id == id; });
}

void DumpRegistry::Release(int& id) {
    if (id >= 0) Remove(id);
    id = -1;
}

void DumpRegistry::WriteAll(Json& out) {
    // Copy: a writer may add or remove entries.
    std::vector<Entry> entries = Entries();
    for (auto& e : entries) {
        if (!e.writer) continue;
        Json v;
        try {
            e.writer(v);
        } catch (const std::exception& ex) {
            log::Error("DumpRegistry -> {} : {}", e.name, ex.what());
            continue;
        }
        out[e.name] = std::move(v);
    }
}

void DumpRegistry::Clear() {
    Entries().clear();
}

size_t DumpRegistry::size() {
    return Entries().size();
}

}  // namespace eng
