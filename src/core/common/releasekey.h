#pragma once

#include "signingkey.h"

#include <QString>

namespace moratix {

// The public key of the maker's release key, as "minisign -G" prints it: every rate table,
// version file and installer fetched from the maker's site must carry a signature made with
// its secret half (scripts/sign-release.sh). The maintainers put their own release key
// here; the secret key never enters the sources.
inline const QString kReleasePublicKey = QStringLiteral("RWRfLZTsTpu1gbtKnmtfqHsKg6JeLFMSqT7sArYbSB3vCq9mOUJQoszQ");

// kReleasePublicKey read; a null key, which verifies nothing, if it were ever mistyped.
inline SigningKey releaseSigningKey()
{
    return SigningKey::fromMinisign(kReleasePublicKey).value_or(SigningKey());
}

} // namespace moratix
