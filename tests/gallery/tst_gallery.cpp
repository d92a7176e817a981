#include "gallerywindow.h"
#include "pages/inputspage.h"
#include "pages/layoutpage.h"
#include "pages/sliderspage.h"
#include "signallog.h"

#include <KestComboBox.h>
#include <KestCustomSlider.h>
#include <KestDoubleSpinBox.h>
#include <KestFrame.h>
#include <KestLabel.h>
#include <KestSliderButton.h>
#include <KestSpinBox.h>
#include <KestStackedWidget.h>

#include "kestexportedclasses.h"
#include "kesttest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

struct Run
{
    int exitCode = -1;
    QStringList out;
    QString err;
};

Run runGallery(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KEST_GALLERY_PROGRAM), arguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

int countColour(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    }
    return count;
}

} // namespace

class Emitter : public QObject
{
    Q_OBJECT

public:
    enum class Mode { Off, On };
    Q_ENUM(Mode)
    struct Opaque {};

signals:
    void noArguments();
    void number(int value);
    void text(const QString &text);
    void pair(int first, bool second);
    void point(const QPoint &point);
    void mode(Emitter::Mode mode);
    void opaque(Emitter::Opaque value);
};

using Fire = void (*)(Emitter *);
Q_DECLARE_METATYPE(Fire)

std::unique_ptr<QWidget> makePage(const QString &name, SignalLog *log)
{
    if (name == QLatin1String("sliders"))
        return std::make_unique<SlidersPage>(log);
    return std::make_unique<InputsPage>(log);
}

class tst_Gallery : public QObject
{
    Q_OBJECT

private slots:
    void pageList();
    void screenshot_data();
    void screenshot();
    void styleSheetOption();
    void badArguments_data();
    void badArguments();
    void signalLog_data();
    void signalLog();
    void signalLogOutlivesSender();
    void layoutPageEdits_data();
    void layoutPageEdits();
    void layoutPageRelayout();
    void readouts_data();
    void readouts();
    void volumeMute();
    void wheelGates_data();
    void wheelGates();
    void stackedPageSize_data();
    void stackedPageSize();
    void swatchPopup();
    void splitterElides();
};

void tst_Gallery::pageList()
{
    const Run run = runGallery({QStringLiteral("--list-pages")});
    QCOMPARE(run.exitCode, 0);
    const QStringList expected = KestTest::galleryPages();
    QCOMPARE(QSet<QString>(run.out.cbegin(), run.out.cend()), QSet<QString>(expected.cbegin(), expected.cend()));
}

void tst_Gallery::screenshot_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("classes");

    QStringList all;
    for (const QString &page : KestTest::galleryPages()) {
        QTest::newRow(qPrintable(page)) << page << KestTest::classesOnPage(page);
        all += KestTest::classesOnPage(page);
    }
    QTest::newRow("whole window") << QString() << (all << QStringLiteral("GalleryWindow"));
}

void tst_Gallery::screenshot()
{
    QFETCH(QString, page);
    QFETCH(QStringList, classes);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shot.png"));
    QStringList arguments{QStringLiteral("--screenshot"), file, QStringLiteral("--list-classes")};
    if (!page.isEmpty())
        arguments << QStringLiteral("--page") << page;
    const Run run = runGallery(arguments);
    QCOMPARE(run.exitCode, 0);

    const QImage image(file, "PNG");
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= 200 && image.height() >= 150);
    // A render of a window that was never laid out or polished comes out as one flat colour.
    QVERIFY(countColour(image, image.pixel(0, 0)) < image.width() * image.height() * 9 / 10);

    for (const QString &name : classes)
        QVERIFY2(run.out.contains(name), qPrintable(name));
}

void tst_Gallery::styleSheetOption()
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("magenta.qss"));
    QFile file(sheet);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("KestFrame#layoutDemo { background: #ff00ff; }");
    file.close();

    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    const Run run = runGallery({QStringLiteral("--page"), QStringLiteral("Layout"), QStringLiteral("--style-sheet"),
                                sheet, QStringLiteral("--screenshot"), shot});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(countColour(QImage(shot, "PNG"), qRgb(255, 0, 255)) > 10000);
}

