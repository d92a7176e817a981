// Fuzz target: the style sheet tokenizer and checker behind the style sheet editor's
// highlighting, validation and completion.
//
// The input, decoded as UTF-8, is one style sheet. Invariants:
// - nothing crashes or runs into undefined behaviour (ASan, UBSan);
// - the tokens of a scan cover the text in order, without gaps or overlaps;
// - scanning line by line from each line's end state, as the highlighter does, gives
//   the same end state as scanning the whole text;
// - checking the same text twice gives the same result, and an error's line and column
//   lie within the text.
#include "fuzzcheck.h"

#include "qsssyntax_p.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    int covered = 0;
    const Qss::State whole = Qss::scan(text, Qss::State(), [&](int start, int length, Qss::Token) {
        FUZZ_CHECK(start == covered && length > 0, QStringLiteral("token at %1 (+%2) after %3").arg(start).arg(length).arg(covered));
        covered += length;
    });
    FUZZ_CHECK(covered == text.size(), QStringLiteral("tokens cover %1 of %2").arg(covered).arg(text.size()));

    Qss::State state;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        state = Qss::scan(lines.at(i), state, [](int, int, Qss::Token) {});
        // A line break is white space to the scanner, except that it ends a string or url.
        if (i + 1 < lines.size())
            state = Qss::scan(QStringLiteral("\n"), state, [](int, int, Qss::Token) {});
        state = Qss::State::unpack(state.pack());
    }
    FUZZ_CHECK(state.pack() == whole.pack(), QStringLiteral("line by line %1, whole %2").arg(state.pack()).arg(whole.pack()));

    const Qss::Result first = Qss::check(text);
    const Qss::Result second = Qss::check(text);
    FUZZ_CHECK(first.valid == second.valid && first.line == second.line && first.column == second.column
                   && first.message == second.message,
               QStringLiteral("unstable result"));
    if (!first.valid) {
        FUZZ_CHECK(first.line >= 1 && first.line <= lines.size(), QStringLiteral("line %1").arg(first.line));
        FUZZ_CHECK(first.column >= 1 && first.column <= lines.at(first.line - 1).size() + 1,
                   QStringLiteral("column %1 of line %2").arg(first.column).arg(first.line));
        FUZZ_CHECK(!first.message.isEmpty(), QStringLiteral("no message"));
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "kest-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return 0;
}
