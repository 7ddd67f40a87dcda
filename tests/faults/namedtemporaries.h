#pragma once

namespace moratix::test {

// On Linux a save first writes an unnamed temporary file (O_TMPFILE) and gives it a name
// only for the instant before the rename over the old file, so a crash almost never leaves
// it behind. Network shares and some other file systems have no unnamed files: there the
// temporary has its name for the whole write. Refusing O_TMPFILE in this process makes
// every save take that second path, as it would on such a file system.
void refuseUnnamedTemporaryFiles(bool refuse);

// False where the refusal cannot be made (not Linux).
bool canRefuseUnnamedTemporaryFiles();

} // namespace moratix::test
