/*
 * Splits style sheet text into tokens, reports errors and holds the word lists both are judged by.
 * scan() runs a Scanner over one text: its loop takes comments and whitespace itself and hands the
 * rest to the handler for the current context, which reports a token, moves on and may switch the
 * context. An error does not stop the scan. The State returned can be packed into an int and given
 * to the scan of the next line, so text can be read line by line; check() instead scans a whole
 * text and turns its first error into a line and column. The lists are built on first use and kept
 * in the sorted, lower-case form the lookup needs.
 */
#include "qsssyntax_p.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>

namespace Qss {

namespace {

// Orders by plain string comparison, the same order std::binary_search uses in containsSorted().
// Removing repeats lets a list name a word twice without harm.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

// The list must be sorted and in lower case; the word may be in any case, so "Hover" finds
// "hover".
bool containsSorted(const QStringList &list, const QString &word)
{
    const QString lower = word.toLower();
    return std::binary_search(list.cbegin(), list.cend(), lower);
}

// A leading hyphen is allowed for names such as "-qt-background-role". Characters from 0x80 up
// count as letters.
bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('-') || c.unicode() >= 0x80;
}

// Digits may follow but not begin a name, which lets value() tell "10px" from a word.
bool isIdentChar(QChar c)
{
    return isIdentStart(c) || c.isDigit();
}

// Accepts ASCII digits and letters alone, where QChar::isDigit() would also take digits of other
// scripts.
bool isHexDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// The scanner of one call: the text, where it stands, and what it reports.
class Scanner
{
public:
    // Keeps references to the text and the two sinks, so it must not outlive them; scan() uses it
    // as a temporary within one expression. The state is a copy, and run() returns the changed
    // one.
    Scanner(const QString &text, State state, const TokenSink &onToken, const ErrorSink &onError)
        : s(text.constData())
        , n(text.size())
        , text(text)
        , st(state)
        , onToken(onToken)
        , onError(onError)
    {
    }

