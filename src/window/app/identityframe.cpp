/*
 * Builds the firm's identity group from a table of eight line edits at fixed places, each with an
 * optional right-aligned label before it, and reports when the focus really enters or leaves one
 * of them. identity() and setIdentity() map the eight fields to FirmIdentity in the table's order:
 * name, two address lines, postal code, town, telephone, fax, email. The three orders must change
 * together. The frame filters its own fields' events to emit its signals.
 */
#include "identityframe.h"

#include "window/caseentry/fieldfocus.h"

#include <QLabel>
#include <QLineEdit>

namespace moratix {

IdentityFrame::IdentityFrame(QWidget *parent) : QGroupBox(QStringLiteral("Identité du Cabinet"), parent)
{
    setObjectName(QStringLiteral("FraIdentité"));
    // x and y place the field's top-left corner. The label, when there is one, sits before it on
    // the same row.
    struct Place {
        const char *name;
        const char *label;
        int x, y, width;
    };
    // Name and address on the left, the ways to reach the firm on the right.
    const Place places[8] = {{"TxtNom", "Nom :", 90, 22, 320},          {"TxtAdresse1", "Adresse : ", 90, 50, 320},
                             {"TxtAdresse2", "", 90, 78, 320},           {"TxtCodePostal", "", 90, 106, 70},
                             {"TxtVille", "", 166, 106, 244},             {"TxtTéléphone", "Téléphone : ", 520, 22, 260},
                             {"TxtFax", "Fax : ", 520, 50, 260},          {"TxtEmail", "Email : ", 520, 78, 260}};
    for (int i = 0; i < 8; ++i) {
        const Place &p = places[i];
        // An empty label leaves the field on a row labelled by another: the second address line,
        // the postal code and the town.
        if (*p.label) {
            auto *label = new QLabel(QString::fromUtf8(p.label), this);
            // The label ends 4 pixels before its field. For x 90 it runs from 8 to 86.
            label->setGeometry(p.x - 82, p.y, 78, 22);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        fields_[i] = new QLineEdit(this);
        fields_[i]->setObjectName(QString::fromUtf8(p.name));
        fields_[i]->setGeometry(p.x, p.y, p.width, 22);
        fields_[i]->installEventFilter(this);
        new SelectionAfterEntryClick(fields_[i]);
    }
    // The name field starts with the default FirmIdentity name until setIdentity replaces it.
    fields_[0]->setText(FirmIdentity().name);
}

FirmIdentity IdentityFrame::identity() const
{
    FirmIdentity id;
    QString *targets[8] = {&id.name, &id.address1, &id.address2, &id.postalCode,
                           &id.town, &id.telephone, &id.fax, &id.email};
    for (int i = 0; i < 8; ++i)
        *targets[i] = fields_[i]->text();
    return id;
}

void IdentityFrame::setIdentity(const FirmIdentity &id)
{
    const QString values[8] = {id.name, id.address1, id.address2, id.postalCode,
                               id.town, id.telephone, id.fax, id.email};
    for (int i = 0; i < 8; ++i)
        fields_[i]->setText(values[i]);
}

bool IdentityFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Only the eight fields are handled. Every other watched object passes straight on.
    const bool field = std::find(std::begin(fields_), std::end(fields_), watched) != std::end(fields_);
    if (field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Only the focus changes isRealFocusChange accepts emit a signal or select the field's
        // text.
        if (isRealFocusChange(static_cast<QFocusEvent *>(event))) {
            if (event->type() == QEvent::FocusIn) {
                emit fieldEntered();
                selectAllOnEntry(static_cast<QLineEdit *>(watched));
            } else {
                emit fieldLeft();
            }
        }
    }
    // The event is never consumed here: the field still receives it.
    return QGroupBox::eventFilter(watched, event);
}

} // namespace moratix
