/*
 * Holds the table that describes each widget to Designer, and the functions that create the
 * widgets. A row gives class name, header, tool tip, longer help, icon, default size, kind of
 * children, start properties and creation function, in that order. KestDesignerWidget reads these
 * fields: the start properties go into the XML for a newly dropped widget, while the creation
 * function makes the bare instance. A setting that must show in every instance therefore belongs
 * in the creation function, and one that is to be written into the form belongs in the start
 * properties.
 */
#include "kestdesignerwidgets.h"

#include <KestComboBox.h>
#include <KestCustomSlider.h>
#include <KestDoubleSlider.h>
#include <KestDoubleSpinBox.h>
#include <KestFrame.h>
#include <KestLabel.h>
#include <KestLineEdit.h>
#include <KestSlider.h>
#include <KestSliderButton.h>
#include <KestSpinBox.h>
#include <KestStackedWidget.h>
#include <KestTimeEdit.h>
#include <KestTimelineSlider.h>
#include <QLedMatrix.h>

namespace {

// Gives each widget class a plain function with the same signature, so that its address can stand
// in the table. The class needs a constructor that can be called with just a parent widget. A
// class that needs more setup gets a function of its own, as QLedMatrix does below.
template <class Widget>
QWidget *make(QWidget *parent)
{
    // The parent, if there is one, owns the new widget; no pointer to it is kept here. The start
    // properties are not applied at this point, so a slider made this way has whatever orientation
    // its constructor chose.
    return new Widget(parent);
}

// Saved with the form, unlike settings that createWidget() makes: a new slider lies
// flat, as the widget box's own horizontal slider does.
constexpr const char *Horizontal = "<property name=\"orientation\"><enum>Qt::Horizontal</enum></property>";
// A multi-thumb slider is as tall as the form makes it: its thumbs stay on the groove.
constexpr const char *CenteredHorizontal = "<property name=\"orientation\"><enum>Qt::Horizontal</enum></property>"
                                           "<property name=\"thumbsCentered\"><bool>true</bool></property>";
// A matrix without lamps shows nothing but its background and warns at every size hint.
constexpr const char *LedGrid = "<property name=\"rows\"><number>8</number></property>"
                                "<property name=\"columns\"><number>16</number></property>";

// Designer makes instances of its own too (for the defaults of the property editor, for
// previews), which never see the start properties: those start with the same grid.
QWidget *makeLedMatrix(QWidget *parent)
{
    // The grid has to match LedGrid above. If only one of the two were changed, a matrix dropped
    // on a form and one that Designer makes for itself would differ in size.
    auto *matrix = new QLedMatrix(parent);
    // The row's default size of 160 x 80 fits this grid: 160 / 16 columns and 80 / 8 rows both
    // give 10 pixels, so each lamp has a square cell.
    matrix->setRowCount(8);
    matrix->setColumnCount(16);
    return matrix;
}

} // namespace

