/*
 * Tests the gallery along two routes. One starts the built program in a process of its own through
 * runGallery and judges its exit code, its output and the screenshots it writes; the other builds
 * a page or the main window inside the test process and drives the widgets by clicks, keys and
 * setters. In-process tests look widgets up by object name, so those names are a contract between
 * the pages and the tests: renaming a widget breaks the lookup. The application's style sheet and
 * palette are shared by the tests in this process; cleanup resets the sheet, and the one test that
 * changes the palette restores it itself. Slots ending in _data supply rows for the slot of the
 * same name.
 */
#include "gallerywindow.h"
#include "pages.h"
#include "pages/inputspage.h"
#include "pages/layoutpage.h"
#include "pages/ledmatrixpage.h"
#include "pages/sliderspage.h"
#include "pages/undopage.h"
#include "signallog.h"

#include <KestComboBox.h>
#include <KestCustomSlider.h>
#include <KestDoubleSpinBox.h>
#include <KestFrame.h>
#include <KestLabel.h>
#include <KestRuntimeStylesheetEditor.h>
#include <KestSlider.h>
#include <KestSliderButton.h>
#include <KestSliderThumb.h>
#include <KestSpinBox.h>
#include <KestStackedWidget.h>
#include <KestTimeEdit.h>
#include <KestTimelineSlider.h>
#include <QLedMatrix.h>

#include "kestdrag.h"
#include "kestexportedclasses.h"
#include "kestkeys.h"
#include "kesttest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

// Result of one run of the gallery program. The defaults stand for a run that did not end
// normally, so a test that compares exitCode with 0 or 1 fails in that case too.
struct Run
{
    // Stays -1 when the program failed to start, crashed or ran out of time; the tests expect 0
    // for success and 1 for refused arguments.
    int exitCode = -1;
    // Standard output by lines, without empty ones.
    QStringList out;
    QString err;
};

// Blocks until the program ends or two minutes pass. On a failed start, a timeout or a crash it
// hands back the default Run with nothing captured; otherwise it fills in the exit code and both
// output streams.
Run runGallery(const QStringList &arguments)
{
    // A local object, so a program still running after the timeout is killed when the function
    // returns.
    QProcess process;
    process.start(QStringLiteral(KEST_GALLERY_PROGRAM), arguments);
    Run run;
    // waitForFinished is also false when the process never started, and a crash shows in
    // exitStatus, not in a false return, so both need checking before the exit code means
    // anything.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    // The output ends in a newline, which would give an empty last entry; skipping empty parts
    // lets pageList compare the lines directly with the page names.
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Counts the pixels that match exactly, alpha included, so a colour made with qRgb matches opaque
// pixels only. A null image has width and height 0 and gives 0, which makes a "more than" check on
// a screenshot that failed to load fail as well.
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

// Sender for the signalLog tests, with one signal for each kind of argument the log has to print:
// none, int, string, two at once, a Qt value type, an enum and a type without a text form.
class Emitter : public QObject
{
    Q_OBJECT

public:
    // Q_ENUM puts the enumerators into the meta object, which is where a name such as "On" can be
    // read for a value at run time.
    enum class Mode { Off, On };
    Q_ENUM(Mode)
    struct Opaque {};

signals:
    void noArguments();
    void number(int value);
    void text(const QString &text);
    void pair(int first, bool second);
    void point(const QPoint &point);
    // The argument type is written with its class name because moc records it as spelled, and the
    // meta type system looks it up under the qualified name.
    void mode(Emitter::Mode mode);
    // Nothing here gives this type a text form, so the log is expected to print the type's name in
    // angle brackets in place of a value.
    void opaque(Emitter::Opaque value);
};

using Fire = void (*)(Emitter *);
// Lets a test data column hold the function pointer. Lambdas without captures convert to it, so
// each row can carry its own action.
Q_DECLARE_METATYPE(Fire)

std::unique_ptr<QWidget> makePage(const QString &name, SignalLog *log)
{
    // Names are compared exactly, including case. The page comes back as a raw pointer, and the
    // unique_ptr takes it over, so the caller's scope decides how long it lives.
    for (const GalleryPage &page : galleryPages()) {
        if (page.name == name)
            return std::unique_ptr<QWidget>(page.create(log));
    }
    // An unknown name gives a null pointer. The callers use the result at once, so the page names
    // in their data rows must be real ones.
    return nullptr;
}

// Keeps the order of galleryPages(), on which pageList relies when it compares this list with the
// program's output.
QStringList pageNames()
{
    QStringList names;
    for (const GalleryPage &page : galleryPages())
        names.append(page.name);
    return names;
}

// Objects of the library that are no widgets, by the page that uses them.
const QMap<QString, QStringList> PageObjects = {
    {QStringLiteral("undo"), {QStringLiteral("KestUndoStack")}},
};

// Texts in row order, so a comparison with an expected list checks order and count as well as
// wording.
QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Gives an empty string both for a file that can't be opened and for an empty one; demoStyleSheet
// checks for that before it uses the text.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The slider with the thumbs "default", "start", "split" and "end" that most slider tests work on.
// The result is null when the page has no child of that name.
KestSlider *rangeSlider(const QWidget *page)
{
    return page->findChild<KestSlider *>(QStringLiteral("rangeSlider"));
}

// Where the pointer must be for a dragged thumb's marking point to ask for @p value.
QPoint valuePoint(const KestSlider *slider, int value)
{
    // The groove starts this far inside the slider's left edge and ends as far from its right
    // edge, hence twice the offset in the length.
    const int offset = slider->grooveOffset();
    const int length = slider->width() - 2 * offset;
    // Multiplying as double first avoids integer division. The slider's maximum must be greater
    // than its minimum, and the slider must have its final width, so callers show the page first.
    const double x = double(length) * (value - slider->minimum()) / (slider->maximum() - slider->minimum());
    // Rounds up so that the point is never short of the value. With an offset of 10, a width of
    // 310 and a range of 0 to 100, value 33 lies at 95.7 along the groove: pixel 95 would stand
    // for 32.8, pixel 96 stands for 33.1, so x is 106.
    return QPoint(offset + int(std::ceil(x)), slider->height() / 2);
}

// How many lamps show each colour.
QMap<uint, int> lampColours(const QLedMatrix *matrix)
{
    // A QMap keeps its keys sorted, which lets ledColours compare keys() with a list in fixed
    // order. A colour seen for the first time starts at 0 before the increment.
    QMap<uint, int> counts;
    for (int row = 0; row < matrix->rowCount(); ++row) {
        for (int column = 0; column < matrix->columnCount(); ++column)
            ++counts[matrix->colorAt(row, column)];
    }
    return counts;
}

// Qt Test runs the private slots in the order of their declaration, and calls a test once for each
// row that its _data slot adds. A new test must be declared here as a private slot to be run.
class tst_Gallery : public QObject
{
    Q_OBJECT

private slots:
    // A name Qt Test reserves: it runs after each test, not as a test.
    void cleanup();
    void pageList();
    void screenshot_data();
    void screenshot();
    void styleSheetOption();
    void lookOptions_data();
    void lookOptions();
    void lookPickers();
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
    void thumbList_data();
    void thumbList();
    void thumbListSelects();
    void stepSelected_data();
    void stepSelected();
    void thumbDrag_data();
    void thumbDrag();
    void rangesFollowThumbs();
    void playPause();
    void loopModes_data();
    void loopModes();
    void playbackLoops();
    void playbackStopsAtEnd();
    void undoPage_data();
    void undoPage();
    void ledGrid();
    void ledColours_data();
    void ledColours();
    void ledAnimation();
    void ledScreenshotRepeats();
    void styleSheetEditor();
    void demoStyleSheet_data();
    void demoStyleSheet();
    void keyboardOnly_data();
    void keyboardOnly();
};

// Runs after each test and each data row, also when a check failed and returned early. It leaves
// the palette alone, so lookPickers has to restore that itself.
void tst_Gallery::cleanup()
{
    // Some tests set the application's style sheet; the next one starts without.
    qApp->setStyleSheet(QString());
}

// Compares the program's page list with the one compiled into this test, order included, then
// checks that the pages named by the exported class list are among them.
void tst_Gallery::pageList()
{
    const Run run = runGallery({QStringLiteral("--list-pages")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, pageNames());
    // Every page that the class list names exists.
    for (const QString &page : KestTest::galleryPages())
        QVERIFY2(run.out.contains(page), qPrintable(page));
}

// One row for each page, with the library classes that must be found on it, and a last row without
// a page name that expects the classes of all the pages together plus the window's own.
void tst_Gallery::screenshot_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("classes");

    QStringList all;
    for (const QString &page : pageNames()) {
        // PageObjects adds classes that are not widgets; for a page without an entry, value()
        // gives an empty list and nothing is added.
        const QStringList classes = KestTest::classesOnPage(page) + PageObjects.value(page);
        QTest::newRow(qPrintable(page)) << page << classes;
        all += classes;
    }
    // The inner parentheses make the first << append to the list; without them the class name
    // would go to the test row as a further column.
    QTest::newRow("whole window") << QString() << (all << QStringLiteral("GalleryWindow"));
}

// Takes a screenshot in a separate process, then checks three things: the file is a readable
// image, it shows more than a bare ground, and the listed classes were reported on standard
// output.
void tst_Gallery::screenshot()
{
    QFETCH(QString, page);
    QFETCH(QStringList, classes);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shot.png"));
    QStringList arguments{QStringLiteral("--screenshot"), file, QStringLiteral("--list-classes")};
    // The "whole window" row has an empty name and runs without --page.
    if (!page.isEmpty())
        arguments << QStringLiteral("--page") << page;
    const Run run = runGallery(arguments);
    QCOMPARE(run.exitCode, 0);

    // Naming the format makes the load fail for a file that has the .png ending but other
    // contents.
    const QImage image(file, "PNG");
    QVERIFY(!image.isNull());
    // Sets a floor for the colour check below: the smallest accepted image has 200 * 150 = 30000
    // pixels, of which fewer than 27000 may have the corner's colour.
    QVERIFY(image.width() >= 200 && image.height() >= 150);
    // A render of a window that was never laid out or polished comes out as one flat colour.
    QVERIFY(countColour(image, image.pixel(0, 0)) < image.width() * image.height() * 9 / 10);

    for (const QString &name : classes)
        QVERIFY2(run.out.contains(name), qPrintable(name));
}

// Uses a colour that the gallery is not expected to show by itself, so finding it in bulk means
// the sheet given on the command line reached the layout page's frame.
void tst_Gallery::styleSheetOption()
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("magenta.qss"));
    QFile file(sheet);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("KestFrame#layoutDemo { background: #ff00ff; }");
    // Closing writes the buffered text out; the program started below reads the file by its path.
    file.close();

    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    const Run run = runGallery({QStringLiteral("--page"), QStringLiteral("Layout"), QStringLiteral("--style-sheet"),
                                sheet, QStringLiteral("--screenshot"), shot});
    QCOMPARE(run.exitCode, 0);
    // The frame has to cover a real area, not just a few pixels. A missing or unreadable
    // screenshot counts 0 pixels and fails here too.
    QVERIFY(countColour(QImage(shot, "PNG"), qRgb(255, 0, 255)) > 10000);
}

