/*
 * Turns a list of solves into an RGBA picture, with no state kept between calls. Draw takes the
 * time range from TimeRange once, then places its dots and average lines through XOf and YOf, so
 * marks and averages share one scale. Each shape comes down to Canvas::Line, which hands Blend a
 * coverage per pixel. Later shapes lie over earlier ones, so the order of the calls in Draw
 * decides what stays visible.
 */
#include "cube/GameHistoryChart.h"

#include <algorithm>
#include <cmath>

namespace GameHistoryChart {

namespace {

constexpr float kPad = 18.f;  // pixels kept free around the plot

// Borrows the pixel vector, which must hold w·h·4 bytes and outlive the canvas.
struct Canvas {
    int w, h;
    std::vector<uint8_t>& px;
    // Blends a colour in at coverage a (0..1).
    void Blend(int x, int y, uint32_t rgba, float a) {
        // This check has to come before the index below: Line passes pixels beyond the picture's
        // edges.
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0.f) return;
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        const float src[4] = {static_cast<float>(rgba >> 24 & 255), static_cast<float>(rgba >> 16 & 255),
                              static_cast<float>(rgba >> 8 & 255),
                              static_cast<float>(rgba & 255) / 255.f * a};
        const float dstA = p[3] / 255.f;
        // Source over destination with colours not premultiplied. White at half coverage on opaque
        // black gives alpha 1 and 127.5, stored as 127; on a clear pixel the colour stays pure and
        // only alpha carries the coverage.
        const float outA = src[3] + dstA * (1.f - src[3]);
        for (int c = 0; c < 3; ++c) {
            const float v = outA > 0 ? (src[c] * src[3] + p[c] * dstA * (1.f - src[3])) / outA : 0.f;
            p[c] = static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
        }
        p[3] = static_cast<uint8_t>(std::clamp(outA * 255.f, 0.f, 255.f));
    }
    // A round-capped segment of the given width, smoothed over one pixel.
    void Line(float x0, float y0, float x1, float y1, float width, uint32_t rgba) {
        const float r = width * 0.5f;
        const int minX = static_cast<int>(std::floor(std::min(x0, x1) - r - 1));
        const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r + 1));
        const int minY = static_cast<int>(std::floor(std::min(y0, y1) - r - 1));
        const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r + 1));
        const float dx = x1 - x0, dy = y1 - y0;
        const float len2 = dx * dx + dy * dy;
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                const float px0 = x + 0.5f - x0, py0 = y + 0.5f - y0;
                // The nearest point of the segment, held between its ends, which makes the caps
                // round. With both ends equal t stays 0 and the shape is a disc.
                const float t = len2 > 0 ? std::clamp((px0 * dx + py0 * dy) / len2, 0.f, 1.f) : 0.f;
                const float ex = px0 - t * dx, ey = py0 - t * dy;
                const float d = std::sqrt(ex * ex + ey * ey);
                // Full coverage half a pixel inside the edge, none half a pixel outside. For width
                // 2, distances 0.5, 1 and 1.5 give 1, 0.5 and 0.
                Blend(x, y, rgba, std::clamp(r + 0.5f - d, 0.f, 1.f));
            }
    }
    void Disc(float cx, float cy, float radius, uint32_t rgba) { Line(cx, cy, cx, cy, radius * 2.f, rgba); }
};

bool Timed(const GameSolveEntry& e) {
    return e.centiseconds >= 0;
}

}  // namespace

Range TimeRange(const std::vector<GameSolveEntry>& entries) {
    // −1 means no timed solve seen yet; real times are 0 or more.
    Range r{-1, -1};
    for (const auto& e : entries) {
        if (!Timed(e)) continue;
        const double t = e.centiseconds;
        r.low = r.low < 0 ? t : std::min(r.low, t);
        r.high = r.high < 0 ? t : std::max(r.high, t);
    }
    if (r.low < 0) return {0, 0};
    // At least half a second each way, so a single time still gets a range: 1000 alone gives
    // 950..1050, while 1000 and 2000 give 900..2100.
    const double margin = std::max((r.high - r.low) * 0.1, 50.0);
    return {std::max(r.low - margin, 0.0), r.high + margin};
}

float XOf(size_t i, size_t count, int w) {
    // A lone solve sits in the middle, which also avoids dividing by count − 1 = 0.
    if (count <= 1) return static_cast<float>(w) * 0.5f;
    const float span = static_cast<float>(w) - 2.f * kPad;
    return kPad + span * static_cast<float>(i) / static_cast<float>(count - 1);
}

float YOf(double cs, const Range& r, int h) {
    const float span = static_cast<float>(h) - 2.f * kPad;
    // An empty range has no scale to divide by, so the time goes to mid height.
    if (r.high <= r.low) return static_cast<float>(h) * 0.5f;
    const double f = std::clamp((cs - r.low) / (r.high - r.low), 0.0, 1.0);
    return kPad + span * static_cast<float>(1.0 - f);
}

std::vector<uint8_t> Draw(const std::vector<GameSolveEntry>& entries, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    Canvas c{w, h, px};
    // Soft grid: four bands.
    for (int i = 0; i <= 4; ++i) {
        // For h = 300 the lines fall at 18, 84, 150, 216 and 282, the span YOf maps times onto.
        const float y = kPad + (static_cast<float>(h) - 2.f * kPad) * static_cast<float>(i) / 4.f;
        c.Line(kPad * 0.5f, y, static_cast<float>(w) - kPad * 0.5f, y, 2.f, 0xd9d3fbff);
    }
    const Range range = TimeRange(entries);
    const size_t n = entries.size();
    // The averages, as polylines over the solves where they exist.
    auto polyline = [&](const std::vector<double>& values, uint32_t colour) {
        bool have = false;
        float px0 = 0, py0 = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            const double v = values[i];
            if (std::isnan(v) || std::isinf(v)) {
                // A missing average breaks the line instead of bridging the gap; the next value
                // starts anew with a dot, so a lone one still shows.
                have = false;
                continue;
            }
            const float x = XOf(i, n, w), y = YOf(v, range, h);
            if (have)
                c.Line(px0, py0, x, y, 5.f, colour);
            else
                c.Disc(x, y, 3.f, colour);
            px0 = x;
            py0 = y;
            have = true;
        }
    };
    for (size_t i = 0; i < n; ++i) {
        const auto& e = entries[i];
        const float x = XOf(i, n, w);
        if (e.centiseconds == GameSolveRecord::kDnf) {
            const float y = kPad * 0.75f;
            c.Line(x - 6, y - 6, x + 6, y + 6, 3.5f, kDnfColour);
            c.Line(x - 6, y + 6, x + 6, y - 6, 3.5f, kDnfColour);
        } else if (Timed(e)) {
            const float y = YOf(e.centiseconds, range, h);
            // The larger white disc leaves a rim of 2 pixels around the coloured dot.
            c.Disc(x, y, 7.f, 0xffffffff);
            c.Disc(x, y, 5.f, e.assisted ? 0xb3aee0ff : kDotColour);
        }
    }
    polyline(GameSolveHistory::RunningAverage(entries, 5), kAvg5Colour);
    polyline(GameSolveHistory::RunningAverage(entries, 12), kAvg12Colour);
    return px;
}

}  // namespace GameHistoryChart
