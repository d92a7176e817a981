// Fuzz target: KestTimeEdit under random display format lists, ranges and key sequences.
//
// The input is read byte by byte as a small program (bytes past the end read as zero):
//   flags        bit 0 sets "forceMaxtimeFormat", bit 1 the style tag "shrinkWidth",
//                bit 2 focuses the editor before the formats are set;
//   minimum, maximum, start time   three 32-bit values, modulo the milliseconds of a day
//                (the smaller of the first two is the minimum);
//   format count (modulo 101), then each format: a length (modulo 16) and as many bytes,
//                each a format token (below 0x80) or the character of its low seven bits;
//   then up to MaxSteps steps until the input ends: key presses (digits, editing and cursor
//   keys, Up/Down, PageUp/PageDown, Return/Enter, Tab, letters; Shift selects), focus
//   changes, setTime through this class and through the base slot, stepBy, wheel turns,
//   new ranges, millisecond steps, sections, "forceMaxtimeFormat", style tags and format
//   lists.
// Invariants:
// - nothing crashes or runs into undefined behaviour (ASan, UBSan), nothing leaks;
// - after every step time() is valid and within [minimumTime(), maximumTime()].
#include "fuzzcheck.h"

#include <KestTimeEdit.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdint>
#include <memory>

namespace {

constexpr int MSecsPerDay = 24 * 3600 * 1000;
// Each step may choose among 100 formats, twice; this keeps one input well under a second.
constexpr int MaxSteps = 96;

class Reader
{
public:
    Reader(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool atEnd() const { return m_pos >= m_size; }

    uint8_t byte() { return atEnd() ? 0 : m_data[m_pos++]; }

    uint32_t u32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        return v;
    }

    QTime time() { return QTime::fromMSecsSinceStartOfDay(int(u32() % MSecsPerDay)); }

