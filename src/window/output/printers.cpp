#include "printers.h"

#include <QPrinterInfo>

namespace moratix {

QStringList availablePrinterNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << kBuiltInPdfPrinter;
    return names;
}

QString systemDefaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName().trimmed();
}

} // namespace moratix
