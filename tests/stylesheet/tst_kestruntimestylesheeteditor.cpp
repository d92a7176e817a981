/*
 * Tests the style sheet editor window as a whole, from its form and texts through applying,
 * loading, saving and validation to highlighting, completion, picking and colour swatches. It
 * works from outside, through object names, simulated input and the application's style sheet,
 * which the whole process shares and cleanup() empties after a test. Buttons that open a modal
 * dialog block inside click(), so whenModal() has to be armed before the click. Checks that need
 * file permissions or a size limit to hold run in a forked child, which reports back only through
 * its exit status and the files it leaves.
 */
#include <KestRuntimeStylesheetEditor.h>
#include <KestSlider.h>
#include <KestSliderThumb.h>

#include "kesttest.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QSet>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Compared as a whole with the window's own style sheet, so it has to match it character by
// character. The compiler joins the pieces, and no line breaks come in between.
const QString antiStyle = QStringLiteral(
    "/*BEGIN_ANTISTYLE*/"
    "KestRuntimeStylesheetEditor, KestRuntimeStylesheetEditor * {color: black; background-color: white; "
    "selection-color: white; selection-background-color: #2f6fa3; font-family: \"Courier\"; font-size: 10pt;}"
    "KestRuntimeStylesheetEditor QPushButton {border: 1px solid #767676; padding: 3px 8px;}"
    "/*END_ANTISTYLE*/");

// Marks every text it is asked for in the editor's context, so a test sees which texts
// went through translation and with which source.
class MarkingTranslator : public QTranslator
{
public:
    // A translator with nothing loaded counts as empty, and installTranslator() would then return
    // false.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        // A null string tells Qt that this translator has no answer, so texts of other contexts
        // keep their source text.
        if (qstrcmp(context, "KestRuntimeStylesheetEditor") != 0)
            return QString();
        return QLatin1String("T:") + QString::fromUtf8(sourceText);
    }
};

// Each application-wide re-polish passes through the base style once.
class PolishCountingStyle : public QProxyStyle
{
public:
    using QProxyStyle::polish;
    // Overriding one overload of polish() hides the others of the base class, which the using
    // declaration above brings back. The base version still has to run, or the wrapped style could
    // not set the application up.
    void polish(QApplication *app) override
    {
        ++polishes;
        QProxyStyle::polish(app);
    }
    int polishes = 0;
};

// Counts the paint events it receives.
class PaintCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Runs action on the modal dialog as soon as its event loop runs.
void whenModal(const std::function<void(QWidget *)> &action)
{
    // A zero timer fires once control is back in an event loop. If no modal dialog is up by then,
    // the function arms itself again, so action runs once, on the first dialog seen. The action is
    // copied into the timer, but whatever it captures by reference must still exist when it runs.
    QTimer::singleShot(0, [action] {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
        else
            whenModal(action);
    });
}

// The marker stands for a file that cannot be opened, so a test can tell that from an empty file;
// saveReportsFailure() expects it for a path whose folder is missing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Replaces whatever the file held. A short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs check in a child process as the unprivileged user, where permission bits hold even
// when the tests run as root; true when the child's check passed.
bool asNobody(const std::function<bool()> &check)
{
    // The child is a copy of the whole process, widgets and signal spies included, so check can
    // use them. What it changes in memory stays in the child, and only the exit status comes back.
    // A failed fork counts as a failed check.
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // The group has to go first, since after setuid() the process may no longer change it.
        // When the tests do not run as root, the check runs as the current user, for whom the
        // permission bits hold anyway.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        // _exit() skips the exit handlers and the output buffers copied from the parent. No
        // destructor runs either, so the child does not remove the parent's temporary directory.
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    // A child killed by a signal has not exited in this sense and counts as failed, like one with
    // an exit status other than 0.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sets the mode to exactly the given bits, so it can also take access away: mode 0 leaves a file
// that an ordinary user cannot open.
bool makeReachable(const QString &path, uint mode)
{
    return chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Giving files away takes root. For another user nothing is changed and the result is true, as
// asNobody() then runs as the owner of the files anyway.
bool giveToNobody(const QString &path)
{
    return getuid() != 0 || chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

// Takes the widget one pixel inside the top left corner of the contents as the gutter, and gives a
// null image when there is none. RGB32 drops the alpha channel, so pixels compare by colour alone.
QImage gutterImage(QPlainTextEdit *editor)
{
    const QRect contents = editor->contentsRect();
    QWidget *gutter = editor->childAt(contents.left() + 1, contents.top() + 1);
    return gutter ? gutter->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

} // namespace

class tst_KestRuntimeStylesheetEditor : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void form_data();
    void form();
    void texts_data();
    void texts();
    void initialState();
    void apply_data();
    void apply();
    void applyRepaintsAtOnce();
    void protectionTakesEffectAtNextApply();
    void autoApply();
    void saveKeyAppliesOnly();
    void readStyleDiscardsEdits();
    void saveLoadRoundTrip();
    void loadInvalidUtf8();
    void largeFileRoundTrip();
    void unusableFileNames_data();
    void unusableFileNames();
    void failedSaveKeepsFile_data();
    void failedSaveKeepsFile();
    void browse_data();
    void browse();
    void loadRefusesOrDecodes_data();
    void loadRefusesOrDecodes();
    void saveReportsFailure_data();
    void saveReportsFailure();
    void saveKeepsPermissions();
    void validation_data();
    void validation();
    void gutterMarksFirstError();
    void highlighting_data();
    void highlighting();
    void highlightingReadsOnEveryPalette_data();
    void highlightingReadsOnEveryPalette();
    void highlightingFollowsView_data();
    void highlightingFollowsView();
    void completion_data();
    void completion();
    void completionInserts();
    void shortcutsOpenNoCompletion_data();
    void shortcutsOpenNoCompletion();
    void pick();
    void pickCancelled_data();
    void pickCancelled();
    void swatchEditsColour();

private:
    static QPlainTextEdit *editorOf(KestRuntimeStylesheetEditor &window)
    {
        return window.findChild<QPlainTextEdit *>();
    }
    // Null when no child has both this type and this name. The object names are thus part of what
    // the tests hold fixed: renaming a widget breaks them.
    template<typename T>
    static T *child(KestRuntimeStylesheetEditor &window, const char *name)
    {
        return window.findChild<T *>(QLatin1String(name));
    }
};

void tst_KestRuntimeStylesheetEditor::cleanup()
{
    // QTest calls cleanup() after each run of a test function, per table row and after a failure
    // too. A sheet left over would otherwise reach the next test, since a new editor window starts
    // with the application's sheet as its text.
    qApp->setStyleSheet(QString());
}

void tst_KestRuntimeStylesheetEditor::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("cell"); // row, column, row span, column span

    QTest::newRow("search") << "search" << "QPushButton" << QRect(0, 5, 1, 1);
    QTest::newRow("saveToFile") << "saveToFile" << "QPushButton" << QRect(0, 4, 1, 1);
    QTest::newRow("readAppStyle") << "readAppStyle" << "QPushButton" << QRect(2, 5, 1, 1);
    QTest::newRow("browseFile") << "browseFile" << "QPushButton" << QRect(0, 2, 1, 1);
    QTest::newRow("loadFromFile") << "loadFromFile" << "QPushButton" << QRect(0, 3, 1, 1);
    QTest::newRow("styleTextFrame") << "styleTextFrame" << "QFrame" << QRect(1, 0, 1, 6);
    QTest::newRow("applyStyle") << "applyStyle" << "QPushButton" << QRect(2, 2, 1, 3);
    QTest::newRow("autoApplyStyle") << "autoApplyStyle" << "QCheckBox" << QRect(2, 0, 1, 1);
    QTest::newRow("protectStyleEditor") << "protectStyleEditor" << "QCheckBox" << QRect(2, 1, 1, 1);
    QTest::newRow("filenameLineEdit") << "filenameLineEdit" << "QLineEdit" << QRect(0, 0, 1, 2);
    QTest::newRow("statusLine") << "statusLine" << "QLabel" << QRect(3, 0, 1, 5);
    QTest::newRow("pickWidget") << "pickWidget" << "QPushButton" << QRect(3, 5, 1, 1);
}

void tst_KestRuntimeStylesheetEditor::form()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, cell);

    KestRuntimeStylesheetEditor window;
    auto *top = qobject_cast<QHBoxLayout *>(window.layout());
    QVERIFY(top);
    QCOMPARE(top->objectName(), QStringLiteral("horizontalLayout"));
    QCOMPARE(top->count(), 1);
    auto *grid = qobject_cast<QGridLayout *>(top->itemAt(0)->layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout"));
    // One item per row of the table, so a widget added to the form needs a row there and a new
    // count here.
    QCOMPARE(grid->count(), 12);

    QWidget *widget = window.findChild<QWidget *>(name);
    QVERIFY(widget);
    // Compares the exact class name, so a subclass would not pass.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget(), &window);
    // indexOf() finds only widgets that sit directly in this grid; one in a nested layout would
    // give -1.
    const int index = grid->indexOf(widget);
    QVERIFY(index >= 0);
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QRect(row, column, rowSpan, columnSpan), cell);
    // No alignment means that the widget fills its cell.
    QCOMPARE(grid->itemAt(index)->alignment(), Qt::Alignment());
}

