#include "TestWorld.h"

#include <stdlib.h>

#include <fstream>

namespace testsupport {
namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "twisty-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& content) const {
    fs::path p = path_ / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

TestServices::TestServices(const fs::path& resourcesRoot)
    : resources(resourcesRoot), storage(data.path()), prefs(&storage) {}

TestWorld::TestWorld() : resourcesRoot_(TWISTY_RESOURCES_DIR) {
    system.Seed(12345);
    Make();
}

TestWorld::~TestWorld() {
    world_.reset();
    prefs.reset();
}

void TestWorld::Make() {
    resources = std::make_unique<eng::Resources>(resourcesRoot_);
    storage = std::make_unique<eng::Storage>(data.path());
    prefs = std::make_unique<eng::Prefs>(storage.get());
    eng::WorldServices s;
    s.resources = resources.get();
    s.storage = storage.get();
    s.prefs = prefs.get();
    s.system = &system;
    s.audio = &audio;
    world_ = std::make_unique<eng::World>(s);
}

void TestWorld::Restart() {
    world_.reset();
    prefs.reset();
    Make();
}

void TestWorld::UseResources(const fs::path& root) {
    resourcesRoot_ = root;
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Frame(dt);
}

void TestWorld::StepSeconds(float seconds) {
    const double end = world_->time().time + seconds - 1e-6;
    while (world_->time().time < end) world_->Frame(1.f / 60.f);
}

}  // namespace testsupport
