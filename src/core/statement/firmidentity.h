#pragma once

#include <QString>

namespace moratix {

// What the name field of a new installation holds, for the firm to type over.
inline const QString kFirmNameHint = QStringLiteral("Remplacer par votre nom");

// The firm's letterhead, as typed in the identity frame and kept in "identite.txt".
struct FirmIdentity {
    QString name = kFirmNameHint;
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

// A letterhead is worth printing only once the firm has typed its name: the hint printed
// as the firm's name would send a statement out under "Remplacer par votre nom".
inline bool firmNameTyped(const QString &name)
{
    const QString typed = name.trimmed();
    return !typed.isEmpty() && typed != kFirmNameHint;
}

} // namespace moratix