    State run();

private:
    // Returns `from` itself when no name character stands there, so callers can use it for an
    // optional unit or name.
    int identEnd(int from) const
    {
        while (from < n && isIdentChar(s[from]))
            ++from;
        return from;
    }
    int stringEnd(int from) const; // from at the opening quote; returns past the closing one
    // The quoted string at i, or an error up to where it stops.
    void string()
    {
        // A negative result holds the stopping place as -end - 1; see stringEnd().
        const int end = stringEnd(i);
        if (end < 0)
            invalid(-end - 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unterminated string"));
        else
            token(end, Token::String);
    }
    // Checks the upper bound, so a look ahead past the end is simply false.
    bool at(int index, char c) const { return index < n && s[index] == QLatin1Char(c); }

    // Reports the stretch from i up to `end` and moves there. An empty stretch is not reported, so
    // a sink gets no token of length 0.
    void token(int end, Token kind)
    {
        if (end > i)
            onToken(i, end - i, kind);
        i = end;
    }
    // Marks the stretch as invalid and reports it, once per token.
    void invalid(int end, const QString &message)
    {
        // The error sink may be empty when the caller wants tokens alone.
        if (onError)
            onError(Error{i, message});
        // Takes at least one character, since an error that left i in place would make run() loop
        // for ever.
        token(std::max(end, i + 1), Token::Invalid);
    }
    QString quoted(int from, int to) const
    {
        return QLatin1Char('\'') + text.mid(from, to - from) + QLatin1Char('\'');
    }

    void selector();
    void attribute();
    void propertyName();
    void afterPropertyName();
    void value();
    bool endOfDeclaration(); // ';' or '}' in a value; true when handled

    const QChar *s;
    const int n;
    const QString &text;
    State st;
    const TokenSink &onToken;
    const ErrorSink &onError;
    // The next character to read. A handler must either move it on or change the context, or run()
    // would not end.
    int i = 0;
    int lastWordStart = -1; // of the last identifier in a value, for "missing ';'"
};

// Returns the index past the closing quote, or -j - 1 when the string stops at j without one. For
// 'ab' in single quotes at 0 the result is 4; without the closing quote j is 3 and the result -4,
// from which -end - 1 gives 3 again.
int Scanner::stringEnd(int from) const
{
    const QChar quote = s[from];
    int j = from + 1;
    while (j < n && s[j] != quote && s[j] != QLatin1Char('\n')) {
        // An escaped character is skipped, so an escaped quote does not close the string. A
        // newline is not skipped: it ends the string even after a backslash, which keeps a
        // forgotten quote from swallowing the next lines.
        if (s[j] == QLatin1Char('\\') && j + 1 < n && s[j + 1] != QLatin1Char('\n'))
            ++j;
        ++j;
    }
    return j < n && s[j] == quote ? j + 1 : -j - 1;
}

State Scanner::run()
{
    while (i < n) {
        // Comes first, as a comment left open by the previous line goes on whatever the context
        // is. The context is untouched, so scanning resumes there after the comment.
        if (st.inComment) {
            const int close = text.indexOf(QLatin1String("*/"), i);
            st.inComment = close < 0;
            token(close < 0 ? n : close + 2, Token::Comment);
            continue;
        }
        const QChar c = s[i];
        if (c == QLatin1Char('/') && at(i + 1, '*')) {
            const int close = text.indexOf(QLatin1String("*/"), i + 2);
            st.inComment = close < 0;
            token(close < 0 ? n : close + 2, Token::Comment);
            continue;
        }
        // Spaces inside url(...) are part of the path and go to value().
        if (c.isSpace() && !(st.inUrl && st.context == State::Value)) {
            int j = i;
            while (j < n && s[j].isSpace())
                ++j;
            token(j, Token::Whitespace);
            continue;
        }
        // Whitespace and comments are gone by now, so the handlers need not expect them, apart
        // from the url case above.
        switch (st.context) {
        case State::Selector:
            selector();
            break;
        case State::Attribute:
            attribute();
            break;
        case State::PropertyName:
            propertyName();
            break;
        case State::AfterPropertyName:
            afterPropertyName();
            break;
        case State::ValueStart:
        case State::Value:
            value();
            break;
        }
    }
    return st;
}

// hasSelector says that the rule has something to select, afterComma that a further selector is
// due. Together they decide whether ',' and '{' are allowed: "A, {" fails because the comma has
// set afterComma.
void Scanner::selector()
{
    const QChar c = s[i];
    const ushort u = c.unicode();
    if (isIdentStart(c) || u == '*') {
        token(u == '*' ? i + 1 : identEnd(i), Token::TypeSelector);
        st.hasSelector = true;
        st.afterComma = false;
        return;
    }
    switch (u) {
    case '.':
    case '#':
        // The sigil and its name form one token, so its text starts with '.' or '#'.
        if (i + 1 < n && isIdentStart(s[i + 1])) {
            token(identEnd(i + 1), u == '.' ? Token::ClassSelector : Token::IdSelector);
            st.hasSelector = true;
            st.afterComma = false;
        } else {
            invalid(i + 1, u == '.' ? QCoreApplication::translate("KestRuntimeStylesheetEditor", "expected a class name after '.'") : QCoreApplication::translate("KestRuntimeStylesheetEditor", "expected an object name after '#'"));
        }
        return;
    case '[':
        token(i + 1, Token::Attribute);
        st.context = State::Attribute;
        return;
    case ':': {
        // After "::" the name starts two characters on, after ":" one, and after ":!" two again,
        // as the '!' belongs to the pseudo-state token.
        const bool subControl = at(i + 1, ':');
        int nameStart = i + (subControl ? 2 : 1);
        if (!subControl && at(nameStart, '!'))
            ++nameStart;
        // Without a name, the error covers the sigils alone and reading goes on behind them.
        if (nameStart >= n || !isIdentStart(s[nameStart])) {
            invalid(nameStart, subControl ? QCoreApplication::translate("KestRuntimeStylesheetEditor", "expected a sub-control after '::'") : QCoreApplication::translate("KestRuntimeStylesheetEditor", "expected a pseudo-state after ':'"));
            return;
        }
        const int end = identEnd(nameStart);
        // Pseudo-states are checked against the list, without regard to case; a sub-control passes
        // with any name.
        if (!subControl && !containsSorted(pseudoStates(), text.mid(nameStart, end - nameStart))) {
            invalid(end, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unknown pseudo-state %1").arg(quoted(i, end)));
            return;
        }
        token(end, subControl ? Token::SubControl : Token::PseudoState);
        st.hasSelector = true;
        return;
    }
    case ',':
        // Catches both a comma at the start of a rule and two in a row.
        if (!st.hasSelector || st.afterComma) {
            invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "expected a selector before ','"));
            return;
        }
        token(i + 1, Token::Combinator);
        st.afterComma = true;
        return;
    case '>':
    case '+':
    case '~':
        // Leaves both flags alone, so a combinator does not count as a selector.
        token(i + 1, Token::Combinator);
        return;
    case '{':
        if (!st.hasSelector || st.afterComma) {
            invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "expected a selector before '{'"));
            // Read what follows as declarations all the same.
        } else {
            token(i + 1, Token::Brace);
        }
        // Entered after the error too, so one bad selector does not turn the whole block into
        // errors.
        st.context = State::PropertyName;
        st.afterComma = false;
        return;
    case '}':
        // The context stays Selector, so the next rule is read normally.
        invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unexpected '}'"));
        return;
    case '@':
        // Takes '@' and its name as one stretch, so "@media" gives one error, not two.
        invalid(identEnd(i + 1), QCoreApplication::translate("KestRuntimeStylesheetEditor", "at-rules are not supported"));
        return;
    case '"':
    case '\'': {
        const int end = stringEnd(i);
        // A string without an end is skipped up to where it stopped, decoded as in string().
        invalid(end < 0 ? -end - 1 : end, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unexpected string"));
        return;
    }
    default:
        invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unexpected %1").arg(quoted(i, i + 1)));
        return;
    }
}

