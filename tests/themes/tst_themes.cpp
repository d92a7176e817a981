/*
 * Renders sliders, line edits, labels and a style sheet editor into images under seven looks and
 * measures colours, sizes and amounts of ink in them. A look is a palette and a style sheet, both
 * held by the application and so shared by whatever widgets exist; addLooks() supplies them as
 * rows and cleanup() takes them away again. A test sets the look first, then builds its widgets
 * and shows them, and after that turns them into images through rendered(). The pixel helpers work
 * on those images, mostly with distance() and a threshold, because antialiasing and themes make
 * exact colours rare. Where a plain Qt slider or a wider field can serve as the yardstick, the
 * Kest widget is held against it rather than against fixed colours.
 */
#include <KestLabel.h>
#include <KestLineEdit.h>
#include <KestRuntimeStylesheetEditor.h>
#include <KestSlider.h>
#include <KestSliderButton.h>
#include <KestSliderThumb.h>

#include "kesttest.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QMap>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <cmath>

// Every widget under the looks applications run with: no sheet on a light and a dark
// Fusion palette, and sheets shaped like the public themes (generic QSlider, QToolButton,
// QLineEdit and QLabel rules with backgrounds, borders and padding). Judged on pixels
// and geometry, as a user sees them.
namespace {

QPalette darkPalette()
{
    // The two colours are button and window; Qt derives the remaining roles from them, and the
    // lines below replace those where the derived shade is not wanted.
    QPalette palette(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    // Without a colour group, setColor() covers the active, inactive and disabled groups alike, so
    // disabled text is as bright as the rest.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// Reads a theme by its name without the extension. A missing file ends the whole run, since an
// empty string would quietly turn the row into one more run without a sheet.
QString fixture(const QString &name)
{
    QFile file(QStringLiteral(KEST_THEMES_DIR "/") + name + QStringLiteral(".qss"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

// Straight-line distance in RGB, from 0 to about 442 for black against white; alpha plays no part.
// Grey #808080 against red #ff0000 differs by 127, 128 and 128, which gives about 221. Callers
// often pass the QRgb of a pixel, which converts to an opaque QColor.
double distance(QColor a, QColor b)
{
    const double r = a.red() - b.red(), g = a.green() - b.green(), bl = a.blue() - b.blue();
    return std::sqrt(r * r + g * g + bl * bl);
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor &colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

// The order of the arguments does not matter, as the lighter one always goes on top. Equal colours
// give 1, and black on white gives 1.05 / 0.05 = 21.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Draws the widget with its children into an image of the widget's own size, so widget coordinates
// serve as pixel coordinates. The image starts with undefined contents, and parts the widget
// leaves unpainted would keep them without the fill. Show the widget first, so that its size is
// settled.
QImage rendered(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    // On the ground of the window: a widget's own palette may be cleared by its sheet.
    image.fill(widget->window()->palette().color(QPalette::Window));
    widget->render(&image);
    return image;
}

// The commonest colour of a region: the ground that text or a groove lies on.
QColor commonest(const QImage &image, const QRect &region)
{
    // The map is sorted by colour value, so with the strict comparison below a tie goes to the
    // lowest value and the result is the same on every run. The region must lie inside the image;
    // an empty one yields black.
    QMap<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    }
    return QColor(best);
}

// Pixels of a region that stand out from its ground: the ink of the text drawn there.
int ink(const QImage &image, const QRect &region)
{
    // The ground is worked out afresh for each image, so the count does not depend on the theme's
    // colours. The threshold of 60 leaves out faint antialiased fringes, and each comparison adds
    // 0 or 1.
    const QColor ground = commonest(image, region);
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x)
            count += distance(image.pixel(x, y), ground) > 60;
    }
    return count;
}

// Removes the invisible marks that open and close a left-to-right embedding. Left in, they would
// add to the length and a closing mark would hide the ellipsis from endsWith().
QString stripped(QString text)
{
    return text.remove(QChar(0x202A)).remove(QChar(0x202C));
}

// Has to be wider than the 180-pixel fields of elidedTextWhole(), or nothing would be elided.
const QString LongPath = QStringLiteral("/home/user/project/src/widgets/sliders/kestslider.cpp");

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills the table, and the slot without
// that ending then runs once per row. A new test therefore needs both slots to run under the
// looks.
class tst_Themes : public QObject
{
    Q_OBJECT

private:
    // Each test runs under every look, given by the "look" row tag.
    static void addLooks();

private slots:
    void initTestCase();
    void cleanup();
    void rangesStandOut_data() { addLooks(); }
    void rangesStandOut();
    void styledRangesStandOut_data() { addLooks(); }
    void styledRangesStandOut();
    void grooveAsLightAsStock_data() { addLooks(); }
    void grooveAsLightAsStock();
    void thumbsStandOut_data() { addLooks(); }
    void thumbsStandOut();
    void thumbRulesStillApply_data() { addLooks(); }
    void thumbRulesStillApply();
    void ownSheetKeepsTheLook_data() { addLooks(); }
    void ownSheetKeepsTheLook();
    void sliderButtonUsable_data() { addLooks(); }
    void sliderButtonUsable();
    void elidedTextWhole_data() { addLooks(); }
    void elidedTextWhole();
    void editorReadable_data() { addLooks(); }
    void editorReadable();
};

// Fills the table for the calling _data slot. The "dark" column chooses the palette alone, so a
// dark sheet may come with a light palette. The dark-flat sheet runs on both palettes, which shows
// up colours that come from the palette where the sheet should decide.
void tst_Themes::addLooks()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("dark");
    QTest::newRow("no sheet, light") << QString() << false;
    QTest::newRow("no sheet, dark") << QString() << true;
    for (const char *name : {"dark-flat", "light-rounded", "console-green", "mac-like"})
        QTest::newRow(name) << fixture(QLatin1String(name)) << false;
    QTest::newRow("dark-flat, dark palette") << fixture(QStringLiteral("dark-flat")) << true;
}

// Fixes the style for all tests, so that the stock widgets used as a yardstick do not vary with
// the desktop the tests run on.
void tst_Themes::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Runs after every row, also when a failed check has returned early from the test, so no look
// leaks into the next one.
void tst_Themes::cleanup()
{
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
}

// Sets the look of the current row on the application.
#define APPLY_LOOK()                                                                                  \
    QFETCH(QString, sheet);                                                                           \
    QFETCH(bool, dark);                                                                               \
    QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());      \
    qApp->setStyleSheet(sheet)

namespace {

// A Kest slider above a stock slider with the same range, width and left edge, so that one x
// coordinate can be compared in the images of both. The window owns both sliders and must stay
// declared before them, because their initialisers use it as parent.
struct SliderScene
{
    QWidget window;
    KestSlider *slider = new KestSlider(&window);
    QSlider *stock = new QSlider(Qt::Horizontal, &window);

    SliderScene()
    {
        slider->setOrientation(Qt::Horizontal);
        slider->setRange(0, 100);
        // Of the 212 pixels, 200 are for the range at two pixels a step, as place() assumes; the
        // other 12 are room at the ends. Changing the width or the range means changing place()
        // too.
        slider->setGeometry(10, 10, 212, 24);
        slider->setThumbsCentered(true);
        stock->setRange(0, 100);
        stock->setGeometry(10, 50, 212, 24);
    }

    // The x coordinate of a value: 45 lies 90 pixels after the start of the groove.
    int place(int value) const { return slider->grooveOffset() + value * 2; }
    int middle() const { return slider->height() / 2; }
};

// The share of columns of a stretch whose middle pixel lies far from a colour.
double shareApart(const QImage &image, int from, int to, int y, const QColor &colour)
{
    // Both ends count, hence the + 1 in the divisor, and "to" must not be less than "from". Values
    // 11 to 29 in a SliderScene span 37 columns.
    int apart = 0;
    for (int x = from; x <= to; ++x)
        apart += distance(image.pixel(x, y), colour) > 40;
    return double(apart) / (to - from + 1);
}

} // namespace

// Takes one pixel from the middle of each range and one from the gap between them, and wants all
// three colours to differ pairwise. The stretches are checked afterwards against the colour of the
// gap.
void tst_Themes::rangesStandOut()
{
    APPLY_LOOK();
    SliderScene scene;
    scene.slider->setRanges({{10, 30, false}, {60, 80, true}});
    // A visible thumb could cover the pixels that are read as groove.
    scene.slider->defaultThumb()->hide();
    QVERIFY(KestTest::showAndWait(&scene.window));
    const QImage image = rendered(scene.slider);
    const int y = scene.middle();

    const QColor empty = image.pixel(scene.place(45), y);
    const QColor normal = image.pixel(scene.place(20), y);
    const QColor selected = image.pixel(scene.place(70), y);
    QVERIFY2(distance(normal, empty) > 40, qPrintable(normal.name() + " on " + empty.name()));
    QVERIFY2(distance(selected, empty) > 40, qPrintable(selected.name() + " on " + empty.name()));
    QVERIFY2(distance(normal, selected) > 40, qPrintable(normal.name() + " next to " + selected.name()));
    // Along their whole stretch, not at one lucky column.
    QVERIFY(shareApart(image, scene.place(11), scene.place(29), y, empty) > 0.9);
    // One value, or two pixels, is left out at each end, where borders and rounded corners may
    // blend into the groove. Of the 37 columns at least 34 must stand apart.
    QVERIFY(shareApart(image, scene.place(61), scene.place(79), y, empty) > 0.9);
    // The gap must be even along its length: not one of its 41 columns may differ from the sample
    // at 45. Comparing with 0.0 exactly is sound, as a count of zero is divided.
    QCOMPARE(shareApart(image, scene.place(35), scene.place(55), y, empty), 0.0);
}

// Groove styles of the application's own after a theme: the theme's pages must not cover them.
void tst_Themes::styledRangesStandOut()
{
    QFETCH(QString, sheet);
    QFETCH(bool, dark);
    QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    // Theme and own rules go in as one string because a second setStyleSheet() would replace the
    // first, which is why APPLY_LOOK() is not used here. The own rules come last, so they win over
    // theme rules of equal specificity.
    qApp->setStyleSheet(sheet + QStringLiteral(
        " KestSlider { qproperty-grooveEmptyStyle: \"background: #808080; height: 6px;\";"
        " qproperty-grooveNormalStyle: \"background: #ff0000; height: 6px;\";"
        " qproperty-grooveSelectedStyle: \"background: #0000ff; height: 6px;\"; } "));
    SliderScene scene;
    // Puts one range before the value and the other after it, so that both the sub-page and the
    // add-page of a theme get the chance to cover a range.
    scene.slider->setValue(50);
    scene.slider->setRanges({{10, 30, false}, {60, 80, true}});
    scene.slider->defaultThumb()->hide();
    QVERIFY(KestTest::showAndWait(&scene.window));
    const QImage image = rendered(scene.slider);
    const int y = scene.middle();
    // Flat backgrounds six pixels high are sampled at their middle, so the exact colour can be
    // asked for.
    QCOMPARE(QColor(image.pixel(scene.place(20), y)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(scene.place(70), y)), QColor(Qt::blue));
}

// Compares the HSL lightness of the two grooves at one column, with a tolerance of 48 on a scale
// of 0 to 255. Hue is left free, so a theme may tint the grooves differently.
void tst_Themes::grooveAsLightAsStock()
{
    APPLY_LOOK();
    SliderScene scene;
    scene.slider->defaultThumb()->hide();
    QVERIFY(KestTest::showAndWait(&scene.window));
    const QImage stock = rendered(scene.stock);
    // Beyond the stock handle at 0, where its groove shows its empty part.
    const int x = scene.place(80);
    const QColor theirs = stock.pixel(x, scene.stock->height() / 2);
    // With no style at all, and with a style for the part before the value only.
    for (const QString &subPage : {QString(), QStringLiteral("background: #ff0000;")}) {
        // The slider still stands at its initial value here, so the red of the second pass belongs
        // before the sampled column and must not colour it.
        scene.slider->setSubPageStyle(subPage);
        const QColor our = rendered(scene.slider).pixel(x, scene.middle());
        QVERIFY2(qAbs(our.lightness() - theirs.lightness()) < 48,
                 qPrintable(our.name() + " for " + theirs.name() + " with sub-page " + subPage));
    }
}

void tst_Themes::thumbsStandOut()
{
    APPLY_LOOK();
    SliderScene scene;
    scene.slider->setValue(50);
    QVERIFY(KestTest::showAndWait(&scene.window));
    KestSliderThumb *thumb = scene.slider->defaultThumb();
    const QRect place = thumb->geometry();
    // The two halves together allow one pixel either way. QRect::center() rounds down for an even
    // height: rows 0 to 23 have their centre at 11, while middle() gives 12.
    QVERIFY(place.center().y() - scene.middle() <= 1 && scene.middle() - place.center().y() <= 1);

    // As distinct from the groove beside it as the stock slider's handle is from its own.
    const auto standing = [](const QImage &image, const QRect &place, const QColor &groove) {
        // The result is the share of the rectangle's pixels that differ from the groove colour, so
        // handles of different sizes can be compared.
        int apart = 0;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x)
                apart += distance(image.pixel(x, y), groove) > 24;
        }
        return double(apart) / (place.width() * place.height());
    };
    const QImage plain = rendered(scene.slider);
    const double ours = standing(plain, place, plain.pixel(scene.place(80), scene.middle()));
    // Same value as the Kest slider, so that column 80 is clear groove beside the handle in both
    // images.
    scene.stock->setValue(50);
    const QImage stockImage = rendered(scene.stock);
    // QSlider keeps initStyleOption() protected, so the option is filled by hand. Range, position
    // and value must match the stock slider, or the style would report the handle at a place where
    // it is not drawn.
    QStyleOptionSlider option;
    option.initFrom(scene.stock);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.sliderPosition = option.sliderValue = 50;
    const QRect stockHandle = scene.stock->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                                                    scene.stock);
    const double theirs =
        standing(stockImage, stockHandle, stockImage.pixel(scene.place(80), scene.stock->height() / 2));
    // If 0.5 of the stock handle stands out, 0.3 is enough here; if 0.2 does, the floor of 0.2
    // decides instead of 0.12. The floor keeps a faint stock handle from excusing an invisible
    // thumb.
    QVERIFY2(ours >= 0.2 && ours >= theirs * 0.6, qPrintable(QStringLiteral("%1 for %2").arg(ours).arg(theirs)));

    // The checked state must show as well: the thumb's rectangle is compared pixel by pixel with
    // the unchecked image, and changes worth two full rows are needed, so 24 pixels for a thumb 12
    // wide.
    thumb->setChecked(true);
    const QImage checked = rendered(scene.slider);
    int changed = 0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x)
            changed += distance(plain.pixel(x, y), checked.pixel(x, y)) > 40;
    }
    QVERIFY2(changed >= place.width() * 2, qPrintable(QString::number(changed)));
}