// Each row gives the options for a look and the ground colour that must then fill a good part of
// the layout page.
void tst_Gallery::lookOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QRgb>("ground");

    // The layout page's demo frame takes its ground from the palette, so both looks show in it.
    const QRgb dark = qRgb(0x35, 0x35, 0x35);
    QTest::newRow("dark, demo sheet") << QStringList{QStringLiteral("--palette"), QStringLiteral("dark")} << dark;
    // "Dark" with a capital, unlike the row above, also checks that the palette name is accepted
    // in either case. Without a sheet the dark ground can come from the palette alone.
    QTest::newRow("dark, no sheet") << QStringList{QStringLiteral("--palette"), QStringLiteral("Dark"),
                                                   QStringLiteral("--no-style-sheet")}
                                    << dark;
    QTest::newRow("light") << QStringList{QStringLiteral("--palette"), QStringLiteral("light")}
                           << qRgb(0xef, 0xef, 0xef);
}

// Appends the page and screenshot options to the row's own, then looks for the expected ground in
// the picture.
void tst_Gallery::lookOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QRgb, ground);

    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    // The arguments variable is this row's own copy, so appending to it in place does not touch
    // the other rows.
    const Run run = runGallery(arguments << QStringLiteral("--page") << QStringLiteral("Layout")
                                         << QStringLiteral("--screenshot") << shot);
    QCOMPARE(run.exitCode, 0);
    const QImage image(shot, "PNG");
    // The ground must fill more than a fifth of the picture; for 1000 by 700 pixels that is over
    // 140000. A null image gives 0 > 0 and fails, and the program's error output is then shown.
    QVERIFY2(countColour(image, ground) > image.width() * image.height() / 5, qPrintable(run.err));
}

