#pragma once

#include <QRect>

namespace moratix {

// The window's design sizes are kept in twips, 15 to a pixel at 100 % scaling.
constexpr int px(int twips) { return (twips + 7) / 15; }

constexpr QRect twipRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

constexpr int kWindowWidthTwips = 17400;
constexpr int kWindowHeightTwips = 11240;

} // namespace moratix
