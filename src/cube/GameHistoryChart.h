#pragma once
// The solve history's chart, drawn by the game into a texture of its own: each timed solve a dot
// (a DNF a red mark along the top), the averages of 5 and 12 as lines over them, soft grid lines.
#include <cstdint>
#include <vector>

#include "cube/GameSolveHistory.h"

namespace GameHistoryChart {

struct Range {
    double low = 0, high = 0;  // hundredths at the bottom and the top; equal when nothing is timed
};

// The time range the chart shows: the timed solves' range with a margin.
Range TimeRange(const std::vector<GameSolveEntry>& entries);

// RGBA pixels, rows from the top, w×h.
std::vector<uint8_t> Draw(const std::vector<GameSolveEntry>& entries, int w, int h);

// Where solve `i` of `count` and a time land in the picture (pixels from the top left).
float XOf(size_t i, size_t count, int w);
float YOf(double cs, const Range& r, int h);

inline constexpr uint32_t kDotColour = 0x6a59f5ff;
inline constexpr uint32_t kAvg5Colour = 0xf5a623ff;
inline constexpr uint32_t kAvg12Colour = 0x23a46aff;
inline constexpr uint32_t kDnfColour = 0xe8484fff;

}  // namespace GameHistoryChart
