/*
 * Feeds a label and a line edit a text of about ten million characters and checks that both keep
 * it whole while showing only a short elided form. hugeText() builds the text once and both tests
 * share it; isElided() and rendered() then judge what the widget shows, and the tool tip is
 * compared with the wrapped text. The steps within a test depend on their order, since they start
 * from the width, elide mode, focus and signal count that earlier steps left.
 */
#include <KestLabel.h>
#include <KestLineEdit.h>

#include "kestdirectionalmarktext.h"
#include "kesttest.h"

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

using KestTest::wrapped;

const QChar Ellipsis(0x2026);

// 10 × 2^20 characters on one line, with accents and Greek letters so that
// shaping meets more than one script.
QString hugeText()
{
    // Built on the first call and kept, so later calls return a cheap shared copy of the same
    // data.
    static const QString text = [] {
        const int size = 10 * 1024 * 1024;
        const QString words = QStringLiteral("lorem ipsum d\u00e9j\u00e0 vu \u03b1\u03b2\u03b3 na\u00efve 0123456789 ");
        QString result;
        result.reserve(size);
        while (result.size() < size)
            result += words;
        // The phrase is 41 characters, so the loop ends after 255751 copies at 10485791 and the
        // cut drops the last 31 to land on exactly 10485760.
        result.truncate(size);
        return result;
    }();
    return text;
}

// A short display that marks its cut where the elide mode puts it.
bool isElided(const QString &shown, Qt::TextElideMode mode)
{
    // The left check relies on an ellipsis being present: indexOf() gives -1 when there is none,
    // and -1 would pass as <= 1.
    if (shown.size() > 1000 || !shown.contains(Ellipsis))
        return false;
    switch (mode) {
    case Qt::ElideLeft:
        return shown.indexOf(Ellipsis) <= 1;
    case Qt::ElideRight:
        return shown.lastIndexOf(Ellipsis) >= shown.size() - 2;
    default:
        return true;
    }
}

QImage rendered(QWidget *widget)
{
    return widget->grab().toImage();
}

bool moveFocus(QWidget *to)
{
    to->setFocus();
    return QTest::qWaitFor([to] { return to->hasFocus(); });
}

} // namespace

class tst_HugeInputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelText();
    void lineEditText();
};

void tst_HugeInputs::labelText()
{
    QWidget window;
    window.resize(1200, 60);
    auto *label = new KestLabel(&window);
    label->setGeometry(0, 0, 300, 30);
    QVERIFY(KestTest::showAndWait(&window));
    QSignalSpy changed(label, &KestLabel::originalTextChanged);

    const QImage before = rendered(label);
    const QString text = hugeText();
    label->setOriginalText(text);
    QCOMPARE(changed.count(), 1);
    // QVERIFY reports just the expression, where a failed QCOMPARE would format both huge strings.
    QVERIFY(changed.at(0).at(0).toString() == text);
    QVERIFY(label->originalText() == text);
    QVERIFY(isElided(label->text(), Qt::ElideRight));
    QVERIFY(label->toolTip() == wrapped(text));
    QVERIFY(rendered(label) != before);

    // The mode shows at the next refresh, here each resize. One pixel is too
    // narrow even for the ellipsis.
    const struct
    {
        int width;
        Qt::TextElideMode mode;
        bool ellipsisFits;
    } steps[] = {{40, Qt::ElideLeft, true}, {1, Qt::ElideRight, false}, {1200, Qt::ElideMiddle, true}};
    for (const auto &step : steps) {
        label->setElideMode(step.mode);
        label->resize(step.width, 30);
        if (step.ellipsisFits)
            QVERIFY2(isElided(label->text(), step.mode), qPrintable(label->text()));
        else
            QVERIFY(label->text().size() < 1000);
        QVERIFY(label->toolTip() == wrapped(text));
    }

    label->setEliding(false);
    QVERIFY(label->text() == wrapped(text));
    QVERIFY(label->toolTip().isEmpty());

    // The same text again is no change.
    label->setOriginalText(text);
    QCOMPARE(changed.count(), 1);
    QVERIFY(label->originalText() == text);
}

void tst_HugeInputs::lineEditText()
{
    QWidget window;
    window.resize(1200, 80);
    auto *edit = new KestLineEdit(&window);
    auto *other = new QLineEdit(&window);
    edit->setGeometry(10, 10, 300, 25);
    other->setGeometry(10, 45, 120, 25);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The edit must not hold the focus here, because a focused edit shows the whole text and not
    // the elided one.
    QVERIFY(moveFocus(other));
    QSignalSpy changed(edit, &KestLineEdit::originalTextChanged);

    const QImage before = rendered(edit);
    const QString text = hugeText();
    edit->setOriginalText(text);
    QCOMPARE(changed.count(), 1);
    QVERIFY(edit->originalText() == text);
    QVERIFY(isElided(edit->text(), Qt::ElideRight));
    QVERIFY(edit->toolTip() == wrapped(text));
    QVERIFY(rendered(edit) != before);

    edit->resize(40, 25);
    QVERIFY(isElided(edit->text(), Qt::ElideRight));
    QVERIFY(edit->toolTip() == wrapped(text));

    // Focused, the whole text is there to edit; leaving without typing keeps it.
    QVERIFY(moveFocus(edit));
    QVERIFY(edit->text() == wrapped(text));
    QVERIFY(edit->toolTip().isEmpty());
    // The cursor starts at the front, so the typing step further down has to press End first or
    // the mark would land before the text.
    QCOMPARE(edit->cursorPosition(), 0);
    QVERIFY(moveFocus(other));
    QCOMPARE(changed.count(), 1);
    QVERIFY(edit->originalText() == text);
    QVERIFY(isElided(edit->text(), Qt::ElideRight));

    // A character typed at the end is committed with the whole text.
    QVERIFY(moveFocus(edit));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, '!');
    QVERIFY(moveFocus(other));
    // Leaving the field commits the edit and emits the second signal; the first came from
    // setOriginalText().
    QCOMPARE(changed.count(), 2);
    QVERIFY(changed.at(1).at(0).toString() == text + QLatin1Char('!'));
    QVERIFY(edit->originalText() == text + QLatin1Char('!'));

    edit->setEliding(false);
    edit->resize(300, 25);
    QVERIFY(edit->text() == wrapped(text + QLatin1Char('!')));
    QVERIFY(edit->toolTip().isEmpty());
}

QTEST_MAIN(tst_HugeInputs)
#include "tst_hugeinputs.moc"
