/*
 * Builds the page of input widgets as four group boxes in a grid: eliding fields, a stacked
 * widget, spin boxes and time editors. Each section method creates its widgets, sets their
 * starting state, connects the check boxes or pickers that change them live, and hands the widgets
 * to the log to be watched. The connections carry the later behaviour, so the methods run just
 * once, from the constructor. Switches and widgets have to start in matching states, because a
 * connection passes on changes only.
 */
#include "inputspage.h"

#include "pagewidgets.h"
#include "signallog.h"

#include <KestComboBox.h>
#include <KestDoubleSpinBox.h>
#include <KestLabel.h>
#include <KestLineEdit.h>
#include <KestSpinBox.h>
#include <KestStackedWidget.h>
#include <KestTimeEdit.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A combo box that may shrink far below its longest item, so that a narrow pane elides.
KestComboBox *elidingCombo(const QString &objectName, const QStringList &items)
{
    auto *combo = new KestComboBox;
    combo->setObjectName(objectName);
    combo->addItems(items);
    // With this policy the width hint comes from the minimum contents length, four characters
    // here, and no longer from the item texts. The two calls work as a pair.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(4);
    return combo;
}

// A top-level pop-up of colour swatches that picks the combo box's item of the same index.
QFrame *swatchPopup(KestComboBox *combo, QWidget *owner)
{
    // The owner is the parent and deletes the pop-up, while the Popup flag still makes it a window
    // of its own.
    auto *popup = new QFrame(owner, Qt::Popup);
    popup->setObjectName(QStringLiteral("swatchPopup"));
    popup->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(popup);
    // Reads the items once, so the combo box must be filled before this call, each item with its
    // colour as data. Items added later get no swatch.
    for (int i = 0; i < combo->count(); ++i) {
        auto *swatch = new QToolButton;
        swatch->setToolTip(combo->itemText(i));
        swatch->setAccessibleName(combo->itemText(i));
        swatch->setFixedSize(28, 28);
        swatch->setStyleSheet(QStringLiteral("background: %1;").arg(combo->itemData(i).toString()));
        // The index is captured by value, so the items must keep their order afterwards. With the
        // combo box as context, the connection ends when the combo box is destroyed.
        QObject::connect(swatch, &QToolButton::clicked, combo, [combo, i] {
            combo->setCurrentIndex(i);
            combo->hidePopup();
        });
        // Four swatches to a row: item 5 goes to row 1, column 1, and eight colours fill two rows.
        grid->addWidget(swatch, i / 4, i % 4);
    }
    // Comes after the loop, since the size hint counts the swatches already in the grid.
    popup->resize(popup->sizeHint());
    return popup;
}

// The shared maximum is just under two hours, so a format without an hour field cannot show it.
// That makes the difference between the short and the long formats visible in each editor.
KestTimeEdit *timeEdit(const QString &objectName, const QStringList &formats, const QTime &time)
{
    auto *edit = new KestTimeEdit(nullptr);
    edit->setObjectName(objectName);
    edit->setMaximumTime(QTime(1, 59, 59, 999));
    edit->setTime(time);
    edit->setDisplayFormatList(formats);
    return edit;
}

} // namespace

InputsPage::InputsPage(SignalLog *log, QWidget *parent)
    : QWidget(parent)
{
    auto *page = new QGridLayout(this);
    page->addWidget(elidingSection(log), 0, 0);
    page->addWidget(stackedSection(log), 1, 0);
    page->addWidget(spinBoxSection(log), 0, 1);
    page->addWidget(timeEditSection(log), 1, 1);
    // Equal stretch gives the columns the same share of the width. Row 2 holds nothing and takes
    // the spare height, which keeps the boxes together at the top.
    page->setColumnStretch(0, 1);
    page->setColumnStretch(1, 1);
    page->setRowStretch(2, 1);
}