// Class names must match the meta-object exactly, since the extension factories for KestFrame and
// for paged widgets are chosen by comparing them. C::Widgets and C::Pages make a container, and
// C::Pages also adds two start pages and the page extension; C::None takes no children. Start
// properties are pasted unescaped into the widget's XML, so they must be complete property
// elements, or "" for none. Tool tip and help are read as UTF-8, the other texts as Latin-1. A new
// widget needs its header included above and a row here; the collection picks it up from there.
const QVector<DesignerWidget> &designerWidgets()
{
    using C = DesignerChildren;
    // KestSliderThumb has no row: a thumb exists only inside its slider, which makes it
    // (KestSlider::addThumb()); the magnets and the undo stack are not widgets. The
    // run-time style sheet editor is a top-level window that replaces the style sheet
    // of the whole application (in Designer, Designer's own): applications open it from
    // code, and a form has nowhere to put it.
    static const QVector<DesignerWidget> widgets = {
        {"KestFrame", "KestFrame.h",
         "Frame whose layout is configured through properties",
         "A QFrame that publishes the margins, spacing and widget alignments of its layout as "
         "properties in a compact text form. Lay it out; its spacing and size constraint are set in "
         "the Layout group as for any container, while layoutMargin (\"top right bottom left\", "
         "one to four numbers) and layoutWidgetAlign (\"[#name .Class] AlignLeft\") are set here "
         "or from a style sheet.",
         ":/kestwidgets/icons/kestframe.png", QSize(200, 120), C::Widgets, "", make<KestFrame>},
        {"KestCustomSlider", "KestCustomSlider.h",
         "Slider whose wheel can wait for the focus",
         "A QSlider for forms in scroll areas. With editableInFocus on, the mouse wheel moves "
         "it only while it has the keyboard focus and otherwise scrolls the area, and a touchpad "
         "push against the end of the range is dropped.",
         ":/kestwidgets/icons/kestcustomslider.png", QSize(160, 22), C::None, Horizontal,
         make<KestCustomSlider>},
        {"KestDoubleSlider", "KestDoubleSlider.h",
         "Focus-gated slider with a double value",
         "A KestCustomSlider that reports its integer value times multiplier as doubleValue, "
         "through doubleValueChanged(double), and takes one through setDoubleValue(double).",
         ":/kestwidgets/icons/kestdoubleslider.png", QSize(160, 22), C::None, Horizontal,
         make<KestDoubleSlider>},
        {"KestSliderButton", "KestSliderButton.h",
         "Level button with a pop-up slider (0 to 100)",
         "A compact level control, for instance a volume: a click opens a vertical slider above "
         "it (sliderHeight pixels high). Its five looks come from the style sheet, which selects "
         "on the styleTag values \"KestSliderButton0\" to \"KestSliderButton4\".",
         ":/kestwidgets/icons/kestsliderbutton.png", QSize(36, 24), C::None, "", make<KestSliderButton>},
        {"KestSlider", "KestSlider.h",
         "Slider with named thumbs, magnets and coloured ranges",
         "A QSlider that carries any number of named thumbs over a groove drawn from style "
         "sheets (grooveEmptyStyle, grooveNormalStyle, grooveSelectedStyle, grooveBorderStyle, "
         "addPageStyle, subPageStyle) and coloured value ranges. The thumb \"default\" follows "
         "value(); add more with addThumb() in code. grooveOffset insets both ends of the axis.",
         ":/kestwidgets/icons/kestslider.png", QSize(200, 24), C::None, CenteredHorizontal, make<KestSlider>},
        {"KestTimelineSlider", "KestTimelineSlider.h",
         "Timeline slider for times in milliseconds",
         "A KestSlider whose value stands for a time between startTime and endTime (64-bit "
         "milliseconds), with optional leftBound and rightBound that either zoom onto the bounded "
         "stretch or fence the cursor in, timeChanged(qlonglong), and the time under the pointer "
         "as a tooltip, in the first fitting format of displayFormatList.",
         ":/kestwidgets/icons/kesttimelineslider.png", QSize(200, 24), C::None, CenteredHorizontal,
         make<KestTimelineSlider>},
        {"KestLabel", "KestLabel.h",
         "Label that elides its text",
         "A QLabel showing originalText shortened with an ellipsis to its width (elideMode), "
         "with the whole text as tooltip when it was cut. A press emits clicked() while "
         "clickable is on.",
         ":/kestwidgets/icons/kestlabel.png", QSize(120, 20), C::None, "", make<KestLabel>},
        {"KestLineEdit", "KestLineEdit.h",
         "Line edit that elides its text without focus",
         "A QLineEdit that shows originalText elided to its width while it has no focus, and "
         "the whole text while it is edited; the edit is committed, and originalTextChanged() "
         "emitted, when the field loses focus.",
         ":/kestwidgets/icons/kestlineedit.png", QSize(140, 22), C::None, "", make<KestLineEdit>},
        {"KestComboBox", "KestComboBox.h",
         "Combo box with eliding, a display text and a wide pop-up",
         "A QComboBox that elides its current text, can show a fixed displayText instead, "
         "grows its pop-up list to the widest item (widePopupEnabled), can show a widget of "
         "yours as pop-up, and can leave the wheel to its parent (mouseWheelEnabled).",
         ":/kestwidgets/icons/kestcombobox.png", QSize(140, 22), C::None, "", make<KestComboBox>},
        {"KestSpinBox", "KestSpinBox.h",
         "Spin box whose wheel can wait for the focus",
         "A QSpinBox for forms in scroll areas: with editableInFocus on, the mouse wheel steps "
         "it only while it has the keyboard focus, and otherwise scrolls the area.",
         ":/kestwidgets/icons/kestspinbox.png", QSize(90, 22), C::None, "", make<KestSpinBox>},
        {"KestDoubleSpinBox", "KestDoubleSpinBox.h",
         "Double spin box with a focus-gated wheel and a step grid",
         "A QDoubleSpinBox with the wheel gate of KestSpinBox (editableInFocus); with "
         "fixupWithStep on, typed values off the grid of whole single steps are refused.",
         ":/kestwidgets/icons/kestdoublespinbox.png", QSize(90, 22), C::None, "", make<KestDoubleSpinBox>},
        {"KestTimeEdit", "KestTimeEdit.h",
         "Time editor that picks its display format",
         "A QTimeEdit from hours down to milliseconds. It shows the first of displayFormatList "
         "that holds the time exactly, overwrites digits as they are typed, steps by whole "
         "sections, takes the wheel only with focus, and with styleTag \"shrinkWidth\" is as "
         "wide as its text.",
         ":/kestwidgets/icons/kesttimeedit.png", QSize(110, 22), C::None, "", make<KestTimeEdit>},
        {"KestStackedWidget", "KestStackedWidget.h",
         "Stacked widget sized by its current page",
         "A QStackedWidget whose size hints are those of the page shown (autoFit), so that the "
         "layout around it shrinks and grows with the current page. Add pages from its context "
         "menu.",
         ":/kestwidgets/icons/keststackedwidget.png", QSize(200, 120), C::Pages, "", make<KestStackedWidget>},
        {"QLedMatrix", "QLedMatrix.h",
         "Grid of coloured LED lamps",
         "A display of rows x columns round lamps, scaled to fit and centred, on a background "
         "(backgroundColor, backgroundMode). Unlit lamps take darkLedColor; the application lights "
         "them with setColorAt() or setColorMap().",
         ":/kestwidgets/icons/qledmatrix.png", QSize(160, 80), C::None, LedGrid, makeLedMatrix},
    };
    // The table is built at the first call and is the same constant object for every later one.
    // The reference, and references to single rows, therefore stay valid, which KestDesignerWidget
    // relies on.
    return widgets;
}