// The toolbar's pickers switch the application's sheet and palette at run time.
void tst_Gallery::lookPickers()
{
    // Kept for the comparison after Key_Home and for putting the palette back at the end, as
    // cleanup resets the style sheet only.
    const QPalette started = QApplication::palette();
    // Must be set before the window is built: the window offers the sheet it finds at that time as
    // an entry of its picker, and the second Key_Up below returns to it.
    qApp->setStyleSheet(QStringLiteral("QLabel { color: #ff0000; }"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("theme.qss"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("QLabel { color: #00ff00; }");
    file.close();

    GalleryWindow window;
    QVERIFY(KestTest::showAndWait(&window));
    auto *sheets = window.findChild<QComboBox *>(QStringLiteral("sheetPicker"));
    auto *palettes = window.findChild<QComboBox *>(QStringLiteral("palettePicker"));
    QVERIFY(sheets && palettes);

    // A load that fails reports false and leaves the current sheet in force.
    QVERIFY(!window.loadStyleSheet(dir.filePath(QStringLiteral("missing.qss"))));
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel { color: #ff0000; }"));
    QVERIFY(window.loadStyleSheet(path));
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel { color: #00ff00; }"));
    // The loaded file becomes the picker's current entry under its file name, without the
    // directory. It sits below the two other entries, which the key presses below rely on.
    QCOMPARE(sheets->currentText(), QStringLiteral("theme.qss"));
    // Up the list: "No sheet", then the sheet the window started with.
    sheets->setFocus();
    QTest::keyClick(sheets, Qt::Key_Up);
    QCOMPARE(qApp->styleSheet(), QString());
    QTest::keyClick(sheets, Qt::Key_Up);
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel { color: #ff0000; }"));

    palettes->setFocus();
    // End jumps to the last entry, which has to be "Dark", and Home to the first, which must bring
    // back the palette the application started with.
    QTest::keyClick(palettes, Qt::Key_End);
    QCOMPARE(palettes->currentText(), QStringLiteral("Dark"));
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));
    QTest::keyClick(palettes, Qt::Key_Home);
    QCOMPARE(QApplication::palette().color(QPalette::Window), started.color(QPalette::Window));
    // The palette belongs to the application, so later tests that read palette colours, such as
    // demoStyleSheet, depend on this.
    QApplication::setPalette(started);
}

// Each row has arguments the program must refuse and a piece of text that its error output must
// contain, in most rows the offending value itself.
void tst_Gallery::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown page") << QStringList{QStringLiteral("--page"), QStringLiteral("nosuchpage")}
                                  << QStringLiteral("nosuchpage");
    QTest::newRow("missing style sheet")
        << QStringList{QStringLiteral("--style-sheet"), QStringLiteral("/nonexistent/sheet.qss")}
        << QStringLiteral("/nonexistent/sheet.qss");
    QTest::newRow("unknown palette") << QStringList{QStringLiteral("--palette"), QStringLiteral("purple")}
                                     << QStringLiteral("purple");
    // Uses the demo sheet's real path, so that the combination of the two options is the sole
    // reason for refusing.
    QTest::newRow("a sheet and none")
        << QStringList{QStringLiteral("--style-sheet"), QStringLiteral(KEST_GALLERY_STYLE_SHEET),
                       QStringLiteral("--no-style-sheet")}
        << QStringLiteral("exclude each other");
}

// The program must end in an orderly way with code 1, which runGallery's -1 for a crash or timeout
// does not match, and must not write a picture for arguments it refuses.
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

// Each row names the sender, fires one or more signals and lists the log lines that must result,
// in the form "name: signal(arguments)".
void tst_Gallery::signalLog_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<Fire>("fire");
    QTest::addColumn<QStringList>("expected");

    const QString name = QStringLiteral("emitter");
    // The lambda is converted to Fire explicitly because a row's value must have exactly the
    // column's type, and a lambda has a type of its own.
    QTest::newRow("no arguments") << name << Fire([](Emitter *e) { emit e->noArguments(); })
                                  << QStringList{"emitter: noArguments()"};
    QTest::newRow("int") << name << Fire([](Emitter *e) { emit e->number(-3); })
                         << QStringList{"emitter: number(-3)"};
    // The comma inside the text shows why strings are logged in quotes: without them this would
    // read like two arguments.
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
    // Without an object name the line starts with the class name, hence the capital E.
    QTest::newRow("unnamed sender") << QString() << Fire([](Emitter *e) { emit e->number(5); })
                                    << QStringList{"Emitter: number(5)"};
    // Renaming emits objectNameChanged, which QObject declares; the empty expectation says the log
    // leaves such inherited signals out.
    QTest::newRow("QObject's own signals") << name
                                           << Fire([](Emitter *e) { e->setObjectName(QStringLiteral("x")); })
                                           << QStringList();
}

// Emitter and log live in the same thread and the signals are fired directly, so the text can be
// read without running an event loop.
void tst_Gallery::signalLog()
{
    QFETCH(QString, objectName);
    QFETCH(Fire, fire);
    QFETCH(QStringList, expected);

    SignalLog log;
    Emitter emitter;
    // Set before watch(), so the name is in place whenever the log reads it.
    emitter.setObjectName(objectName);
    log.watch(&emitter);
    fire(&emitter);
    // Splitting an empty text would give one empty string; skipping empty parts turns it into the
    // empty list that the last row expects.
    QCOMPARE(log.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

// Checks that a watch leaves nothing behind once the watched object is gone: the helper object it
// added to the log goes too, and the destruction itself is not logged.
void tst_Gallery::signalLogOutlivesSender()
{
    SignalLog log;
    // Counted first because the log may have children of its own; the checks below look at the
    // difference.
    const int before = log.children().size();
    auto *emitter = new Emitter;
    log.watch(emitter);
    QCOMPARE(log.children().size(), before + 1);
    delete emitter;
    // Objects passed to deleteLater go when their deferred delete event is handled. The test does
    // not return to an event loop here, so it sends those events by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(log.children().size(), before);
    QVERIFY(log.toPlainText().isEmpty());
}

// The field is both the object name of a line edit and the name of the frame's property that it
// edits. Expected is the property's text after the last key.
void tst_Gallery::layoutPageEdits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // One number stands for all four margins; in the next row two numbers repeat as a pair, so "1
    // 2" becomes "1 2 1 2".
    QTest::newRow("one margin") << "layoutMargin" << "5" << "5 5 5 5";
    QTest::newRow("two margins") << "layoutMargin" << "1 2" << "1 2 1 2";
    // The text is applied at each key, so "1 2 3 4" is in force for a moment before the fifth
    // number makes the whole text invalid and the margins drop to zero.
    QTest::newRow("five margins") << "layoutMargin" << "1 2 3 4 5" << "0 0 0 0";
    // Digits past the third of a number are refused, so typing cannot grow the window unbounded.
    QTest::newRow("five-digit margin") << "layoutMargin" << "80305" << "803 803 803 803";
    // The digits 4 and 5 are refused while the space is accepted and starts a new number, which
    // leaves "123 7".
    QTest::newRow("five-digit spacing") << "layoutSpacing" << "12345 7" << "123 7";
    QTest::newRow("letters in a margin") << "layoutMargin" << "4x2" << "42 42 42 42";
    QTest::newRow("two spacings") << "layoutSpacing" << "3 9" << "3 9";
    // Applied at each keystroke: the third number is ignored, "1 2" stays.
    QTest::newRow("three spacings") << "layoutSpacing" << "1 2 3" << "1 2";
    // One wildcard rule is written out for the four widgets of the frame. The alignment reads back
    // with two names because Qt gives AlignRight and AlignTrailing the same value.
    QTest::newRow("widget alignment") << "layoutWidgetAlign" << "[*] AlignRight"
                                      << "[.QLabel] AlignRight|AlignTrailing, [.QCheckBox] AlignRight|AlignTrailing, "
                                         "[#ok] AlignRight|AlignTrailing, [#cancel] AlignRight|AlignTrailing";
}

// Types into a line edit of the layout page as a user would, then checks the frame's property and
// the read-out that reports it.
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
    // The edit must start with the property's current value, before anything is typed.
    QCOMPARE(edit->text(), frame->property(property).toString());

    QVERIFY(KestTest::showAndWait(&page));
    edit->setFocus();
    // Focus arrives once the window system has activated the window, so this waits for it.
    QTRY_VERIFY(edit->hasFocus());
    // Clearing changes the text as well, so the page applies an empty value before the first key.
    edit->clear();
    // Sends one key at a time; characters the edit refuses are dropped on the way, and the page
    // sees each text in between.
    QTest::keyClicks(edit, typed);
    QCOMPARE(frame->property(property).toString(), expected);
    // The two-argument arg() fills both places in one pass, so a value that contained a percent
    // sign would not be taken for a place marker.
    QVERIFY2(readout->text().contains(QStringLiteral("%1: \"%2\"").arg(field, expected)), qPrintable(readout->text()));
}

// Checks that a new alignment moves a widget on screen, not just the property: the OK button
// starts right of its column's left edge and must end up level with the label above it.
void tst_Gallery::layoutPageRelayout()
{
    SignalLog log;
    LayoutPage page(&log);
    page.resize(900, 600);
    QVERIFY(KestTest::showAndWait(&page));
    auto *edit = page.findChild<QLineEdit *>(QStringLiteral("layoutWidgetAlign"));
    auto *ok = page.findChild<QPushButton *>(QStringLiteral("ok"));
    QLabel *above = nullptr; // the left-aligned label in the button's column
    // The label is found by its text. If several matched, the last would be kept; if none does,
    // the check below stops the test.
    for (QLabel *label : page.findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("Another label"))
            above = label;
    }
    QVERIFY(edit && ok && above);
    // The starting point must differ from the goal, or the final comparison would pass without any
    // move.
    QVERIFY(ok->x() > above->x());

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("[#ok] AlignLeft"));
    // The layout is redone when posted events are handled, so the position is polled. x() counts
    // from the parent, so the comparison needs label and button in the same parent.
    QTRY_COMPARE(ok->x(), above->x());
}

// Rows use the widgets' int positions. The double slider has 100 positions to the unit, so -350
// must read "-3.50"; a volume of 0 reads "Muted", not a percentage.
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

// Sets a value by program and expects the label beside the widget to follow at once, without an
// event loop.
void tst_Gallery::readouts()
{
    QFETCH(QString, page);
    QFETCH(QString, widget);
    QFETCH(int, value);
    QFETCH(QString, readout);
    QFETCH(QString, expected);

    // Declared before the page, so it is destroyed after it: the page holds a pointer to the log.
    // The other tests here keep the same order.
    SignalLog log;
    const std::unique_ptr<QWidget> shown = makePage(page, &log);
    // Looked up as a plain QObject because the rows name widgets of different classes.
    QObject *target = shown->findChild<QObject *>(widget);
    auto *label = shown->findChild<QLabel *>(readout);
    QVERIFY(target && label);
    QVERIFY(!label->text().isEmpty()); // filled from the start, before any change
    // Calls the slot by name, which works for any class that has a setValue(int). The call returns
    // false when there is none, and the check then fails.
    QVERIFY(QMetaObject::invokeMethod(target, "setValue", Q_ARG(int, value)));
    QCOMPARE(label->text(), expected);
}