void tst_Gallery::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown page") << QStringList{QStringLiteral("--page"), QStringLiteral("nosuchpage")}
                                  << QStringLiteral("nosuchpage");
    QTest::newRow("missing style sheet")
        << QStringList{QStringLiteral("--style-sheet"), QStringLiteral("/nonexistent/sheet.qss")}
        << QStringLiteral("/nonexistent/sheet.qss");
}

void tst_Gallery::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shot.png"));
    const Run run = runGallery(arguments << QStringLiteral("--screenshot") << file);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(file));
}

void tst_Gallery::signalLog_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<Fire>("fire");
    QTest::addColumn<QStringList>("expected");

    const QString name = QStringLiteral("emitter");
    QTest::newRow("no arguments") << name << Fire([](Emitter *e) { emit e->noArguments(); })
                                  << QStringList{"emitter: noArguments()"};
    QTest::newRow("int") << name << Fire([](Emitter *e) { emit e->number(-3); })
                         << QStringList{"emitter: number(-3)"};
    QTest::newRow("string") << name << Fire([](Emitter *e) { emit e->text(QStringLiteral("a, b")); })
                            << QStringList{"emitter: text(\"a, b\")"};
    QTest::newRow("two arguments") << name << Fire([](Emitter *e) { emit e->pair(7, true); })
                                   << QStringList{"emitter: pair(7, true)"};
    QTest::newRow("value type") << name << Fire([](Emitter *e) { emit e->point(QPoint(1, -2)); })
                                << QStringList{"emitter: point(QPoint(1,-2))"};
    QTest::newRow("enum") << name << Fire([](Emitter *e) { emit e->mode(Emitter::Mode::On); })
                          << QStringList{"emitter: mode(On)"};
    QTest::newRow("unregistered type") << name << Fire([](Emitter *e) { emit e->opaque({}); })
                                       << QStringList{"emitter: opaque(<Emitter::Opaque>)"};
    QTest::newRow("in order") << name << Fire([](Emitter *e) {
        emit e->number(1);
        emit e->noArguments();
        emit e->number(2);
    }) << QStringList{"emitter: number(1)", "emitter: noArguments()", "emitter: number(2)"};
    QTest::newRow("unnamed sender") << QString() << Fire([](Emitter *e) { emit e->number(5); })
                                    << QStringList{"Emitter: number(5)"};
    QTest::newRow("QObject's own signals") << name
                                           << Fire([](Emitter *e) { e->setObjectName(QStringLiteral("x")); })
                                           << QStringList();
}

void tst_Gallery::signalLog()
{
    QFETCH(QString, objectName);
    QFETCH(Fire, fire);
    QFETCH(QStringList, expected);

    SignalLog log;
    Emitter emitter;
    emitter.setObjectName(objectName);
    log.watch(&emitter);
    fire(&emitter);
    QCOMPARE(log.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

void tst_Gallery::signalLogOutlivesSender()
{
    SignalLog log;
    const int before = log.children().size();
    auto *emitter = new Emitter;
    log.watch(emitter);
    QCOMPARE(log.children().size(), before + 1);
    delete emitter;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(log.children().size(), before);
    QVERIFY(log.toPlainText().isEmpty());
}

void tst_Gallery::layoutPageEdits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one margin") << "layoutMargin" << "5" << "5 5 5 5";
    QTest::newRow("two margins") << "layoutMargin" << "1 2" << "1 2 1 2";
    QTest::newRow("five margins") << "layoutMargin" << "1 2 3 4 5" << "0 0 0 0";
    QTest::newRow("two spacings") << "layoutSpacing" << "3 9" << "3 9";
    // Applied at each keystroke: the third number is ignored, "1 2" stays.
    QTest::newRow("three spacings") << "layoutSpacing" << "1 2 3" << "1 2";
    QTest::newRow("widget alignment") << "layoutWidgetAlign" << "[*] AlignRight"
                                      << "[.QLabel] AlignRight|AlignTrailing, [.QCheckBox] AlignRight|AlignTrailing, "
                                         "[#ok] AlignRight|AlignTrailing, [#cancel] AlignRight|AlignTrailing";
}

void tst_Gallery::layoutPageEdits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    SignalLog log;
    LayoutPage page(&log);
    auto *frame = page.findChild<KestFrame *>(QStringLiteral("layoutDemo"));
    auto *edit = page.findChild<QLineEdit *>(field);
    auto *readout = page.findChild<QLabel *>(QStringLiteral("readout"));
    QVERIFY(frame && edit && readout);
    const QByteArray property = field.toLatin1();
    QCOMPARE(edit->text(), frame->property(property).toString());

    QVERIFY(KestTest::showAndWait(&page));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, typed);
    QCOMPARE(frame->property(property).toString(), expected);
    QVERIFY2(readout->text().contains(QStringLiteral("%1: \"%2\"").arg(field, expected)), qPrintable(readout->text()));
}

