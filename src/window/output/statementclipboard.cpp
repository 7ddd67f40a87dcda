/*
 * Builds one MIME object holding the statement as HTML and as tab-separated text, then hands it to
 * the clipboard.
 */
#include "statementclipboard.h"

#include "core/statement/statementcopy.h"

#include <QClipboard>
#include <QMimeData>

namespace moratix {

void copyStatement(const StatementDocument &document, QClipboard &clipboard)
{
    auto *data = new QMimeData;
    data->setHtml(statementAsHtml(document));
    data->setText(statementAsTabbedText(document));
    clipboard.setMimeData(data); // which takes it
}

} // namespace moratix
