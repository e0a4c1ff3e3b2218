// GPU handles pack a renderer epoch, an entry and a version into 64 bits on every target: the
// top field sits above bit 32, so a pointer-sized handle loses it on 32-bit phones.
#include <gtest/gtest.h>

#include "platform/backends/gl/GpuHandle.h"
#include "platform/render/Render.h"

namespace {

using namespace eng::gl;

static_assert(sizeof(eng::Texture::gpu) == 8 && sizeof(eng::Mesh::gpu) == 8);
// Evaluated by the compiler: a shift past the handle's width does not compile.
static_assert(HandleEpoch(PackHandle(0xFFF, 1, 1)) == 0xFFF);

TEST(GpuHandle, EveryFieldSurvivesPackingAtItsLimits) {
    struct Case {
        uint32_t epoch, id;
        unsigned version;
    } cases[] = {
        {0, 0, 0}, {1, 1, 1}, {0xFFF, 0xFFFFFFF, 0xFFFFFF}, {0x800, 0x8000000, 0x800000}, {7, 123456, 99}};
    for (const Case& c : cases) {
        const uint64_t h = PackHandle(c.epoch, c.id, c.version);
        EXPECT_EQ(HandleEpoch(h), c.epoch);
        EXPECT_EQ(HandleId(h), c.id);
        EXPECT_EQ(HandleVersion(h), c.version);
    }
    // Renderers of different epochs never share a handle for the same entry.
    EXPECT_NE(PackHandle(1, 5, 1), PackHandle(2, 5, 1));
}

}  // namespace
