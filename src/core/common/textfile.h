#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace moratix {

// The most bytes a text the program is given to read (its letterhead, a case as JSON) may
// take: far more than any real one holds. A larger file is no such text but a mistake or a
// device, whose whole reading would only use up memory.
constexpr qint64 kMaxInputTextBytes = 16 * 1024 * 1024;

// Reads a Windows-1252 text file into its lines. CR LF and LF alone both end a line; a
// final line ending does not make an extra empty line. No value when the file cannot be
// opened.
std::optional<QStringList> readTextLines(const QString &path);

// readTextLines for a file the user may have written with any editor (a rate table): a
// byte-order mark at its start makes it read as UTF-16 or UTF-8, and CR alone ends a line
// too.
std::optional<QStringList> readEditedTextLines(const QString &path);

// The text of bytes that begin with a byte-order mark (UTF-16 either way, or UTF-8), the
// mark left out; no value for bytes without one.
std::optional<QString> decodeByteOrderMarked(const QByteArray &bytes);

// Splits already decoded text the same way.
QStringList splitTextLines(const QString &text);

// Writes the lines in Windows-1252, each ended by CR LF, through a temporary file in the
// same folder renamed over the old one: a crash leaves the old file or the new one,
// never half of one. False when the file could not be written.
bool writeTextLines(const QString &path, const QStringList &lines);

// Makes `to` a copy of `from`, through a temporary file renamed over it, so that a working
// copy is never left half written. False when `from` cannot be read or `to` written.
bool copyFileOver(const QString &from, const QString &to);

} // namespace moratix