void Scanner::attribute()
{
    const QChar c = s[i];
    const ushort u = c.unicode();
    // Digits may come first here, so an unquoted value such as 1 is accepted.
    if (isIdentChar(c)) {
        token(identEnd(i), Token::Attribute);
        return;
    }
    switch (u) {
    case '"':
    case '\'': {
        string();
        return;
    }
    case '=':
        token(i + 1, Token::Attribute);
        return;
    case '~':
    case '|':
    case '^':
    case '$':
    case '*':
        // These operators have two characters, such as "~=", and form one token.
        if (at(i + 1, '='))
            token(i + 2, Token::Attribute);
        else
            invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "expected '=' in the attribute selector"));
        return;
    case ']':
        token(i + 1, Token::Attribute);
        st.context = State::Selector;
        // An attribute alone is enough for a rule, so "[x] {" is accepted.
        st.hasSelector = true;
        st.afterComma = false;
        return;
    default:
        // Read the rest as a selector, so one missing ']' spoils no more than its rule.
        if (onError)
            onError(Error{i, QCoreApplication::translate("KestRuntimeStylesheetEditor", "missing ']'")});
        // i is not moved, so run() reads the same character again as part of the selector: in "A[b
        // {" the '{' still opens the block.
        st.context = State::Selector;
        st.hasSelector = true;
        return;
    }
}

void Scanner::propertyName()
{
    const QChar c = s[i];
    const ushort u = c.unicode();
    if (isIdentStart(c)) {
        const int end = identEnd(i);
        const QString name = text.mid(i, end - i);
        // Set before the name is checked, so the value of an unknown property is still read as a
        // value.
        st.context = State::AfterPropertyName;
        // What follows qproperty- depends on the widget's class, so these names pass unchecked.
        if (!name.startsWith(QLatin1String("qproperty-"), Qt::CaseInsensitive)
            && !containsSorted(propertyNames(), name)) {
            invalid(end, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unknown property %1").arg(quoted(i, end)));
            return;
        }
        token(end, Token::Property);
        return;
    }
    switch (u) {
    // Stray semicolons, as in "color: red;;", are allowed.
    case ';':
        token(i + 1, Token::Punctuation);
        return;
    case '}':
        token(i + 1, Token::Brace);
        st.context = State::Selector;
        // The next rule must bring its own selector.
        st.hasSelector = false;
        return;
    case '{':
        // The context stays PropertyName, so the names after the brace are still read as
        // declarations.
        invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unexpected '{': blocks do not nest"));
        return;
    default:
        invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "expected a property name"));
        return;
    }
}

