#pragma once

#include <QLineEdit>
#include <QTest>

namespace moratix::test {

// Replaces what a cell's editor holds with `text` as a user would: pasted at once, or typed
// one character (one surrogate pair) at a time, each as its own key event.
inline void enterIntoEditor(QLineEdit *editor, const QString &text, bool pasted)
{
    editor->selectAll();
    if (pasted) {
        editor->insert(text);
        return;
    }
    editor->del();
    for (int i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const QString one = text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

} // namespace moratix::test
