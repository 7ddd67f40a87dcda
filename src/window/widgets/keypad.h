#pragma once

#include <QFrame>

class QLineEdit;

namespace moratix {

// FraClavier: an on-screen keypad for amounts. The buttons only build the text of the
// display; "Valider" hands it to whichever field the keypad serves.
class Keypad : public QFrame {
    Q_OBJECT

public:
    static constexpr int kWidthTwips = 1395;
    static constexpr int kHeightTwips = 2775;

    explicit Keypad(QWidget *parent = nullptr);

    QString display() const;
    void clearDisplay();

signals:
    void validated(const QString &display);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void append(const QString &text);
    void eraseLast();

    QLineEdit *display_ = nullptr;   // TxtMontant
};

} // namespace moratix
