// Fuzz target: KestFrame's text setters layoutMargin, layoutSpacing and layoutWidgetAlign.
//
// Three frames, with a grid, a box and a form layout, each holding named, unnamed and
// namespaced widgets, spacers and a nested layout with widgets of its own. The input,
// decoded as UTF-8, is given to each of the three setters of each frame. Invariants:
// - nothing crashes or runs into undefined behaviour (ASan, UBSan);
// - after every set, each of the three getters' text, set again, changes nothing: the
//   margins, spacings and every item's alignment stay as they are;
// - spacers, the nested layout and the widgets inside it keep their alignment.
// Unnamed widgets of one class start with one alignment: the text form lists such
// widgets once, by class, so it can only restore them when they agree.
#include "fuzzcheck.h"

#include <KestFrame.h>

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdint>
#include <functional>
#include <memory>

namespace Fuzz {
class Gauge : public QWidget
{
    Q_OBJECT
};
namespace Inner {
class Dial : public Gauge
{
    Q_OBJECT
};
} // namespace Inner
} // namespace Fuzz

namespace {

using AddWidget = std::function<void(QWidget *, Qt::Alignment)>;

QWidget *named(QWidget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The same widgets in every kind of layout, added through the layout's own calls.
void populate(const AddWidget &add)
{
    add(new QLabel, Qt::AlignLeft);
    add(new QLabel, Qt::AlignLeft);
    add(named(new QPushButton, "ok"), Qt::AlignRight | Qt::AlignBottom);
    add(named(new QPushButton, "cancel"), Qt::Alignment());
    add(named(new QLabel, "title"), Qt::AlignHCenter);
    add(new QCheckBox, Qt::AlignTop);
    add(new QToolButton, Qt::Alignment());
    add(new QLineEdit, Qt::AlignJustify);
    add(new Fuzz::Gauge, Qt::AlignCenter);
    add(new Fuzz::Gauge, Qt::AlignCenter);
    add(named(new Fuzz::Gauge, "gauge"), Qt::AlignBaseline);
    add(new Fuzz::Inner::Dial, Qt::AlignAbsolute | Qt::AlignLeft);
}

QLayout *nestedLayout()
{
    auto *nested = new QVBoxLayout;
    nested->addWidget(named(new QLabel, "inner"), 0, Qt::AlignRight);
    nested->addWidget(new QPushButton, 0, Qt::AlignTop);
    nested->setAlignment(Qt::AlignBottom);
    return nested;
}

QSpacerItem *spacer()
{
    auto *item = new QSpacerItem(8, 8);
    item->setAlignment(Qt::AlignVCenter);
    return item;
}

std::unique_ptr<KestFrame> gridFrame()
{
    auto frame = std::make_unique<KestFrame>();
    auto *grid = new QGridLayout(frame.get());
    int cell = 0;
    populate([&](QWidget *w, Qt::Alignment a) { grid->addWidget(w, cell / 4, cell % 4, a); ++cell; });
    grid->addItem(spacer(), 5, 0);
    grid->addLayout(nestedLayout(), 5, 1);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(8);
    return frame;
}

std::unique_ptr<KestFrame> boxFrame()
{
    auto frame = std::make_unique<KestFrame>();
    auto *box = new QHBoxLayout(frame.get());
    populate([&](QWidget *w, Qt::Alignment a) { box->addWidget(w, 0, a); });
    box->addSpacerItem(spacer());
    box->addLayout(nestedLayout());
    box->addStretch();
    return frame;
}

std::unique_ptr<KestFrame> formFrame()
{
    auto frame = std::make_unique<KestFrame>();
    auto *form = new QFormLayout(frame.get());
    QWidget *label = nullptr;
    populate([&](QWidget *w, Qt::Alignment a) {
        if (!label) {
            label = w;
            return;
        }
        form->addRow(label, w);
        for (QWidget *added : {label, w})
            form->itemAt(form->indexOf(added))->setAlignment(a);
        label = nullptr;
    });
    form->addItem(spacer());
    form->addRow(nestedLayout());
    return frame;
}

// Everything the three text properties reach, item by item, nested items included.
struct State {
    QMargins margins;
    int hSpacing = 0;
    int vSpacing = 0;
    int spacing = 0;
    QVector<int> alignments;

    bool operator==(const State &o) const
    {
        return margins == o.margins && hSpacing == o.hSpacing && vSpacing == o.vSpacing
            && spacing == o.spacing && alignments == o.alignments;
    }
};

void collectAlignments(QLayout *layout, QVector<int> &out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        out.append(int(item->alignment()));
        if (QLayout *nested = item->layout())
            collectAlignments(nested, out);
    }
}

State stateOf(const KestFrame &frame)
{
    State s;
    QLayout *l = frame.layout();
    s.margins = l->contentsMargins();
    s.hSpacing = frame.layoutHSpacing();
    s.vSpacing = frame.layoutVSpacing();
    s.spacing = l->spacing();
    collectAlignments(l, s.alignments);
    return s;
}

QString describe(const State &s)
{
    QStringList alignments;
    for (int a : s.alignments)
        alignments.append(QString::number(a, 16));
    return QStringLiteral("margins %1 %2 %3 %4, spacing %5 %6 %7, alignments %8")
        .arg(s.margins.left()).arg(s.margins.top()).arg(s.margins.right()).arg(s.margins.bottom())
        .arg(s.hSpacing).arg(s.vSpacing).arg(s.spacing).arg(alignments.join(QLatin1Char(' ')));
}

// Alignments of the items that no text may reach: spacers, nested layouts and their items.
QVector<int> unreachable(QLayout *layout)
{
    QVector<int> out;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget())
            continue;
        out.append(int(item->alignment()));
        if (QLayout *nested = item->layout())
            collectAlignments(nested, out);
    }
    return out;
}

struct TextProperty {
    const char *name;
    QString (KestFrame::*get)() const;
    void (KestFrame::*set)(const QString &);
};

const TextProperty properties[] = {
    {"layoutMargin", &KestFrame::layoutMargin, &KestFrame::setLayoutMargin},
    {"layoutSpacing", &KestFrame::layoutSpacing, &KestFrame::setLayoutSpacing},
    {"layoutWidgetAlign", &KestFrame::layoutWidgetAlign, &KestFrame::setLayoutWidgetAlign},
};

void exercise(KestFrame &frame, const QString &text)
{
    const QVector<int> fixed = unreachable(frame.layout());
    for (const TextProperty &target : properties) {
        (frame.*target.set)(text);
        const State before = stateOf(frame);
        for (const TextProperty &p : properties) {
            const QString value = (frame.*p.get)();
            (frame.*p.set)(value);
            const State after = stateOf(frame);
            FUZZ_CHECK(after == before, QStringLiteral("after %1, setting %2 \"%3\": %4 became %5")
                                            .arg(QLatin1String(target.name), QLatin1String(p.name), value,
                                                 describe(before), describe(after)));
        }
        FUZZ_CHECK(unreachable(frame.layout()) == fixed,
                   QStringLiteral("%1 reached a spacer or a nested layout").arg(QLatin1String(target.name)));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    for (const auto &make : {gridFrame, boxFrame, formFrame}) {
        const std::unique_ptr<KestFrame> frame = make();
        exercise(*frame, text);
    }
    return 0;
}

#include "fuzz_frame.moc"
