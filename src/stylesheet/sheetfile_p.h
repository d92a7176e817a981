#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing style sheet files for the style sheet editor. Messages are
// translated in the editor's context, ready for its status line.
namespace SheetFile {

// Larger files are refused: the editor would freeze for seconds on them, and a style
// sheet of that size is not one a person edits.
constexpr qint64 maximumSize = 64 * 1024 * 1024;

struct ReadResult {
    bool ok = false;
    QString text;
    QString error; // why the file was refused; empty when ok
};

// Decodes by the byte-order mark: UTF-8, UTF-16 LE or BE; UTF-8 without one. Invalid
// sequences become U+FFFD; nothing is cut off.
QString decode(const QByteArray &bytes);

// Regular files only, checked before opening, so a FIFO or a device never blocks or
// floods the GUI. Text holding NUL characters after decoding is not a style sheet.
ReadResult read(const QString &path);

// Writes UTF-8 without a byte-order mark through a temporary file that replaces the
// old one only once complete. Returns the reason of a failure, empty on success.
QString write(const QString &path, const QString &text);

} // namespace SheetFile