// Sheets that style thumbs by class, name or styleTag dress them as the tool buttons they are.
void tst_Themes::thumbRulesStillApply()
{
    QFETCH(QString, sheet);
    QFETCH(bool, dark);
    QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    // The rules with an attribute selector are more specific than the plain class rule, so they
    // win for the thumbs they match. Between those two the specificity is equal and the later one,
    // on styleTag, wins.
    qApp->setStyleSheet(sheet + QStringLiteral(" KestSliderThumb { background: #ff00ff; border: none; }"
                                               " KestSliderThumb[name=\"b\"] { background: #00ff00; }"
                                               " KestSliderThumb[styleTag=\"edge\"] { background: #0000ff; }"));
    SliderScene scene;
    // The values 50 and 80 keep the two added thumbs 60 pixels apart, so that neither hides the
    // centre of the other.
    scene.slider->addThumb(QStringLiteral("b"))->setValue(50);
    KestSliderThumb *c = scene.slider->addThumb(QStringLiteral("c"));
    c->setStyleTag(QStringLiteral("edge"));
    c->setValue(80);
    for (KestSliderThumb *thumb : scene.slider->findChildren<KestSliderThumb *>())
        thumb->show();
    QVERIFY(KestTest::showAndWait(&scene.window));
    const QImage image = rendered(scene.slider);
    // Reads from the image taken above, whatever happens to the thumbs later; colours after the
    // retagging have to come from the new image.
    const auto centre = [&](const char *name) {
        return QColor(image.pixel(scene.slider->thumbByName(QLatin1String(name))->geometry().center()));
    };
    QCOMPARE(centre("default"), QColor(0xff, 0x00, 0xff));
    QCOMPARE(centre("b"), QColor(0x00, 0xff, 0x00));
    QCOMPARE(centre("c"), QColor(0x00, 0x00, 0xff));

    // A thumb already dressed follows a new tag at once.
    c->setStyleTag(QStringLiteral("c"));
    // This thumb now matches both the name rule and the styleTag rule, and the later one makes it
    // blue. The other thumb's new tag matches no attribute rule, so it falls back to the magenta
    // of its class.
    scene.slider->thumbByName(QStringLiteral("b"))->setStyleTag(QStringLiteral("edge"));
    const QImage retagged = rendered(scene.slider);
    QCOMPARE(QColor(retagged.pixel(c->geometry().center())), QColor(0xff, 0x00, 0xff));
    QCOMPARE(QColor(retagged.pixel(scene.slider->thumbByName(QStringLiteral("b"))->geometry().center())),
             QColor(0x00, 0x00, 0xff));
}

