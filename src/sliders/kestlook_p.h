#pragma once

#include <QApplication>
#include <QColor>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <array>

// Helpers of the default look that several widgets share.
namespace KestLook {

// The mix of two colours, shareOfA of the first, opaque.
inline QColor mixed(const QColor &a, const QColor &b, qreal shareOfA)
{
    const auto channel = [shareOfA](int x, int y) { return qRound(x * shareOfA + y * (1 - shareOfA)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// Whether a sheet, comments aside, holds a match of the pattern. Sheets are long and
// asked about at every paint, so the answers for the last few are kept, each sheet
// known by its shared data.
inline bool mentions(const QString &sheet, const QRegularExpression &pattern)
{
    if (sheet.isEmpty())
        return false;
    struct Answer
    {
        QString sheet;
        const QRegularExpression *pattern = nullptr;
        bool mentions = false;
    };
    static std::array<Answer, 8> answers;
    static size_t next = 0;
    for (const Answer &answer : answers) {
        if (answer.pattern == &pattern && answer.sheet.isSharedWith(sheet))
            return answer.mentions;
    }
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString bare = sheet;
    bare.remove(comment);
    Answer &answer = answers[next];
    next = (next + 1) % answers.size();
    answer.sheet = sheet;
    answer.pattern = &pattern;
    answer.mentions = bare.contains(pattern);
    return answer.mentions;
}

// Whether a sheet that reaches the widget (its own, an ancestor's or the application's)
// mentions the pattern.
inline bool reaches(const QWidget *widget, const QRegularExpression &pattern)
{
    for (; widget; widget = widget->parentWidget()) {
        if (mentions(widget->styleSheet(), pattern))
            return true;
    }
    return mentions(qApp->styleSheet(), pattern);
}

} // namespace KestLook