void tst_KestRuntimeStylesheetEditor::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("search") << "search" << "Search";
    // The ampersand marks the mnemonic and belongs to the source text that a translator is asked
    // for.
    QTest::newRow("saveToFile") << "saveToFile" << "&Save to file";
    QTest::newRow("readAppStyle") << "readAppStyle" << "&Read style";
    QTest::newRow("browseFile") << "browseFile" << "&Browse...";
    QTest::newRow("loadFromFile") << "loadFromFile" << "&Load from file";
    QTest::newRow("applyStyle") << "applyStyle" << "&Apply style";
    QTest::newRow("autoApplyStyle") << "autoApplyStyle" << "Auto apply style";
    QTest::newRow("protectStyleEditor") << "protectStyleEditor" << "Protect style editor";
    QTest::newRow("pickWidget") << "pickWidget" << "&Pick";
}

void tst_KestRuntimeStylesheetEditor::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    {
        // This window is gone before the translator is installed, so it shows the untranslated
        // source texts.
        KestRuntimeStylesheetEditor window;
        QCOMPARE(window.findChild<QAbstractButton *>(name)->text(), text);
    }

    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    KestRuntimeStylesheetEditor window;
    // The texts are fetched while the window is built, so the translator can go before the checks,
    // which expect the marked texts to stay.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(window.findChild<QAbstractButton *>(name)->text(), QLatin1String("T:") + text);
    QCOMPARE(window.windowTitle(), QStringLiteral("T:Style Sheet Editor"));
    QCOMPARE(child<QLabel>(window, "statusLine")->text(), QStringLiteral("T:Valid style sheet"));
    QCOMPARE(editorOf(window)->accessibleName(), QStringLiteral("T:Style sheet"));
}

void tst_KestRuntimeStylesheetEditor::initialState()
{
    const QString sheet = QStringLiteral("QLabel { color: red; }\n/* note */\n");
    // Set before the window is built, since the new window has to show the sheet that the
    // application has at that time.
    qApp->setStyleSheet(sheet);
    QWidget parent;
    // The parent owns the window and deletes it at the end of the test. In spite of that parent it
    // has to be a window of its own and not a widget embedded in it.
    auto *window = new KestRuntimeStylesheetEditor(&parent);

    QCOMPARE(window->objectName(), QStringLiteral("KestRuntimeStylesheetEditor"));
    QCOMPARE(window->size(), QSize(701, 293));
    QCOMPARE(window->windowTitle(), QStringLiteral("Style Sheet Editor"));
    QCOMPARE(window->windowType(), Qt::Window);
    QVERIFY(window->isWindow());
    QCOMPARE(window->styleSheet(), antiStyle);

    auto *frame = child<QFrame>(*window, "styleTextFrame");
    // Compared with a default QFrame, so the frame must have been left without a shape of its own.
    QCOMPARE(frame->frameStyle(), QFrame().frameStyle());
    QCOMPARE(frame->layout()->objectName(), QStringLiteral("styleTextFrameLayout"));
    QPlainTextEdit *editor = editorOf(*window);
    QVERIFY(editor);
    QCOMPARE(editor->parentWidget(), frame);
    QCOMPARE(frame->layout()->indexOf(editor), 0);
    QCOMPARE(editor->toPlainText(), sheet);

    QVERIFY(!child<QCheckBox>(*window, "autoApplyStyle")->isChecked());
    QVERIFY(child<QCheckBox>(*window, "protectStyleEditor")->isChecked());
    QVERIFY(child<QLineEdit>(*window, "filenameLineEdit")->text().isEmpty());
    QVERIFY(child<QLineEdit>(*window, "filenameLineEdit")->placeholderText().isEmpty());
    QCOMPARE(child<QLineEdit>(*window, "filenameLineEdit")->accessibleName(), QStringLiteral("Style sheet file"));
    QCOMPARE(editor->accessibleName(), QStringLiteral("Style sheet"));
    QCOMPARE(child<QLabel>(*window, "statusLine")->text(), QStringLiteral("Valid style sheet"));

    QVERIFY(KestTest::showAndWait(window));
    // Only an active window can hold the focus, so it is activated first and the last check polls.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(editor->hasFocus());
}

void tst_KestRuntimeStylesheetEditor::apply_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("protect");
    QTest::addColumn<int>("answer"); // to the question on invalid text; 0 when none is asked
    QTest::addColumn<bool>("applied");

    // Leading blanks, a comment, a tab and trailing newlines are there to show that the sheet is
    // handed over exactly as typed.
    const QString valid = QStringLiteral("  QPushButton { color: #123456; } /* x */\n\tQLabel {}\n\n");
    // Text Qt cannot parse passes unchanged, trailing white space and comments included.
    const QString invalid = QStringLiteral("  QPushButton { color: #123456; } /* x */\n\tQLabel {\n\n");
    QTest::newRow("protected") << valid << true << 0 << true;
    QTest::newRow("unprotected") << valid << false << 0 << true;
    QTest::newRow("invalid, applied anyway") << invalid << true << int(QMessageBox::Apply) << true;
    QTest::newRow("invalid, cancelled") << invalid << true << int(QMessageBox::Cancel) << false;
}

void tst_KestRuntimeStylesheetEditor::apply()
{
    QFETCH(QString, text);
    QFETCH(bool, protect);
    QFETCH(int, answer);
    QFETCH(bool, applied);

    KestRuntimeStylesheetEditor window;
    child<QCheckBox>(window, "protectStyleEditor")->setChecked(protect);
    editorOf(window)->setPlainText(text);
    // Nothing is applied yet, so an empty application sheet at the end proves that Cancel kept the
    // text back.
    QVERIFY(qApp->styleSheet().isEmpty());

    QString question;
    if (answer != 0) {
        // Armed before the click, because the click returns only after the message box is closed.
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                // An unexpected dialog is closed so that the click can return; question then stays
                // empty and the check below fails, instead of the test hanging.
                modal->close();
                return;
            }
            question = box->text();
            box->button(QMessageBox::StandardButton(answer))->click();
        });
    }
    child<QPushButton>(window, "applyStyle")->click();
    // In the second line of the invalid text the tab is column 1, QLabel takes 2 to 7 and the
    // unclosed brace stands at 9. Columns count from 1, and a tab counts as one.
    if (answer != 0)
        QVERIFY2(question.contains(QStringLiteral("line 2, column 9")), qPrintable(question));
    QCOMPARE(qApp->styleSheet(), applied ? text : QString());
    // The window drops its own sheet only when a text was applied with protection off; after
    // Cancel it keeps it.
    QCOMPARE(window.styleSheet(), applied && !protect ? QString() : antiStyle);
}

void tst_KestRuntimeStylesheetEditor::applyRepaintsAtOnce()
{
    // Two windows, one holding a nested and a hidden widget.
    QWidget first;
    first.resize(200, 100);
    auto *direct = new PaintCounter(&first);
    direct->setGeometry(0, 0, 50, 50);
    auto *inner = new QWidget(&first);
    inner->setGeometry(60, 0, 100, 100);
    auto *nested = new PaintCounter(inner);
    nested->setGeometry(10, 10, 30, 30);
    auto *hidden = new PaintCounter(&first);
    hidden->setGeometry(0, 60, 20, 20);
    hidden->hide();
    PaintCounter second;
    second.resize(80, 80);
    auto *secondChild = new PaintCounter(&second);
    secondChild->setGeometry(5, 5, 20, 20);
    QVERIFY(KestTest::showAndWait(&first));
    QVERIFY(KestTest::showAndWait(&second));
    // Delivers paint events still pending from showing the windows.
    QCoreApplication::processEvents();

    KestRuntimeStylesheetEditor window;
    QVERIFY(KestTest::showAndWait(&window));
    QCoreApplication::processEvents();
    editorOf(window)->setPlainText(QStringLiteral("QWidget { color: red; }"));
    // A direct child, a grandchild, a top-level window and a child of that window. The hidden
    // counter is checked on its own.
    const QList<PaintCounter *> shown = {direct, nested, &second, secondChild};
    // Reset last, after the text is set, so that only paints caused by the click are counted.
    for (PaintCounter *counter : shown)
        counter->paints = 0;

    // Painted before the click returns, without the event loop.
    child<QPushButton>(window, "applyStyle")->click();
    for (PaintCounter *counter : shown)
        QVERIFY(counter->paints > 0);
    // Repainting has to leave hidden widgets alone. This counter was hidden before its window was
    // shown, so it needs no reset.
    QCOMPARE(hidden->paints, 0);
}

