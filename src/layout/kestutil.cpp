#include "KestUtil.h"

#include <array>

namespace {

constexpr int MaxTokens = 4;

// Margin tokens are nearly always short plain decimals ("12", "-3", "+7"); nine digits
// cannot overflow an int, so those are converted here and everything else goes through
// QStringView::toInt, whose result this matches.
int toInt(QStringView token)
{
    const QChar *const data = token.data();
    const int size = int(token.size());
    const bool signed_ = size > 1 && (data[0] == QLatin1Char('-') || data[0] == QLatin1Char('+'));
    int i = signed_ ? 1 : 0;
    if (size - i > 9)
        return token.toInt();
    int value = 0;
    for (; i < size; ++i) {
        const unsigned digit = unsigned(data[i].unicode()) - '0';
        if (digit > 9)
            return token.toInt();
        value = value * 10 + int(digit);
    }
    return signed_ && data[0] == QLatin1Char('-') ? -value : value;
}

// Splits at runs of white space without building a list: the reader is called for
// every margin text a style sheet or form carries. Returns the number of tokens
// found, MaxTokens + 1 meaning "too many".
template<typename T, typename Convert>
int readTokens(QStringView text, std::array<T, MaxTokens> &values, Convert convert)
{
    const QChar *const data = text.data();
    const qsizetype size = text.size();
    int count = 0;
    qsizetype i = 0;
    while (i < size) {
        while (i < size && data[i].isSpace())
            ++i;
        if (i == size)
            break;
        const qsizetype start = i;
        while (i < size && !data[i].isSpace())
            ++i;
        if (count == MaxTokens)
            return MaxTokens + 1;
        values[count++] = convert(text.mid(start, i - start));
    }
    return count;
}

template<typename Margins, typename T>
Margins fromTokens(int count, const std::array<T, MaxTokens> &v)
{
    switch (count) {
    case 1: return Margins(v[0], v[0], v[0], v[0]);
    case 2: return Margins(v[1], v[0], v[1], v[0]);
    case 3: return Margins(v[1], v[0], v[1], v[2]);
    case 4: return Margins(v[3], v[0], v[1], v[2]);
    default: return Margins();
    }
}

} // namespace

namespace Util {

QString marginsToStr(const QMargins &margins)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom())
        .arg(margins.left());
}

QString marginsToStr(const QMarginsF &margins)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(margins.top(), 0, 'g', -1)
        .arg(margins.right(), 0, 'g', -1)
        .arg(margins.bottom(), 0, 'g', -1)
        .arg(margins.left(), 0, 'g', -1);
}

QMargins strToMargins(const QString &text)
{
    return strToMargins(QStringView(text));
}

QMargins strToMargins(QStringView text)
{
    std::array<int, MaxTokens> values{};
    const int count = readTokens(text, values, toInt);
    return fromTokens<QMargins>(count, values);
}

QMarginsF strToMarginsF(const QString &text)
{
    return strToMarginsF(QStringView(text));
}

QMarginsF strToMarginsF(QStringView text)
{
    std::array<qreal, MaxTokens> values{};
    const int count = readTokens(text, values, [](QStringView token) { return token.toDouble(); });
    return fromTokens<QMarginsF>(count, values);
}

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
QMargins strToMargins(const QStringRef &text)
{
    return strToMargins(QStringView(text));
}

QMarginsF strToMarginsF(const QStringRef &text)
{
    return strToMarginsF(QStringView(text));
}
#endif

} // namespace Util