// Reads the ':' that must follow the name. As the context is part of the state, the colon may also
// stand on a later line.
void Scanner::afterPropertyName()
{
    if (s[i] == QLatin1Char(':')) {
        token(i + 1, Token::Punctuation);
        st.context = State::ValueStart;
        return;
    }
    if (onError)
        onError(Error{i, QCoreApplication::translate("KestRuntimeStylesheetEditor", "expected ':' after the property name")});
    // Read on as a value, so the rest of the declaration highlights as one.
    st.context = State::Value;
}

// A '}' ends the last declaration as well as the block, so the ';' before it may be left out.
bool Scanner::endOfDeclaration()
{
    const ushort u = s[i].unicode();
    if (u != ';' && u != '}')
        return false;
    // ValueStart means that nothing has been read since the colon, as in "color: ;". After a
    // missing colon the context is Value, so "color;" gives one error, not two.
    if (st.context == State::ValueStart) {
        invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "missing value"));
    } else if (st.parenDepth > 0) {
        invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "missing ')'"));
    } else {
        token(i + 1, u == ';' ? Token::Punctuation : Token::Brace);
    }
    // Cleared on all three paths, so a missing ')' spoils this declaration and not the next.
    st.parenDepth = 0;
    st.inUrl = false;
    st.context = u == ';' ? State::PropertyName : State::Selector;
    st.hasSelector = false;
    return true;
}