// A sheet set on the slider itself replaces the one it set for itself.
void tst_Themes::ownSheetKeepsTheLook()
{
    APPLY_LOOK();
    SliderScene scene;
    scene.slider->setValue(50);
    scene.slider->defaultThumb()->hide();
    QVERIFY(KestTest::showAndWait(&scene.window));
    const QImage before = rendered(scene.slider);
    // The rule itself asks for no visible change, so any pixel that differs comes from losing the
    // slider's previous sheet. That is why the images can be compared for equality.
    scene.slider->setStyleSheet(QStringLiteral("KestSlider { margin: 0px; }"));
    const QImage after = rendered(scene.slider);
    QCOMPARE(after, before);
}

void tst_Themes::sliderButtonUsable()
{
    APPLY_LOOK();
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // Created without a parent; adding it to the layout hands it to the window, which deletes it.
    auto *control = new KestSliderButton;
    layout->addWidget(control);
    // The stretch takes the spare width, so the size checked below is the control's own and not
    // that of the window.
    layout->addStretch(1);
    QVERIFY(KestTest::showAndWait(&window));
    QVERIFY2(control->width() >= 16 && control->height() >= 16,
             qPrintable(QStringLiteral("%1 x %2").arg(control->width()).arg(control->height())));

    // One look per step, each its own.
    QVector<QImage> looks;
    for (int level : {0, 10, 30, 60, 90}) {
        control->setValue(level);
        looks.append(rendered(control));
    }
    // Compares each of the ten pairs once, so two steps that are not neighbours may not look alike
    // either.
    for (int i = 0; i < looks.size(); ++i) {
        for (int j = i + 1; j < looks.size(); ++j)
            QVERIFY2(looks.at(i) != looks.at(j),
                     qPrintable(QStringLiteral("steps %1 and %2 look alike").arg(i).arg(j)));
    }

    // Even a control narrower than a slider handle opens a pop-up that holds one.
    control->setFixedWidth(8);
    // QTest sends the click straight to the widget it is given, so it has to be the page on show
    // inside the control and not the control around it.
    auto *stack = control->findChild<QStackedWidget *>();
    QTest::mouseClick(stack->currentWidget(), Qt::LeftButton);
    auto *frame = control->findChild<QFrame *>(QStringLiteral("sliderFrame"));
    auto *slider = control->findChild<QSlider *>(QStringLiteral("slider"));
    // Keeps processing events until the pop-up is visible or the time runs out, so it need not
    // open within the click itself. The slider's width is read only afterwards.
    QTRY_VERIFY(frame->isVisible());
    QVERIFY2(slider->width() >= slider->minimumSizeHint().width(),
             qPrintable(QStringLiteral("%1 < %2").arg(slider->width()).arg(slider->minimumSizeHint().width())));
    frame->hide();
}