void tst_KestRuntimeStylesheetEditor::protectionTakesEffectAtNextApply()
{
    KestRuntimeStylesheetEditor window;
    auto *protect = child<QCheckBox>(window, "protectStyleEditor");
    auto *apply = child<QPushButton>(window, "applyStyle");

    // Changing the box alone does nothing yet; only the next click on Apply looks at it. The
    // editor is empty here, which counts as a valid sheet, so the clicks raise no question.
    protect->setChecked(false);
    QCOMPARE(window.styleSheet(), antiStyle);
    apply->click();
    QCOMPARE(window.styleSheet(), QString());

    protect->setChecked(true);
    QCOMPARE(window.styleSheet(), QString());
    apply->click();
    QCOMPARE(window.styleSheet(), antiStyle);
}

void tst_KestRuntimeStylesheetEditor::autoApply()
{
    // The name is kept to create the same kind of style again at the end, since setStyle() deletes
    // the style that was in use.
    const QString originalStyle = QApplication::style()->objectName();
    auto *style = new PolishCountingStyle;
    QApplication::setStyle(style);
    qApp->setStyleSheet(QStringLiteral("QLabel {}/**/"));
    {
        // The inner block destroys the window before the counting style is replaced and deleted.
        KestRuntimeStylesheetEditor window;
        QPlainTextEdit *editor = editorOf(window);
        auto *autoApply = child<QCheckBox>(window, "autoApplyStyle");
        QVERIFY(KestTest::showAndWait(&window));
        // Typed inside the comment, every step stays valid.
        editor->moveCursor(QTextCursor::End);
        editor->moveCursor(QTextCursor::Left);
        editor->moveCursor(QTextCursor::Left);

        // Returns how often this one key had the application re-polished: 1 when the sheet was
        // applied, 0 when it was not. A higher number would mean that a single key applies the
        // sheet repeatedly.
        const auto type = [&](char c) {
            const int before = style->polishes;
            QTest::keyClick(editor, c);
            return style->polishes - before;
        };

        autoApply->setChecked(true);
        QCOMPARE(type('a'), 1);
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel {}/*a*/"));

        autoApply->setChecked(false);
        QCOMPARE(type('b'), 0);
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel {}/*a*/"));

        autoApply->setChecked(true);
        // The whole text is applied, so the b typed while the box was off comes along with the c.
        QCOMPARE(type('c'), 1);
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel {}/*abc*/"));

        // A half-typed rule is never applied; the rule, once whole, is.
        editor->moveCursor(QTextCursor::End);
        // The 22 characters form a valid sheet only with the closing brace, so the first 21 keys
        // apply nothing and the last one applies once.
        const QString rule = QStringLiteral("QPushButton{color:red}");
        int polishes = 0;
        for (int i = 0; i < rule.size(); ++i) {
            polishes += type(rule.at(i).toLatin1());
            if (i < rule.size() - 1)
                QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel {}/*abc*/"));
        }
        QCOMPARE(polishes, 1);
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel {}/*abc*/") + rule);

        // Replacements of the whole text apply too.
        qApp->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
        // Takes in a sheet set from outside while automatic applying is on. The window has to come
        // out of it with its own sheet still in place.
        child<QPushButton>(window, "readAppStyle")->click();
        QCOMPARE(editor->toPlainText(), QStringLiteral("QLabel { color: blue; }"));
        QCOMPARE(window.styleSheet(), antiStyle);
    }
    // Clears the sheet while the counting style is still in use. The setStyle() call after it
    // deletes that style, so the pointer must not be used from there on.
    qApp->setStyleSheet(QString());
    QApplication::setStyle(QStyleFactory::create(originalStyle));
}

void tst_KestRuntimeStylesheetEditor::saveKeyAppliesOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.qss"));
    QVERIFY(writeFile(path, "old"));

    KestRuntimeStylesheetEditor window;
    // A file name is set so that a save, if the key caused one, would show in the file.
    child<QLineEdit>(window, "filenameLineEdit")->setText(path);
    QPlainTextEdit *editor = editorOf(window);
    QTest::keyClicks(editor, QStringLiteral("QLabel{}"));
    QTest::keySequence(editor, QKeySequence::Save);

    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel{}"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("QLabel{}"));
    QCOMPARE(fileBytes(path), QByteArray("old"));
}

void tst_KestRuntimeStylesheetEditor::readStyleDiscardsEdits()
{
    qApp->setStyleSheet(QStringLiteral("QLabel {}"));
    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    // This text is neither valid nor applied; reading has to drop it and leave the application's
    // sheet alone.
    editor->setPlainText(QStringLiteral("unapplied"));

    child<QPushButton>(window, "readAppStyle")->click();
    QCOMPARE(editor->toPlainText(), QStringLiteral("QLabel {}"));
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel {}"));
}

void tst_KestRuntimeStylesheetEditor::saveLoadRoundTrip()
{
    QTemporaryDir dir;
    // The file name has a non-ASCII letter, so the encoding of names is tested too.
    const QString path = dir.filePath(QStringLiteral("s\u00e9.qss"));
    QVERIFY(writeFile(path, QByteArray(1000, 'x'))); // saving replaces a longer file

    // The three special characters take 2, 3 and 4 bytes in UTF-8, and the last is a surrogate
    // pair in a QString. The editor turns \r\n into its own line break, so the file is compared
    // with the text read back from the editor and not with this string.
    const QString text = QStringLiteral("QLabel { qproperty-text: \"\u00e9\u4e2d\U0001F600\"; }\r\n\n\tend");
    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    child<QLineEdit>(window, "filenameLineEdit")->setText(path);
    editor->setPlainText(text);
    const QString shown = editor->toPlainText();

    child<QPushButton>(window, "saveToFile")->click();
    QCOMPARE(fileBytes(path), shown.toUtf8());
    QVERIFY(!fileBytes(path).startsWith("\xEF\xBB\xBF"));
    // No temporary or backup file may stay beside the sheet.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList(QFileInfo(path).fileName()));

    // A different text makes sure that the load really puts the saved one back. The empty
    // application sheet at the end shows that loading does not apply it.
    editor->setPlainText(QStringLiteral("other"));
    child<QPushButton>(window, "loadFromFile")->click();
    QCOMPARE(editor->toPlainText(), shown);
    QVERIFY(qApp->styleSheet().isEmpty());
}

void tst_KestRuntimeStylesheetEditor::loadInvalidUtf8()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.qss"));
    // The literal is split because the b would otherwise be read as part of the hex escape. The
    // byte 0xff is never valid in UTF-8 and has to become a single U+FFFD, with the letters around
    // it kept.
    QVERIFY(writeFile(path, "a\xff" "b"));

    KestRuntimeStylesheetEditor window;
    child<QLineEdit>(window, "filenameLineEdit")->setText(path);
    child<QPushButton>(window, "loadFromFile")->click();
    QCOMPARE(editorOf(window)->toPlainText(), QStringLiteral("a\ufffdb"));
}