    template <typename T, size_t N>
    const T &pick(const T (&table)[N])
    {
        return table[byte() % N];
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

const char *const formatTokens[] = {
    "h", "hh", "H", "HH", "m", "mm", "s", "ss", "z", "zzz", "ap", "AP", "a", "A",
    ":", ".", " ", "'", "''", "'h'", "t", "d", "M", "yy", "hh:mm", "mm:ss", "ss.zzz", "h:mm:ss.zzz ap",
};

struct Key {
    Qt::Key key;
    const char *text;
};

const Key keys[] = {
    {Qt::Key_0, "0"}, {Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_3, "3"}, {Qt::Key_4, "4"},
    {Qt::Key_5, "5"}, {Qt::Key_6, "6"}, {Qt::Key_7, "7"}, {Qt::Key_8, "8"}, {Qt::Key_9, "9"},
    {Qt::Key_Backspace, "\b"}, {Qt::Key_Delete, "\x7f"}, {Qt::Key_Left, ""}, {Qt::Key_Right, ""},
    {Qt::Key_Home, ""}, {Qt::Key_End, ""}, {Qt::Key_Up, ""}, {Qt::Key_Down, ""},
    {Qt::Key_PageUp, ""}, {Qt::Key_PageDown, ""}, {Qt::Key_Return, "\r"}, {Qt::Key_Enter, "\r"},
    {Qt::Key_Tab, "\t"}, {Qt::Key_Backtab, ""}, {Qt::Key_A, "a"}, {Qt::Key_P, "p"},
    {Qt::Key_M, "m"}, {Qt::Key_X, "x"}, {Qt::Key_Colon, ":"}, {Qt::Key_Period, "."},
    {Qt::Key_Space, " "},
};

const QDateTimeEdit::Section sections[] = {
    QDateTimeEdit::NoSection, QDateTimeEdit::HourSection, QDateTimeEdit::MinuteSection,
    QDateTimeEdit::SecondSection, QDateTimeEdit::MSecSection, QDateTimeEdit::AmPmSection,
};

QString readFormat(Reader &in)
{
    QString format;
    for (int n = in.byte() % 16; n > 0; --n) {
        const uint8_t b = in.byte();
        if (b < 0x80)
            format += QLatin1String(formatTokens[b % (sizeof formatTokens / sizeof *formatTokens)]);
        else
            format += QLatin1Char(char(b & 0x7f));
    }
    return format;
}

QStringList readFormats(Reader &in)
{
    QStringList formats;
    for (int n = in.byte() % 101; n > 0; --n)
        formats.append(readFormat(in));
    return formats;
}

void setRange(KestTimeEdit &edit, Reader &in)
{
    const QTime a = in.time();
    const QTime b = in.time();
    edit.setTimeRange(qMin(a, b), qMax(a, b));
}

void press(KestTimeEdit &edit, Reader &in)
{
    const Key &key = in.pick(keys);
    const uint8_t flags = in.byte();
    Qt::KeyboardModifiers modifiers;
    if (flags & 1)
        modifiers |= Qt::ShiftModifier;
    if (flags & 2)
        modifiers |= Qt::KeypadModifier;
    if ((flags & 0x1c) == 0x1c)
        modifiers |= Qt::ControlModifier;
    QString text = QString::fromLatin1(key.text);
    if (modifiers & Qt::ShiftModifier)
        text = text.toUpper();
    QKeyEvent down(QEvent::KeyPress, key.key, modifiers, text);
    QCoreApplication::sendEvent(&edit, &down);
    QKeyEvent up(QEvent::KeyRelease, key.key, modifiers, text);
    QCoreApplication::sendEvent(&edit, &up);
}

void wheel(KestTimeEdit &edit, Reader &in)
{
    const int angle = int(int8_t(in.byte())) * 15;
    const QPoint at = edit.rect().center();
    QWheelEvent event(at, edit.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&edit, &event);
}

void step(KestTimeEdit &edit, QLineEdit &other, QStringList &formats, Reader &in)
{
    const uint8_t op = in.byte();
    switch (op % 20) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
        press(edit, in);
        break;
    case 8:
        edit.setFocus();
        break;
    case 9:
        other.setFocus();
        break;
    case 10:
        edit.clearFocus();
        break;
    case 11:
        edit.setTime(in.time());
        break;
    case 12:
        edit.setProperty("time", in.time());
        break;
    case 13:
        edit.stepBy(int(int16_t(in.u32())) * (op & 0x80 ? 1000 : 1));
        break;
    case 14:
        wheel(edit, in);
        break;
    case 15:
        if (op & 0x80)
            edit.setMaximumTime(in.time());
        else
            setRange(edit, in);
        break;
    case 16:
        edit.setMSecStep(int(int16_t(in.u32())));
        break;
    case 17:
        edit.setCurrentSection(in.pick(sections));
        break;
    case 18:
        edit.setProperty("forceMaxtimeFormat", bool(op & 0x80));
        edit.updateStyle();
        break;
    case 19:
        switch (op >> 6) {
        case 0:
            edit.setStyleTag(edit.getStyleTag().isEmpty() ? QStringLiteral("shrinkWidth") : QString());
            break;
        case 1:
            if (!formats.isEmpty())
                formats.removeFirst();
            edit.setDisplayFormatList(formats);
            break;
        default:
            formats.append(readFormat(in));
            edit.setDisplayFormatList(formats);
            break;
        }
        break;
    }
}

QString describe(const KestTimeEdit &edit)
{
    return QStringLiteral("time %1 outside [%2, %3], format \"%4\", text \"%5\"")
        .arg(edit.time().toString(QStringLiteral("HH:mm:ss.zzz")),
             edit.minimumTime().toString(QStringLiteral("HH:mm:ss.zzz")),
             edit.maximumTime().toString(QStringLiteral("HH:mm:ss.zzz")), edit.displayFormat(), edit.text());
}

void checkInRange(const KestTimeEdit &edit)
{
    const QTime t = edit.time();
    FUZZ_CHECK(t.isValid() && t >= edit.minimumTime() && t <= edit.maximumTime(), describe(edit));
}

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns each time a fixed width reaches the window; nothing else is dropped.
void quietSizeHints(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        defaultHandler(type, context, message);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The same results on every machine, and no look-up of the zone file at each time
    // the editor turns into a date and time.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", "UTC");
    Fuzz::startApplication();
    defaultHandler = qInstallMessageHandler(quietSizeHints);
    return 0;
}

// One shown, active window for every input, with a line edit to take the focus; each
// input gets a new editor in it.
struct Window {
    QWidget window;
    QLineEdit *other = new QLineEdit(&window);
    QVBoxLayout *layout = new QVBoxLayout(&window);

    Window()
    {
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Window &w = Fuzz::immortal<Window>();
    w.other->setFocus();
    QLineEdit *other = w.other;
    const std::unique_ptr<KestTimeEdit> edit = std::make_unique<KestTimeEdit>(&w.window);
    w.layout->insertWidget(0, edit.get());
    edit->show();

    Reader in(data, size);

    const uint8_t flags = in.byte();
    if (flags & 1)
        edit->setProperty("forceMaxtimeFormat", true);
    setRange(*edit, in);
    edit->setTime(in.time());
    if (flags & 2)
        edit->setStyleTag(QStringLiteral("shrinkWidth"));
    if (flags & 4)
        edit->setFocus();
    QStringList formats = readFormats(in);
    edit->setDisplayFormatList(formats);
    checkInRange(*edit);

    for (int n = 0; n < MaxSteps && !in.atEnd(); ++n) {
        step(*edit, *other, formats, in);
        checkInRange(*edit);
    }
    QCoreApplication::sendPostedEvents();
    return 0;
}
