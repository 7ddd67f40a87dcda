#pragma once

#include <QString>

#include <system_error>

class QFileDevice;

namespace moratix {

// The system's reasons for a failed file operation, in French: the texts Qt and the C
// library give are the system's own English ("Permission denied").
QString frenchSystemError(const std::error_code &error);

// Why `file` failed, in French. Qt keeps only the system's text, which is matched against
// the C library's texts of the usual reasons; another reason is said by what was attempted.
QString frenchFileError(const QFileDevice &file);

} // namespace moratix