void Scanner::value()
{
    // The function token stopped before the '(', which would otherwise be read as part of the
    // path.
    if (st.inUrl && s[i] == QLatin1Char('(') && st.parenDepth == 0) {
        st.parenDepth = 1;
        token(i + 1, Token::Punctuation);
        return;
    }
    if (st.inUrl) {
        // url(...) holds a path; quoted or not, it ends at the ')' outside any quote.
        if (s[i] == QLatin1Char('"') || s[i] == QLatin1Char('\'')) {
            string();
            return;
        }
        int j = i;
        // Besides ')' and quotes, the path stops at a newline, ';' or '}', so a missing ')' costs
        // no more than this declaration. In "url(a b.png)" the text "a b.png" is one String token.
        while (j < n && s[j] != QLatin1Char(')') && s[j] != QLatin1Char('"') && s[j] != QLatin1Char('\'')
               && s[j] != QLatin1Char('\n') && s[j] != QLatin1Char(';') && s[j] != QLatin1Char('}'))
            ++j;
        if (j > i) {
            token(j, Token::String);
            return;
        }
        // Nothing was read, so i stands on the character that ends the path. It is then handled
        // below as in any other value.
        st.inUrl = false;
        // run() left this newline unskipped because inUrl was set, and the code below would call
        // it unexpected.
        if (s[i] == QLatin1Char('\n')) {
            token(i + 1, Token::Whitespace);
            return;
        }
    }
    // Must come before the context becomes Value, since it tells a missing value by ValueStart.
    if (endOfDeclaration())
        return;

    const QChar c = s[i];
    const ushort u = c.unicode();
    // Remembered for the ':' case, which treats a second colon right after the first differently.
    const bool wasStart = st.context == State::ValueStart;
    st.context = State::Value;

    if (u == '#') {
        int end = i + 1;
        // Takes all name characters and not just hex digits, so "#12xz" is marked as a whole.
        while (end < n && isIdentChar(s[end]))
            ++end;
        const int digits = end - i - 1;
        bool hex = digits > 0;
        for (int j = i + 1; hex && j < end; ++j)
            hex = isHexDigit(s[j]);
        // The lengths are those of #RGB, #RRGGBB, #AARRGGBB, #RRRGGGBBB and #RRRRGGGGBBBB.
        // "#ff8800" has 6 digits and passes; "#ffff" has 4 and is invalid.
        if (!hex || (digits != 3 && digits != 6 && digits != 8 && digits != 9 && digits != 12))
            invalid(end, QCoreApplication::translate("KestRuntimeStylesheetEditor", "invalid colour %1").arg(quoted(i, end)));
        else
            token(end, Token::Colour);
        return;
    }
    // A sign or dot starts a number if a digit follows, or a dot and a digit, as in "-.5". A name
    // such as "-qt-x" fails this and is read as a word below.
    if (c.isDigit() || ((u == '.' || u == '-' || u == '+') && i + 1 < n && (s[i + 1].isDigit() || (s[i + 1] == QLatin1Char('.') && i + 2 < n && s[i + 2].isDigit())))) {
        int end = i + 1;
        while (end < n && (s[end].isDigit() || s[end] == QLatin1Char('.')))
            ++end;
        // The unit joins the number: "50%" and "1.5em" are one token each, and a bare "3" ends
        // where it is.
        if (end < n && s[end] == QLatin1Char('%'))
            ++end;
        else
            end = identEnd(end);
        token(end, Token::Number);
        return;
    }
    // The '!' lets "!important" be one word.
    if (isIdentStart(c) || u == '!') {
        const int start = i;
        const int end = identEnd(i + 1);
        // The '(' has to follow directly. It stays out of the token, and the next round of run()
        // counts it.
        if (end < n && s[end] == QLatin1Char('(')) {
            // Compares the whole name, in any case: "URL(" starts a path, while "curl(" is an
            // ordinary function.
            st.inUrl = end - i == 3 && QStringView(text).mid(i, 3).compare(QStringView(u"url"), Qt::CaseInsensitive) == 0;
            token(end, Token::Function);
            return;
        }
        token(end, isColourName(text.mid(start, end - start)) ? Token::Colour : Token::Value);
        // Kept in case this word turns out to be the next property's name; see the ':' case.
        lastWordStart = start;
        return;
    }
    switch (u) {
    case '"':
    case '\'': {
        string();
        return;
    }
    case '(':
        // pack() keeps four bits for the depth, so 15 is the most it can carry; 16 would come back
        // as 0.
        if (st.parenDepth < 15)
            ++st.parenDepth;
        token(i + 1, Token::Punctuation);
        return;
    case ')':
        if (st.parenDepth == 0) {
            invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unexpected ')'"));
            return;
        }
        --st.parenDepth;
        st.inUrl = false;
        token(i + 1, Token::Punctuation);
        return;
    case ':':
        // Inside brackets a colon separates a name from its value, as in "qlineargradient(x1:0,
        // y1:0)".
        if (st.parenDepth > 0) {
            token(i + 1, Token::Punctuation);
            return;
        }
        // "color: red background: blue" reads as one value until the second colon.
        if (!wasStart && lastWordStart >= 0 && lastWordStart < i) {
            // In "color: red background: blue" the second colon is at 21 and the last word at 11.
            // The error is placed at 11, where the ';' is missing; i then returns to 21, so the
            // word, already reported, gets no second token.
            const int colon = i;
            i = lastWordStart;
            if (onError)
                onError(Error{i, QCoreApplication::translate("KestRuntimeStylesheetEditor", "missing ';' before %1").arg(quoted(lastWordStart, colon))});
            i = colon;
            token(i + 1, Token::Invalid);
            return;
        }
        // Reached for "color: : red", where no word stands between the colons.
        invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unexpected ':'"));
        return;
    case ',':
    case '/':
    case '=':
        token(i + 1, Token::Punctuation);
        return;
    case '{':
        invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unexpected '{': blocks do not nest"));
        return;
    default:
        invalid(i + 1, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unexpected %1").arg(quoted(i, i + 1)));
        return;
    }
}

} // namespace

// The context takes bits 0 to 2, the flags bits 3 to 6 and the depth bits 8 to 11; a depth of 2
// adds 0x200. The result is not negative, which leaves -1 free to mean "no state". unpack() must
// change along with this layout.
int State::pack() const
{
    return int(context) | (inComment ? 0x8 : 0) | (inUrl ? 0x10 : 0) | (hasSelector ? 0x20 : 0)
        | (afterComma ? 0x40 : 0) | (int(parenDepth & 0xf) << 8);
}