// The five fields share one pane of a splitter, so that a drag of the handle narrows them all at
// once while the window keeps its size.
QGroupBox *InputsPage::elidingSection(SignalLog *log)
{
    auto *box = new QGroupBox(tr("Eliding text"));
    auto *pane = new QWidget;
    auto *rows = new QFormLayout(pane);
    rows->setContentsMargins(0, 0, 0, 0);

    auto *label = new KestLabel;
    label->setObjectName(QStringLiteral("elidingLabel"));
    label->setOriginalText(tr("Text too long for a narrow pane"));
    // Its minimum would otherwise be the whole text, and a label that never narrows never elides.
    label->setMinimumWidth(40);
    rows->addRow(tr("Label"), label);

    auto *edit = new KestLineEdit(pane);
    edit->setObjectName(QStringLiteral("elidingLineEdit"));
    edit->setOriginalText(tr("/home/user/projects/gallery/examples/very/deep/folder/file.txt"));
    rows->addRow(tr("Line edit"), edit);

    KestComboBox *sort = elidingCombo(QStringLiteral("displayTextCombo"),
                                      {tr("Name"), tr("Size"), tr("Date modified"), tr("Kind")});
    sort->setDisplayText(tr("Sort by..."));
    rows->addRow(tr("Display text"), sort);

    KestComboBox *colour = elidingCombo(QStringLiteral("customPopupCombo"), {});
    const struct { const char *name; const char *rgb; } Colours[] = {
        {"Slate blue with a long name", "#5b6ee1"}, {"Teal", "#2a9d8f"}, {"Saffron", "#e9c46a"},
        {"Burnt orange", "#e76f51"}, {"Moss", "#6a994e"}, {"Plum", "#8e5572"},
        {"Graphite", "#4a4e57"}, {"Sky", "#8ecae6"},
    };
    // The text is what the user reads; the data is the colour that swatchPopup() puts into each
    // swatch's style sheet. The loop therefore has to run before the pop-up is made.
    for (const auto &c : Colours)
        colour->addItem(tr(c.name), QString::fromLatin1(c.rgb));
    colour->setCustomPopup(swatchPopup(colour, this));
    rows->addRow(tr("Custom pop-up"), colour);

    KestComboBox *still = elidingCombo(QStringLiteral("wheelOffCombo"),
                                       {tr("The wheel does not change this one"), tr("Second item"),
                                        tr("Third item")});
    still->setMouseWheelEnabled(false);
    rows->addRow(tr("Wheel off"), still);

    // The list type is spelled out because the pointers are of different classes, from which the
    // compiler cannot deduce a common one.
    for (QObject *watched : std::initializer_list<QObject *>{label, edit, sort, colour, still})
        log->watch(watched);

    auto *splitter = new QSplitter;
    splitter->setObjectName(QStringLiteral("elidingSplitter"));
    splitter->addWidget(pane);
    splitter->addWidget(wrappedLabel(tr("Drag the handle between the fields and this text: the "
                                        "fields elide as they narrow and show the whole text as "
                                        "tooltip once it is cut. Alt+Down opens a combo box; in "
                                        "the colours, Tab moves and Space picks, Escape closes.")));
    // Only the pane with the fields has a stretch factor, so it takes the extra width when the
    // window grows. The sizes below are the starting proportion, 240 to 200, and are scaled to the
    // width there is.
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({240, 200});

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(splitter);
    return box;
}

