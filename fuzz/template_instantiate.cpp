// Template instantiation over any JSON: nodes, the engine's components and their fields, references,
// nested templates (two small ones, one of them nesting itself). Whatever the tree, building it ends
// within the limits and destroying it leaves the world as it was.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzQuiet.h"
#include "platform/Engine.h"

namespace {

const std::filesystem::path& ResourcesRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / "twisty_fuzz_templates";
        std::filesystem::create_directories(dir / "T");
        std::ofstream(dir / "T/Box.json")
            << R"({"name": "Box", "components": [{"type": "BoxCollider", "size": [1, 2, 3]}],
                  "children": [{"name": "Face", "rect": {"size": [10, 10]}, "components": [{"type": "Image"}]}]})";
        std::ofstream(dir / "T/Loop.json") << R"({"name": "Loop", "children": [{"template": "T/Loop"}]})";
        return dir;
    }();
    return root;
}

size_t CountNodes(const eng::World& w) {
    std::vector<const eng::Node*> todo;
    for (auto& r : w.roots()) todo.push_back(r.get());
    size_t n = 0;
    while (!todo.empty()) {
        const eng::Node* at = todo.back();
        todo.pop_back();
        ++n;
        for (auto& ch : at->children()) todo.push_back(ch.get());
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    auto tree = eng::Json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (tree.is_discarded()) return 0;
    eng::Resources resources(ResourcesRoot());
    static eng::Storage storage(ResourcesRoot() /
                                "data");  // a world needs a data folder; nothing here writes
    eng::World world(eng::WorldServices{.resources = &resources, .storage = &storage});
    eng::Node* root = eng::Instantiate(world, tree, nullptr, "fuzz");
    if (root && CountNodes(world) > eng::kMaxTemplateNodes) std::abort();
    world.Frame(1.f / 60.f);
    if (root) world.Destroy(root);
    world.Frame(1.f / 60.f);
    if (CountNodes(world) != 0) std::abort();
    return 0;
}
