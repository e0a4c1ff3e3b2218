/*
 * Places a node's active children in rows, left to right and top to bottom, overwriting their
 * anchors, size and position, and can then set the node's own height to fit the rows and padding.
 */
#include <algorithm>
#include <cmath>

#include "platform/ui/UI.h"

namespace eng {

void GridLayoutGroup::Rebuild() {
    std::vector<RectTransform*> items;
    for (auto& ch : node()->children())
        if (ch->activeSelf() && !ch->IsDestroying()) items.push_back(EnsureRect(ch.get()));

    Rect own = UiLocalRect(node());
    float padL = padding.x, padR = padding.y, padT = padding.z, padB = padding.w;
    int cols = columns;
    if (cols <= 0) {
        // The last column has no spacing after it, so one spacing is added to the width: 320 wide
        // with 100 cells and 10 spacing gives 330 / 110 = 3 columns.
        float step = cellSize.x + spacing.x;
        cols =
            step > 0 ? static_cast<int>(std::floor((own.width - padL - padR + spacing.x) / step + 1e-4f)) : 1;
        cols = std::max(cols, 1);
    }
    int n = static_cast<int>(items.size());
    int rows = (n + cols - 1) / cols;

    for (int i = 0; i < n; ++i) {
        RectTransform* rt = items[i];
        int col = i % cols, row = i / cols;
        rt->anchorMin = rt->anchorMax = Vec2(0.f, 1.f);
        rt->sizeDelta = cellSize;
        float x = padL + col * (cellSize.x + spacing.x) + rt->pivot.x * cellSize.x;
        float y = padT + row * (cellSize.y + spacing.y) + (1.f - rt->pivot.y) * cellSize.y;
        rt->SetAnchoredPosition({x, -y});
    }

    if (fitContentHeight) {
        float h = padT + padB + (rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.f);
        RectTransform* self = EnsureRect(node());
        self->SetSize({self->size().x, h});
    }
}

}  // namespace eng