// A negative number, such as the -1 a QTextBlock has until its user state is set, gives the
// default state.
State State::unpack(int packed)
{
    State state;
    if (packed < 0)
        return state;
    const int context = packed & 0x7;
    // Three bits can hold numbers beyond the last context, and these fall back to Selector. A
    // context added after Value would do so too unless this test changes.
    state.context = context <= Value ? Context(context) : Selector;
    state.inComment = packed & 0x8;
    state.inUrl = packed & 0x10;
    state.hasSelector = packed & 0x20;
    state.afterComma = packed & 0x40;
    state.parenDepth = (packed >> 8) & 0xf;
    return state;
}

// What the next line needs must be in the returned State; the rest of the scanner is gone after
// the call.
State scan(const QString &text, State state, const TokenSink &onToken, const ErrorSink &onError)
{
    return Scanner(text, state, onToken, onError).run();
}

Result check(const QString &text)
{
    // A position below 0 means that no error has been found.
    Error first;
    int commentStart = -1;
    int openBrace = -1;
    const State end = scan(
        text, State(),
        [&](int start, int, Token kind) {
            // Each comment overwrites the one before, so if the text ends inside a comment, this
            // is where that one starts.
            if (kind == Token::Comment)
                commentStart = start;
            // Holds the '{' of the block being read and goes back to -1 at its '}'. Blocks do not
            // nest, so one position is enough.
            if (kind == Token::Brace)
                openBrace = text.at(start) == QLatin1Char('{') ? start : -1;
        },
        [&](const Error &error) {
            // Later errors are often results of the first, so they are dropped.
            if (first.position < 0)
                first = error;
        });

    // Unfinished text is no error to the scanner, which may be given single lines; here the text
    // is complete, so the end state is judged too. The comment test comes first, as a comment can
    // be open in any context.
    if (first.position < 0) {
        if (end.inComment) {
            first = Error{commentStart, QCoreApplication::translate("KestRuntimeStylesheetEditor", "unterminated comment")};
        } else if (end.context == State::Attribute) {
            first = Error{int(text.size()), QCoreApplication::translate("KestRuntimeStylesheetEditor", "missing ']'")};
        } else if (end.context != State::Selector) {
            // Points at the brace that was left open rather than at the end of the text.
            first = Error{openBrace >= 0 ? openBrace : int(text.size()), QCoreApplication::translate("KestRuntimeStylesheetEditor", "missing '}' for this block")};
        } else if (end.hasSelector) {
            first = Error{int(text.size()), QCoreApplication::translate("KestRuntimeStylesheetEditor", "expected '{' after the selector")};
        }
    }
    Result result;
    if (first.position < 0)
        return result;
    result.valid = false;
    result.message = first.message;
    const int position = std::min(first.position, int(text.size()));
    // lastIndexOf() would read a start of -1 as "from the end".
    const int lineStart = position > 0 ? int(text.lastIndexOf(QLatin1Char('\n'), position - 1)) + 1 : 0;
    result.line = int(std::count(text.cbegin(), text.cbegin() + lineStart, QLatin1Char('\n'))) + 1;
    result.column = position - lineStart + 1;
    return result;
}

