#pragma once

#include <QDialog>

namespace moratix {

// Explains how to choose a PDF printer, shown when a PDF is asked for and none is set.
class PdfPrinterHelpDialog : public QDialog {
    Q_OBJECT
public:
    PdfPrinterHelpDialog(const QString &downloadPage, QWidget *parent = nullptr);

    static QString helpText();
};

} // namespace moratix
