#include "sheetfile_p.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace SheetFile {

namespace {

QString decodeUtf16(const QByteArray &bytes, int offset, bool bigEndian)
{
    const int units = (bytes.size() - offset) / 2;
    const bool oddByte = (bytes.size() - offset) % 2 != 0;
    QString text(units + (oddByte ? 1 : 0), Qt::Uninitialized);
    QChar *out = text.data();
    const auto *in = reinterpret_cast<const uchar *>(bytes.constData()) + offset;
    for (int i = 0; i < units; ++i, in += 2) {
        const ushort unit = bigEndian ? ushort((in[0] << 8) | in[1]) : ushort((in[1] << 8) | in[0]);
        out[i] = QChar(unit);
    }
    if (oddByte)
        out[units] = QChar::ReplacementCharacter;
    // A lone surrogate is an invalid sequence, as in UTF-8.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = out[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && out[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QString notRegular(const QFileInfo &info)
{
    if (info.isDir())
        return QCoreApplication::translate("KestRuntimeStylesheetEditor", "it is a folder");
    return QCoreApplication::translate("KestRuntimeStylesheetEditor", "it is not a regular file");
}

} // namespace

QString decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(bytes, 2, false);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(bytes, 2, true);
    // The pointer-and-size overload: the QByteArray one stops at the first NUL byte.
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

ReadResult read(const QString &path)
{
    ReadResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QCoreApplication::translate("KestRuntimeStylesheetEditor", "the file does not exist");
        return result;
    }
    if (!info.isFile()) {
        result.error = notRegular(info);
        return result;
    }
    if (info.size() > maximumSize) {
        result.error = QCoreApplication::translate("KestRuntimeStylesheetEditor", "it is larger than the limit of %1 MiB").arg(maximumSize / (1024 * 1024));
        return result;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    // The name may have been replaced by a special file since it was looked at.
    if (file.isSequential()) {
        result.error = QCoreApplication::translate("KestRuntimeStylesheetEditor", "it is not a regular file");
        return result;
    }
    // One byte more than the limit tells a file that grew since it was looked at.
    const QByteArray bytes = file.read(maximumSize + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    if (bytes.size() > maximumSize) {
        result.error = QCoreApplication::translate("KestRuntimeStylesheetEditor", "it is larger than the limit of %1 MiB").arg(maximumSize / (1024 * 1024));
        return result;
    }
    QString text = decode(bytes);
    if (text.contains(QChar(0))) {
        result.error = QCoreApplication::translate("KestRuntimeStylesheetEditor", "it is not a text file");
        return result;
    }
    result.ok = true;
    result.text = std::move(text);
    return result;
}

QString write(const QString &path, const QString &text)
{
    const QFileInfo info(path);
    if (info.exists()) {
        if (!info.isFile())
            return notRegular(info);
        if (!info.isWritable())
            return QCoreApplication::translate("KestRuntimeStylesheetEditor", "the file is read-only");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray bytes = text.toUtf8();
    // commit() notices neither a short write nor a failed flush of the write buffer, and
    // would then replace the user's file with a truncated one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        file.commit();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace SheetFile
