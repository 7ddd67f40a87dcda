#pragma once

#include <QByteArray>

#include <cstdio>

namespace moratix::cli {

// Every line end of a UTF-8 text as CR LF, whether it came as LF or already as CR LF:
// the CSV is made with CR LF on every system, the text and JSON with LF.
QByteArray withCrLfLineEnds(const QByteArray &utf8);

// Writes UTF-8 output to stdout or stderr. On Windows a console is written in wide
// characters, which it shows as French whatever its code page, and a pipe or a file gets
// the UTF-8 bytes in binary mode, every line ending once in CR LF (the C library's text
// mode would add a CR before the CSV's own). Elsewhere the bytes go out as they are.
void writeStandardOutput(FILE *stream, const QByteArray &utf8);

} // namespace moratix::cli