// Decides which properties the scanner accepts and which ones completion offers. Entries may be
// added in any order, but in lower case, as containsSorted() lowers the word it looks for and not
// the list.
const QStringList &propertyNames()
{
    static const QStringList names = sorted({
        // Qt's style sheet properties.
        QStringLiteral("alternate-background-color"), QStringLiteral("background"),
        QStringLiteral("background-attachment"), QStringLiteral("background-clip"),
        QStringLiteral("background-color"), QStringLiteral("background-image"),
        QStringLiteral("background-origin"), QStringLiteral("background-position"),
        QStringLiteral("background-repeat"), QStringLiteral("border"), QStringLiteral("border-bottom"),
        QStringLiteral("border-bottom-color"), QStringLiteral("border-bottom-left-radius"),
        QStringLiteral("border-bottom-right-radius"), QStringLiteral("border-bottom-style"),
        QStringLiteral("border-bottom-width"), QStringLiteral("border-color"), QStringLiteral("border-image"),
        QStringLiteral("border-left"), QStringLiteral("border-left-color"), QStringLiteral("border-left-style"),
        QStringLiteral("border-left-width"), QStringLiteral("border-radius"), QStringLiteral("border-right"),
        QStringLiteral("border-right-color"), QStringLiteral("border-right-style"),
        QStringLiteral("border-right-width"), QStringLiteral("border-style"), QStringLiteral("border-top"),
        QStringLiteral("border-top-color"), QStringLiteral("border-top-left-radius"),
        QStringLiteral("border-top-right-radius"), QStringLiteral("border-top-style"),
        QStringLiteral("border-top-width"), QStringLiteral("border-width"), QStringLiteral("bottom"),
        QStringLiteral("button-layout"), QStringLiteral("color"),
        QStringLiteral("dialogbuttonbox-buttons-have-icons"), QStringLiteral("font"),
        QStringLiteral("font-family"), QStringLiteral("font-size"), QStringLiteral("font-style"),
        QStringLiteral("font-weight"), QStringLiteral("gridline-color"), QStringLiteral("height"),
        QStringLiteral("icon"), QStringLiteral("icon-size"), QStringLiteral("image"),
        QStringLiteral("image-position"), QStringLiteral("left"), QStringLiteral("lineedit-password-character"),
        QStringLiteral("lineedit-password-mask-delay"), QStringLiteral("margin"), QStringLiteral("margin-bottom"),
        QStringLiteral("margin-left"), QStringLiteral("margin-right"), QStringLiteral("margin-top"),
        QStringLiteral("max-height"), QStringLiteral("max-width"),
        QStringLiteral("messagebox-text-interaction-flags"), QStringLiteral("min-height"),
        QStringLiteral("min-width"), QStringLiteral("opacity"), QStringLiteral("outline"),
        QStringLiteral("outline-bottom-left-radius"), QStringLiteral("outline-bottom-right-radius"),
        QStringLiteral("outline-color"), QStringLiteral("outline-offset"), QStringLiteral("outline-radius"),
        QStringLiteral("outline-style"), QStringLiteral("outline-top-left-radius"),
        QStringLiteral("outline-top-right-radius"), QStringLiteral("padding"), QStringLiteral("padding-bottom"),
        QStringLiteral("padding-left"), QStringLiteral("padding-right"), QStringLiteral("padding-top"),
        QStringLiteral("paint-alternating-row-colors-for-empty-area"), QStringLiteral("placeholder-text-color"),
        QStringLiteral("position"), QStringLiteral("right"), QStringLiteral("selection-background-color"),
        QStringLiteral("selection-color"), QStringLiteral("show-decoration-selected"), QStringLiteral("spacing"),
        QStringLiteral("subcontrol-origin"), QStringLiteral("subcontrol-position"), QStringLiteral("text-align"),
        QStringLiteral("text-decoration"), QStringLiteral("titlebar-show-tooltips-on-buttons"),
        QStringLiteral("top"), QStringLiteral("widget-animation-duration"), QStringLiteral("width"),
        QStringLiteral("-qt-background-role"), QStringLiteral("-qt-style-features"),
        // The rich-text properties Qt's parser knows as well.
        QStringLiteral("float"), QStringLiteral("font-variant"), QStringLiteral("letter-spacing"),
        QStringLiteral("line-height"), QStringLiteral("list-style"), QStringLiteral("list-style-type"),
        QStringLiteral("text-indent"), QStringLiteral("text-transform"), QStringLiteral("vertical-align"),
        QStringLiteral("white-space"), QStringLiteral("word-spacing"),
    });
    return names;
}