void tst_KestRuntimeStylesheetEditor::largeFileRoundTrip()
{
    // 50 MB of lines, some of them non-ASCII, in a file loaded and saved back under another name.
    QByteArray bytes;
    const QByteArray line = "QLabel#caf\xc3\xa9 { color: #123456; padding: 2px 4px; } /* \xe4\xb8\xad */\n";
    // The loop may overshoot 50,000,000 bytes by less than one line, which the extra room covers.
    // The file stays below the load limit of 64 MiB, which is 67,108,864 bytes.
    bytes.reserve(50 * 1000 * 1000 + line.size());
    while (bytes.size() < 50 * 1000 * 1000)
        bytes += line;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("large.qss"));
    const QString copy = dir.filePath(QStringLiteral("copy.qss"));
    QVERIFY(writeFile(source, bytes));

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    auto *fileName = child<QLineEdit>(window, "filenameLineEdit");
    fileName->setText(source);
    child<QPushButton>(window, "loadFromFile")->click();
    // The last line ends in a newline too, which leaves one empty block after it.
    QCOMPARE(editor->blockCount(), bytes.count('\n') + 1);
    QVERIFY(editor->toPlainText() == QString::fromUtf8(bytes)); // QCOMPARE would print 50 MB

    fileName->setText(copy);
    child<QPushButton>(window, "saveToFile")->click();
    QVERIFY(fileBytes(copy) == bytes);
}

void tst_KestRuntimeStylesheetEditor::unusableFileNames_data()
{
    QTest::addColumn<QString>("name"); // relative to a fresh directory holding "dir/"
    QTest::addColumn<bool>("saveCreates");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("missing file") << "missing.qss" << true;
    QTest::newRow("directory") << "dir" << false;
    QTest::newRow("missing directory") << "nowhere/sheet.qss" << false;
}

void tst_KestRuntimeStylesheetEditor::unusableFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, saveCreates);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dir")));
    const auto listing = [&] {
        // Hidden entries are listed as well, so a temporary file left under a dotted name would be
        // noticed.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList before = listing();

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    editor->setPlainText(QStringLiteral("kept"));
    // An empty name is passed as it is, because joining it with the directory would name the
    // directory itself.
    child<QLineEdit>(window, "filenameLineEdit")->setText(name.isEmpty() ? name : dir.filePath(name));

    // Loading comes first, as saving creates the file that has to be missing for the load.
    child<QPushButton>(window, "loadFromFile")->click();
    QCOMPARE(editor->toPlainText(), QStringLiteral("kept"));
    child<QPushButton>(window, "saveToFile")->click();
    // Appending the name gives the right order because the listing is sorted by name and
    // missing.qss comes after dir.
    QCOMPARE(listing(), saveCreates ? (before + QStringList(name)) : before);
    QVERIFY(QDir(dir.filePath(QStringLiteral("dir"))).isEmpty());
}

void tst_KestRuntimeStylesheetEditor::failedSaveKeepsFile_data()
{
    QTest::addColumn<int>("sizeLimit");
    QTest::addColumn<int>("textSize");
    QTest::addColumn<bool>("replaced");

    // A text that fits the write buffer fails only when the buffer is flushed.
    QTest::newRow("flush fails") << 100 << 1000 << false;
    // A million bytes do not fit the write buffer, so the limit of 4096 is hit while writing. The
    // last row leaves room for the whole text, and there the file has to be replaced.
    QTest::newRow("write falls short") << 4096 << 1000000 << false;
    QTest::newRow("fits") << 2000000 << 1000000 << true;
}

void tst_KestRuntimeStylesheetEditor::failedSaveKeepsFile()
{
    QFETCH(int, sizeLimit);
    QFETCH(int, textSize);
    QFETCH(bool, replaced);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.qss"));
    const QByteArray old = "QLabel { color: red; }";
    QVERIFY(writeFile(path, old));

    KestRuntimeStylesheetEditor window;
    const QString text(textSize, QLatin1Char('x'));
    editorOf(window)->setPlainText(text);
    child<QLineEdit>(window, "filenameLineEdit")->setText(path);
    auto *save = child<QPushButton>(window, "saveToFile");
    auto *statusLine = child<QLabel>(window, "statusLine");
    // Window, widget pointers and spy are all set up before the fork, so the child has its own
    // working copy of them.
    QSignalSpy saved(&window, &KestRuntimeStylesheetEditor::saved);

    // Running as root, permission bits would not stop the write: a file-size limit does.
    const pid_t pid = fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        // The value serves as both soft and hard limit. It is set in the child alone, so the
        // parent can go on writing files of any size.
        const rlimit limit = {rlim_t(sizeLimit), rlim_t(sizeLimit)};
        // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored the write fails with an error instead, which is the case under test.
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(2);
        save->click();
        // The outcome is told, in the window and to the caller.
        const bool told = saved.count() == 1 && saved.at(0).at(0).toBool() == replaced
            && saved.at(0).at(1).toString() == statusLine->text()
            && statusLine->text().startsWith(replaced ? QStringLiteral("Saved ") : QStringLiteral("Could not save "));
        // Status 3 says that the outcome was not told properly, and 2 above that the limit could
        // not be set, so a failing run shows which of the two went wrong.
        _exit(told ? 0 : 3);
    }
    int status = 0;
    QCOMPARE(waitpid(pid, &status, 0), pid);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    // The parent sees the child's work only through the file system. Either the whole new text or
    // the untouched old one must be there, not a part of the new.
    QCOMPARE(fileBytes(path), replaced ? text.toUtf8() : old);
    // A failed save may leave nothing else behind in the folder either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList(QStringLiteral("sheet.qss")));
}

void tst_KestRuntimeStylesheetEditor::browse_data()
{
    QTest::addColumn<bool>("accept");

    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void tst_KestRuntimeStylesheetEditor::browse()
{
    QFETCH(bool, accept);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.qss"));
    KestRuntimeStylesheetEditor window;
    auto *fileName = child<QLineEdit>(window, "filenameLineEdit");
    fileName->setText(QStringLiteral("previous"));

    bool sawDialog = false;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // Recorded for a check after the click, since a failed QVERIFY inside the lambda would
        // leave only the lambda.
        sawDialog = dialog != nullptr;
        if (!dialog) {
            modal->close();
            return;
        }
        if (accept) {
            dialog->selectFile(path);
            // QFileDialog declares accept() as protected, while it is public in QDialog. The call
            // is virtual, so the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();
        } else {
            dialog->reject();
        }
    });
    child<QPushButton>(window, "browseFile")->click();

    QVERIFY(sawDialog);
    QCOMPARE(fileName->text(), accept ? path : QStringLiteral("previous"));
    // Choosing a name must not create the file.
    QVERIFY(!QFile::exists(path));
}

void tst_KestRuntimeStylesheetEditor::loadRefusesOrDecodes_data()
{
    QTest::addColumn<QString>("kind"); // what stands at the file name
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("decoded"); // null when the file is refused
    QTest::addColumn<QString>("reason");

    const QString text = QStringLiteral("QLabel {} /*\u00e9\U0001F600*/");
    // These are the byte order marks. The loop then appends each UTF-16 unit, low byte first for
    // le and high byte first for be: é becomes E9 00 and 00 E9. The emoji is a surrogate pair and
    // so passes through the loop as two units.
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    for (const QChar c : text) {
        le += char(c.unicode() & 0xff);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xff);
    }
    QByteArray binary;
    // Gives the same bytes, from 0 to 250, on each run. The first is 0 and the second 7919 mod 251
    // = 138, so the data holds NULs and does not begin with a byte order mark.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) % 251);

    QTest::newRow("UTF-16 LE with BOM") << "file" << le << text << QString();
    QTest::newRow("UTF-16 BE with BOM") << "file" << be << text << QString();
    QTest::newRow("UTF-8 with BOM") << "file" << (QByteArray("\xEF\xBB\xBF") + text.toUtf8()) << text << QString();
    // The sizes of such literals are given by hand because they hold NUL bytes. After the mark
    // come 41 00 for A and a lone 42, which becomes U+FFFD instead of failing the load.
    QTest::newRow("UTF-16, odd last byte") << "file" << QByteArray("\xFF\xFE" "A\0B", 5) << QStringLiteral("A\ufffd")
                                           << QString();
    // 9 characters, the NUL and 14 more make 24.
    QTest::newRow("NUL inside") << "file" << QByteArray("QLabel {}\0QPushButton {}", 24) << QString()
                                << "not a text file";
    // A zero byte within a UTF-16 letter is fine, as the rows above show. Here a whole unit is
    // zero, so the decoded text holds a NUL and is refused.
    QTest::newRow("NUL after decoding") << "file" << QByteArray("\xFF\xFE" "A\0\0\0", 6) << QString()
                                        << "not a text file";
    QTest::newRow("binary") << "file" << binary << QString() << "not a text file";
    QTest::newRow("over the limit") << "large" << QByteArray() << QString() << "larger than the limit of 64 MiB";
    QTest::newRow("FIFO") << "fifo" << QByteArray() << QString() << "not a regular file";
    QTest::newRow("directory") << "directory" << QByteArray() << QString() << "it is a folder";
    // The first letter is left out, so the message may write it large or small.
    QTest::newRow("unreadable") << "unreadable" << QByteArray("QLabel {}") << QString() << "ermission denied";
}

