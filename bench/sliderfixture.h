#pragma once

// The themed slider that the slider cases share: six groove styles, three ranges, three
// thumbs (the default one and two more), and a stock QSlider given the same groove,
// add-page and sub-page declarations in its sheet.
#include <KestSlider.h>
#include <KestSliderThumb.h>

#include <QSlider>
#include <QString>
#include <QToolButton>

namespace SliderFixture {

constexpr int Maximum = 1000;

// Backgrounds and borders, as a themed groove carries them.
inline QString emptyStyle() { return QStringLiteral("background: #3a3f44; border: 1px solid #202326; border-radius: 3px;"); }
inline QString addPageStyle() { return QStringLiteral("background: #4a5058; border: 1px solid #30343a; border-radius: 2px;"); }
inline QString subPageStyle() { return QStringLiteral("background: #70a8e8; border: 1px solid #3a70b0; border-radius: 2px;"); }

inline void setUp(KestSlider &slider)
{
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, Maximum);
    slider.setGrooveEmptyStyle(emptyStyle());
    slider.setGrooveNormalStyle(QStringLiteral("background: #5a8fd0; border: 1px solid #2c5a94; border-radius: 3px;"));
    slider.setGrooveSelectedStyle(QStringLiteral("background: #e0a030; border: 1px solid #9a6a10; border-radius: 3px;"));
    slider.setGrooveBorderStyle(QStringLiteral("background: #f0f0f0; border: 1px solid #ffffff;"));
    slider.setAddPageStyle(addPageStyle());
    slider.setSubPageStyle(subPageStyle());
    slider.setRanges({{100, 300, false}, {250, 500, true}, {700, 900, false}});
    slider.addThumb(QStringLiteral("in"))->setValue(200);
    slider.addThumb(QStringLiteral("out"))->setValue(800);
}

// The same groove for a stock slider. With @p bareHandle its handle draws nothing, for
// cases that leave the thumbs' own paint out of both sides.
inline QString qsliderSheet(bool bareHandle = false)
{
    QString sheet = QStringLiteral(" QSlider::groove:horizontal { %1 } "
                                   " QSlider::add-page:horizontal { %2 } "
                                   " QSlider::sub-page:horizontal { %3 } ")
                        .arg(emptyStyle(), addPageStyle(), subPageStyle());
    if (bareHandle)
        sheet += QStringLiteral(" QSlider::handle:horizontal { background: transparent; border: none; width: 1px; } ");
    return sheet;
}

// A tool button set up as a thumb sets itself up, for baselines built from stock buttons.
inline void setUpAsThumb(QToolButton &button)
{
    button.setAttribute(Qt::WA_MouseTracking, true);
    button.setFixedSize(14, 14);
    button.setCheckable(true);
    button.setFocusPolicy(Qt::ClickFocus);
}

inline void setUp(QSlider &slider, bool bareHandle = false)
{
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, Maximum);
    slider.setStyleSheet(qsliderSheet(bareHandle));
}

} // namespace SliderFixture
