#pragma once

class QCoreApplication;

namespace moratix {

// Qt's own texts in French: the buttons of message and input boxes ("Annuler"), the file
// dialogs ("Enregistrer", "Nom de fichier"), the print preview. Debian ships them in
// qt6-translations-l10n; false when they cannot be found, and the program goes on in
// Qt's English.
bool installQtFrenchTexts(QCoreApplication &app);

} // namespace moratix
