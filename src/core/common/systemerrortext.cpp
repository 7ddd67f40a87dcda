/*
 * Turns system errors into French reasons through one table of std::errc values and texts.
 * frenchSystemError maps an error code's portable condition. frenchFileError has only Qt's error
 * string, so it compares that string with the C library's strerror text for each entry in the
 * table, and falls back on the kind of operation that failed.
 */
#include "systemerrortext.h"

#include <QFileDevice>

#include <cstring>
#include <utility>

namespace moratix {

namespace {

const std::pair<std::errc, const char *> kReasons[] = {
    {std::errc::permission_denied, "accès refusé"},
    {std::errc::operation_not_permitted, "opération non permise"},
    {std::errc::filename_too_long, "nom de fichier trop long"},
    {std::errc::no_such_file_or_directory, "fichier ou dossier introuvable"},
    {std::errc::no_space_on_device, "plus de place sur le disque"},
    {std::errc::read_only_file_system, "le support n'accepte pas l'écriture"},
    {std::errc::is_a_directory, "c'est un dossier"},
    {std::errc::not_a_directory, "un élément du chemin n'est pas un dossier"},
    {std::errc::too_many_symbolic_link_levels, "boucle de liens symboliques"},
    {std::errc::file_too_large, "fichier trop grand"},
    {std::errc::io_error, "erreur d'entrée-sortie du support"},
    {std::errc::too_many_files_open, "trop de fichiers ouverts"},
    {std::errc::device_or_resource_busy, "fichier ou support occupé"},
    {std::errc::text_file_busy, "fichier occupé"},
    {std::errc::invalid_argument, "nom de fichier non valide"},
};

// A linear search of the table; an empty string means the code is not listed.
QString reasonFor(std::errc code)
{
    for (const auto &[known, reason] : kReasons)
        if (known == code)
            return QString::fromUtf8(reason);
    return QString();
}

} // namespace

QString frenchSystemError(const std::error_code &error)
{
    // default_error_condition maps a platform code to the generic category where it can, so its
    // value is comparable with std::errc. An unlisted code is shown by its raw number.
    const QString reason = reasonFor(std::errc(error.default_error_condition().value()));
    return reason.isEmpty() ? QStringLiteral("erreur du système n° %1").arg(error.value()) : reason;
}

QString frenchFileError(const QFileDevice &file)
{
    const QString systemText = file.errorString();
    // The match succeeds only when Qt's string is exactly the C library's text in the local
    // encoding.
    for (const auto &[code, reason] : kReasons)
        if (systemText == QString::fromLocal8Bit(std::strerror(static_cast<int>(code))))
            return QString::fromUtf8(reason);
    switch (file.error()) {
    case QFileDevice::OpenError: return QStringLiteral("le fichier ne peut pas être créé");
    case QFileDevice::WriteError: return QStringLiteral("le fichier ne peut pas être écrit");
    case QFileDevice::RenameError: return QStringLiteral("le fichier ne peut pas être remplacé");
    // Every other error value, including a read error, gets the write text.
    default: return QStringLiteral("le fichier ne peut pas être écrit");
    }
}

} // namespace moratix