// Follows the level through 60, 0, 60, 0, 30, 0 and 30: muting remembers the level, and unmuting
// brings back the one last remembered.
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
    // The mute box must clear itself here. The click that follows is then a new mute that
    // remembers 30; with the box still checked it would be an unmute.
    volume->setValue(30);
    QVERIFY(!mute->isChecked());
    mute->click();
    QCOMPARE(volume->value(), 0);
    mute->click();
    QCOMPARE(volume->value(), 30);
}

// The last column is the number of gated sliders and spin boxes on the page. Adding or removing
// one there means changing it here.
void tst_Gallery::wheelGates_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("checkBox");
    QTest::addColumn<int>("gated");

    QTest::newRow("sliders") << "sliders" << "wheelGate" << 6;
    QTest::newRow("spin boxes") << "inputs" << "spinWheelGate" << 6;
}

// Checks that one check box switches the wheel gate of the page's custom sliders and spin boxes
// together.
void tst_Gallery::wheelGates()
{
    QFETCH(QString, page);
    QFETCH(QString, checkBox);
    QFETCH(int, gated);

    SignalLog log;
    const std::unique_ptr<QWidget> shown = makePage(page, &log);
    auto *gate = shown->findChild<QCheckBox *>(checkBox);
    QVERIFY(gate && gate->isChecked());
    // Collects the widgets by class, so that a new one the page forgot to connect to the check box
    // is found and fails the test.
    const auto gatedWidgets = [&shown] {
        QList<QWidget *> widgets;
        for (QWidget *w : shown->findChildren<QWidget *>()) {
            if (qobject_cast<KestCustomSlider *>(w) || qobject_cast<KestSpinBox *>(w)
                || qobject_cast<KestDoubleSpinBox *>(w))
                widgets.append(w);
        }
        return widgets;
    };
    // Guards the loops below, which would pass without checking anything if the list were empty.
    QCOMPARE(gatedWidgets().size(), gated);
    // The box starts checked, so the first click turns the gate off and the second on again. The
    // second round matters: a widget without the property reads as false and would pass the first
    // round alone.
    for (bool on : {false, true}) {
        gate->click();
        for (QWidget *w : gatedWidgets())
            QVERIFY2(w->property("editableInFocus").toBool() == on, qPrintable(w->objectName()));
    }
}

// Tall tells whether the stack must have room for the large page. With autoFit off it must, even
// while the small page is current.
void tst_Gallery::stackedPageSize_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("autoFit");
    QTest::addColumn<bool>("tall");

    QTest::newRow("small page") << 0 << true << false;
    QTest::newRow("large page") << 2 << true << true;
    QTest::newRow("small page, autoFit off") << 0 << false << true;
}

// Shows the page, switches the stack's current page and its autoFit, then waits until the layout
// has given the stack the expected height.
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
    // The two outcomes are kept well apart: with a hint of 100, "tall" means at least 100 and
    // "small" under 50, while a height in between fails either way.
    const int largeHeight = large->minimumSizeHint().height();
    QVERIFY(largeHeight >= 100);
    QVERIFY(KestTest::showAndWait(&page));

    switcher->setCurrentIndex(index);
    // A click toggles, so it is made only when the box does not have the wanted state yet.
    if (fit->isChecked() != autoFit)
        fit->click();
    QCOMPARE(stack->currentIndex(), index);
    // The layout around the stack follows on its next pass.
    if (tall)
        QTRY_VERIFY(stack->height() >= largeHeight);
    else
        QTRY_VERIFY(stack->height() < largeHeight / 2);
}

// Opens the combo box's own popup, picks a swatch with the mouse and expects the combo to take
// over its index and the popup to close.
void tst_Gallery::swatchPopup()
{
    SignalLog log;
    InputsPage page(&log);
    auto *combo = page.findChild<KestComboBox *>(QStringLiteral("customPopupCombo"));
    auto *popup = page.findChild<QWidget *>(QStringLiteral("swatchPopup"));
    QVERIFY(combo && popup);
    QVERIFY(KestTest::showAndWait(&page));

    combo->showPopup();
    // The popup is a window of its own and must be on screen before it can be clicked.
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QList<QToolButton *> swatches = popup->findChildren<QToolButton *>();
    QCOMPARE(swatches.size(), combo->count());
    // The children come in the order they were added, so swatch 3 stands for index 3 as long as
    // the popup creates its buttons in the order of the combo's entries.
    QTest::mouseClick(swatches.at(3), Qt::LeftButton);
    QCOMPARE(combo->currentIndex(), 3);
    QVERIFY(!popup->isVisible());
}

// The tool tip tells whether the text is cut: it holds the full text while the label is too narrow
// and is empty when the text fits.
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
    // Gives the label's side a quarter. Subtracting keeps the sum exact when total is not
    // divisible by four: 901 splits into 225 and 676.
    splitter->setSizes({total / 4, total - total / 4});
    QTRY_VERIFY(label->toolTip().contains(label->originalText()));
    splitter->setSizes({total, 0});
    QTRY_VERIFY(label->toolTip().isEmpty());
}

// The list shows one line for each thumb, with "default" as the slider's own cursor. A selectedRow
// of -1 means that no row is selected.
void tst_Gallery::thumbList_data()
{
    QTest::addColumn<QString>("thumb");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selectedRow");

    // Sets "start" to the 20 it already has, so this row checks the list as the page builds it.
    QTest::newRow("as built") << "start" << 20 << false
                              << QStringList{"default: 35", "start: 20", "split: 50", "end: 80"} << -1;
    QTest::newRow("value") << "start" << 12 << false
                           << QStringList{"default: 35", "start: 12", "split: 50", "end: 80"} << -1;
    QTest::newRow("cursor value") << "default" << 60 << false
                                  << QStringList{"default: 60", "start: 20", "split: 50", "end: 80"} << -1;
    QTest::newRow("selection") << "split" << 50 << true
                               << QStringList{"default: 35", "start: 20", "split: 50   (selected)", "end: 80"} << 2;
}

// Goes from slider to list: a thumb's value and check state are changed by program, and the list's
// texts and selection must follow. thumbListSelects covers the other direction.
void tst_Gallery::thumbList()
{
    QFETCH(QString, thumb);
    QFETCH(int, value);
    QFETCH(bool, check);
    QFETCH(QStringList, expected);
    QFETCH(int, selectedRow);

    SignalLog log;
    SlidersPage page(&log);
    auto *list = page.findChild<QListWidget *>(QStringLiteral("thumbList"));
    QVERIFY(list && rangeSlider(&page));
    KestSliderThumb *subject = rangeSlider(&page)->thumbByName(thumb);
    subject->setValue(value);
    subject->setChecked(check);
    QCOMPARE(listTexts(list), expected);
    // Also rules out a second selected row, which the row check below would not notice.
    QCOMPARE(list->selectedItems().size(), selectedRow < 0 ? 0 : 1);
    if (selectedRow >= 0)
        QCOMPARE(list->row(list->selectedItems().first()), selectedRow);
}

// Goes from list to slider: clicking a row checks that row's thumb and unchecks the one before.
void tst_Gallery::thumbListSelects()
{
    SignalLog log;
    SlidersPage page(&log);
    auto *list = page.findChild<QListWidget *>(QStringLiteral("thumbList"));
    KestSlider *slider = rangeSlider(&page);
    QVERIFY(list && slider);
    // The room the page has in the gallery's window.
    page.resize(1120, 600);
    QVERIFY(KestTest::showAndWait(&page));

    // Item rectangles are in the coordinates of the viewport, the child widget that receives the
    // list's mouse events, so the click goes there and not to the list itself.
    const auto clickRow = [list](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
    };
    clickRow(3);
    QVERIFY(slider->thumbByName(QStringLiteral("end"))->isChecked());
    QCOMPARE(slider->selectedThumb(), slider->thumbByName(QStringLiteral("end")));
    clickRow(1);
    QVERIFY(slider->thumbByName(QStringLiteral("start"))->isChecked());
    QVERIFY(!slider->thumbByName(QStringLiteral("end"))->isChecked());
    QCOMPARE(list->item(1)->text(), QStringLiteral("start: 20   (selected)"));
    QCOMPARE(list->item(3)->text(), QStringLiteral("end: 80"));
    // A click on the selected row with Ctrl clears the selection, and with it the thumb's check.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(1)).center());
    QVERIFY(!slider->thumbByName(QStringLiteral("start"))->isChecked());
}

