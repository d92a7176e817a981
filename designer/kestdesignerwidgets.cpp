#include "kestdesignerwidgets.h"

#include <KestFrame.h>

namespace {

template <class Widget>
QWidget *make(QWidget *parent)
{
    return new Widget(parent);
}

} // namespace

const QVector<DesignerWidget> &designerWidgets()
{
    static const QVector<DesignerWidget> widgets = {
        {"KestFrame", "KestFrame.h",
         "Frame whose layout is configured through properties",
         "A QFrame that publishes the margins, spacing and widget alignments of its layout as "
         "properties in a compact text form. Lay it out, then set layoutMargin (\"top right bottom "
         "left\", one to four numbers), layoutSpacing or layoutWidgetAlign "
         "(\"[#name .Class] AlignLeft\") here or from a style sheet.",
         ":/kestwidgets/icons/kestframe.png", QSize(200, 120), true, make<KestFrame>},
    };
    return widgets;
}
