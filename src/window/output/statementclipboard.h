#pragma once

#include <QString>

class QClipboard;

namespace moratix {

struct StatementDocument;

inline const QString kCopyStatement = QStringLiteral("Copier le décompte");
// Said where the user looks once the statement is on the clipboard.
inline const QString kStatementCopied = QStringLiteral("Décompte copié dans le presse-papiers");

// The statement on the clipboard in its two forms at once, the HTML table and the
// tab-separated text (core/statement/statementcopy.h): the program it is pasted into takes
// the one it reads best.
void copyStatement(const StatementDocument &document, QClipboard &clipboard);

} // namespace moratix
