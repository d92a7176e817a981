// A window for the desktop accessibility check: a horizontal multi-thumb slider
// with two named thumbs beside the default one. It prints "ready" once shown
// and runs until it is terminated.

#include <KestSlider.h>
#include <KestSliderThumb.h>

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("kest-atspi-fixture"));
    auto *layout = new QVBoxLayout(&window);
    auto *slider = new KestSlider;
    slider->setAccessibleName(QStringLiteral("Loop"));
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setFixedSize(212, 24);
    slider->setValue(50);
    KestSliderThumb *start = slider->addThumb(QStringLiteral("start"));
    start->setValue(20);
    KestSliderThumb *end = slider->addThumb(QStringLiteral("end"));
    end->setAccessibleName(QStringLiteral("Loop end"));
    end->setValue(80);
    layout->addWidget(slider);
    window.show();
    QTimer::singleShot(0, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return app.exec();
}
