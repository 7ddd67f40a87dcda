#pragma once

#include "core/statement/statementdocument.h"

#include <QPrintPreviewDialog>

namespace moratix {

class TransientNote;

// The statement's preview window: the print preview with "Copier le décompte" and "Fermer"
// under the pages, Ctrl+C copying and Escape closing it wherever the focus is, in the
// toolbar or on the pages. It deletes itself once closed.
class StatementPreview : public QPrintPreviewDialog {
    Q_OBJECT

public:
    // `document`: the statement the pages show, which the copy puts on the clipboard.
    explicit StatementPreview(StatementDocument document, QWidget *parent = nullptr);

private:
    void copy();

    StatementDocument document_;
    TransientNote *note_;
};

} // namespace moratix
