#pragma once

// The left-to-right embedding that the label and the line edit keep their text in,
// spelt out independently of the library so that the tests check its characters.

#include <QChar>
#include <QString>

namespace KestTest {

const QString LRE = QChar(0x202A);
const QString PDF = QChar(0x202C);

inline QString wrapped(const QString &text)
{
    return LRE + text + PDF;
}

} // namespace KestTest
