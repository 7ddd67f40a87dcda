/*
 * An on-screen keypad for amounts: a read-only display over a grid of buttons. Each digit, the
 * minus sign and the comma append their character to the display, the arrow erases the last
 * character, and "Valider" emits the display's text through validated. The keypad never empties
 * itself on validation; whoever serves it calls clearDisplay. An event filter on the display hands
 * any focus it gets on to the zero button, so the keyboard never types into it.
 */
#include "keypad.h"

#include "core/common/twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace moratix {

namespace {

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    // Parented to the keypad, so it is deleted with it. The object name is what findChild looks
    // up, as the event filter does for "Cmd0".
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The frame is fixed at its designed size; the buttons share it whatever the style's
    // own minimum.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    button->setMinimumSize(1, 1);
    return button;
}

} // namespace

Keypad::Keypad(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FraClavier"));
    setFrameShape(QFrame::StyledPanel);
    // It stands over the grids: without a background of its own their text shows between
    // the keys.
    setAutoFillBackground(true);
    // Both sides come from the twips constants of the header, so the pixel size follows
    // twipsToPixels and the grid below must fit inside it.
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));

    display_ = new QLineEdit(this);
    display_->setObjectName(QStringLiteral("TxtMontant"));
    display_->setReadOnly(true);
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    display_->setMinimumSize(1, 1);
    // Without this, the display's FocusIn events would never reach eventFilter below.
    display_->installEventFilter(this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    grid->addWidget(display_, 0, 0, 1, 3);

    // 7 8 9 / 4 5 6 / 1 2 3, as on a computer's numeric pad.
    QPushButton *digits[10];
    for (int d = 0; d <= 9; ++d) {
        digits[d] = makeButton(this, QStringLiteral("Cmd%1").arg(d), QString::number(d));
        const QString text = QString::number(d);
        connect(digits[d], &QPushButton::clicked, this, [this, text] { append(text); });
    }
    // Row and column come from the digit: 7 gives row 1 + (9 - 7) / 3 = 1, column (7 - 1) % 3 = 0;
    // 1 gives row 1 + 8 / 3 = 3, column 0. Rows 4 and 5 hold the sign, the zero, the comma and the
    // two action buttons.
    for (int d = 1; d <= 9; ++d)
        grid->addWidget(digits[d], 1 + (9 - d) / 3, (d - 1) % 3);

    QPushButton *minus = makeButton(this, QStringLiteral("CmdMoins"), QStringLiteral("-"));
    connect(minus, &QPushButton::clicked, this, [this] { append(QStringLiteral("-")); });
    QPushButton *comma = makeButton(this, QStringLiteral("CmdVirgule"), QStringLiteral(","));
    connect(comma, &QPushButton::clicked, this, [this] { append(QStringLiteral(",")); });
    grid->addWidget(minus, 4, 0);
    grid->addWidget(digits[0], 4, 1);
    grid->addWidget(comma, 4, 2);

    QPushButton *erase = makeButton(this, QStringLiteral("CmdRet"), QStringLiteral("←"));
    erase->setToolTip(QStringLiteral("Effacer le dernier caractère"));
    connect(erase, &QPushButton::clicked, this, [this] { eraseLast(); });
    QPushButton *validate = makeButton(this, QStringLiteral("CmdValider"), QStringLiteral("Valider"));
    // The display is sent as it stands and kept, so a second click sends the same text again.
    connect(validate, &QPushButton::clicked, this, [this] { emit validated(display_->text()); });
    grid->addWidget(erase, 5, 0);
    grid->addWidget(validate, 5, 1, 1, 2);
}

QString Keypad::display() const { return display_->text(); }

void Keypad::clearDisplay() { display_->clear(); }

void Keypad::append(const QString &text) { display_->setText(display_->text() + text); }

void Keypad::eraseLast()
{
    QString text = display_->text();
    if (text.isEmpty())
        return;
    text.chop(1);
    display_->setText(text);
}

// The display is filled by the buttons only; the focus it is given goes on to the "0".
bool Keypad::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == display_ && event->type() == QEvent::FocusIn) {
        // Looked up by its object name; if no child carries it, the focus stays on the display.
        if (QWidget *zero = findChild<QWidget *>(QStringLiteral("Cmd0")))
            zero->setFocus(Qt::OtherFocusReason);
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace moratix
