#pragma once

#include "common/twips.h"

#include <QRect>

namespace moratix {

// The window's design sizes are kept in twips (common/twips.h).
constexpr QRect twipRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

constexpr int kWindowWidthTwips = 17400;
constexpr int kWindowHeightTwips = 11240;

} // namespace moratix