// The thumb "split" starts at 50. Angles are in Qt's wheel unit, an eighth of a degree, where 120
// makes one notch.
void tst_Gallery::stepSelected_data()
{
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<QVector<int>>("angles");
    QTest::addColumn<int>("expected");

    QTest::newRow("right") << QVector<int>{Qt::Key_Right} << QVector<int>() << 51;
    QTest::newRow("up") << QVector<int>{Qt::Key_Up} << QVector<int>() << 51;
    QTest::newRow("left") << QVector<int>{Qt::Key_Left} << QVector<int>() << 49;
    QTest::newRow("down, twice") << QVector<int>{Qt::Key_Down, Qt::Key_Down} << QVector<int>() << 48;
    QTest::newRow("one notch away") << QVector<int>() << QVector<int>{120} << 51;
    QTest::newRow("one notch back") << QVector<int>() << QVector<int>{-120} << 49;
    QTest::newRow("two notches") << QVector<int>() << QVector<int>{120, 120} << 52;
    // Half a notch must not move the thumb yet, but must not be lost either: in the next row 60 +
    // 60 = 120 adds up to one step.
    QTest::newRow("half a notch") << QVector<int>() << QVector<int>{60} << 50;
    QTest::newRow("two halves") << QVector<int>() << QVector<int>{60, 60} << 51;
}

// Selects the middle thumb with a click, then sends keys and wheel turns to the slider, not to the
// thumb.
void tst_Gallery::stepSelected()
{
    QFETCH(QVector<int>, keys);
    QFETCH(QVector<int>, angles);
    QFETCH(int, expected);

    SignalLog log;
    SlidersPage page(&log);
    KestSlider *slider = rangeSlider(&page);
    // Shown first, because the click and valuePoint need the final geometry.
    QVERIFY(KestTest::showAndWait(&page));
    KestSliderThumb *split = slider->thumbByName(QStringLiteral("split"));
    QTest::mouseClick(split, Qt::LeftButton);
    QVERIFY(split->isChecked());

    // The slider hands its keys and wheel turns to the selected thumb, whose steps the page answers.
    for (int key : keys)
        QTest::keyClick(slider, Qt::Key(key));
    // Over the groove, away from every thumb.
    for (int angle : angles)
        KestTest::wheel(slider, valuePoint(slider, 95), angle);
    // The second check makes sure that the steps went to the selected thumb alone and the slider's
    // cursor stayed at 35.
    QCOMPARE(split->value(), expected);
    QCOMPARE(slider->value(), 35);
}

// Target is the value under the pointer on release, expected the value the thumb takes. 77 is 2
// away from the mark at 75 and snaps to it; 71 is 4 away and stays. In the same way 33 snaps to
// the cursor at 35 unless sticking is switched off, while 40 is too far from it.
void tst_Gallery::thumbDrag_data()
{
    QTest::addColumn<QString>("thumb");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("stick");
    QTest::addColumn<int>("expected");

    QTest::newRow("free") << "start" << 40 << true << 40;
    QTest::newRow("fixed mark") << "end" << 77 << true << 75;
    QTest::newRow("past a mark's reach") << "end" << 71 << true << 71;
    // The test moves "split" to 62 beforehand, so a thumb dropped at 61 takes its value.
    QTest::newRow("other thumb") << "start" << 61 << true << 62;
    QTest::newRow("sticks to the cursor") << "start" << 33 << true << 35;
    QTest::newRow("stick switched off") << "start" << 33 << false << 33;
}

// Drags one thumb of the range slider with the mouse and checks where it comes to rest.
void tst_Gallery::thumbDrag()
{
    QFETCH(QString, thumb);
    QFETCH(int, target);
    QFETCH(bool, stick);
    QFETCH(int, expected);

    SignalLog log;
    SlidersPage page(&log);
    KestSlider *slider = rangeSlider(&page);
    auto *stickBox = page.findChild<QCheckBox *>(QStringLiteral("stickToCursor"));
    QVERIFY(slider && stickBox);
    // Out of reach of the marks, within reach of a thumb moving up from 20.
    slider->thumbByName(QStringLiteral("split"))->setValue(62);
    if (stickBox->isChecked() != stick)
        stickBox->click();
    QVERIFY(KestTest::showAndWait(&page));

    KestSliderThumb *dragged = slider->thumbByName(thumb);
    // The drag takes hold of the thumb at its marking point, so that this point, and not some
    // other part of the thumb, ends under the target. valuePoint measures the slider here, after
    // it was shown.
    KestTest::drag(dragged, QPoint(dragged->pointOffset(), 7), {valuePoint(slider, target)});
    QCOMPARE(dragged->value(), expected);
}

// The slider has two ranges, from "start" to "split" and from "split" to "end", whose ends must
// move along with the thumbs.
void tst_Gallery::rangesFollowThumbs()
{
    SignalLog log;
    SlidersPage page(&log);
    KestSlider *slider = rangeSlider(&page);
    QVERIFY(slider);
    // Writes a range as "20-50", with a star behind the selected one, so that a mismatch is easy
    // to read in the test's output.
    const auto ranges = [slider] {
        QStringList texts;
        for (const KestSlider::Range &r : slider->ranges())
            texts.append(QStringLiteral("%1-%2%3").arg(r.start).arg(r.end).arg(r.selected ? "*" : ""));
        return texts;
    };
    QCOMPARE(ranges(), QStringList({"20-50", "50-80*"}));
    // No thumb passes another on the way: 5 is below 50, 70 is still below 80, and 95 is above 70.
    slider->thumbByName(QStringLiteral("start"))->setValue(5);
    slider->thumbByName(QStringLiteral("split"))->setValue(70);
    slider->thumbByName(QStringLiteral("end"))->setValue(95);
    QCOMPARE(ranges(), QStringList({"5-70", "70-95*"}));
}

// Checks the play button, the timer behind it and the time read-out together. The button's text
// names what the next click does.
void tst_Gallery::playPause()
{
    SignalLog log;
    SlidersPage page(&log);
    auto *timeline = page.findChild<KestTimelineSlider *>(QStringLiteral("timeline"));
    auto *button = page.findChild<QToolButton *>(QStringLiteral("playPause"));
    auto *timer = page.findChild<QTimer *>(QStringLiteral("playTimer"));
    auto *readout = page.findChild<QLabel *>(QStringLiteral("timeReadout"));
    QVERIFY(timeline && button && timer && readout);
    QVERIFY(!timer->isActive());
    QCOMPARE(readout->text(), QStringLiteral("0:00 / 3:25"));

    button->click();
    QVERIFY(timer->isActive());
    QCOMPARE(button->text(), QStringLiteral("Pause"));
    // Waiting here runs the event loop, which the timer needs to move the playhead.
    QTRY_VERIFY(timeline->time() > 0);
    button->click();
    QVERIFY(!timer->isActive());
    QCOMPARE(button->text(), QStringLiteral("Play"));

    // A seek shows in the read-out.
    timeline->setTime(61000);
    // 61000 ms is 1 minute and 1 second; the whole track of 205 s reads 3:25.
    QCOMPARE(readout->text(), QStringLiteral("1:01 / 3:25"));
}

// Mode 0 stretches the loop over the whole slider, so position 0 means 30000 ms and the thumb
// keeps its full range. Mode 1 keeps the full track and limits the thumb instead, marking the loop
// as a range.
void tst_Gallery::loopModes_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("thumbMinimum");
    QTest::addColumn<int>("thumbMaximum");
    QTest::addColumn<qlonglong>("startOfSlider");
    QTest::addColumn<int>("ranges");

    // The track is 205 s long over 1000 positions; the loop runs from 30 s to 90 s.
    QTest::newRow("zoom to the loop") << true << 0 << 0 << 1000 << qlonglong(30000) << 0;
    // 30 s of 205 s over 1000 positions is 146.3, and 90 s is 439.02, which give the limits 146
    // and 439.
    QTest::newRow("fence the playhead in") << true << 1 << 146 << 439 << qlonglong(0) << 1;
    QTest::newRow("loop off") << false << 1 << 0 << 1000 << qlonglong(0) << 0;
}