void tst_Gallery::layoutPageRelayout()
{
    SignalLog log;
    LayoutPage page(&log);
    page.resize(900, 600);
    QVERIFY(KestTest::showAndWait(&page));
    auto *edit = page.findChild<QLineEdit *>(QStringLiteral("layoutWidgetAlign"));
    auto *ok = page.findChild<QPushButton *>(QStringLiteral("ok"));
    QLabel *above = nullptr; // the left-aligned label in the button's column
    for (QLabel *label : page.findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("Another label"))
            above = label;
    }
    QVERIFY(edit && ok && above);
    QVERIFY(ok->x() > above->x());

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("[#ok] AlignLeft"));
    QTRY_COMPARE(ok->x(), above->x());
}

void tst_Gallery::readouts_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("expected");

    QTest::newRow("double slider") << "sliders" << "gain" << -350 << "gainReadout" << "-3.50";
    QTest::newRow("double slider at zero") << "sliders" << "pitch" << 0 << "pitchReadout" << "0.00";
    QTest::newRow("magnetic slider") << "sliders" << "magneticSlider" << 70 << "magneticReadout" << "Value: 70";
    QTest::newRow("volume") << "sliders" << "volume" << 35 << "volumeReadout" << "Volume: 35 %";
    QTest::newRow("volume off") << "sliders" << "volume" << 0 << "volumeReadout" << "Muted";
}

void tst_Gallery::readouts()
{
    QFETCH(QString, page);
    QFETCH(QString, widget);
    QFETCH(int, value);
    QFETCH(QString, readout);
    QFETCH(QString, expected);

    SignalLog log;
    const std::unique_ptr<QWidget> shown = makePage(page, &log);
    QObject *target = shown->findChild<QObject *>(widget);
    auto *label = shown->findChild<QLabel *>(readout);
    QVERIFY(target && label);
    QVERIFY(!label->text().isEmpty()); // filled from the start, before any change
    QVERIFY(QMetaObject::invokeMethod(target, "setValue", Q_ARG(int, value)));
    QCOMPARE(label->text(), expected);
}

void tst_Gallery::volumeMute()
{
    SignalLog log;
    SlidersPage page(&log);
    auto *volume = page.findChild<KestSliderButton *>(QStringLiteral("volume"));
    auto *mute = page.findChild<QCheckBox *>(QStringLiteral("mute"));
    QVERIFY(volume && mute);
    QCOMPARE(volume->value(), 60);

    mute->click();
    QCOMPARE(volume->value(), 0);
    mute->click();
    QCOMPARE(volume->value(), 60);

    // Raising the level while muted ends the mute; the next mute keeps the new level.
    mute->click();
    volume->setValue(30);
    QVERIFY(!mute->isChecked());
    mute->click();
    QCOMPARE(volume->value(), 0);
    mute->click();
    QCOMPARE(volume->value(), 30);
}

void tst_Gallery::wheelGates_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("checkBox");
    QTest::addColumn<int>("gated");

    QTest::newRow("sliders") << "sliders" << "wheelGate" << 6;
    QTest::newRow("spin boxes") << "inputs" << "spinWheelGate" << 6;
}

