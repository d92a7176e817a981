#include "layoutpage.h"

#include "pagewidgets.h"
#include "signallog.h"

#include <KestFrame.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

constexpr const char *EditedProperties[] = {"layoutMargin", "layoutSpacing", "layoutWidgetAlign"};

} // namespace

LayoutPage::LayoutPage(SignalLog *log, QWidget *parent)
    : QWidget(parent)
    // A child from the start, so that the fields show the margins of a child's layout.
    , m_frame(new KestFrame(this))
    , m_readout(new QLabel)
{
    m_frame->setObjectName(QStringLiteral("layoutDemo"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *grid = new QGridLayout(m_frame);
    // Unnamed labels show up once per class and alignment, named buttons one by one.
    grid->addWidget(new QLabel(tr("Unnamed label")), 0, 0);
    grid->addWidget(new QLabel(tr("Another label")), 0, 1);
    grid->addWidget(new QCheckBox(tr("Check box")), 0, 2);
    auto *ok = new QPushButton(tr("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    auto *cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnStretch(column, 1);
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setRowStretch(row, 1);
    m_frame->setLayoutWidgetAlign(QStringLiteral("[QLabel] AlignLeft|AlignTop, [#ok] AlignRight"));
    log->watch(m_frame);

    auto *fields = new QFormLayout;
    for (const char *property : EditedProperties)
        fields->addRow(QString::fromLatin1(property), addField(property));
    fields->addRow(tr("The frame reads"), m_readout);
    m_readout->setObjectName(QStringLiteral("readout"));
    m_readout->setTextFormat(Qt::PlainText);
    m_readout->setWordWrap(true);
    m_readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
    refreshReadout();

    // Its layout comes from the style sheet's qproperty- declarations alone.
    auto *styled = new KestFrame;
    styled->setObjectName(QStringLiteral("styledFrame"));
    styled->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(styled);
    row->addWidget(new QLabel(tr("Styled")));
    row->addWidget(new QLabel(tr("from the style sheet")));

    auto *page = new QVBoxLayout(this);
    page->addWidget(wrappedLabel(
        tr("KestFrame republishes the margins, spacing and widget alignments of its layout as "
           "text properties. Edit them below: they apply as you type. Selectors: #name, .Class "
           "(exact class), Class (with subclasses), * (every widget).")));
    page->addWidget(m_frame, 1);
    page->addLayout(fields);
    page->addWidget(styled);
}

QLineEdit *LayoutPage::addField(const char *property)
{
    auto *field = new QLineEdit(m_frame->property(property).toString());
    field->setObjectName(QString::fromLatin1(property));
    // The frame passes margins and spacing to its layout unbounded, and the window grows
    // with them: typed numbers keep to three digits (any count of them, so the codec's
    // handling of a wrong count still shows), which bounds the growth to a few thousand pixels.
    if (qstrcmp(property, "layoutWidgetAlign") != 0) {
        static const QRegularExpression numbers(QStringLiteral("\\s*(-?\\d{1,3}(\\.\\d*)?\\s+)*(-?\\d{0,3}(\\.\\d*)?)?"));
        field->setValidator(new QRegularExpressionValidator(numbers, field));
    }
    connect(field, &QLineEdit::textEdited, this, [this, property](const QString &text) {
        apply(property, text);
    });
    return field;
}

void LayoutPage::apply(const char *property, const QString &text)
{
    m_frame->setProperty(property, text);
    // The frame leaves relayout to its owner, and a new widget alignment needs one.
    m_frame->layout()->invalidate();
    refreshReadout();
}

void LayoutPage::refreshReadout()
{
    QStringList lines;
    for (const char *property : EditedProperties)
        lines.append(QStringLiteral("%1: \"%2\"").arg(QString::fromLatin1(property),
                                                     m_frame->property(property).toString()));
    m_readout->setText(lines.join(QLatin1Char('\n')));
}
