#pragma once

// Types a key sequence such as "Ctrl+Right, Space" the way a user does: each
// key goes to whichever widget has the focus at that moment.

#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

namespace KestTest {

inline bool typeKeys(const QString &keys)
{
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    if (sequence.isEmpty() && !keys.isEmpty())
        return false;
    for (int i = 0; i < sequence.count(); ++i) {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        const QKeyCombination combination = sequence[i];
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
#else
        const int combination = sequence[uint(i)];
        QTest::keyClick(target, Qt::Key(combination & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combination & Qt::KeyboardModifierMask));
#endif
    }
    return true;
}

} // namespace KestTest
