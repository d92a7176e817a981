#pragma once

#include <QChar>
#include <QString>

// The committed text of the label and the line edit is kept inside a
// left-to-right embedding, so that a right-to-left context cannot reorder it.
namespace DirectionalMarks {

constexpr QChar Embedding(0x202A); // LEFT-TO-RIGHT EMBEDDING
constexpr QChar Pop(0x202C);       // POP DIRECTIONAL FORMATTING

inline QString wrap(const QString &text)
{
    return Embedding + text + Pop;
}

// Removes every mark, wherever it stands.
inline QString strip(QString text)
{
    text.remove(Embedding);
    text.remove(Pop);
    return text;
}

// Reads a stored text back; one that was never wrapped is returned as it is.
inline QString unwrap(const QString &stored)
{
    if (stored.isEmpty() || stored.at(0) != Embedding)
        return stored;
    return strip(stored);
}

} // namespace DirectionalMarks