// Brings the page into one combination of loop and mode, then reads the result from the timeline:
// the thumb's limits, the time at position 0 and the marked ranges.
void tst_Gallery::loopModes()
{
    QFETCH(bool, loop);
    QFETCH(int, mode);
    QFETCH(int, thumbMinimum);
    QFETCH(int, thumbMaximum);
    QFETCH(qlonglong, startOfSlider);
    QFETCH(int, ranges);

    SignalLog log;
    SlidersPage page(&log);
    auto *timeline = page.findChild<KestTimelineSlider *>(QStringLiteral("timeline"));
    auto *loopBox = page.findChild<QCheckBox *>(QStringLiteral("loop"));
    auto *modes = page.findChild<QComboBox *>(QStringLiteral("boundingMode"));
    QVERIFY(timeline && loopBox && modes);
    // 150 s lies beyond the loop's end at 90 s, so the last check can tell that the playhead was
    // moved.
    timeline->setTime(150000);

    // Both orders of switching end in the same state.
    loopBox->setChecked(true);
    modes->setCurrentIndex(mode);
    loopBox->setChecked(loop);
    QCOMPARE(timeline->defaultThumb()->minimum(), thumbMinimum);
    QCOMPARE(timeline->defaultThumb()->maximum(), thumbMaximum);
    QCOMPARE(timeline->position2time(0), startOfSlider);
    QCOMPARE(timeline->ranges().size(), ranges);
    // The marked range must agree with the thumb's limits. The rows without a range skip this, as
    // first() needs a list that is not empty.
    if (ranges > 0) {
        QCOMPARE(timeline->ranges().first().start, thumbMinimum);
        QCOMPARE(timeline->ranges().first().end, thumbMaximum);
    }
    // The playhead was moved into the loop when the loop came on.
    if (loop)
        QVERIFY(timeline->time() >= SlidersPage::LoopStart && timeline->time() <= SlidersPage::LoopEnd);
}

// Starts playback just before the loop's end and waits for the playhead to jump back to its start.
void tst_Gallery::playbackLoops()
{
    SignalLog log;
    SlidersPage page(&log);
    auto *timeline = page.findChild<KestTimelineSlider *>(QStringLiteral("timeline"));
    auto *loopBox = page.findChild<QCheckBox *>(QStringLiteral("loop"));
    auto *button = page.findChild<QToolButton *>(QStringLiteral("playPause"));
    QVERIFY(timeline && loopBox && button);
    loopBox->setChecked(true);
    timeline->setTime(SlidersPage::LoopEnd - SlidersPage::TickLength);
    // Two ticks leave room for setTime landing slightly off. The check makes sure that the
    // playhead starts near the end, or the wait below could succeed without a jump.
    QVERIFY(timeline->time() > SlidersPage::LoopEnd - 2 * SlidersPage::TickLength);

    button->click();
    // Playback goes on while the condition is polled, so the playhead may be some ticks past the
    // loop's start when it is read.
    QTRY_VERIFY(timeline->time() < SlidersPage::LoopStart + 10 * SlidersPage::TickLength);
    // Going round the loop must not stop playback.
    QVERIFY(button->isChecked());
}

// Without a loop, playback must stop by itself exactly at the track's end, and a further click
// must start again from the beginning.
void tst_Gallery::playbackStopsAtEnd()
{
    SignalLog log;
    SlidersPage page(&log);
    auto *timeline = page.findChild<KestTimelineSlider *>(QStringLiteral("timeline"));
    auto *button = page.findChild<QToolButton *>(QStringLiteral("playPause"));
    auto *readout = page.findChild<QLabel *>(QStringLiteral("timeReadout"));
    QVERIFY(timeline && button && readout);
    timeline->setTime(timeline->endTime() - 3 * SlidersPage::TickLength);
    // Makes sure there is still something to play, so that the stop below comes from reaching the
    // end.
    QVERIFY(timeline->time() < timeline->endTime());

    button->click();
    QTRY_VERIFY(!button->isChecked());
    QCOMPARE(timeline->time(), timeline->endTime());
    QCOMPARE(readout->text(), QStringLiteral("3:25 / 3:25"));

    // Play again starts the track over.
    button->click();
    QVERIFY(button->isChecked());
    QVERIFY(timeline->time() < 10 * SlidersPage::TickLength);
}

// Clicks are the object names of the buttons to press, in order. Undo and redo are the texts of
// the two history lists, where the last entry is the next to be undone or redone. Enabled uses the
// short button names that undoPage maps to object names.
void tst_Gallery::undoPage_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("undo");
    QTest::addColumn<QStringList>("redo");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("enabled");

    // The page starts with three items added, one recoloured, and a removal undone.
    const QStringList items{"Item 1 (Teal)", "Item 2 (Burnt orange)", "Item 3 (Burnt orange)"};
    const QStringList undo{"Add Item 1", "Add Item 2", "Add Item 3", "Recolour Item 2 to Burnt orange"};
    const QStringList redo{"Remove Item 3"};
    const QString added = QStringLiteral("Item 4 (Slate blue)");
    const QString transaction = QStringLiteral("[transaction 1]");

    QTest::newRow("as built") << QStringList() << items << undo << redo << 0 << QStringList{"undo", "redo"};
    // A new edit clears what could be redone, so "Remove Item 3" is gone and redo is disabled.
    QTest::newRow("edit drops the redo list") << QStringList{"addItem"} << items + QStringList{added}
                                             << undo + QStringList{"Add Item 4"} << QStringList() << 0
                                             << QStringList{"undo"};
    // Undoes the recolouring, which turns Item 2 back to Saffron, then the adding of Item 3. Both
    // join the redo list behind the older "Remove Item 3", latest last. mid() is wrapped because
    // the value must have exactly the column's type.
    QTest::newRow("undo twice") << QStringList{"undo", "undo"} << QStringList{"Item 1 (Teal)", "Item 2 (Saffron)"}
                                << QStringList(undo.mid(0, 2))
                                << redo + QStringList{"Recolour Item 2 to Burnt orange", "Add Item 3"} << 0
                                << QStringList{"undo", "redo"};
    QTest::newRow("redo") << QStringList{"redo"} << QStringList(items.mid(0, 2)) << undo + redo << QStringList() << 0
                          << QStringList{"undo"};
    // The first item is the current one on a new page, so it is the one removed.
    QTest::newRow("remove the current item") << QStringList{"removeItem"} << QStringList(items.mid(1))
                                             << undo + QStringList{"Remove Item 1"} << QStringList() << 0
                                             << QStringList{"undo"};
    // The two steps of the transaction become a single entry that joins their texts, and the
    // recolouring acts on Item 4 because adding made it the current item.
    QTest::newRow("commit") << QStringList{"startTransaction", "addItem", "recolourItem", "commitTransaction"}
                            << items + QStringList{"Item 4 (Moss)"}
                            << undo + QStringList{"Transaction: Add Item 4, Recolour Item 4 to Moss"} << QStringList()
                            << 0 << QStringList{"undo"};
    // A single undo takes back both steps, and the whole transaction moves to the redo list as one
    // entry.
    QTest::newRow("undo a commit")
        << QStringList{"startTransaction", "addItem", "recolourItem", "commitTransaction", "undo"} << items << undo
        << QStringList{"Transaction: Add Item 4, Recolour Item 4 to Moss"} << 0 << QStringList{"undo", "redo"};
    // A rollback brings back the items and both lists. "Remove Item 3" can be redone again,
    // although edits were made in between.
    QTest::newRow("rollback") << QStringList{"startTransaction", "removeItem", "addItem", "rollbackTransaction"}
                              << items << undo << redo << 0 << QStringList{"undo", "redo"};
    // An open transaction shows as a heading in both lists, its steps indented by four spaces. The
    // outer redo list is still kept, but redo is disabled because the transaction has nothing to
    // redo.
    QTest::newRow("open transaction") << QStringList{"startTransaction", "addItem"} << items + QStringList{added}
                                      << undo + QStringList{transaction, "    Add Item 4"}
                                      << redo + QStringList{transaction} << 1
                                      << QStringList{"undo", "commit", "rollback"};
    // Undo does not reach past the start of the open transaction: its button is disabled, so the
    // second click changes nothing.
    QTest::newRow("undo stops at the start") << QStringList{"startTransaction", "undo"} << items
                                             << undo + QStringList{transaction} << redo + QStringList{transaction}
                                             << 1 << QStringList{"commit", "rollback"};
    QTest::newRow("nested") << QStringList{"startTransaction", "startTransaction", "addItem"}
                            << items + QStringList{added}
                            << undo + QStringList{transaction, "    [transaction 2]", "        Add Item 4"}
                            << redo + QStringList{transaction, "    [transaction 2]"} << 2
                            << QStringList{"undo", "commit", "rollback"};
    // The inner commit becomes one step of the outer transaction, and the outer commit wraps that
    // step again, hence the doubled prefix.
    QTest::newRow("nested commit")
        << QStringList{"startTransaction", "startTransaction", "addItem", "commitTransaction", "commitTransaction"}
        << items + QStringList{added} << undo + QStringList{"Transaction: Transaction: Add Item 4"} << QStringList()
        << 0 << QStringList{"undo"};
    // A transaction without steps leaves no entry and, unlike an edit, does not clear the redo
    // list.
    QTest::newRow("empty commit") << QStringList{"startTransaction", "commitTransaction"} << items << undo << redo
                                  << 0 << QStringList{"undo", "redo"};
}

