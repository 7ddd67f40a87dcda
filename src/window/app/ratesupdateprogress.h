#pragma once

#include <QDialog>

namespace moratix {

// What the window shows while the rates are being updated on demand: a line and a busy
// bar in a small window of its own, which leaves the main window free to work in.
class RatesUpdateProgress : public QDialog {
public:
    explicit RatesUpdateProgress(QWidget *parent = nullptr);

    static QString text();
};

} // namespace moratix