void tst_KestRuntimeStylesheetEditor::loadRefusesOrDecodes()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, decoded);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.qss"));
    const QByteArray encoded = QFile::encodeName(path);
    if (kind == QLatin1String("file") || kind == QLatin1String("unreadable")) {
        QVERIFY(writeFile(path, bytes));
    } else if (kind == QLatin1String("large")) {
        QFile file(path);
        // One byte over the limit, 67,108,865 in all. resize() sets the length without the test
        // having to write that much data.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024 + 1));
    } else if (kind == QLatin1String("fifo")) {
        // Nothing writes to this pipe, so a load that opened it in the usual blocking way would
        // wait without end.
        QCOMPARE(mkfifo(encoded.constData(), 0600), 0);
    } else {
        QVERIFY(QDir().mkdir(path));
    }
    if (kind == QLatin1String("unreadable")) {
        // QTemporaryDir is open to its owner only. Letting others in makes sure that the failure
        // comes from the file's mode 0 and not from the folder.
        QVERIFY(makeReachable(dir.path(), 0755));
        QVERIFY(makeReachable(path, 0));
    }

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    editor->setPlainText(QStringLiteral("kept"));
    child<QLineEdit>(window, "filenameLineEdit")->setText(path);
    auto *status = child<QLabel>(window, "statusLine");
    QSignalSpy loaded(&window, &KestRuntimeStylesheetEditor::loaded);
    // A null string, not merely an empty one, marks a file that has to be refused.
    const bool refused = decoded.isNull();

    // Gives a bool instead of using QCOMPARE, because in the unreadable case it runs in a forked
    // child, where only the exit status counts.
    const auto load = [&] {
        child<QPushButton>(window, "loadFromFile")->click();
        // The signal must have come exactly once. Its first argument is the success flag, so a
        // value equal to refused is the wrong outcome. A refused load must also leave the old text
        // in the editor.
        if (loaded.count() != 1 || loaded.at(0).at(0).toBool() == refused
            || editor->toPlainText() != (refused ? QStringLiteral("kept") : decoded))
            return false;
        const QString message = loaded.at(0).at(1).toString();
        if (!refused) // the status line goes on to tell whether the loaded sheet is valid
            return message == QStringLiteral("Loaded ") + path && !status->text().isEmpty();
        // On failure the signal and the status line carry the same message, which names the path
        // and then the reason.
        return message == status->text() && message.startsWith(QStringLiteral("Could not load ") + path)
            && message.contains(reason);
    };
    if (kind == QLatin1String("unreadable")) {
        QVERIFY(asNobody(load));
        return;
    }
    QVERIFY2(load(), qPrintable(status->text()));
    // Loading must not alter the file. The other kinds have no written content to compare with.
    if (kind == QLatin1String("file"))
        QCOMPARE(fileBytes(path), bytes);
}

void tst_KestRuntimeStylesheetEditor::saveReportsFailure_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("read-only file") << "read-only file" << "the file is read-only";
    QTest::newRow("read-only folder") << "read-only folder" << "";
    QTest::newRow("directory") << "directory" << "it is a folder";
    QTest::newRow("FIFO") << "fifo" << "not a regular file";
    QTest::newRow("missing folder") << "missing folder" << "";
}

void tst_KestRuntimeStylesheetEditor::saveReportsFailure()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("sheet.qss"));
    const QByteArray old = "QLabel { color: red; }";
    // Root may write in spite of the permission bits, so the read-only cases are saved as the
    // unprivileged user.
    const bool asUser = kind.startsWith(QLatin1String("read-only"));
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("missing folder")) {
        path = dir.filePath(QStringLiteral("nowhere/sheet.qss"));
    } else {
        QVERIFY(writeFile(path, old));
        // Folder and file have to belong to the user who saves, so that the owner bits are the
        // ones that decide.
        QVERIFY(giveToNobody(dir.path()) && giveToNobody(path));
        const bool fileReadOnly = kind == QLatin1String("read-only file");
        // Exactly one of the two is locked: a writable folder (0755) with a read-only file (0444),
        // or a read-only folder (0555) with a writable file (0644).
        QVERIFY(makeReachable(dir.path(), fileReadOnly ? 0755 : 0555));
        QVERIFY(makeReachable(path, fileReadOnly ? 0444 : 0644));
    }

    KestRuntimeStylesheetEditor window;
    editorOf(window)->setPlainText(QStringLiteral("QPushButton {}"));
    child<QLineEdit>(window, "filenameLineEdit")->setText(path);
    auto *status = child<QLabel>(window, "statusLine");
    QSignalSpy saved(&window, &KestRuntimeStylesheetEditor::saved);
    const auto save = [&] {
        child<QPushButton>(window, "saveToFile")->click();
        // "Could not save " has 15 characters and ": " has 2, so a message longer than the path
        // plus 17 has some reason after the colon.
        return saved.count() == 1 && !saved.at(0).at(0).toBool() && saved.at(0).at(1).toString() == status->text()
            && status->text().startsWith(QStringLiteral("Could not save ") + path + QStringLiteral(": "))
            && status->text().size() > path.size() + 17 && status->text().contains(reason);
    };
    if (asUser)
        QVERIFY(asNobody(save));
    else
        QVERIFY2(save(), qPrintable(status->text()));

    // The old content has to survive a refused save. With the folder missing there is still no
    // file afterwards, hence the marker of fileBytes().
    if (asUser || kind == QLatin1String("missing folder")) {
        QCOMPARE(fileBytes(path), asUser ? old : QByteArray("<unreadable>"));
    } else {
        // The pipe or folder must still be what it was and not have been replaced by a regular
        // file.
        const QFileInfo info(path);
        QVERIFY(kind == QLatin1String("fifo") ? !info.isFile() && info.exists() : info.isDir());
    }
    // QDir::System is needed for the FIFO, which would otherwise be left out of the listing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
             kind == QLatin1String("missing folder") ? QStringList() : QStringList(QStringLiteral("sheet.qss")));
}

void tst_KestRuntimeStylesheetEditor::saveKeepsPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.qss"));
    QVERIFY(writeFile(path, "old"));
    // This is mode 0640, which differs from the 0644 that a new file gets under the usual umask. A
    // save that swaps in a new file therefore has to carry the mode over.
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, permissions));

    KestRuntimeStylesheetEditor window;
    editorOf(window)->setPlainText(QStringLiteral("QLabel {}"));
    child<QLineEdit>(window, "filenameLineEdit")->setText(path);
    QSignalSpy saved(&window, &KestRuntimeStylesheetEditor::saved);
    child<QPushButton>(window, "saveToFile")->click();

    QCOMPARE(fileBytes(path), QByteArray("QLabel {}"));
    // QFile also reports the rights of the current user, in the bits 0x0f00. The mask drops them,
    // so only the file's own mode is compared.
    QCOMPARE(QFile::permissions(path) & 0xf0ff, permissions); // owner, group, others
    // One click gives one signal, and its flag has to agree with the status line.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toBool(), true);
    QCOMPARE(child<QLabel>(window, "statusLine")->text(), QStringLiteral("Saved ") + path);
}

