// Fuzz target: the margin text readers, integer and real, QString, QStringView and (Qt 5)
// QStringRef forms.
//
// The input, decoded as UTF-8, is one margin text. Invariants:
// - no reader crashes or runs into undefined behaviour (ASan, UBSan);
// - every reader reads what the plain procedure reads: simplified(), split at spaces
//   dropping empty parts, each token converted with QStringView::toInt or toDouble, then
//   one to four tokens assigned top, right, bottom, left as the CSS shorthand does and
//   any other count read as all zero;
// - the QString and view forms agree, and a view reads only its part: a view into a
//   longer string with digits on both sides reads like a copy;
// - integer margins: writing what was read and reading it back gives the same margins;
// - real margins: the text written from what was read, read and written again, is the
//   same text, and the two readings agree to the six significant digits written.
#include "fuzzcheck.h"

#include <KestUtil.h>

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

template<typename Margins, typename Convert>
Margins plainRead(const QString &text, Convert convert)
{
    const QString simplified = text.simplified();
    const auto parts = QStringView(simplified).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 4)
        return Margins();
    const auto a = convert(parts.at(0));
    const auto b = parts.size() > 1 ? convert(parts.at(1)) : a;
    const auto c = parts.size() > 2 ? convert(parts.at(2)) : a;
    const auto d = parts.size() > 3 ? convert(parts.at(3)) : b;
    return Margins(d, a, b, c);
}

QString describe(const QMargins &m)
{
    return QStringLiteral("l %1 t %2 r %3 b %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

QString describe(const QMarginsF &m)
{
    return QStringLiteral("l %1 t %2 r %3 b %4")
        .arg(m.left(), 0, 'g', 17).arg(m.top(), 0, 'g', 17).arg(m.right(), 0, 'g', 17).arg(m.bottom(), 0, 'g', 17);
}

// Bit-exact for reals, so that NaN equals NaN and -0 differs from 0.
bool same(qreal a, qreal b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

bool same(const QMarginsF &a, const QMarginsF &b)
{
    return same(a.left(), b.left()) && same(a.top(), b.top()) && same(a.right(), b.right())
        && same(a.bottom(), b.bottom());
}

bool same(const QMargins &a, const QMargins &b)
{
    return a == b;
}

// Six significant digits: the written value is within half a unit of the sixth digit.
bool closeAfterWriting(qreal read, qreal reread)
{
    if (same(read, reread))
        return true;
    if (!std::isfinite(read) || !std::isfinite(reread))
        return false;
    return std::fabs(read - reread) <= 5e-6 * std::fabs(read) + 1e-300;
}

template<typename Margins, typename Read, typename Convert>
void checkReader(const QString &text, Read read, Convert convert)
{
    const Margins expected = plainRead<Margins>(text, convert);
    const Margins got = read(text);
    FUZZ_CHECK(same(got, expected), describe(got) + QStringLiteral(" expected ") + describe(expected));
    FUZZ_CHECK(same(read(QStringView(text)), got), QStringLiteral("QStringView form differs"));

    const QString padded = QLatin1Char('7') + text + QLatin1Char('7');
    FUZZ_CHECK(same(read(QStringView(padded).mid(1, text.size())), got), QStringLiteral("reads beyond its view"));

    const int half = text.size() / 2;
    const QString tail = text.mid(half);
    FUZZ_CHECK(same(read(QStringView(text).mid(half)), read(tail)), QStringLiteral("tail view differs"));
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    FUZZ_CHECK(same(read(QStringRef(&text)), got), QStringLiteral("QStringRef form differs"));
    FUZZ_CHECK(same(read(padded.midRef(1, text.size())), got), QStringLiteral("reads beyond its reference"));
    FUZZ_CHECK(same(read(text.midRef(half)), read(tail)), QStringLiteral("tail reference differs"));
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    const auto toInt = [](QStringView token) { return token.toInt(); };
    const auto toDouble = [](QStringView token) { return token.toDouble(); };
    const auto readInt = [](const auto &t) { return Util::strToMargins(t); };
    const auto readReal = [](const auto &t) { return Util::strToMarginsF(t); };
    checkReader<QMargins>(text, readInt, toInt);
    checkReader<QMarginsF>(text, readReal, toDouble);

    const QMargins margins = Util::strToMargins(text);
    const QString written = Util::marginsToStr(margins);
    FUZZ_CHECK(Util::strToMargins(written) == margins, written);

    const QMarginsF real = Util::strToMarginsF(text);
    const QString realWritten = Util::marginsToStr(real);
    const QMarginsF reread = Util::strToMarginsF(realWritten);
    FUZZ_CHECK(Util::marginsToStr(reread) == realWritten, realWritten + QStringLiteral(" became ")
                                                              + Util::marginsToStr(reread));
    FUZZ_CHECK(closeAfterWriting(real.left(), reread.left()) && closeAfterWriting(real.top(), reread.top())
                   && closeAfterWriting(real.right(), reread.right())
                   && closeAfterWriting(real.bottom(), reread.bottom()),
               describe(real) + QStringLiteral(" reread as ") + describe(reread));
    return 0;
}
