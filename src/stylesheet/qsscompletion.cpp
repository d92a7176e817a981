/*
 * Offers completions while a style sheet is typed and puts the chosen one into the text. A key
 * reaches keyBefore() first and keyAfter() once the editor has handled it; keyAfter() and
 * complete() ask candidates() for a list. candidates() scans the line up to the word at the
 * cursor, starting from the state before the block, and picks names by the context it ends in.
 * show() then fills the model, remembers in replaceStart where the word begins and opens the
 * pop-up, and insert() replaces the text from there. The names of classes and objects are gathered
 * anew from the live widgets for each list that needs them.
 */
#include "qsscompletion_p.h"

#include "qsssyntax_p.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QStringListModel>
#include <QTextBlock>
#include <QWidget>

#include <algorithm>

namespace {

// The hyphen counts, so "border-top" is one word. Sigils such as ':' and '#' do not; candidates()
// takes them in a second step and keyAfter() leaves them out of its count.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
}

// Ignores case first and breaks ties by case, so equal strings end up side by side, as std::unique
// needs, while "Base" and "base" both stay.
QStringList sortedUnique(QStringList list)
{
    std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

// A style sheet writes the namespace separator as two hyphens, since ':' starts a pseudo-state
// there: "Ns::Button" becomes "Ns--Button".
QString className(const QMetaObject *meta)
{
    return QString::fromLatin1(meta->className()).replace(QLatin1String("::"), QLatin1String("--"));
}

// What the running application holds, its editor window left out.
struct LiveTree {
    explicit LiveTree(const QWidget *ownWindow)
    {
        const QWidgetList widgets = QApplication::allWidgets();
        for (const QWidget *widget : widgets) {
            // With no own window, null included once the QPointer has cleared, no widget is
            // skipped.
            if (ownWindow && (widget == ownWindow || ownWindow->isAncestorOf(widget)))
                continue;
            // Walks up the base classes but stops before QObject, so a QPushButton also brings in
            // QAbstractButton and QWidget.
            for (const QMetaObject *meta = widget->metaObject(); meta && meta != &QObject::staticMetaObject;
                 meta = meta->superClass()) {
                const QString name = className(meta);
                if (!classes.contains(name))
                    classes.insert(name, meta);
            }
            const QString name = widget->objectName();
            // Names with the qt_ prefix are those Qt gives its internal widgets.
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                objectNames << QLatin1Char('#') + name;
            for (const char *attribute : {"styleTag", "name"}) {
                const QVariant value = widget->property(attribute);
                // property() gives an invalid variant where the widget lacks the property, and the
                // type test drops it.
                if (value.userType() == QMetaType::QString && !value.toString().isEmpty())
                    attributes << QStringLiteral("%1=\"%2\"").arg(QLatin1String(attribute), value.toString());
            }
        }
    }

    QHash<QString, const QMetaObject *> classes;
    QStringList objectNames;
    QStringList attributes;
};

// The selector of the rule whose block holds the position: the text between the '{'
// before it and the '}' or start before that.
QString selectorBefore(const QTextDocument *document, int position)
{
    // In "A { x: 1 } B { co" the search finds the second '{', then the '}' before it, and " B " is
    // returned.
    const QTextCursor open = document->find(QStringLiteral("{"), position, QTextDocument::FindBackward);
    if (open.isNull())
        return QString();
    const int openAt = open.selectionStart();
    const QTextCursor close = document->find(QStringLiteral("}"), openAt, QTextDocument::FindBackward);
    QTextCursor selector(const_cast<QTextDocument *>(document));
    selector.setPosition(close.isNull() ? 0 : close.selectionEnd());
    selector.setPosition(openAt, QTextCursor::KeepAnchor);
    return selector.selectedText();
}

} // namespace

QssCompletion::QssCompletion(QPlainTextEdit *editor, QWidget *ownWindow,
                             std::function<int(const QTextBlock &)> stateBefore)
    : QObject(editor)
    , editor(editor)
    , ownWindow(ownWindow)
    , popupCompleter(new QCompleter(this))
    , model(new QStringListModel(this))
    , stateBefore(std::move(stateBefore))
{
    popupCompleter->setModel(model);
    popupCompleter->setWidget(editor);
    popupCompleter->setCompletionMode(QCompleter::PopupCompletion);
    popupCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    popupCompleter->setFilterMode(Qt::MatchStartsWith);
    // QCompleter edits no text in a QPlainTextEdit; it reports the choice and insert() makes the
    // change.
    connect(popupCompleter, QOverload<const QString &>::of(&QCompleter::activated), this, &QssCompletion::insert);
}

