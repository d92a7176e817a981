// A program as a user of the installed library writes it.
// Every public header, built with QT_NO_KEYWORDS as some applications do.
#include <KestComboBox.h>
#include <KestCustomSlider.h>
#include <KestDoubleSlider.h>
#include <KestDoubleSpinBox.h>
#include <KestFrame.h>
#include <KestLabel.h>
#include <KestLineEdit.h>
#include <KestMagnet.h>
#include <KestRuntimeStylesheetEditor.h>
#include <KestSlider.h>
#include <KestSliderButton.h>
#include <KestSliderMagneticPoint.h>
#include <KestSliderThumb.h>
#include <KestSpinBox.h>
#include <KestStackedWidget.h>
#include <KestTimeEdit.h>
#include <KestTimelineSlider.h>
#include <KestUndoStack.h>
#include <KestUtil.h>
#include <QLedMatrix.h>

// The package of a static build defines KESTWIDGET_STATIC for its callers; a shared one must not.
#if defined(KEST_EXPECT_STATIC) != defined(KESTWIDGET_STATIC)
#error "KESTWIDGET_STATIC does not match the kind of library installed"
#endif

#include <QApplication>
#include <QHBoxLayout>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KestFrame frame;
    new QHBoxLayout(&frame);
    frame.setLayoutMargin(QStringLiteral("1 2"));
    const QString text = frame.layoutMargin();
    std::printf("%s %s\n", frame.metaObject()->className(), qPrintable(text));

    // One widget of each family links and reports its own class name.
    KestSlider slider(&frame);
    KestTimeEdit timeEdit(&frame);
    QLedMatrix leds(&frame);
    KestUndoStack undo;
    const bool names = QLatin1String(slider.metaObject()->className()) == QLatin1String("KestSlider")
                       && QLatin1String(timeEdit.metaObject()->className()) == QLatin1String("KestTimeEdit")
                       && QLatin1String(leds.metaObject()->className()) == QLatin1String("QLedMatrix")
                       && QLatin1String(undo.metaObject()->className()) == QLatin1String("KestUndoStack");
    return names && text == QLatin1String("1 2 1 2") && Util::strToMargins(text) == QMargins(2, 1, 2, 1) ? 0 : 1;
}