QGroupBox *InputsPage::spinBoxSection(SignalLog *log)
{
    auto *box = new QGroupBox(tr("Spin boxes in a scroll area"));
    auto *gate = new QCheckBox(tr("Wheel only with focus"));
    gate->setObjectName(QStringLiteral("spinWheelGate"));
    gate->setChecked(true);
    auto *grid = new QCheckBox(tr("Prices on the 0.25 grid"));
    grid->setObjectName(QStringLiteral("stepGrid"));
    grid->setChecked(true);

    auto *content = new QWidget;
    auto *rows = new QFormLayout(content);
    rows->setVerticalSpacing(14);
    // Serves both spin box classes through its auto parameter. It sets the starting value by hand,
    // as the gate was checked before the connection existed and toggled reports only changes. It
    // returns its argument so that the call can stand inside addRow().
    const auto gated = [gate, log](auto *spinBox) {
        spinBox->setEditableInFocus(true);
        QObject::connect(gate, &QCheckBox::toggled, spinBox, [spinBox](bool on) { spinBox->setEditableInFocus(on); });
        log->watch(spinBox);
        return spinBox;
    };
    const QPair<QString, double> prices[] = {{tr("Unit price"), 12.75}, {tr("Shipping"), 4.5}};
    for (const auto &[name, value] : prices) {
        auto *price = new KestDoubleSpinBox;
        // The object name is the title in lower case without spaces: "Unit price" becomes
        // "unitprice".
        price->setObjectName(name.toLower().remove(QLatin1Char(' ')));
        price->setPrefix(QStringLiteral("\u20ac "));
        // The range comes before the value, because a spin box clamps a value to the range it has
        // at that moment.
        price->setRange(-100, 1000);
        price->setSingleStep(0.25);
        price->setValue(value);
        // Matches the check box, which starts checked; the connection below passes on later
        // changes. Both starting prices already lie on the grid: 12.75 is 51 steps of 0.25 and 4.5
        // is 18.
        price->setFixupWithStep(true);
        connect(grid, &QCheckBox::toggled, price, &KestDoubleSpinBox::setFixupWithStep);
        rows->addRow(name, gated(price));
    }
    // These whole-number fields, like the weight below, follow the wheel switch but are not
    // connected to the price grid.
    for (const QString &name : {tr("Copies"), tr("Pages per sheet"), tr("Quantity")}) {
        auto *spin = new KestSpinBox;
        spin->setObjectName(name.toLower().remove(QLatin1Char(' ')));
        spin->setRange(1, 99);
        rows->addRow(name, gated(spin));
    }
    auto *weight = new KestDoubleSpinBox;
    weight->setObjectName(QStringLiteral("weight"));
    weight->setSuffix(tr(" kg"));
    // The decimals are set before the value, because a double spin box rounds a value to the
    // decimals it has. 1.2 is then shown as 1.200 kg.
    weight->setDecimals(3);
    weight->setValue(1.2);
    rows->addRow(tr("Weight"), gated(weight));

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(wrappedLabel(tr("The wheel scrolls the panel until a field is clicked. Tab "
                                      "reaches every field; the arrows step it.")));
    auto *switches = new QHBoxLayout;
    switches->addWidget(gate);
    switches->addWidget(grid);
    switches->addStretch(1);
    layout->addLayout(switches);
    layout->addWidget(scrolledPanel(content, QStringLiteral("spinPanel"), 100, 140));
    return box;
}

QGroupBox *InputsPage::timeEditSection(SignalLog *log)
{
    auto *box = new QGroupBox(tr("Time editors"));
    // The formats run from short to long, and the order counts, as the text in the box says that
    // the first fitting one is shown. 5:30 needs no hours, so m:ss holds it; 42.250 seconds fit
    // s.zzz.
    const QStringList durations{QStringLiteral("m:ss"), QStringLiteral("h:mm:ss")};
    const QStringList laps{QStringLiteral("s.zzz"), QStringLiteral("m:ss.zzz"), QStringLiteral("h:mm:ss.zzz")};

    KestTimeEdit *duration = timeEdit(QStringLiteral("duration"), durations, QTime(0, 5, 30));
    // The style sheet makes this one as narrow as its text ("shrinkWidth").
    KestTimeEdit *lap = timeEdit(QStringLiteral("lapTime"), laps, QTime(0, 0, 42, 250));
    lap->setMSecStep(10);
    // Has the same formats and time as the lap editor above, so that the two rows differ only in
    // what the property and the step change.
    KestTimeEdit *fixed = timeEdit(QStringLiteral("fixedFormat"), laps, QTime(0, 0, 42, 250));
    fixed->setProperty("forceMaxtimeFormat", true);
    // The editor reads its dynamic property only when it chooses a format.
    fixed->updateStyle();

    auto *rows = new QFormLayout;
    rows->addRow(tr("Duration"), duration);
    rows->addRow(tr("Lap, shrinking"), lap);
    rows->addRow(tr("Lap, always full"), fixed);
    for (KestTimeEdit *edit : {duration, lap, fixed})
        log->watch(edit);

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(wrappedLabel(
        tr("Each shows its first format that holds the time exactly; while focused, the first "
           "that holds the maximum.")));
    layout->addLayout(rows);
    return box;
}