QStringList QssCompletion::candidates(int position, int *wordStart) const
{
    const QTextBlock block = editor->document()->findBlock(position);
    const QString line = block.text();
    int start = position - block.position();
    // Goes back over the word, then over its sigils: with the cursor after "QLabel:!hov", the
    // first loop stops before "hov" and the second before ":!", so the word is ":!hov".
    while (start > 0 && isWordChar(line.at(start - 1)))
        --start;
    // The sigils that belong to a selector word.
    while (start > 0 && (line.at(start - 1) == QLatin1Char('#') || line.at(start - 1) == QLatin1Char('.')
                         || line.at(start - 1) == QLatin1Char(':') || line.at(start - 1) == QLatin1Char('!')))
        --start;

    // Scans up to the word and not into it, so the state tells what may begin there. For "  color:
    // re" the scan covers "  color: " and ends in ValueStart.
    const Qss::State state = Qss::scan(line.left(start), Qss::State::unpack(stateBefore(block)), [](int, int, Qss::Token) {});
    const QString word = line.mid(start, position - block.position() - start);
    *wordStart = block.position() + start;
    if (state.inComment)
        return QStringList();

    QStringList items;
    switch (state.context) {
    case Qss::State::Selector: {
        const LiveTree tree(ownWindow);
        // Tested before the single colon, which would match these words too.
        if (word.startsWith(QLatin1String("::"))) {
            for (const QString &name : Qss::subControls())
                items << QStringLiteral("::") + name;
        } else if (word.startsWith(QLatin1Char(':'))) {
            // Both forms are listed, so "hover" gives ":hover" and ":!hover".
            for (const QString &name : Qss::pseudoStates())
                items << QLatin1Char(':') + name << QStringLiteral(":!") + name;
        } else if (word.startsWith(QLatin1Char('#'))) {
            items = tree.objectNames;
        } else if (word.startsWith(QLatin1Char('.'))) {
            for (auto it = tree.classes.cbegin(); it != tree.classes.cend(); ++it)
                items << QLatin1Char('.') + it.key();
        } else {
            items = tree.classes.keys();
        }
        break;
    }
    case Qss::State::Attribute:
        items = LiveTree(ownWindow).attributes;
        break;
    case Qss::State::PropertyName: {
        // The list is copied here, so the qproperty- entries added below do not reach the shared
        // one.
        items = Qss::propertyNames();
        // qproperty- with the writable Qt properties of the classes the rule selects.
        const LiveTree tree(ownWindow);
        const QString selector = selectorBefore(editor->document(), *wordStart);
        // The selector starts a rule, so a default state is right for it. A class token carries
        // its dot, which is removed to match the keys of the tree.
        Qss::scan(selector, Qss::State(), [&](int from, int length, Qss::Token kind) {
            if (kind != Qss::Token::TypeSelector && kind != Qss::Token::ClassSelector)
                return;
            const QString name = selector.mid(from, length).remove(QLatin1Char('.'));
            // A class with no live widget gives null and adds nothing. propertyCount() includes
            // inherited properties, so two selected classes can add the same name; sortedUnique()
            // drops the repeats.
            const QMetaObject *meta = tree.classes.value(name);
            for (int i = 0; meta && i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                if (property.isWritable() && property.isDesignable())
                    items << QStringLiteral("qproperty-") + QLatin1String(property.name());
            }
        });
        break;
    }
    case Qss::State::ValueStart:
    case Qss::State::Value: {
        // Inside "palette(" the bare role is wanted, as in "palette(ba"; elsewhere in a value the
        // whole "palette(base)" is offered.
        const QString before = line.left(start).trimmed();
        if (before.endsWith(QLatin1String("palette("), Qt::CaseInsensitive)) {
            items = Qss::paletteRoles();
        } else {
            items = Qss::colourNames();
            for (const QString &role : Qss::paletteRoles())
                items << QStringLiteral("palette(%1)").arg(role);
        }
        break;
    }
    // A ':' has to come first, so the list stays empty and show() hides the pop-up.
    case Qss::State::AfterPropertyName:
        break;
    }
    return sortedUnique(items);
}

