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

}  // namespace
}  // namespace eng::gl