// Builds a new page, presses the row's buttons and compares everything the page shows: the items,
// both histories, the depth and the buttons' states.
void tst_Gallery::undoPage()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, items);
    QFETCH(QStringList, undo);
    QFETCH(QStringList, redo);
    QFETCH(int, depth);
    QFETCH(QStringList, enabled);

    SignalLog log;
    UndoPage page(&log);
    for (const QString &name : clicks) {
        auto *button = page.findChild<QPushButton *>(name);
        // Catches a misspelt name in a row, which would otherwise end in a call on a null pointer.
        QVERIFY2(button, qPrintable(name));
        // A disabled button ignores the click, as it ignores the user.
        button->click();
    }
    QCOMPARE(listTexts(page.findChild<QListWidget *>(QStringLiteral("itemList"))), items);
    QCOMPARE(listTexts(page.findChild<QListWidget *>(QStringLiteral("undoHistory"))), undo);
    QCOMPARE(listTexts(page.findChild<QListWidget *>(QStringLiteral("redoHistory"))), redo);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("transactionDepth"))->text(),
             QStringLiteral("Transaction depth: %1").arg(depth));
    // From the short names used in the rows to the buttons' object names.
    const QMap<QString, QString> buttons{{"undo", "undo"}, {"redo", "redo"},
                                         {"commit", "commitTransaction"}, {"rollback", "rollbackTransaction"}};
    // Compares in both directions: a button that the row lists must be enabled, and one that it
    // leaves out must be disabled.
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
        QVERIFY2(page.findChild<QPushButton *>(it.value())->isEnabled() == enabled.contains(it.key()),
                 qPrintable(it.key()));
}

// Checks that the matrix starts with the size shown in the spin boxes and follows them when they
// change.
void tst_Gallery::ledGrid()
{
    SignalLog log;
    LedMatrixPage page(&log);
    auto *matrix = page.findChild<QLedMatrix *>(QStringLiteral("ledMatrix"));
    auto *rows = page.findChild<QSpinBox *>(QStringLiteral("rows"));
    auto *columns = page.findChild<QSpinBox *>(QStringLiteral("columns"));
    QVERIFY(matrix && rows && columns);
    QCOMPARE(matrix->rowCount(), rows->value());
    QCOMPARE(matrix->columnCount(), columns->value());

    rows->setValue(7);
    columns->setValue(30);
    QCOMPARE(matrix->rowCount(), 7);
    QCOMPARE(matrix->columnCount(), 30);
    // The text is drawn again for the new height: lit and dark lamps, nothing else.
    const QMap<uint, int> colours = lampColours(matrix);
    // Exactly two colours are expected. A matrix without text would have one, and lamps left over
    // in another colour would make it three.
    QCOMPARE(colours.size(), 2);
    QVERIFY(colours.value(QLedMatrix::Orange) > 0);
}

// The colours are written as 0xAARRGGBB. "Translucent" has an alpha of 0x40, a quarter of full,
// and so checks that alpha survives the way from the combo box to the lamps.
void tst_Gallery::ledColours_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("item");
    QTest::addColumn<uint>("argb");

    QTest::newRow("lit") << "onColour" << "Green" << uint(QLedMatrix::Green);
    QTest::newRow("dark") << "darkColour" << "Dim red" << 0xFF3A1212u;
    QTest::newRow("translucent dark") << "darkColour" << "Translucent" << 0x40FFFFFFu;
    QTest::newRow("background") << "backgroundColour" << "Night blue" << 0xFF0B1B2Bu;
}

// Picks a colour in one of the combo boxes and compares the lamps before and after. Counting by
// colour shows that lamps were repainted without looking at their positions.
void tst_Gallery::ledColours()
{
    QFETCH(QString, combo);
    QFETCH(QString, item);
    QFETCH(uint, argb);

    SignalLog log;
    LedMatrixPage page(&log);
    auto *matrix = page.findChild<QLedMatrix *>(QStringLiteral("ledMatrix"));
    auto *box = page.findChild<QComboBox *>(combo);
    QVERIFY(matrix && box);
    const QMap<uint, int> before = lampColours(matrix);
    // The comparison below needs these two colours as its start. The list is in ascending order
    // because a QMap returns its keys sorted.
    QCOMPARE(before.keys(), QList<uint>({QLedMatrix::NoColor, QLedMatrix::Orange}));
    // findText gives -1 for an unknown text, and setting that index would clear the selection
    // without an error.
    QVERIFY(box->findText(item) >= 0);
    box->setCurrentIndex(box->findText(item));

    const QMap<uint, int> after = lampColours(matrix);
    if (combo == QLatin1String("backgroundColour")) {
        QCOMPARE(matrix->backgroundColor().rgba(), argb);
        // The background lies behind the lamps, so their own colours must not change.
        QCOMPARE(after, before);
    } else {
        // The same lamps change colour: the lit ones, or the dark ones.
        const uint replaced = combo == QLatin1String("onColour") ? uint(QLedMatrix::Orange) : uint(QLedMatrix::NoColor);
        // The new colour must appear on as many lamps as the old one had, and the old one must be
        // gone.
        QCOMPARE(after.value(argb), before.value(replaced));
        QVERIFY(!after.contains(replaced));
    }
}

// The frame timer must run just while the page is visible and the scroll box is checked. The steps
// switch one of the two conditions at a time.
void tst_Gallery::ledAnimation()
{
    SignalLog log;
    LedMatrixPage page(&log);
    auto *timer = page.findChild<QTimer *>(QStringLiteral("frameTimer"));
    auto *scroll = page.findChild<QCheckBox *>(QStringLiteral("scroll"));
    QVERIFY(timer && scroll);
    // A page that was built but not shown must not animate yet; its text stands at offset 0.
    QVERIFY(!timer->isActive());
    QCOMPARE(page.offset(), 0);

    QVERIFY(KestTest::showAndWait(&page));
    QVERIFY(timer->isActive());
    QTRY_VERIFY(page.offset() > 0);
    scroll->click();
    QVERIFY(!timer->isActive());
    scroll->click();
    QVERIFY(timer->isActive());
    // The scroll box is checked at this point, so hiding alone has to stop the timer.
    page.hide();
    QVERIFY(!timer->isActive());
}

// Two separate runs must give the same picture, which fails if the scrolling text has moved by a
// different amount when the picture is taken.
void tst_Gallery::ledScreenshotRepeats()
{
    QTemporaryDir dir;
    QVector<QImage> shots;
    // Two file names, so the second image can't be a leftover of the first run.
    for (const QString &name : {QStringLiteral("first.png"), QStringLiteral("second.png")}) {
        const QString file = dir.filePath(name);
        QCOMPARE(runGallery({QStringLiteral("--page"), QStringLiteral("ledmatrix"), QStringLiteral("--screenshot"), file})
                     .exitCode,
                 0);
        shots.append(QImage(file, "PNG"));
    }
    // Two null images compare as equal, so the comparison below means something only when the
    // first one was loaded.
    QVERIFY(!shots.first().isNull());
    QCOMPARE(shots.first(), shots.last());
}

