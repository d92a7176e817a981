#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A tokenizer and checker for Qt style sheets, shared by the style sheet editor's
// highlighter, its validation and its completion. It knows the grammar Qt's style
// sheets use (rules of selectors and a block of declarations, no nesting) and Qt's
// lists of properties and pseudo-states; it needs no Qt private API.
namespace Qss {

enum class Token : unsigned char {
    Whitespace,
    Comment,
    String,
    TypeSelector,   // QPushButton, *
    ClassSelector,  // .QPushButton
    IdSelector,     // #name
    Attribute,      // [styleTag="x"], brackets and all
    SubControl,     // ::groove
    PseudoState,    // :hover, :!checked
    Combinator,     // , > +
    Brace,          // { }
    Property,       // color, qproperty-text
    Punctuation,    // : ; ( ) and , inside values
    Value,          // identifiers in values: solid, bold
    Number,         // 2px, 10pt, 0.5
    Colour,         // #aabbcc, red
    Function,       // palette, qlineargradient, rgb, url
    Invalid,        // where the first error of a stretch stands
};

// Where the scanner stands between two pieces of text: what the next characters mean.
// It packs into an int, so a QSyntaxHighlighter keeps it as a block state.
struct State {
    enum Context : unsigned char { Selector, Attribute, PropertyName, AfterPropertyName, ValueStart, Value };

    Context context = Selector;
    bool inComment = false;
    unsigned char parenDepth = 0;  // inside a value, capped
    bool inUrl = false;            // inside url( ), whose text needs no quotes
    bool hasSelector = false;      // a selector stands before the next '{'
    bool afterComma = false;       // ... but a ',' asks for one more

    int pack() const;
    static State unpack(int packed);
};

struct Error {
    int position = -1; // in the text scanned
    QString message;   // translated in the style sheet editor's context
};

// Scans text from state on, reporting each token (start, length, kind) in order; the
// tokens cover the text without gaps. Reports the errors found to onError, in order,
// at most one per token. Returns the state after the text.
using TokenSink = std::function<void(int start, int length, Token kind)>;
using ErrorSink = std::function<void(const Error &error)>;
State scan(const QString &text, State state, const TokenSink &onToken, const ErrorSink &onError = {});

struct Result {
    bool valid = true;
    int line = 0;   // 1-based, of the first error
    int column = 0; // 1-based, in characters
    QString message;
};

// Checks a whole style sheet and locates its first error.
Result check(const QString &text);

// Qt's style sheet vocabulary, sorted.
const QStringList &propertyNames();
const QStringList &pseudoStates();
const QStringList &subControls();
const QStringList &colourNames();
const QStringList &paletteRoles();

bool isColourName(const QString &name);

} // namespace Qss
