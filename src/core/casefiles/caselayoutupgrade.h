#pragma once

#include <QStringList>

namespace moratix {

// The rewrites that bring a case file of an older layout to the current one, on its lines.

// Older files kept check boxes as "Vrai"/"Faux" lines. With k the first such line and v
// the number on the line after it: line k becomes "0" when v is above 0; every other
// "Vrai" becomes "1" and every other "Faux" becomes "2" (a value the reader takes as
// unticked). The case name line is free text and is never converted.
QStringList convertOldCaseFile(const QStringList &lines);

// Files written before the L211-18 option have 16 header lines: when line 17 reads as a
// number other than 0 and 1 (a payment line), " 0 " is put before it; a file of exactly
// 16 lines gets " 0 " appended. Nothing is added when one of the first 16 lines (the name
// aside) holds ";": that header is shorter still and lines 16 and 17 are payments.
// `changed` tells whether anything was inserted.
QStringList upgradeCaseFile(const QStringList &lines, bool *changed = nullptr);

// The oldest layout has no rate choice line: fewer than 10 lines come before the first
// line holding ";" (a ";" in the case name does not count).
bool hasShortHeader(const QStringList &lines);

} // namespace moratix
