#include <KestRuntimeStylesheetEditor.h>

#include "kesttest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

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
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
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
    QTimer::singleShot(0, [action] {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
        else
            whenModal(action);
    });
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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

private:
    static QPlainTextEdit *editorOf(KestRuntimeStylesheetEditor &window)
    {
        return window.findChild<QPlainTextEdit *>();
    }
    template<typename T>
    static T *child(KestRuntimeStylesheetEditor &window, const char *name)
    {
        return window.findChild<T *>(QLatin1String(name));
    }
};

void tst_KestRuntimeStylesheetEditor::cleanup()
{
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
    QCOMPARE(grid->count(), 10);

    QWidget *widget = window.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget(), &window);
    const int index = grid->indexOf(widget);
    QVERIFY(index >= 0);
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QRect(row, column, rowSpan, columnSpan), cell);
    QCOMPARE(grid->itemAt(index)->alignment(), Qt::Alignment());
}

void tst_KestRuntimeStylesheetEditor::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("search") << "search" << "Search";
    QTest::newRow("saveToFile") << "saveToFile" << "&Save to file";
    QTest::newRow("readAppStyle") << "readAppStyle" << "&Read style";
    QTest::newRow("browseFile") << "browseFile" << "&Browse...";
    QTest::newRow("loadFromFile") << "loadFromFile" << "&Load from file";
    QTest::newRow("applyStyle") << "applyStyle" << "&Apply style";
    QTest::newRow("autoApplyStyle") << "autoApplyStyle" << "Auto apply style";
    QTest::newRow("protectStyleEditor") << "protectStyleEditor" << "Protect style editor";
}

void tst_KestRuntimeStylesheetEditor::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    {
        KestRuntimeStylesheetEditor window;
        QCOMPARE(window.findChild<QAbstractButton *>(name)->text(), text);
    }

    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    KestRuntimeStylesheetEditor window;
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(window.findChild<QAbstractButton *>(name)->text(), QLatin1String("T:") + text);
    QCOMPARE(window.windowTitle(), QStringLiteral("T:Form"));
}

void tst_KestRuntimeStylesheetEditor::initialState()
{
    const QString sheet = QStringLiteral("QLabel { color: red; }\n/* note */\n");
    qApp->setStyleSheet(sheet);
    QWidget parent;
    auto *window = new KestRuntimeStylesheetEditor(&parent);

    QCOMPARE(window->objectName(), QStringLiteral("KestRuntimeStylesheetEditor"));
    QCOMPARE(window->size(), QSize(701, 293));
    QCOMPARE(window->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(window->windowType(), Qt::Window);
    QVERIFY(window->isWindow());
    QCOMPARE(window->styleSheet(), antiStyle);

    auto *frame = child<QFrame>(*window, "styleTextFrame");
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

    QVERIFY(KestTest::showAndWait(window));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(editor->hasFocus());
}

void tst_KestRuntimeStylesheetEditor::apply_data()
{
    QTest::addColumn<bool>("protect");
    QTest::addColumn<QString>("expectedOwnSheet");

    QTest::newRow("protected") << true << antiStyle;
    QTest::newRow("unprotected") << false << QString();
}

void tst_KestRuntimeStylesheetEditor::apply()
{
    QFETCH(bool, protect);
    QFETCH(QString, expectedOwnSheet);

    KestRuntimeStylesheetEditor window;
    child<QCheckBox>(window, "protectStyleEditor")->setChecked(protect);
    // Text Qt cannot parse passes unchanged, trailing white space and comments included.
    const QString text = QStringLiteral("  QPushButton { color: #123456; } /* x */\n\tQLabel {\n\n");
    editorOf(window)->setPlainText(text);
    QVERIFY(qApp->styleSheet().isEmpty());

    child<QPushButton>(window, "applyStyle")->click();
    QCOMPARE(qApp->styleSheet(), text);
    QCOMPARE(window.styleSheet(), expectedOwnSheet);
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
    QCoreApplication::processEvents();

    KestRuntimeStylesheetEditor window;
    QVERIFY(KestTest::showAndWait(&window));
    QCoreApplication::processEvents();
    editorOf(window)->setPlainText(QStringLiteral("QWidget { color: red; }"));
    const QList<PaintCounter *> shown = {direct, nested, &second, secondChild};
    for (PaintCounter *counter : shown)
        counter->paints = 0;

    // Painted before the click returns, without the event loop.
    child<QPushButton>(window, "applyStyle")->click();
    for (PaintCounter *counter : shown)
        QVERIFY(counter->paints > 0);
    QCOMPARE(hidden->paints, 0);
}

void tst_KestRuntimeStylesheetEditor::protectionTakesEffectAtNextApply()
{
    KestRuntimeStylesheetEditor window;
    auto *protect = child<QCheckBox>(window, "protectStyleEditor");
    auto *apply = child<QPushButton>(window, "applyStyle");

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
    const QString originalStyle = QApplication::style()->objectName();
    auto *style = new PolishCountingStyle;
    QApplication::setStyle(style);
    qApp->setStyleSheet(QStringLiteral("QLabel {}"));
    {
        KestRuntimeStylesheetEditor window;
        QPlainTextEdit *editor = editorOf(window);
        auto *autoApply = child<QCheckBox>(window, "autoApplyStyle");
        QVERIFY(KestTest::showAndWait(&window));
        editor->moveCursor(QTextCursor::End);

        const auto type = [&](char c) {
            const int before = style->polishes;
            QTest::keyClick(editor, c);
            return style->polishes - before;
        };

        autoApply->setChecked(true);
        QCOMPARE(type('a'), 1);
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel {}a"));

        autoApply->setChecked(false);
        QCOMPARE(type('b'), 0);
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel {}a"));

        autoApply->setChecked(true);
        QCOMPARE(type('c'), 1);
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel {}abc"));

        // Replacements of the whole text apply too.
        qApp->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
        child<QPushButton>(window, "readAppStyle")->click();
        QCOMPARE(editor->toPlainText(), QStringLiteral("QLabel { color: blue; }"));
        QCOMPARE(window.styleSheet(), antiStyle);
    }
    qApp->setStyleSheet(QString());
    QApplication::setStyle(QStyleFactory::create(originalStyle));
}

void tst_KestRuntimeStylesheetEditor::saveKeyAppliesOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.qss"));
    QVERIFY(writeFile(path, "old"));

    KestRuntimeStylesheetEditor window;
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
    editor->setPlainText(QStringLiteral("unapplied"));

    child<QPushButton>(window, "readAppStyle")->click();
    QCOMPARE(editor->toPlainText(), QStringLiteral("QLabel {}"));
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel {}"));
}

