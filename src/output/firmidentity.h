#pragma once

#include <QString>

namespace moratix {

// The firm's letterhead, as typed in the identity frame and kept in "identite.txt".
struct FirmIdentity {
    QString name = QStringLiteral("Remplacer par votre nom");
    QString address1;
    QString address2;
    QString postalCode;
    QString town;
    QString telephone;
    QString fax;
    QString email;
};

// "§" in the fax field switches the calculation to its day-by-day variant.
inline bool hasMarkerFlag(const FirmIdentity &identity)
{
    return identity.fax == QStringLiteral("§");
}

} // namespace moratix
