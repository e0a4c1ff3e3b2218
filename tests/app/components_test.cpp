// Every component type a shipped template names is registered by the start-up call, so none is
// dropped with only an "unknown component type" warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/templates/Templates.h"

namespace {

void CollectTypes(const eng::Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto cs = j.find("components"); cs != j.end() && cs->is_array())
            for (auto& c : *cs)
                if (c.is_object() && c.contains("type") && c["type"].is_string()) out.insert(c["type"]);
        for (auto& [key, v] : j.items()) CollectTypes(v, out);
    } else if (j.is_array()) {
        for (auto& v : j) CollectTypes(v, out);
    }
}

TEST(ComponentsTest, EveryTypeInTheResourcesIsRegistered) {
    std::set<std::string> types;
    for (auto& e : std::filesystem::recursive_directory_iterator(TWISTY_SOURCE_DIR "/resources")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        eng::Json j = eng::Json::parse(in, nullptr, false);
        if (!j.is_discarded()) CollectTypes(j, types);
    }
    ASSERT_GT(types.size(), 40u);
    for (auto& t : types) EXPECT_TRUE(eng::ComponentFactory::Get().Has(t)) << t;
}

}  // namespace
