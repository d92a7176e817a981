#pragma once

#include "kestdirectionalmarks_p.h"

#include <QString>
#include <QVector>

// Maps character offsets of a clean text (without directional marks) onto the
// text a widget shows, which carries the marks and may be elided, and back.
// The shown text is aligned with the clean one by their common beginning and
// end: an elision cuts one stretch, which the ellipsis stands for.
class KestShownText
{
public:
    KestShownText(const QString &clean, const QString &shown)
        : m_cleanLength(clean.size())
        , m_shownLength(shown.size())
    {
        QString stripped;
        stripped.reserve(shown.size());
        for (int i = 0; i < shown.size(); ++i) {
            const QChar c = shown.at(i);
            if (c == DirectionalMarks::Embedding || c == DirectionalMarks::Pop)
                continue;
            m_shownIndex.append(i);
            stripped.append(c);
        }
        const int shortest = qMin(stripped.size(), clean.size());
        while (m_prefix < shortest && stripped.at(m_prefix) == clean.at(m_prefix))
            ++m_prefix;
        while (m_suffix < shortest - m_prefix
               && stripped.at(stripped.size() - 1 - m_suffix) == clean.at(clean.size() - 1 - m_suffix))
            ++m_suffix;
    }

    // Where the clean character at @p offset is shown; a cut one gives the ellipsis.
    // The clean length gives the end of the shown text.
    int toShown(int offset) const
    {
        const int strippedLength = m_shownIndex.size();
        int stripped;
        if (offset < m_prefix)
            stripped = offset;
        else if (offset >= m_cleanLength - m_suffix)
            stripped = offset - m_cleanLength + strippedLength;
        else
            stripped = m_prefix;
        return stripped < strippedLength ? m_shownIndex.at(stripped) : m_shownLength;
    }

    // The clean offset of the shown character at @p index; a mark counts as the character after
    // it, the ellipsis as the first character it stands for.
    int toClean(int index) const
    {
        int stripped = 0;
        while (stripped < m_shownIndex.size() && m_shownIndex.at(stripped) < index)
            ++stripped;
        const int strippedLength = m_shownIndex.size();
        if (stripped < m_prefix)
            return stripped;
        if (stripped >= strippedLength - m_suffix)
            return qMin(m_cleanLength, stripped - strippedLength + m_cleanLength);
        return m_prefix;
    }

private:
    QVector<int> m_shownIndex; // of each character that is not a mark
    int m_cleanLength;
    int m_shownLength;
    int m_prefix = 0;
    int m_suffix = 0;
};
