#pragma once

// The exported widget classes, each with the gallery page that shows it
// (nullptr: none) and whether the Designer plugin offers it. The gallery and
// Designer tests both read this one list; a new class adds its row here. The
// magnets and the undo stack are not widgets: the gallery uses them, but they
// have no place in a widget tree or in Designer's widget box.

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
    {"KestSlider", "sliders", true},
    {"KestTimelineSlider", "sliders", true},
    // Made only by its slider (KestSlider::addThumb()), so not on its own in Designer.
    {"KestSliderThumb", "sliders", false},
    {"KestLabel", "inputs", true},
    {"KestLineEdit", "inputs", true},
    {"KestComboBox", "inputs", true},
    {"KestSpinBox", "inputs", true},
    {"KestDoubleSpinBox", "inputs", true},
    {"KestTimeEdit", "inputs", true},
    {"KestStackedWidget", "inputs", true},
    {"QLedMatrix", "ledmatrix", true},
    // A top-level window acting on the whole application's style sheet: opened from
    // code (the gallery's toolbar), never placed on a form.
    {"KestRuntimeStylesheetEditor", nullptr, false},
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
