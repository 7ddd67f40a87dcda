#pragma once

namespace moratix::test {

// A network share (NFS, SMB) may take every write of a file and refuse it only when the
// file is synced to the server: no room left there, or the user's quota reached. With a
// non-zero `error`, every fdatasync of this process fails with it, as such a share answers.
void refuseFileSyncs(int error);

// False where the refusal cannot be made (not Linux).
bool canRefuseFileSyncs();

} // namespace moratix::test