// The elided text is drawn whole: the same string in a wider field of the same kind
// leaves exactly as much ink in the same place.
void tst_Themes::elidedTextWhole()
{
    APPLY_LOOK();
    QWidget window;
    auto *edit = new KestLineEdit(&window);
    edit->setEliding(true);
    edit->setOriginalText(LongPath);
    // The narrow field gets its preferred height and the wide one copies it, so that the text sits
    // at the same height in both.
    edit->setGeometry(10, 10, 180, edit->sizeHint().height());
    auto *label = new KestLabel(&window);
    label->setEliding(true);
    label->setOriginalText(LongPath);
    label->setGeometry(10, 60, 180, label->sizeHint().height());
    auto *wideEdit = new KestLineEdit(&window);
    wideEdit->setGeometry(10, 110, 480, edit->height());
    auto *wideLabel = new KestLabel(&window);
    wideLabel->setGeometry(10, 160, 480, label->height());
    // Unfocused, as an eliding field shows its text.
    for (QWidget *field : {static_cast<QWidget *>(edit), static_cast<QWidget *>(wideEdit)})
        field->setFocusPolicy(Qt::NoFocus);
    QVERIFY(KestTest::showAndWait(&window));

    // Read after the window is shown, so the strings are those the fields display at their final
    // width.
    const QString shownEdit = stripped(edit->text());
    const QString shownLabel = stripped(label->text());
    // An ellipsis at the end proves that the text was shortened, and the length that more than a
    // few characters were left in front of it.
    QVERIFY2(shownEdit.endsWith(QChar(0x2026)) && shownEdit.size() > 4, qPrintable(shownEdit));
    QVERIFY2(shownLabel.endsWith(QChar(0x2026)) && shownLabel.size() > 4, qPrintable(shownLabel));
    // The wide fields are given the shortened string, not the path, so both fields of a pair have
    // the same glyphs to draw.
    wideEdit->setOriginalText(shownEdit);
    wideLabel->setOriginalText(shownLabel);

    const auto compare = [](QWidget *narrow, QWidget *wide) {
        // Inside the border, up to the narrow one's right edge.
        const QRect region = narrow->rect().adjusted(3, 3, -3, -3);
        // Both images are measured over the narrow field's region, columns 3 to 176 of its 180. A
        // glyph cut off in the narrow field costs ink there but not in the wide one.
        return qMakePair(ink(rendered(narrow), region), ink(rendered(wide), region));
    };
    const auto edits = compare(edit, wideEdit);
    // The count must also be above zero, as two fields that draw nothing would agree too.
    QVERIFY2(edits.first > 0 && edits.first == edits.second,
             qPrintable(QStringLiteral("%1 of %2 pixels of ink").arg(edits.first).arg(edits.second)));
    const auto labels = compare(label, wideLabel);
    QVERIFY2(labels.first > 0 && labels.first == labels.second,
             qPrintable(QStringLiteral("%1 of %2 pixels of ink").arg(labels.first).arg(labels.second)));
}

