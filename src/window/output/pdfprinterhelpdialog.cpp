/*
 * Builds the dialog that explains PDF printers: the fixed help text, a note naming the program's
 * built-in PDF entry, a download link and an OK button, stacked vertically with word wrap. A click
 * on the link does not open anything itself; it goes to the caller's callback. helpText is static,
 * so the same text can be had without building the dialog.
 */
#include "pdfprinterhelpdialog.h"

#include "printers.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace moratix {

QString PdfPrinterHelpDialog::helpText()
{
    return QStringLiteral(
        "Pour créer un document PDF, vous devez indiquer au logiciel une \"Imprimante PDF\".\r\n"
        "Sous Windows 10, par exemple, elle s'appelle : \"Microsoft Print to PDF\".\r\n"
        "Sinon, une des plus connues est \"PDF Creator\".\r\n"
        "L'installation réalisée, si nécessaire, affichez les Options (en haut à gauche) et indiquez au "
        "logiciel le nom de l'\"Imprimante PDF\" que vous avez choisie.");
}

PdfPrinterHelpDialog::PdfPrinterHelpDialog(const QString &downloadPage, std::function<void(const QUrl &)> openLink,
                                           QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Imprimante PDF"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(helpText(), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    // Without any PDF printer installed, the program's own entry does the work.
    auto *builtIn = new QLabel(QStringLiteral("Vous pouvez aussi choisir dans les Options l'imprimante « %1 », "
                                              "qui enregistre directement le document PDF.")
                                   .arg(kBuiltInPdfPrinter),
                               this);
    builtIn->setWordWrap(true);
    layout->addWidget(builtIn);
    // The download address is HTML-escaped before it goes into the href, so quotes or ampersands
    // in it cannot break the anchor markup.
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">Télécharger une imprimante PDF</a>").arg(downloadPage.toHtmlEscaped()),
                            this);
    link->setObjectName(QStringLiteral("LienImprimantePDF"));
    // QLabel leaves external links closed by default and only emits linkActivated, so opening is
    // left to openLink; a null callback makes the click do nothing.
    connect(link, &QLabel::linkActivated, this, [openLink](const QString &address) {
        if (openLink)
            openLink(QUrl(address));
    });
    layout->addWidget(link);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The only button is OK, which accepts and closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setMinimumWidth(520);
}

} // namespace moratix