void tst_KestRuntimeStylesheetEditor::saveLoadRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s\u00e9.qss"));
    QVERIFY(writeFile(path, QByteArray(1000, 'x'))); // saving replaces a longer file

    const QString text = QStringLiteral("QLabel { qproperty-text: \"\u00e9\u4e2d\U0001F600\"; }\r\n\n\tend");
    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    child<QLineEdit>(window, "filenameLineEdit")->setText(path);
    editor->setPlainText(text);
    const QString shown = editor->toPlainText();

    child<QPushButton>(window, "saveToFile")->click();
    QCOMPARE(fileBytes(path), shown.toUtf8());
    QVERIFY(!fileBytes(path).startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList(QFileInfo(path).fileName()));

    editor->setPlainText(QStringLiteral("other"));
    child<QPushButton>(window, "loadFromFile")->click();
    QCOMPARE(editor->toPlainText(), shown);
    QVERIFY(qApp->styleSheet().isEmpty());
}

void tst_KestRuntimeStylesheetEditor::loadInvalidUtf8()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.qss"));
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
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList before = listing();

    KestRuntimeStylesheetEditor window;
    QPlainTextEdit *editor = editorOf(window);
    editor->setPlainText(QStringLiteral("kept"));
    child<QLineEdit>(window, "filenameLineEdit")->setText(name.isEmpty() ? name : dir.filePath(name));

    child<QPushButton>(window, "loadFromFile")->click();
    QCOMPARE(editor->toPlainText(), QStringLiteral("kept"));
    child<QPushButton>(window, "saveToFile")->click();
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

    // Running as root, permission bits would not stop the write: a file-size limit does.
    const pid_t pid = fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        const rlimit limit = {rlim_t(sizeLimit), rlim_t(sizeLimit)};
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(2);
        save->click();
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(pid, &status, 0), pid);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    QCOMPARE(fileBytes(path), replaced ? text.toUtf8() : old);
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
        sawDialog = dialog != nullptr;
        if (!dialog) {
            modal->close();
            return;
        }
        if (accept) {
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        } else {
            dialog->reject();
        }
    });
    child<QPushButton>(window, "browseFile")->click();

    QVERIFY(sawDialog);
    QCOMPARE(fileName->text(), accept ? path : QStringLiteral("previous"));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(tst_KestRuntimeStylesheetEditor)
#include "tst_kestruntimestylesheeteditor.moc"
