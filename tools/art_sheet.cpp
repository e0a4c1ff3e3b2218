// Writes a contact sheet of the generated art: every skin (icon and six faces) and every UI sprite.
// Usage: art_sheet RESOURCES_DIR OUT.png
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "art/Canvas.h"

using namespace art;
namespace fs = std::filesystem;

namespace {

// Draws src scaled to fit a box, averaging several samples per pixel so it does not shimmer.
void DrawFit(Canvas& dst, const Canvas& src, int x0, int y0, int boxW, int boxH) {
    // The smaller ratio keeps the proportions and the cap avoids enlarging: a 256 px face in a 64
    // px box gets 0.25, while a 48 px sprite in a 104 px box stays at 48.
    float scale = std::min(float(boxW) / src.w(), float(boxH) / src.h());
    scale = std::min(scale, 1.f);
    int w = std::max(1, int(src.w() * scale)), h = std::max(1, int(src.h() * scale));
    int ox = x0 + (boxW - w) / 2, oy = y0 + (boxH - h) / 2;
    const int n = 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sixteen points on a 4x4 grid inside the target pixel are divided by scale to reach
            // source pixels. At scale 0.25 they land on the centres of the sixteen source pixels
            // it covers, so each counts equally.
            vec4 acc(0.f);
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    acc += src.Sample(vec2((x + (i + 0.5f) / n) / scale, (y + (j + 0.5f) / n) / scale));
            acc /= float(n * n);
            int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= dst.w() || ty >= dst.h()) continue;
            vec4& d = dst.At(tx, ty);
            // The average is already premultiplied, so it composites without another
            // multiplication by alpha.
            d = acc + d * (1 - acc.a);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: art_sheet RESOURCES_DIR OUT.png\n");
        return 2;
    }
    const std::string res = argv[1];
    std::vector<std::string> ui;
    for (const auto& e : fs::directory_iterator(res + "/UI"))
        if (e.path().extension() == ".png") ui.push_back(e.path().string());
    // Directory order is unspecified; sorting keeps each sprite's place the same from run to run.
    std::sort(ui.begin(), ui.end());

    const int face = 64, icon = 104, gap = 6, rowH = icon + 8;
    const int colW = icon + 6 * (face + gap) + 24;
    const int skinRows = 12;
    const int cell = 120, uiCols = (2 * colW) / cell;
    // Rounds up so a part-filled last row gets its space: colW is 548, which makes 9 columns, and
    // 10 sprites then take 2 rows.
    const int uiRows = int(ui.size() + uiCols - 1) / uiCols;
    const int W = 2 * colW + 16, H = 16 + skinRows * rowH + 16 + uiRows * cell + 16;
    Canvas sheet(W, H);
    sheet.Clear(Hex(0x2A2D3A));

    for (int s = 1; s <= 24; ++s) {
        // Skins run down the first column and then the second, so skin 13 starts at column 1, row
        // 0.
        int col = (s - 1) / skinRows, row = (s - 1) % skinRows;
        int x = 12 + col * colW, y = 12 + row * rowH;
        char name[64];
        Canvas img(1, 1);
        std::snprintf(name, sizeof name, "/Skins/skin_icon_%03d.png", s);
        // An image that does not load leaves its place empty and the sheet is still written.
        if (Canvas::LoadPng(res + name, img)) DrawFit(sheet, img, x, y, icon, icon);
        for (int f = 1; f <= 6; ++f) {
            std::snprintf(name, sizeof name, "/Skins/skin_%03d_%03d.png", s, f);
            if (Canvas::LoadPng(res + name, img))
                DrawFit(sheet, img, x + icon + 8 + (f - 1) * (face + gap), y + (icon - face) / 2, face, face);
        }
    }

    const int uiTop = 16 + skinRows * rowH + 8;
    for (size_t i = 0; i < ui.size(); ++i) {
        int x = 8 + int(i % uiCols) * cell, y = uiTop + int(i / uiCols) * cell;
        // A checker behind each sprite so white and transparent parts both show.
        for (int yy = 4; yy < cell - 4; ++yy)
            for (int xx = 4; xx < cell - 4; ++xx)
                sheet.At(x + xx, y + yy) = ((xx / 10 + yy / 10) & 1) ? Hex(0x4A4F63) : Hex(0x3C4052);
        Canvas img(1, 1);
        if (Canvas::LoadPng(ui[i], img)) DrawFit(sheet, img, x + 8, y + 8, cell - 16, cell - 16);
    }
    return sheet.SavePng(argv[2]) ? 0 : 1;
}
