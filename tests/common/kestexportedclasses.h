#pragma once

// The exported classes that have a meta-object of their own, each with the
// gallery page that shows it (nullptr: none) and whether the Designer plugin
// offers it. The gallery and Designer tests both read this one list; a new
// class adds its row here.

#include <QString>
#include <QStringList>

namespace KestTest {

struct ExportedClass
{
    const char *className;
    const char *galleryPage;
    bool inDesigner;
};

constexpr ExportedClass ExportedClasses[] = {
    {"KestFrame", "layout", true},
    {"KestCustomSlider", "sliders", true},
    {"KestDoubleSlider", "sliders", true},
    {"KestSliderButton", "sliders", true},
    {"KestLabel", "inputs", true},
    {"KestLineEdit", "inputs", true},
    {"KestComboBox", "inputs", true},
    {"KestSpinBox", "inputs", true},
    {"KestDoubleSpinBox", "inputs", true},
    {"KestTimeEdit", "inputs", true},
    {"KestStackedWidget", "inputs", true},
};

inline QStringList designerClasses()
{
    QStringList names;
    for (const ExportedClass &c : ExportedClasses) {
        if (c.inDesigner)
            names.append(QString::fromLatin1(c.className));
    }
    return names;
}

inline QStringList galleryPages()
{
    QStringList pages;
    for (const ExportedClass &c : ExportedClasses) {
        const QString page = QString::fromLatin1(c.galleryPage);
        if (c.galleryPage && !pages.contains(page))
            pages.append(page);
    }
    return pages;
}

inline QStringList classesOnPage(const QString &page)
{
    QStringList names;
    for (const ExportedClass &c : ExportedClasses) {
        if (c.galleryPage && page == QLatin1String(c.galleryPage))
            names.append(QString::fromLatin1(c.className));
    }
    return names;
}

} // namespace KestTest