void tst_KestRuntimeStylesheetEditor::validation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");

    const QString valid = QStringLiteral("Valid style sheet");
    QTest::newRow("empty") << QString() << valid;
    QTest::newRow("selectors") << "QPushButton#ok:hover, QLabel[styleTag=\"x\"]::indicator:!checked,\n"
                                  "QDialog > .QFrame * { color: palette(text); border: 1px solid #a0b0c0; }"
                               << valid;
    // The value is a string that holds style text of its own, whose colon and semicolon must not
    // be taken for parts of the outer rule.
    QTest::newRow("qproperty") << "KestSlider { qproperty-grooveNormalStyle: \"background: red;\"; }" << valid;
    QTest::newRow("gradient") << "QWidget { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1,\n"
                                 "    stop: 0 white, stop: 1 rgba(0, 0, 0, 50%)); margin: -2px 0.5em; }"
                              << valid;
    QTest::newRow("urls") << "QLabel { image: url(:/images/a.png); border-image: url(\"x y.png\") 3 3 stretch; }"
                          << valid;
    // Braces and semicolons inside comments and strings are text, not structure.
    QTest::newRow("braces in comments and strings")
        << "/* { */ QLabel { qproperty-text: \"a { b } c;\"; } /* } */\n" << valid;
    QTest::newRow("empty declarations") << "QLabel { ; color: red;; } QFrame {}" << valid;

    // Lines and columns count from 1. arg() fills the lowest placeholder left, so the calls go in
    // the order line, column, message.
    const QString invalid = QStringLiteral("Invalid style sheet: line %1, column %2: %3");
    QTest::newRow("nested braces") << "QLabel {\n  { color: red; }\n}"
                                   << invalid.arg(2).arg(3).arg("unexpected '{': blocks do not nest");
    QTest::newRow("unterminated comment") << "QLabel {}\n/* note\n" << invalid.arg(2).arg(1).arg("unterminated comment");
    // The position is that of the opening quote: qproperty-text takes columns 10 to 23, the colon
    // 24, a blank 25 and the quote 26.
    QTest::newRow("unterminated string") << "QLabel { qproperty-text: \"abc; }"
                                         << invalid.arg(1).arg(26).arg("unterminated string");
    QTest::newRow("missing colon") << "QLabel { color red; }"
                                   << invalid.arg(1).arg(16).arg("expected ':' after the property name");
    QTest::newRow("missing semicolon") << "QLabel {\n color: red\n background: blue; }"
                                       << invalid.arg(3).arg(2).arg("missing ';' before 'background'");
    QTest::newRow("unknown pseudo-state") << "QPushButton:hovered { color: red; }"
                                          << invalid.arg(1).arg(12).arg("unknown pseudo-state ':hovered'");
    // Points back to the brace that opens the block, at column 8, and not to the end of the text.
    QTest::newRow("unclosed block") << "QLabel { color: red;\n" << invalid.arg(1).arg(8).arg("missing '}' for this block");
    QTest::newRow("block without selector, first character") << "{ color: red; }\nQLabel {}\n"
                                                             << invalid.arg(1).arg(1).arg("expected a selector before '{'");
    QTest::newRow("stray brace") << "QLabel {}\n}" << invalid.arg(2).arg(1).arg("unexpected '}'");
    QTest::newRow("missing value") << "QLabel { color: ; }" << invalid.arg(1).arg(17).arg("missing value");
    // Nothing follows the six letters, so the error stands at column 7, just past the end.
    QTest::newRow("selector without block") << "QLabel" << invalid.arg(1).arg(7).arg("expected '{' after the selector");
    QTest::newRow("unknown property") << "QLabel { colour: red; }" << invalid.arg(1).arg(10).arg("unknown property 'colour'");
    QTest::newRow("bad colour") << "QLabel { color: #12345; }" << invalid.arg(1).arg(17).arg("invalid colour '#12345'");
    // The quoted value ends at column 15 and the blank at 16 is skipped, so the bracket is missed
    // at 17, where the brace comes instead.
    QTest::newRow("unclosed attribute") << "QLabel[name=\"a\" { }" << invalid.arg(1).arg(17).arg("missing ']'");
    QTest::newRow("error after a valid rule counts characters")
        << "QLabel { qproperty-text: \"\u00e9\"; }\nQFrame { color: red } }"
        << invalid.arg(2).arg(23).arg("unexpected '}'");
}

void tst_KestRuntimeStylesheetEditor::validation()
{
    QFETCH(QString, text);
    QFETCH(QString, status);

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    // Starts from an invalid text, so that a valid row has to change the status line back. A new
    // window already calls its sheet valid, which would let those rows pass without any
    // validation.
    editor->setPlainText(QStringLiteral("QLabel {"));
    editor->setPlainText(text);
    QCOMPARE(child<QLabel>(window, "statusLine")->text(), status);
}

void tst_KestRuntimeStylesheetEditor::gutterMarksFirstError()
{
    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    editor->setPlainText(QStringLiteral("QLabel {}\nQLabel { color red; }\nQLabel {"));
    QVERIFY(KestTest::showAndWait(&window));

    const auto markedRows = [editor] {
        const QImage gutter = gutterImage(editor);
        QList<int> rows;
        for (int line = 0; line < editor->blockCount(); ++line) {
            const QRect row = editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(line)));
            // Samples one pixel near the left edge, at half the height of the row.
            const QColor mark = gutter.pixelColor(1, row.center().y());
            // Light grey has 192 in each channel and so passes the red test as well; it is the low
            // green that tells a red mark from the background. The list holds line numbers from 1,
            // like the gutter.
            if (mark.red() > 150 && mark.green() < 100)
                rows << line + 1;
        }
        return rows;
    };
    QCOMPARE(markedRows(), QList<int>{2});

    QTextCursor cursor(editor->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    // The cursor stands in the marked line before the text is replaced by a valid one. The mark
    // has to be gone in the very next grab, without the event loop running in between.
    editor->setTextCursor(cursor);
    editor->setPlainText(QStringLiteral("QLabel {}\nQLabel { color: red; }\nQLabel {}"));
    QCOMPARE(markedRows(), QList<int>{});
}

void tst_KestRuntimeStylesheetEditor::highlighting_data()
{
    // formatsOf() looks for the first occurrence, so a token must appear in the sheet first as the
    // kind that its row names.
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("wavy");

    // In "QPushButton#ok:hover::indicator, .QFrame[styleTag="x"] { color: #ff0000;
    //  /* note */ qproperty-text: "s"; width: 2px; background: palette(base); colour: red; }"
    QTest::newRow("type selector") << "QPushButton" << true << false << false;
    QTest::newRow("class selector") << ".QFrame" << true << false << false;
    QTest::newRow("object name") << "#ok" << true << false << false;
    QTest::newRow("pseudo-state") << ":hover" << false << true << false;
    QTest::newRow("sub-control") << "::indicator" << false << false << false;
    QTest::newRow("attribute") << "styleTag" << false << false << false;
    QTest::newRow("property") << "qproperty-text" << false << false << false;
    QTest::newRow("colour") << "#ff0000" << false << false << false;
    QTest::newRow("string") << "\"s\"" << false << false << false;
    QTest::newRow("length") << "2px" << false << false << false;
    QTest::newRow("function") << "palette" << false << false << false;
    QTest::newRow("comment") << "/* note */" << false << true << false;
    // An unknown property, and so the one row that expects a wavy underline.
    QTest::newRow("error") << "colour" << false << false << true;
}

namespace {

const QString highlightedSheet = QStringLiteral(
    "QPushButton#ok:hover::indicator, .QFrame[styleTag=\"x\"] { color: #ff0000;\n"
    " /* note */ qproperty-text: \"s\"; width: 2px; background: palette(base); colour: red; }");

// The character format the highlighter gave each character of the token's first occurrence.
QList<QTextCharFormat> formatsOf(QPlainTextEdit *editor, const QString &token)
{
    const QString text = editor->toPlainText();
    // A missing token gives -1, so the loop does not start and the list stays empty, which the
    // size check in highlighting() catches.
    const int at = text.indexOf(token);
    QList<QTextCharFormat> formats;
    for (int i = at; i >= 0 && i < at + token.size(); ++i) {
        const QTextBlock block = editor->document()->findBlock(i);
        // Stays without properties when no range covers the character, as highlighting() expects
        // for punctuation.
        QTextCharFormat found;
        // These are the formats laid over the block for display, which are kept apart from the
        // character formats of the document. Their ranges count from the start of the block, hence
        // the subtraction of its position.
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (i - block.position() >= range.start && i - block.position() < range.start + range.length)
                found = range.format;
        }
        formats << found;
    }
    return formats;
}

} // namespace

void tst_KestRuntimeStylesheetEditor::highlighting()
{
    QFETCH(QString, token);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, wavy);

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    editor->setPlainText(highlightedSheet);
    QVERIFY(KestTest::showAndWait(&window));
    editor->viewport()->repaint(); // lines get their formats as they are painted
    const QList<QTextCharFormat> formats = formatsOf(editor, token);
    QCOMPARE(formats.size(), token.size());
    const QTextCharFormat format = formats.first();
    // The token has to be coloured as one piece, so the first character's format can stand for the
    // rest in the checks below.
    for (const QTextCharFormat &each : formats)
        QCOMPARE(each.foreground(), format.foreground());
    QVERIFY(format.hasProperty(QTextFormat::ForegroundBrush));
    QVERIFY(format.foreground().color() != editor->palette().color(QPalette::Text));
    QCOMPARE(format.fontWeight() == QFont::Bold, bold);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(format.underlineStyle() == QTextCharFormat::WaveUnderline, wavy);

    // Punctuation keeps the editor's own text colour.
    QVERIFY(!formatsOf(editor, QStringLiteral("{")).first().hasProperty(QTextFormat::ForegroundBrush));
}

