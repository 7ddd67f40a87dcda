#pragma once

#include <QByteArray>
#include <QString>

namespace moratix {

// Windows-1252, the 8-bit code page of every text file the program reads and writes.
// Characters it cannot hold are written as "?".
QString decodeCp1252(const QByteArray &bytes);
QByteArray encodeCp1252(const QString &text);

} // namespace moratix
