/*
 * Turns a palette name into colours and puts a palette on the whole application. paletteByName()
 * fills the caller's palette, and applyPalette() makes sure the style is Fusion before it sets the
 * colours. As the two are separate, a caller can turn down an unknown name before the look
 * changes.
 */
#include "gallerylook.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace GalleryLook {

QPalette darkPalette()
{
    const QColor window(0x35, 0x35, 0x35);
    const QColor text(0xe6, 0xe6, 0xe6);
    QPalette palette(window, window);
    palette.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x5a, 0xa8, 0xf0));
    palette.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    const QColor disabled(0x80, 0x80, 0x80);
    // setColor() without a group writes a role for every group, so the disabled colours must come
    // last: text is 0xe6 grey everywhere at first, then 0x80 where disabled.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
    return palette;
}

bool paletteByName(const QString &name, QPalette *palette)
{
    if (name.compare(QLatin1String("dark"), Qt::CaseInsensitive) == 0) {
        *palette = darkPalette();
        return true;
    }
    if (name.compare(QLatin1String("light"), Qt::CaseInsensitive) == 0) {
        QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        *palette = fusion->standardPalette();
        // The palette is a value of its own and outlives the style it was read from.
        delete fusion;
        return true;
    }
    return false;
}

void applyPalette(const QPalette &palette)
{
    // The style goes first, because a change of style can bring its own palette. setStyle() takes
    // ownership of the new style.
    if (QApplication::style()->objectName().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette);
}

} // namespace GalleryLook