void tst_KestRuntimeStylesheetEditor::highlightingReadsOnEveryPalette_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");

    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
    // The lightness values are 30 and 220, against 255 and 0 in the light row.
    QTest::newRow("dark") << QColor(30, 30, 30) << QColor(220, 220, 220);
}

void tst_KestRuntimeStylesheetEditor::highlightingReadsOnEveryPalette()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    editor->setPlainText(highlightedSheet);
    window.setStyleSheet(QString()); // the anti-style would keep the text black
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    editor->setPalette(palette);
    QVERIFY(KestTest::showAndWait(&window));
    // The comment colour lies halfway between base and text: (255 + 0) / 2 = 127 on light and (30
    // + 220) / 2 = 125 on dark, give or take 1. The check polls, so the new colours may also
    // arrive through the event loop.
    QTRY_VERIFY(qAbs(formatsOf(editor, QStringLiteral("/* note */")).first().foreground().color().lightness()
                     - (base.lightness() + text.lightness()) / 2) <= 1);

    // Nine tokens are looked at and seven different colours are enough, so a few kinds may share
    // one.
    QSet<QRgb> colours;
    for (const char *token : {"QPushButton", "#ok", ":hover", "qproperty-text", "#ff0000", "\"s\"", "2px",
                              "palette", "/* note */"}) {
        const QColor colour = formatsOf(editor, QLatin1String(token)).first().foreground().color();
        colours.insert(colour.rgb());
        // On white this allows a lightness of 195 at most, and on the dark base of 30 it asks for
        // at least 90. The token is the message, so a failure names the kind that is too faint.
        QVERIFY2(qAbs(colour.lightness() - base.lightness()) >= 60, token);
    }
    // Kinds of token tell apart by colour.
    QVERIFY(colours.size() >= 7);
}

void tst_KestRuntimeStylesheetEditor::highlightingFollowsView_data()
{
    // A rule is 23 characters long with its newline, so 60000 of them make 1,380,000.
    QTest::addColumn<int>("rules");     // "QLabel { color: red; }" lines
    QTest::addColumn<bool>("toEnd");    // scrolled to the end before the check
    QTest::addColumn<bool>("openComment"); // "/*" typed at the start, the rest then a comment

    QTest::newRow("short") << 3 << false << false;
    QTest::newRow("over a megabyte, at the end") << 60000 << true << false;
    QTest::newRow("comment opened above, at the end") << 60000 << true << true;
    QTest::newRow("comment opened on the line above") << 3 << false << true;
}

void tst_KestRuntimeStylesheetEditor::highlightingFollowsView()
{
    QFETCH(int, rules);
    QFETCH(bool, toEnd);
    QFETCH(bool, openComment);

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    const QString rule = QStringLiteral("QLabel { color: red; }\n");
    editor->setPlainText(rule.repeated(rules));
    QVERIFY(KestTest::showAndWait(&window));
    editor->viewport()->repaint();
    if (openComment) {
        // The marks are typed into a text that has already been painted, so a change at the top
        // has to reach the lines below it, however far down the view goes next.
        editor->moveCursor(QTextCursor::Start);
        QTest::keyClicks(editor, QStringLiteral("/*"));
    }
    if (toEnd)
        editor->moveCursor(QTextCursor::End);
    editor->viewport()->repaint();

    // The last full rule in view: its first word and its colour.
    const QTextBlock block = editor->document()->lastBlock().previous();
    // Formats are checked only for what has been painted, so the block has to lie within the view.
    QVERIFY(editor->cursorRect(QTextCursor(block)).bottom() <= editor->viewport()->height());
    const auto formatAt = [&](int column) {
        QTextCharFormat found;
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (column >= range.start && column < range.start + range.length)
                found = range.format;
        }
        return found;
    };
    QCOMPARE(formatAt(0).fontItalic(), openComment); // comments are italic
    QCOMPARE(formatAt(0).fontWeight() == QFont::Bold, !openComment); // type selectors bold
    // Column 16 is the r of red. Inside a comment it has the same colour as column 0; otherwise a
    // value and a type selector have to differ.
    QCOMPARE(formatAt(16).foreground() == formatAt(0).foreground(), openComment);
}

void tst_KestRuntimeStylesheetEditor::completion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("notOffered");

    // The editor's own class must not be offered, although such a window exists while the test
    // runs.
    QTest::newRow("class") << "Kes" << "KestSlider" << "KestRuntimeStylesheetEditor";
    QTest::newRow("base class") << "QAbstractS" << "QAbstractSlider" << "";
    // Object names are taken from widgets of the application, but not from the editor window
    // itself, which has a filenameLineEdit.
    QTest::newRow("object name") << "QPushButton#o" << "#okButton" << "#filenameLineEdit";
    QTest::newRow("thumb name") << "KestSliderThumb[na" << "name=\"start\"" << "";
    QTest::newRow("style tag") << "KestSliderThumb[sty" << "styleTag=\"grip\"" << "";
    QTest::newRow("sub-control") << "QSlider::gr" << "::groove" << "";
    QTest::newRow("pseudo-state") << "QPushButton:ho" << ":hover" << "";
    QTest::newRow("negated pseudo-state") << "QPushButton:!ch" << ":!checked" << "";
    QTest::newRow("property") << "QLabel { backg" << "background-color" << "";
    QTest::newRow("Qt property of the rule's class") << "KestSlider { qproperty-gr" << "qproperty-grooveNormalStyle" << "";
    // The row above offers this property for KestSlider; in a rule for another class it must be
    // left out.
    QTest::newRow("not of another class") << "QLabel { qproperty-gr" << "" << "qproperty-grooveNormalStyle";
    // The rule's class has to be found across line breaks, with an object name attached and after
    // an earlier rule.
    QTest::newRow("Qt property, later line") << "QFrame {}\nKestSlider#volume\n{\n  color: red;\n  qproperty-sub"
                                             << "qproperty-subPageStyle" << "";
    QTest::newRow("colour") << "QLabel { color: dark" << "darkblue" << "";
    QTest::newRow("palette role") << "QLabel { color: palette(hi" << "highlight" << "";
    // The start of the function's name offers the whole call with its argument filled in.
    QTest::newRow("palette function") << "QLabel { color: pal" << "palette(window-text)" << "";
    QTest::newRow("in a comment") << "/* Kes" << "" << "KestSlider";
}

void tst_KestRuntimeStylesheetEditor::completion()
{
    QFETCH(QString, typed);
    QFETCH(QString, offered);
    QFETCH(QString, notOffered);

    // These widgets are never shown; it is enough that they exist for their names and properties
    // to be offered.
    QWidget fixture;
    auto *slider = new KestSlider(&fixture);
    slider->setObjectName(QStringLiteral("volume"));
    slider->addThumb(QStringLiteral("start"))->setStyleTag(QStringLiteral("grip"));
    (new QPushButton(&fixture))->setObjectName(QStringLiteral("okButton"));

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    QVERIFY(KestTest::showAndWait(&window));
    editor->setPlainText(typed);
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    // Asking for completions must not insert anything by itself.
    QCOMPARE(editor->toPlainText(), typed);

    auto *completer = editor->findChild<QCompleter *>();
    QVERIFY(completer);
    QStringList shown;
    // The model may hold entries while nothing is shown, so it is read only when the pop-up is
    // visible. Without a pop-up the list stays empty, which fails a row that names an offered
    // entry.
    if (completer->popup()->isVisible()) {
        for (int row = 0; row < completer->completionModel()->rowCount(); ++row)
            shown << completer->completionModel()->index(row, 0).data().toString();
    }
    if (!offered.isEmpty())
        QVERIFY2(shown.contains(offered), qPrintable(shown.join(QLatin1Char(' '))));
    if (!notOffered.isEmpty())
        QVERIFY2(!shown.contains(notOffered), qPrintable(shown.join(QLatin1Char(' '))));
}

