// Applying a style sheet from the style sheet editor to an application of 2,000 visible
// widgets, against handing the same text to the application directly. Both include the
// paint that follows, as the user waits for it, and measure the re-application of an edited
// sheet after a first one was applied untimed.
#include "kestbench.h"

#include <KestRuntimeStylesheetEditor.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <memory>

namespace {

// Rules on classes, object names, properties and pseudo-states; `accent` tells the two
// sheets of a run apart, so that every apply changes the look.
QString sheet(const QString &accent)
{
    // A single arg() call replaces every %1, so one accent reaches all the rules that use it.
    return QStringLiteral(
               "QWidget#panel { background: #f4f4f0; }\n"
               "QPushButton { color: %1; background: #e0e0e0; border: 1px solid #808080; border-radius: 3px; }\n"
               "QPushButton:hover { background: #d0d8e0; }\n"
               "QPushButton:pressed { background: %1; color: white; }\n"
               "QPushButton[default=\"true\"] { font-weight: bold; }\n"
               "QLabel { color: #202020; padding: 1px; }\n"
               "QLabel#title { font-size: 14px; color: %1; }\n"
               "QCheckBox { spacing: 4px; }\n"
               "QCheckBox::indicator { width: 10px; height: 10px; border: 1px solid %1; }\n"
               "QCheckBox::indicator:checked { background: %1; }\n"
               "QLineEdit { border: 1px solid #a0a0a0; selection-background-color: %1; }\n"
               "QLineEdit:focus { border-color: %1; }\n"
               "QSpinBox { border: 1px solid #a0a0a0; }\n"
               "QComboBox { border: 1px solid #a0a0a0; padding: 1px 4px; }\n"
               "QComboBox::drop-down { width: 12px; }\n"
               "QSlider::groove:horizontal { height: 4px; background: #c0c0c0; }\n"
               "QSlider::handle:horizontal { width: 8px; margin: -3px 0; background: %1; }\n"
               "QSlider::sub-page:horizontal { background: %1; }\n")
        .arg(accent);
}

// One window of `count` widgets of seven kinds in a grid, shown.
std::unique_ptr<QWidget> application(int count)
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("panel"));
    // The grid belongs to the window, so addWidget() below makes each parentless widget a child of
    // the window. Deleting the returned window therefore deletes them all.
    auto *grid = new QGridLayout(window.get());
    grid->setSpacing(1);
    const int columns = 40;
    for (int i = 0; i < count; ++i) {
        QWidget *widget = nullptr;
        switch (i % 7) {
        case 0: widget = new QPushButton(QStringLiteral("Push %1").arg(i)); break;
        case 1: widget = new QLabel(QStringLiteral("Label %1").arg(i)); break;
        case 2: widget = new QCheckBox(QStringLiteral("Check")); break;
        case 3: widget = new QLineEdit(QStringLiteral("Text %1").arg(i)); break;
        case 4: widget = new QSpinBox; break;
        case 5: {
            auto *combo = new QComboBox;
            combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
            widget = combo;
            break;
        }
        default: widget = new QSlider(Qt::Horizontal); break;
        }
        // Hits 1, 98, 195 and so on. As 97 is not a multiple of 7, the name lands on changing
        // kinds: 1 is a label, 98 a button, 195 a slider. The QLabel#title rule matches only the
        // labels, which for 2,000 widgets are 1, 680 and 1359.
        if (i % 97 == 1)
            widget->setObjectName(QStringLiteral("title"));
        grid->addWidget(widget, i / columns, i % columns);
    }
    // 2,000 widgets in 40 columns give 2400 x 1224, with one row to spare; the extra row also
    // covers a last row that is only partly filled.
    window->resize(columns * 60, (count / columns + 1) * 24);
    window->show();
    return window;
}

// Counts the application's visible widgets, the style sheet editor's own included.
int visibleWidgets()
{
    const QWidgetList all = QApplication::allWidgets();
    return int(std::count_if(all.cbegin(), all.cend(), [](const QWidget *w) { return w->isVisible(); }));
}

const QString accents[] = {QStringLiteral("#3070b0"), QStringLiteral("#b03070")};

// Both benchmarks build this same set-up, editor window included, so the application sheet has the
// same widgets to restyle on either side.
struct Fixture {
    Fixture()
        : widgets(application(KestBench::size(2000, 40)))
    {
        editorWindow.show();
        // Delivers the pending show and paint events now, so that they don't fall into the first
        // measurement.
        QCoreApplication::processEvents();
    }

    // The sheet belongs to the application and would outlive this fixture, styling whatever runs
    // next. The destructor body runs before the members are destroyed, so the widgets still exist
    // when the sheet is cleared.
    ~Fixture() { qApp->setStyleSheet(QString()); }

    bool sane(benchmark::State &state) const
    {
        // At least, not exactly: the panel and the editor's own widgets are counted too.
        return KestBench::check(state, visibleWidgets() >= KestBench::size(2000, 40), "widgets not visible");
    }

    std::unique_ptr<QWidget> widgets;
    KestRuntimeStylesheetEditor editorWindow;
};

void applyFromEditor(benchmark::State &state)
{
    Fixture f;
    // The editor is driven through its child widgets, as a user would drive it. The button is
    // found by object name, so that name has to stay in step with the editor.
    auto *editor = f.editorWindow.findChild<QPlainTextEdit *>();
    auto *apply = f.editorWindow.findChild<QPushButton *>(QStringLiteral("applyStyle"));
    if (!f.sane(state))
        return;

    int round = 0;
    // Puts the other accent's sheet into the editor and returns it for the comparison after the
    // click. Events are processed here so that work posted by the edit is done before timing
    // resumes.
    const auto editNext = [&] {
        const QString text = sheet(accents[round++ % 2]);
        editor->setPlainText(text);
        QCoreApplication::processEvents();
        return text;
    };
    // Round 0 applies the first accent, so the first timed round already switches to the second
    // and no round re-applies an unchanged text.
    editNext();
    apply->click();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        const QString text = editNext();
        state.ResumeTiming();

        // click() calls the connected slots directly; the events processed after it bring the
        // posted repaints into the measured time.
        apply->click();
        QCoreApplication::processEvents();
        // Compares the whole text, so a click that applied nothing, or something altered, ends the
        // run instead of yielding a time.
        if (!KestBench::check(state, qApp->styleSheet() == text, "not applied"))
            return;
    }
}

void setApplicationSheet(benchmark::State &state)
{
    Fixture f;
    if (!f.sane(state))
        return;

    int round = 0;
    const auto applyNext = [&] {
        qApp->setStyleSheet(sheet(accents[round++ % 2]));
        QCoreApplication::processEvents();
    };
    // Untimed, like the editor side's first apply, so the loop measures replacing one sheet with
    // another and not setting the first.
    applyNext();
    for (auto _ : state)
        applyNext();
}

} // namespace

KEST_BENCH_CASE(stylesheet, {"8", "style sheet editor: \"&Apply style\" on 2,000 visible widgets, then the paint",
                             "`qApp->setStyleSheet` of the same text, then the paint", 1.5,
                             KestBench::Painting::PaintEvents, applyFromEditor, setApplicationSheet});