// Names stand without ':' or '!', which selector() strips before the lookup and completion puts in
// front.
const QStringList &pseudoStates()
{
    static const QStringList names = sorted({
        QStringLiteral("active"), QStringLiteral("adjoins-item"), QStringLiteral("alternate"),
        QStringLiteral("bottom"), QStringLiteral("checked"), QStringLiteral("closable"), QStringLiteral("closed"),
        QStringLiteral("default"), QStringLiteral("disabled"), QStringLiteral("edit-focus"),
        QStringLiteral("editable"), QStringLiteral("enabled"), QStringLiteral("exclusive"), QStringLiteral("first"),
        QStringLiteral("flat"), QStringLiteral("floatable"), QStringLiteral("focus"),
        QStringLiteral("has-children"), QStringLiteral("has-siblings"), QStringLiteral("horizontal"),
        QStringLiteral("hover"), QStringLiteral("indeterminate"), QStringLiteral("last"), QStringLiteral("left"),
        QStringLiteral("maximized"), QStringLiteral("middle"), QStringLiteral("minimized"),
        QStringLiteral("movable"), QStringLiteral("next-selected"), QStringLiteral("no-frame"),
        QStringLiteral("non-exclusive"), QStringLiteral("off"), QStringLiteral("on"), QStringLiteral("only-one"),
        QStringLiteral("open"), QStringLiteral("pressed"), QStringLiteral("previous-selected"),
        QStringLiteral("read-only"), QStringLiteral("right"), QStringLiteral("selected"), QStringLiteral("top"),
        QStringLiteral("unchecked"), QStringLiteral("vertical"), QStringLiteral("window"),
    });
    return names;
}

// Serves completion; selector() does not consult it, so a name missing here is still scanned as a
// sub-control.
const QStringList &subControls()
{
    static const QStringList names = sorted({
        QStringLiteral("add-line"), QStringLiteral("add-page"), QStringLiteral("branch"), QStringLiteral("chunk"),
        QStringLiteral("close-button"), QStringLiteral("corner"), QStringLiteral("down-arrow"),
        QStringLiteral("down-button"), QStringLiteral("drop-down"), QStringLiteral("float-button"),
        QStringLiteral("groove"), QStringLiteral("handle"), QStringLiteral("icon"), QStringLiteral("indicator"),
        QStringLiteral("item"), QStringLiteral("left-arrow"), QStringLiteral("left-corner"),
        QStringLiteral("menu-arrow"), QStringLiteral("menu-button"), QStringLiteral("menu-indicator"),
        QStringLiteral("pane"), QStringLiteral("right-arrow"), QStringLiteral("right-corner"),
        QStringLiteral("scroller"), QStringLiteral("section"), QStringLiteral("separator"),
        QStringLiteral("sub-line"), QStringLiteral("sub-page"), QStringLiteral("tab"), QStringLiteral("tab-bar"),
        QStringLiteral("tear"), QStringLiteral("tearoff"), QStringLiteral("text"), QStringLiteral("title"),
        QStringLiteral("up-arrow"), QStringLiteral("up-button"),
    });
    return names;
}

const QStringList &colourNames()
{
    static const QStringList names = [] {
        QStringList list = QColor::colorNames();
        // Lowered before sorting, since the change of case could alter the order and make two
        // names equal.
        for (QString &name : list)
            name = name.toLower();
        return sorted(list);
    }();
    return names;
}

// Bare role names; completion wraps them in "palette(...)" where needed. The scanner reads a role
// as an ordinary word and does not check it here.
const QStringList &paletteRoles()
{
    static const QStringList names = sorted({
        QStringLiteral("alternate-base"), QStringLiteral("base"), QStringLiteral("bright-text"),
        QStringLiteral("button"), QStringLiteral("button-text"), QStringLiteral("dark"),
        QStringLiteral("highlight"), QStringLiteral("highlighted-text"), QStringLiteral("light"),
        QStringLiteral("link"), QStringLiteral("link-visited"), QStringLiteral("mid"), QStringLiteral("midlight"),
        QStringLiteral("placeholder-text"), QStringLiteral("shadow"), QStringLiteral("text"),
        QStringLiteral("tool-tip-base"), QStringLiteral("tool-tip-text"), QStringLiteral("window"),
        QStringLiteral("window-text"),
    });
    return names;
}

// Tells the scanner whether a word in a value becomes a Colour token; the case of the name does
// not matter.
bool isColourName(const QString &name)
{
    return containsSorted(colourNames(), name);
}

} // namespace Qss