void tst_KestRuntimeStylesheetEditor::completionInserts()
{
    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    QVERIFY(KestTest::showAndWait(&window));
    auto *completer = editor->findChild<QCompleter *>();

    // One character opens nothing; the second opens the pop-up by itself.
    QTest::keyClicks(editor, QStringLiteral("QPushButton { b"));
    QVERIFY(!completer->popup()->isVisible());
    QTest::keyClicks(editor, QStringLiteral("ackground-c"));
    QVERIFY(completer->popup()->isVisible());
    // Both background-clip and background-color begin with the typed text. The first is current,
    // and Down moves on to the second.
    QCOMPARE(completer->currentCompletion(), QStringLiteral("background-clip"));
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QVERIFY(!completer->popup()->isVisible());
    // The typed beginning is completed and not doubled, and Return adds no line break of its own.
    QCOMPARE(editor->toPlainText(), QStringLiteral("QPushButton { background-color"));
}

void tst_KestRuntimeStylesheetEditor::shortcutsOpenNoCompletion_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("popupBefore");

    // A letter key with Ctrl carries that letter as its text.
    QTest::newRow("select all") << int(Qt::Key_A) << int(Qt::ControlModifier) << false;
    QTest::newRow("find") << int(Qt::Key_F) << int(Qt::ControlModifier) << false;
    QTest::newRow("select all, pop-up open") << int(Qt::Key_A) << int(Qt::ControlModifier) << true;
}

void tst_KestRuntimeStylesheetEditor::shortcutsOpenNoCompletion()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, popupBefore);

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    QVERIFY(KestTest::showAndWait(&window));
    auto *completer = editor->findChild<QCompleter *>();
    // "backg" has completions, as Ctrl+Space shows below, so a shortcut mistaken for typing would
    // open the pop-up here.
    const QString text = QStringLiteral("QLabel { backg");
    editor->setPlainText(text);
    editor->moveCursor(QTextCursor::End);
    if (popupBefore) {
        QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(completer->popup()->isVisible());
    }

    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Holds for both starting states: a closed pop-up stays closed, and an open one is closed by
    // the shortcut.
    QVERIFY(!completer->popup()->isVisible());
    QCOMPARE(editor->toPlainText(), text);
}

namespace {

// The button sits in a named frame inside an unnamed window, which gives pick() two ancestors to
// expect. Sizes and places are set by hand, as there is no layout to do it.
struct PickFixture {
    PickFixture()
    {
        auto *panel = new QFrame(&other);
        panel->setObjectName(QStringLiteral("panel"));
        panel->setGeometry(0, 0, 200, 100);
        ok = new QPushButton(QStringLiteral("OK"), panel);
        ok->setObjectName(QStringLiteral("ok"));
        ok->setGeometry(10, 10, 80, 30);
        other.resize(200, 100);
    }

    QWidget other;
    QPushButton *ok;
    KestRuntimeStylesheetEditor window;
};

} // namespace

void tst_KestRuntimeStylesheetEditor::pick()
{
    PickFixture f;
    QPlainTextEdit *editor = editorOf(f.window);
    editor->setPlainText(QStringLiteral("QLabel {}\n"));
    // The cursor goes to the empty last line, where the picked selector is to be inserted.
    editor->moveCursor(QTextCursor::End);
    QVERIFY(KestTest::showAndWait(&f.other));
    QVERIFY(KestTest::showAndWait(&f.window));
    QSignalSpy clicked(f.ok, &QPushButton::clicked);
    auto *pickButton = child<QPushButton>(f.window, "pickWidget");

    pickButton->click();
    // The button stays down while picking is on, so its checked state tells whether the picking
    // has ended.
    QVERIFY(pickButton->isChecked());
    QTest::mouseClick(f.ok, Qt::LeftButton);
    // The click chooses the widget and must not reach it, or picking a button would also trigger
    // its action.
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(editor->toPlainText(), QStringLiteral("QLabel {}\nQPushButton#ok"));
    // The inserted selector stays selected, so a completion taken next replaces it instead of
    // being added to it.
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("QPushButton#ok"));
    QVERIFY(!pickButton->isChecked());
    // Null means that no override cursor is left over from the picking.
    QVERIFY(!QApplication::overrideCursor());

    // The ancestors' selectors are offered; taking one replaces the inserted one.
    auto *completer = editor->findChild<QCompleter *>();
    QVERIFY(completer->popup()->isVisible());
    QStringList offered;
    for (int row = 0; row < completer->completionModel()->rowCount(); ++row)
        offered << completer->completionModel()->index(row, 0).data().toString();
    // The bare selector comes first, then the nearest ancestor is put before it, then the next one
    // up. The outer window has no object name and so appears as its class only.
    QCOMPARE(offered, QStringList({"QPushButton#ok", "QFrame#panel QPushButton#ok", "QWidget QPushButton#ok"}));
    // Down goes from the bare selector to the one with the frame.
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QCOMPARE(editor->toPlainText(), QStringLiteral("QLabel {}\nQFrame#panel QPushButton#ok"));

    // The filter is gone: clicks reach the widget again.
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void tst_KestRuntimeStylesheetEditor::pickCancelled_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Escape") << "escape";
    QTest::newRow("Pick again") << "button";
    QTest::newRow("click in the editor's window") << "own window";
}

void tst_KestRuntimeStylesheetEditor::pickCancelled()
{
    QFETCH(QString, how);

    PickFixture f;
    QPlainTextEdit *editor = editorOf(f.window);
    editor->setPlainText(QStringLiteral("QLabel {}"));
    QVERIFY(KestTest::showAndWait(&f.other));
    QVERIFY(KestTest::showAndWait(&f.window));
    QSignalSpy clicked(f.ok, &QPushButton::clicked);
    auto *pickButton = child<QPushButton>(f.window, "pickWidget");

    pickButton->click();
    // The key goes to a widget of the other window, so the picking has to notice Escape outside
    // the editor's window as well.
    if (how == QLatin1String("escape"))
        QTest::keyClick(f.ok, Qt::Key_Escape);
    else if (how == QLatin1String("button"))
        QTest::mouseClick(pickButton, Qt::LeftButton);
    else
        QTest::mouseClick(child<QLineEdit>(f.window, "filenameLineEdit"), Qt::LeftButton);

    // One set of checks serves the three ways to cancel: the button is up, the cursor restored,
    // the next click works as usual and no selector has been inserted.
    QTRY_VERIFY(!pickButton->isChecked());
    QVERIFY(!QApplication::overrideCursor());
    QTest::mouseClick(f.ok, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(editor->toPlainText(), QStringLiteral("QLabel {}"));
}

void tst_KestRuntimeStylesheetEditor::swatchEditsColour()
{
    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    // Two notations and two colours, so the test can tell which swatch was clicked and that the
    // other value stays untouched.
    const QString text = QStringLiteral("QLabel { color: #ff0000; background: rgba(0, 0, 255, 128); }");
    editor->setPlainText(text);
    QVERIFY(KestTest::showAndWait(&window));

    // Each swatch stands in the room before its value.
    const auto swatchPoint = [editor](int position) {
        // The cursor is used for measuring alone and is not set on the editor, so the user's
        // cursor does not move.
        QTextCursor cursor(editor->document());
        cursor.setPosition(position);
        const QRect at = editor->cursorRect(cursor);
        // The point lies 3/8 of the line height and one more pixel to the left of the value. With
        // a height of 16 that is 6 + 1 = 7 px.
        return QPoint(at.left() - editor->fontMetrics().height() * 3 / 8 - 1, at.center().y());
    };
    const QImage shown = editor->viewport()->grab().toImage();
    // The first # in the text belongs to #ff0000, so the swatch before it must be pure red.
    QCOMPARE(shown.pixelColor(swatchPoint(text.indexOf(QLatin1Char('#')))), QColor(Qt::red));

    QColor initial;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        // Read before the colour is changed, to check that the dialog opened with the clicked
        // value, alpha 128 included.
        initial = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    // Clicks the second swatch. The call returns only after the lambda above has closed the
    // dialog.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, swatchPoint(text.indexOf(QLatin1String("rgba"))));
    QCOMPARE(initial, QColor(0, 0, 255, 128));
    // 0x12, 0x34 and 0x56 are 18, 52 and 86. The new colour is opaque, so rgba() becomes rgb()
    // without a fourth value.
    QCOMPARE(editor->toPlainText(), QStringLiteral("QLabel { color: #ff0000; background: rgb(18, 52, 86); }"));

    // A single undo brings the old text back, so the replacement has to be made as one edit.
    editor->undo();
    QCOMPARE(editor->toPlainText(), text);
}

QTEST_MAIN(tst_KestRuntimeStylesheetEditor)
#include "tst_kestruntimestylesheeteditor.moc"
