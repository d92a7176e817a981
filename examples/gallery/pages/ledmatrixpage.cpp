/*
 * Shows a line of text running across a QLedMatrix. renderBanner() paints the text into m_banner,
 * one image row per lamp row, and drawFrame() copies the window that starts at m_offset into the
 * matrix as a colour map. The timer calls advance(), which moves m_offset and redraws;
 * runAnimation() starts or stops that timer from the check box and the page's visibility. The
 * colour combos carry their ARGB value as item data, so the slots read colours back with
 * colourOf(). drawFrame() divides by the banner's width, so a banner has to exist before it runs.
 */
#include "ledmatrixpage.h"

#include "pagewidgets.h"
#include "signallog.h"

#include <QLedMatrix.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct NamedColour
{
    const char *name;
    QRgb argb;
};

// The first entry becomes the starting choice, because a combo box selects the first item added to
// it while empty.
constexpr NamedColour DarkColours[] = {
    {"NoColor", QLedMatrix::NoColor},
    {"Dim red", 0xFF3A1212},
    {"Dim green", 0xFF123A1A},
    // A translucent lamp lets the background show through.
    {"Translucent", 0x40FFFFFF},
};

constexpr NamedColour Backgrounds[] = {
    {"Black", 0xFF000000},
    {"Night blue", 0xFF0B1B2B},
    {"Graphite", 0xFF2B2B2B},
    {"Light grey", 0xFFD7DDE2},
};

QIcon swatch(QRgb argb)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(QColor::fromRgba(argb));
    return QIcon(pixmap);
}

// Stores the colour as a plain uint, the type colourOf() asks for; the visible name can then be
// translated freely.
void addColour(QComboBox *combo, const QString &name, QRgb argb)
{
    combo->addItem(swatch(argb), name, QVariant::fromValue(uint(argb)));
}

QComboBox *colourCombo(const QString &objectName)
{
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    return combo;
}

// With no current item the data is an invalid QVariant and the result is 0, a fully transparent
// colour.
QRgb colourOf(const QComboBox *combo)
{
    return combo->currentData().toUInt();
}

} // namespace

// Values are set and combos filled before the signals are connected, so no slot runs while
// m_banner is still empty. The closing renderBanner() then draws the first frame.
LedMatrixPage::LedMatrixPage(SignalLog *log, QWidget *parent)
    : QWidget(parent)
    , m_matrix(new QLedMatrix)
    , m_timer(new QTimer(this))
    , m_text(new QLineEdit(tr("KestWidget \u2022 QLedMatrix \u2022 ")))
    , m_rows(new QSpinBox)
    , m_columns(new QSpinBox)
    , m_onColour(colourCombo(QStringLiteral("onColour")))
    , m_darkColour(colourCombo(QStringLiteral("darkColour")))
    , m_background(colourCombo(QStringLiteral("backgroundColour")))
    , m_scroll(new QCheckBox(tr("Scroll")))
{
    // The matrix emits no signals for the log to show.
    Q_UNUSED(log)
    m_matrix->setObjectName(QStringLiteral("ledMatrix"));
    m_matrix->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_timer->setObjectName(QStringLiteral("frameTimer"));
    m_timer->setInterval(FrameInterval);
    connect(m_timer, &QTimer::timeout, this, &LedMatrixPage::advance);

    m_text->setObjectName(QStringLiteral("ledText"));
    m_rows->setObjectName(QStringLiteral("rows"));
    // The lower limits matter to renderBanner(): rows serve as the font's pixel size, which must
    // be above zero, and the columns keep the banner at least 8 pixels wide even for an empty
    // text.
    m_rows->setRange(5, 32);
    m_rows->setValue(12);
    m_columns->setObjectName(QStringLiteral("columns"));
    m_columns->setRange(8, 160);
    m_columns->setValue(80);
    m_scroll->setObjectName(QStringLiteral("scroll"));
    m_scroll->setChecked(true);

    // The lit colours are the matrix's own palette.
    const QMetaEnum palette = QMetaEnum::fromType<QLedMatrix::LEDColor>();
    // QMetaEnum hands values out as int, so an opaque ARGB colour arrives negative; the cast to
    // uint restores its bits. NoColor is left out because it would light nothing.
    for (int i = 0; i < palette.keyCount(); ++i) {
        if (uint(palette.value(i)) != QLedMatrix::NoColor)
            addColour(m_onColour, QString::fromLatin1(palette.key(i)), uint(palette.value(i)));
    }
    // The lookup works in any language because the palette's keys were added untranslated.
    m_onColour->setCurrentIndex(m_onColour->findText(QStringLiteral("Orange")));
    for (const NamedColour &colour : DarkColours)
        addColour(m_darkColour, tr(colour.name), colour.argb);
    for (const NamedColour &colour : Backgrounds)
        addColour(m_background, tr(colour.name), colour.argb);
    m_matrix->setBackgroundColor(QColor::fromRgba(colourOf(m_background)));
    m_matrix->setDarkLedColor(QColor::fromRgba(colourOf(m_darkColour)));

    const auto comboChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    const auto spinChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(m_text, &QLineEdit::textChanged, this, &LedMatrixPage::renderBanner);
    connect(m_rows, spinChanged, this, &LedMatrixPage::renderBanner);
    connect(m_columns, spinChanged, this, &LedMatrixPage::renderBanner);
    connect(m_onColour, comboChanged, this, &LedMatrixPage::drawFrame);
    // The dark colour is part of each colour map, so a change needs a new frame. The matrix is set
    // first, since drawFrame() reads the colour back from it.
    connect(m_darkColour, comboChanged, this, [this] {
        m_matrix->setDarkLedColor(QColor::fromRgba(colourOf(m_darkColour)));
        drawFrame();
    });
    connect(m_background, comboChanged, this, [this] {
        m_matrix->setBackgroundColor(QColor::fromRgba(colourOf(m_background)));
    });
    connect(m_scroll, &QCheckBox::toggled, this, &LedMatrixPage::runAnimation);

    auto *size = new QHBoxLayout;
    size->addWidget(m_rows);
    size->addWidget(m_columns);
    size->addStretch(1);
    auto *colours = new QHBoxLayout;
    colours->addWidget(m_onColour);
    colours->addWidget(m_darkColour);
    colours->addWidget(m_background);
    colours->addStretch(1);
    auto *controls = new QFormLayout;
    controls->addRow(tr("Text"), m_text);
    controls->addRow(tr("Rows, columns"), size);
    controls->addRow(tr("Lit, dark, background"), colours);
    controls->addRow(QString(), m_scroll);

    auto *page = new QVBoxLayout(this);
    page->addWidget(wrappedLabel(
        tr("The text is drawn into a bitmap as tall as the grid; each frame, a timer moves the "
           "window onto it by one column and hands the lamps' colours to the matrix in one call. "
           "The grid keeps its proportions and is centred in the space it gets.")));
    page->addWidget(m_matrix, 1);
    page->addLayout(controls);

    renderBanner();
}

void LedMatrixPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    runAnimation();
}

void LedMatrixPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    runAnimation();
}

// Safe to call in any state: it derives the timer's state afresh instead of tracking it. m_offset
// is left alone, so scrolling resumes where it stopped.
void LedMatrixPage::runAnimation()
{
    if (m_scroll->isChecked() && isVisible())
        m_timer->start();
    else
        m_timer->stop();
}

// Runs on a change of text or grid size and rewinds to the start. The grid is resized first
// because drawFrame() takes its dimensions from the matrix. A text 200 pixels wide on 80 columns
// gives a banner of 280.
void LedMatrixPage::renderBanner()
{
    const int rows = m_rows->value();
    m_matrix->setRowCount(rows);
    m_matrix->setColumnCount(m_columns->value());

    // Sharp pixels: a lamp is either lit or dark.
    QFont font = this->font();
    font.setPixelSize(rows);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    const QString text = m_text->text();
    // A grid's width of darkness between the end of the text and its next start.
    const int width = QFontMetrics(font).horizontalAdvance(text) + m_columns->value();
    m_banner = QImage(width, rows, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the dark ground has to be painted.
    m_banner.fill(Qt::black);
    QPainter painter(&m_banner);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(m_banner.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.end();

    m_offset = 0;
    drawFrame();
}

// The map is indexed by column, then row. Columns past the banner's end wrap to its start: with a
// width of 280 and an offset of 270, grid column 15 shows banner column 285 % 280 = 5.
void LedMatrixPage::drawFrame()
{
    const QRgb lit = colourOf(m_onColour);
    const QRgb dark = m_matrix->darkLedColor().rgba();
    QVector<QVector<uint>> map(m_matrix->columnCount(), QVector<uint>(m_matrix->rowCount()));
    for (int column = 0; column < map.size(); ++column) {
        const int x = (m_offset + column) % m_banner.width();
        for (int row = 0; row < map[column].size(); ++row)
            map[column][row] = qGray(m_banner.pixel(x, row)) > 127 ? lit : dark;
    }
    m_matrix->setColorMap(map);
}

// Keeps m_offset between 0 and the width less one. A banner of 280 columns comes round after 280
// ticks of 80 ms, about 22 seconds.
void LedMatrixPage::advance()
{
    m_offset = (m_offset + 1) % m_banner.width();
    drawFrame();
}
