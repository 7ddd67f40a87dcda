#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

namespace moratix {

// Explains how to choose a PDF printer, shown when a PDF is asked for and none is set.
class PdfPrinterHelpDialog : public QDialog {
    Q_OBJECT
public:
    // The download link goes to `openLink`, which says so when no browser can open it.
    PdfPrinterHelpDialog(const QString &downloadPage, std::function<void(const QUrl &)> openLink,
                         QWidget *parent = nullptr);

    static QString helpText();
};

} // namespace moratix