// Must run before the editor handles the key. While the pop-up is open, QCompleter passes keys to
// the editor first and acts on those left unaccepted, hence the ignore() below.
bool QssCompletion::keyBefore(QKeyEvent *event)
{
    const bool popupShown = popupCompleter->popup()->isVisible();
    if (popupShown) {
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // The completer acts on these itself.
            event->ignore();
            return true;
        default:
            break;
        }
    }
    if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier)) {
        complete();
        return true;
    }
    return false;
}

// Must run after the editor handled the key, because the word is read back from the document and
// the cursor.
void QssCompletion::keyAfter(QKeyEvent *event)
{
    // A letter with Ctrl is a shortcut (Find, Select All...), not typing, even where its
    // event carries the letter (Qt 6 does); Ctrl with Alt is AltGr on some systems and types.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shortcut = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    const QString typed = shortcut ? QString() : event->text();
    const bool popupShown = popupCompleter->popup()->isVisible();
    const bool wordKey = typed.size() == 1 && (isWordChar(typed.at(0)) || typed == QLatin1String(":"));
    if (!wordKey && event->key() != Qt::Key_Backspace) {
        // Keys without text, such as a lone Shift, leave an open pop-up alone.
        if (popupShown && (shortcut || !typed.isEmpty()))
            popupCompleter->popup()->hide();
        return;
    }
    int start = 0;
    const int position = editor->textCursor().position();
    const QStringList items = candidates(position, &start);
    const QString prefix = typedPrefix(start);
    int letters = 0;
    // Sigils do not count: "::d" has one letter and opens nothing, "::dr" has two.
    for (QChar c : prefix)
        letters += isWordChar(c) ? 1 : 0;
    // Backspace may shorten the word of an open list below two letters: from "bo" to "b" the list
    // stays and widens.
    if (letters < 2 && !(popupShown && event->key() == Qt::Key_Backspace)) {
        popupCompleter->popup()->hide();
        return;
    }
    show(items, start, prefix);
}

void QssCompletion::complete()
{
    int start = 0;
    const QStringList items = candidates(editor->textCursor().position(), &start);
    // No minimum length here: an empty word gives an empty prefix, which matches all items.
    show(items, start, typedPrefix(start));
}

QString QssCompletion::typedPrefix(int start) const
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(start);
    cursor.setPosition(editor->textCursor().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

void QssCompletion::offer(const QStringList &items)
{
    // The empty prefix keeps all items in view. Without a selection the start is the cursor, and
    // the choice is inserted there.
    show(items, editor->textCursor().selectionStart(), QString());
}

void QssCompletion::show(const QStringList &items, int start, const QString &prefix)
{
    if (items.isEmpty()) {
        popupCompleter->popup()->hide();
        return;
    }
    // Resetting the model makes the completer match from scratch, so an unchanged list is left in
    // place.
    if (model->stringList() != items)
        model->setStringList(items);
    replaceStart = start;
    popupCompleter->setCompletionPrefix(prefix);
    // Can be zero though the list is not empty, when no item begins with the prefix.
    if (popupCompleter->completionCount() == 0) {
        popupCompleter->popup()->hide();
        return;
    }
    // Makes the first match current, so Enter takes it without an arrow key.
    popupCompleter->popup()->setCurrentIndex(popupCompleter->completionModel()->index(0, 0));
    QRect rect = editor->cursorRect();
    rect.setWidth(popupCompleter->popup()->sizeHintForColumn(0)
                  + popupCompleter->popup()->verticalScrollBar()->sizeHint().width());
    popupCompleter->complete(rect);
}

void QssCompletion::insert(const QString &completion)
{
    // No replacement is pending, because insert() clears the start after use and show() sets it
    // again.
    if (replaceStart < 0)
        return;
    QTextCursor cursor = editor->textCursor();
    const int end = cursor.hasSelection() ? cursor.selectionEnd() : cursor.position();
    // If the text has become shorter than the remembered start, the choice goes in at the cursor:
    // start 40 with end 35 gives 35.
    cursor.setPosition(std::min(replaceStart, end));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // Replaces the selected stretch, sigils included, which is why the items carry theirs.
    cursor.insertText(completion);
    editor->setTextCursor(cursor);
    replaceStart = -1;
}