void tst_Themes::editorReadable()
{
    APPLY_LOOK();
    KestRuntimeStylesheetEditor editor;
    editor.resize(600, 400);
    QVERIFY(KestTest::showAndWait(&editor));
    auto *code = editor.findChild<QPlainTextEdit *>();
    QVERIFY(code);
    code->setPlainText(QStringLiteral("QWidget { background: #263238; color: #eceff1; }\nQLineEdit { padding: 4px; }"));
    // The viewport leaves out the frame and the scroll bars, whose colours would otherwise be
    // counted.
    const QImage image = rendered(code->viewport());
    // The two lines of text stand at the top, so the upper half is enough: for a height of 300,
    // rows 0 to 149.
    const QRect region = image.rect().adjusted(0, 0, 0, -image.height() / 2);
    const QColor ground = commonest(image, region);
    // The text's colour: the commonest among the pixels off the ground, the cores of the glyphs.
    QMap<QRgb, int> inked;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            // Blended edge pixels fall into many rare shades, so counting by exact colour lets the
            // solid core of the glyphs win.
            if (distance(image.pixel(x, y), ground) > 30)
                ++inked[image.pixel(x, y)];
        }
    }
    // firstKey() below must not be called on an empty map; this also catches text that cannot be
    // told from its ground.
    QVERIFY(!inked.isEmpty());
    QRgb commonInk = inked.firstKey();
    for (auto it = inked.cbegin(); it != inked.cend(); ++it) {
        if (it.value() > inked.value(commonInk))
            commonInk = it.key();
    }
    const QColor text(commonInk);
    // 4.5 is the contrast that WCAG level AA asks of normal text.
    QVERIFY2(contrast(text, ground) >= 4.5, qPrintable(text.name() + " on " + ground.name()));
}

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT lives in this
// source file, so moc's output has to be included after it.
QTEST_MAIN(tst_Themes)
#include "tst_themes.moc"
