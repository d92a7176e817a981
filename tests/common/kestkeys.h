#pragma once

// Types keys such as "Ctrl+Right, Space" the way a user does: each key goes to
// whichever widget has the focus at that moment.

#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

namespace KestTest {

// Keys are separated by ", " (a QKeySequence holds four at most); false for a key that does not parse.
inline bool typeKeys(const QString &keys)
{
    for (const QString &key : keys.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const QKeySequence sequence = QKeySequence::fromString(key, QKeySequence::PortableText);
        QWidget *target = QApplication::focusWidget();
        if (sequence.count() != 1 || !target)
            return false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        const QKeyCombination combination = sequence[0];
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
#else
        const int combination = sequence[0];
        QTest::keyClick(target, Qt::Key(combination & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combination & Qt::KeyboardModifierMask));
#endif
    }
    return true;
}

} // namespace KestTest