// The pages are added from small to large, and the picker's rows must keep that order, because its
// index goes to the stack unchanged.
QGroupBox *InputsPage::stackedSection(SignalLog *log)
{
    auto *box = new QGroupBox(tr("Auto-fitting stacked widget"));
    auto *stack = new KestStackedWidget;
    stack->setObjectName(QStringLiteral("fittingStack"));

    auto *small = new QLabel(tr("A one-line page."));
    small->setObjectName(QStringLiteral("smallPage"));
    stack->addWidget(small);

    auto *medium = new QWidget;
    medium->setObjectName(QStringLiteral("mediumPage"));
    auto *form = new QFormLayout(medium);
    form->addRow(tr("Title"), new QLabel(tr("Three rows")));
    form->addRow(tr("Author"), new QLabel(tr("of a form")));
    form->addRow(tr("Year"), new QLabel(tr("2024")));
    stack->addWidget(medium);

    // The stack reads a page's minimumSizeHint(), which a layout derives from the minimum
    // sizes of its children, so the text area's minimum size counts through the layout.
    auto *large = new QWidget;
    large->setObjectName(QStringLiteral("largePage"));
    auto *text = new QPlainTextEdit(tr("A page that wants room: a text area with a large minimum size."));
    // With the column's margins at zero, this minimum becomes that of the whole page, 300 by 100.
    text->setMinimumSize(300, 100);
    auto *column = new QVBoxLayout(large);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(text);
    stack->addWidget(large);

    auto *switcher = new QComboBox;
    switcher->setObjectName(QStringLiteral("pageSwitcher"));
    switcher->addItems({tr("Small page"), tr("Medium page"), tr("Large page")});
    connect(switcher, QOverload<int>::of(&QComboBox::currentIndexChanged), stack,
            &QStackedWidget::setCurrentIndex);
    // Comes after the connection, so that it switches the stack too: both start on the medium
    // page. The items were added before the connection, so the index change they caused did not
    // reach the stack.
    switcher->setCurrentIndex(1);

    auto *fit = new QCheckBox(tr("autoFit"));
    fit->setObjectName(QStringLiteral("autoFit"));
    // The check box takes its state from the stack, and does so before it is connected, so
    // setAutoFit() is not called during the set-up.
    fit->setChecked(stack->autoFit());
    connect(fit, &QCheckBox::toggled, stack, [stack](bool on) {
        stack->setAutoFit(on);
        // Switched off, the stack asks for no new layout pass by itself.
        stack->updateGeometry();
    });
    log->watch(stack);

    auto *controls = new QHBoxLayout;
    controls->addWidget(switcher);
    controls->addWidget(fit);
    controls->addStretch(1);
    auto *layout = new QVBoxLayout(box);
    layout->addLayout(controls);
    // The alignment keeps the stack at its own preferred size in the corner. Without it the layout
    // would stretch the stack across the box, and a change of fit would be hard to see.
    layout->addWidget(stack, 0, Qt::AlignLeft | Qt::AlignTop);
    return box;
}
