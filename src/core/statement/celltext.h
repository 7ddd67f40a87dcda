#pragma once

#include <QString>

namespace moratix {

// The most a workbook cell holds; the writer drops a longer text altogether.
constexpr qsizetype kMaxCellTextLength = 32767;

// The text as a cell can hold it: a longer one is cut, with "…" as its last character to
// show that it was, and never between the two halves of a character outside the basic plane.
inline QString fitInCell(const QString &text)
{
    if (text.size() <= kMaxCellTextLength)
        return text;
    qsizetype keep = kMaxCellTextLength - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QStringLiteral("…");
}

} // namespace moratix
