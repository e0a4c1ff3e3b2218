// The renderer's quality profile follows the driver's name: software rasterisers get the light one.
#include <gtest/gtest.h>

#include "platform/backends/gl/GlQuality.h"

namespace eng::gl {
namespace {

TEST(QualityTest, AutoIsLowOnSoftwareRenderersOnlyAndTheModeOverrides) {
    struct Case {
        const char* renderer;
        bool soft;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Mali-G78", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.soft) << c.renderer;
        EXPECT_EQ(ChooseQuality(QualityMode::Auto, c.renderer).low, c.soft) << c.renderer;
        EXPECT_TRUE(ChooseQuality(QualityMode::Low, c.renderer).low) << c.renderer;
        EXPECT_FALSE(ChooseQuality(QualityMode::High, c.renderer).low) << c.renderer;
    }
    // The light profile never asks a software rasteriser for anisotropic filtering (it can stall
    // for good) nor for more than 2x multisampling (it costs about half a frame there); the full one
    // keeps the look.
    const QualityProfile low = ChooseQuality(QualityMode::Auto, "llvmpipe");
    EXPECT_EQ(low.maxAnisotropy, 0.f);
    EXPECT_LE(low.msaaSamples, 2);
    EXPECT_TRUE(low.vertexLighting);
    EXPECT_FALSE(low.blendMipmaps);
    const QualityProfile high = ChooseQuality(QualityMode::Auto, "Mali-G78");
    EXPECT_EQ(high.msaaSamples, 4);
    EXPECT_GT(high.maxAnisotropy, 1.f);
    EXPECT_FALSE(high.vertexLighting);
    EXPECT_TRUE(high.blendMipmaps);

    QualityMode m = QualityMode::High;
    EXPECT_TRUE(ParseQualityMode("auto", m));
    EXPECT_EQ(m, QualityMode::Auto);
    EXPECT_FALSE(ParseQualityMode("Ultra", m));
}

// Frames over budget step the profile down one notch per window of frames: multisampling off,
// then the 3D resolution in quarters down to the floor, never below it; fast frames, a few slow
// ones among fast ones, or gaps between still pictures change nothing.
TEST(QualityTest, TheGovernorStepsDownOnlyOnSlowWindowsAndStopsAtTheFloor) {
    EXPECT_EQ(MinRenderScale(1.f), 1.f);
    EXPECT_EQ(MinRenderScale(1.5f), 1.f);
    EXPECT_FLOAT_EQ(MinRenderScale(2.f), 0.75f);
    EXPECT_FLOAT_EQ(MinRenderScale(3.f), 0.5f);
    EXPECT_FLOAT_EQ(MinRenderScale(4.f), 0.5f);

    const float budget = 1.f / 30;
    auto run = [&](QualityGovernor& g, QualityProfile& p, float seconds, int frames) {
        int steps = 0;
        for (int i = 0; i < frames; ++i) steps += g.Frame(seconds, p);
        return steps;
    };
    QualityProfile p = ChooseQuality(QualityMode::High, "Mali-G78");
    QualityGovernor g(budget, MinRenderScale(3.f), 10);
    EXPECT_EQ(run(g, p, 1.f / 60, 100), 0) << "fast frames";
    for (int i = 0; i < 100; ++i) g.Frame(i % 3 == 0 ? 0.2f : 1.f / 60, p);
    EXPECT_EQ(g.steps(), 0) << "a third of the frames slow";
    EXPECT_EQ(run(g, p, 0.05f, 10), 1);
    EXPECT_EQ(p.msaaSamples, 0) << "multisampling goes first";
    EXPECT_EQ(p.renderScale, 1.f);
    EXPECT_NE(g.reason().find("multisampling"), std::string::npos) << g.reason();
    EXPECT_EQ(run(g, p, 0.05f, 5), 0);
    g.Break();  // the picture stood still: the half window before it does not count
    EXPECT_EQ(run(g, p, 0.05f, 9), 0);
    EXPECT_EQ(run(g, p, 0.05f, 1), 1);
    EXPECT_FLOAT_EQ(p.renderScale, 0.75f);
    EXPECT_NE(g.reason().find("75%"), std::string::npos) << g.reason();
    EXPECT_EQ(run(g, p, 0.05f, 100), 1);
    EXPECT_FLOAT_EQ(p.renderScale, 0.5f);
    EXPECT_TRUE(g.atFloor(p));

    QualityProfile q = ChooseQuality(QualityMode::Low, "");
    QualityGovernor flat(budget, MinRenderScale(1.f), 10);
    EXPECT_EQ(run(flat, q, 0.2f, 100), 0) << "no multisampling and no room below full resolution";
    EXPECT_EQ(q.renderScale, 1.f);
}

}  // namespace
}  // namespace eng::gl
