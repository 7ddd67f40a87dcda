#pragma once

#include <QPrintPreviewDialog>

namespace moratix {

// The statement's preview window: the print preview with a "Fermer" button under the pages,
// and Escape closing it wherever the focus is, in the toolbar or on the pages. It deletes
// itself once closed.
class StatementPreview : public QPrintPreviewDialog {
    Q_OBJECT

public:
    explicit StatementPreview(QWidget *parent = nullptr);
};

} // namespace moratix