// The editor is created at the first use of the action, opens with the application's current
// sheet, and is hidden and shown again after that, not built anew.
void tst_Gallery::styleSheetEditor()
{
    const QString sheet = QStringLiteral("QLabel { color: #123456; }");
    // Set before the window and the editor exist, so that the editor has a known text to show.
    qApp->setStyleSheet(sheet);
    GalleryWindow window;
    auto *action = window.findChild<QAction *>(QStringLiteral("styleSheetAction"));
    QVERIFY(action && action->isEnabled());
    QVERIFY(!window.findChild<KestRuntimeStylesheetEditor *>());

    action->trigger();
    auto *editor = window.findChild<KestRuntimeStylesheetEditor *>();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->findChild<QPlainTextEdit *>()->toPlainText(), sheet);

    // Closing hides the editor; the action shows the same one again.
    editor->close();
    QVERIFY(!editor->isVisible());
    action->trigger();
    QCOMPARE(window.findChildren<KestRuntimeStylesheetEditor *>().size(), 1);
    QVERIFY(editor->isVisible());
}

// Centre is the colour expected 7 pixels into the thumb both ways. The squareCorner column tells
// whether the pixel at (2, 2) has that colour too, which separates thumbs filled into their corner
// from those with another shape.
void tst_Gallery::demoStyleSheet_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("thumb");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QRgb>("centre");
    QTest::addColumn<bool>("squareCorner");

    QTest::newRow("by name") << "rangeSlider" << "split" << false << qRgb(0xe9, 0xc4, 0x6a) << false;
    // The demo sheet takes these from the palette.
    const QPalette palette = QApplication::palette();
    QTest::newRow("by styleTag") << "rangeSlider" << "end" << false << palette.color(QPalette::Button).rgb() << true;
    QTest::newRow("selected") << "rangeSlider" << "start" << true << qRgb(0xf4, 0xa2, 0x61) << true;
    QTest::newRow("cursor") << "rangeSlider" << "default" << false << palette.color(QPalette::WindowText).rgb()
                            << false;
    QTest::newRow("playhead") << "timeline" << "default" << false << qRgb(0xe7, 0x6f, 0x51) << false;
}

// Draws the sliders page with the demo sheet and reads single pixels of one thumb, to see which of
// the sheet's rules won for it.
void tst_Gallery::demoStyleSheet()
{
    QFETCH(QString, slider);
    QFETCH(QString, thumb);
    QFETCH(bool, checked);
    QFETCH(QRgb, centre);
    QFETCH(bool, squareCorner);

    const QString sheet = readFile(QStringLiteral(KEST_GALLERY_STYLE_SHEET));
    // Without this a wrong path would show up later as a puzzling colour mismatch.
    QVERIFY(!sheet.isEmpty());
    qApp->setStyleSheet(sheet);
    SignalLog log;
    SlidersPage page(&log);
    auto *owner = page.findChild<KestSlider *>(slider);
    QVERIFY(owner);
    QVERIFY(KestTest::showAndWait(&page));

    // The grooves come from qproperty- declarations.
    QVERIFY(owner->grooveEmptyStyle().contains(QLatin1String("background")));
    KestSliderThumb *subject = owner->thumbByName(thumb);
    subject->setChecked(checked);
    // What the user sees: the thumb over its slider, as the page draws them.
    const QImage image = page.grab().toImage();
    // The thumb sits inside its slider, so its corner has to be mapped to the page, whose picture
    // is examined. The offsets match the picture's pixels at a device pixel ratio of 1.
    const QPoint origin = subject->mapTo(&page, QPoint(0, 0));
    QCOMPARE(image.pixel(origin + QPoint(7, 7)), centre);
    // Compares two truth values, so the rows with false demand that the corner differs from the
    // centre.
    QCOMPARE(image.pixel(origin + QPoint(2, 2)) == centre, squareCorner);
}

// What a keyboard-only tour of a page left behind, read from the page.
using KeyboardResult = QString (*)(QWidget *page);
// As with Fire, this lets a data column hold the function pointer.
Q_DECLARE_METATYPE(KeyboardResult)

void tst_Gallery::keyboardOnly_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<KeyboardResult>("result");
    QTest::addColumn<QString>("expected");

    // Each function sums up the state after the tour as one string, so rows with quite different
    // widgets can share one test body.
    const KeyboardResult split = [](QWidget *page) {
        KestSliderThumb *thumb = rangeSlider(page)->thumbByName(QStringLiteral("split"));
        return QStringLiteral("%1 %2").arg(thumb->value()).arg(thumb->isChecked() ? "selected" : "unselected");
    };
    const KeyboardResult volume = [](QWidget *page) {
        auto *control = page->findChild<KestSliderButton *>(QStringLiteral("volume"));
        // The name of the focused widget is included to check that focus comes back to the control
        // after its popup closes. Some widget of the application must have focus at this point.
        return QStringLiteral("%1 %2").arg(control->value()).arg(QApplication::focusWidget()->objectName());
    };
    const KeyboardResult playhead = [](QWidget *page) {
        auto *timeline = page->findChild<KestTimelineSlider *>(QStringLiteral("timeline"));
        return QString::number(timeline->time());
    };
    const KeyboardResult colour = [](QWidget *page) {
        auto *combo = page->findChild<KestComboBox *>(QStringLiteral("customPopupCombo"));
        return QStringLiteral("%1 %2").arg(combo->currentIndex()).arg(QApplication::focusWidget()->objectName());
    };
    // From the cursor at 35 the next thumb up is "split" at 50; the page answers its steps.
    QTest::newRow("select and step a thumb") << "sliders" << "rangeSlider" << "Ctrl+Right, Right, Right" << split
                                             << "52 selected";
    // Escape unselects the thumb and leaves its value at 50.
    QTest::newRow("drop the selection") << "sliders" << "rangeSlider" << "Ctrl+Right, Esc" << split << "50 unselected";
    // The level starts at 60 and must end at 62, with focus back on the volume control.
    QTest::newRow("set the volume") << "sliders" << "volume" << "Down, Space, Up, Up, Up, Esc" << volume
                                    << "62 volume";
    // The track has 205000 ms over 1000 positions, so one position is 205 ms and 2255 ms is 11
    // positions from the start.
    QTest::newRow("move the playhead") << "sliders" << "timeline" << "PgUp, Right" << playhead << "2255";
    // Alt+Down opens the popup, two Tabs lead to the swatch with index 2 and Space picks it.
    QTest::newRow("pick a colour") << "inputs" << "customPopupCombo" << "Alt+Down, Tab, Tab, Space" << colour
                                   << "2 customPopupCombo";
}

// Makes one tour of a page by keys alone. Focus is placed on the row's first widget by program;
// from there on the keys must do the work.
void tst_Gallery::keyboardOnly()
{
    QFETCH(QString, page);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(KeyboardResult, result);

    SignalLog log;
    std::unique_ptr<QWidget> shown = makePage(page, &log);
    QVERIFY(KestTest::showAndWait(shown.get()));
    shown->activateWindow();
    // Keyboard focus exists in the active window only; without this wait hasFocus() below and
    // focusWidget() in the result functions could fail by chance.
    QVERIFY(QTest::qWaitForWindowActive(shown.get()));
    auto *first = shown->findChild<QWidget *>(start);
    QVERIFY(first);
    // The Tab reason makes the widget react as if the user had reached it by keyboard.
    first->setFocus(Qt::TabFocusReason);
    QVERIFY(first->hasFocus());

    QVERIFY(KestTest::typeKeys(keys));
    // QTEST compares the value with the "expected" column of the current row, which is why that
    // column is not fetched above.
    QTEST(result(shown.get()), "expected");
}

// Creates the application object and runs the tests. The include after it is needed because
// Emitter and tst_Gallery use Q_OBJECT in a .cpp file, so moc's output for them has to be compiled
// as part of it.
QTEST_MAIN(tst_Gallery)
#include "tst_gallery.moc"
