#pragma once

#include <QByteArray>
#include <QString>

namespace moratix {

// A C library that takes its file name as char* and opens it with fopen() reads that name
// in the system's ANSI code page on Windows, not in UTF-8: "été.xlsx" given as UTF-8 becomes
// "Ã©tÃ©.xlsx". Returns the bytes such a library opens the existing file `path` by: the
// name in the ANSI code page when every character has its place there, else the file's
// short (8.3) name; empty when neither exists (a character outside the code page on a
// volume without short names). Elsewhere, the file system's own encoding of the name.
QByteArray narrowFileName(const QString &path);

} // namespace moratix
