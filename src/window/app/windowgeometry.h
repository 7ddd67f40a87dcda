#pragma once

#include "core/common/twips.h"

#include <QRect>

namespace moratix {

// The window's design sizes are kept in twips (common/twips.h).
constexpr QRect twipRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// Around the window's content, and between the rate table and the column on its right.
constexpr int kWindowMarginTwips = 60;
constexpr int kRateFrameWidthTwips = 2625;

} // namespace moratix