void tst_Gallery::wheelGates()
{
    QFETCH(QString, page);
    QFETCH(QString, checkBox);
    QFETCH(int, gated);

    SignalLog log;
    const std::unique_ptr<QWidget> shown = makePage(page, &log);
    auto *gate = shown->findChild<QCheckBox *>(checkBox);
    QVERIFY(gate && gate->isChecked());
    const auto gatedWidgets = [&shown] {
        QList<QWidget *> widgets;
        for (QWidget *w : shown->findChildren<QWidget *>()) {
            if (qobject_cast<KestCustomSlider *>(w) || qobject_cast<KestSpinBox *>(w)
                || qobject_cast<KestDoubleSpinBox *>(w))
                widgets.append(w);
        }
        return widgets;
    };
    QCOMPARE(gatedWidgets().size(), gated);
    for (bool on : {false, true}) {
        gate->click();
        for (QWidget *w : gatedWidgets())
            QVERIFY2(w->property("editableInFocus").toBool() == on, qPrintable(w->objectName()));
    }
}

void tst_Gallery::stackedPageSize_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("autoFit");
    QTest::addColumn<bool>("tall");

    QTest::newRow("small page") << 0 << true << false;
    QTest::newRow("large page") << 2 << true << true;
    QTest::newRow("small page, autoFit off") << 0 << false << true;
}

void tst_Gallery::stackedPageSize()
{
    QFETCH(int, index);
    QFETCH(bool, autoFit);
    QFETCH(bool, tall);

    SignalLog log;
    InputsPage page(&log);
    page.resize(960, 700);
    auto *stack = page.findChild<KestStackedWidget *>(QStringLiteral("fittingStack"));
    auto *switcher = page.findChild<QComboBox *>(QStringLiteral("pageSwitcher"));
    auto *fit = page.findChild<QCheckBox *>(QStringLiteral("autoFit"));
    auto *large = page.findChild<QWidget *>(QStringLiteral("largePage"));
    QVERIFY(stack && switcher && fit && large);
    const int largeHeight = large->minimumSizeHint().height();
    QVERIFY(largeHeight >= 100);
    QVERIFY(KestTest::showAndWait(&page));

    switcher->setCurrentIndex(index);
    if (fit->isChecked() != autoFit)
        fit->click();
    QCOMPARE(stack->currentIndex(), index);
    // The layout around the stack follows on its next pass.
    if (tall)
        QTRY_VERIFY(stack->height() >= largeHeight);
    else
        QTRY_VERIFY(stack->height() < largeHeight / 2);
}

void tst_Gallery::swatchPopup()
{
    SignalLog log;
    InputsPage page(&log);
    auto *combo = page.findChild<KestComboBox *>(QStringLiteral("customPopupCombo"));
    auto *popup = page.findChild<QWidget *>(QStringLiteral("swatchPopup"));
    QVERIFY(combo && popup);
    QVERIFY(KestTest::showAndWait(&page));

    combo->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QList<QToolButton *> swatches = popup->findChildren<QToolButton *>();
    QCOMPARE(swatches.size(), combo->count());
    QTest::mouseClick(swatches.at(3), Qt::LeftButton);
    QCOMPARE(combo->currentIndex(), 3);
    QVERIFY(!popup->isVisible());
}

void tst_Gallery::splitterElides()
{
    SignalLog log;
    InputsPage page(&log);
    page.resize(960, 700);
    auto *splitter = page.findChild<QSplitter *>(QStringLiteral("elidingSplitter"));
    auto *label = page.findChild<KestLabel *>(QStringLiteral("elidingLabel"));
    QVERIFY(splitter && label);
    QVERIFY(KestTest::showAndWait(&page));

    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    splitter->setSizes({total / 4, total - total / 4});
    QTRY_VERIFY(label->toolTip().contains(label->originalText()));
    splitter->setSizes({total, 0});
    QTRY_VERIFY(label->toolTip().isEmpty());
}

QTEST_MAIN(tst_Gallery)
#include "tst_gallery.moc"
