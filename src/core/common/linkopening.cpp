/*
 * Chooses the message by the kind of address: a web page that nothing opens, a local file that is
 * missing, or a local file that nothing opens.
 */
#include "linkopening.h"

#include "prompts.h"

#include <QDir>
#include <QFileInfo>

namespace moratix {

void openOrExplain(const UrlOpener &open, const QUrl &url, Prompts &prompts)
{
    if (!url.isLocalFile()) {
        // A null opener counts as a machine that opens nothing, so the user still gets the
        // address.
        if (!open || !open(url))
            prompts.message(QStringLiteral("Aucun programme de cet ordinateur ne sait ouvrir la page %1. "
                                           "Copiez cette adresse dans votre navigateur pour la consulter.")
                                .arg(url.toString()),
                            PromptIcon::Exclamation);
        return;
    }
    // The path is shown with the system's separators, and the file test below uses the URL's local
    // path.
    const QString file = QDir::toNativeSeparators(url.toLocalFile());
    // Asking the desktop for a missing file would only earn the wrong explanation.
    if (!QFileInfo(url.toLocalFile()).isFile()) {
        prompts.message(QStringLiteral("Le fichier %1 est introuvable.").arg(file), PromptIcon::Exclamation);
        return;
    }
    // Reached only for an existing regular file, so a failure here means no program, not a missing
    // file.
    if (!open || !open(url))
        prompts.message(QStringLiteral("Aucun programme de cet ordinateur ne sait ouvrir le fichier %1. "
                                       "Ouvrez-le avec un éditeur de texte pour le lire.")
                            .arg(file),
                        PromptIcon::Exclamation);
}

} // namespace moratix
