/*
 * Holds the registry that gives the gallery its pages. GalleryWindow builds its tabs from it in
 * this order, and main() takes the names for --page and --list-pages from it. The vector is built
 * at the first call and shared by later ones.
 */
#include "pages.h"

#include "pages/inputspage.h"
#include "pages/layoutpage.h"
#include "pages/ledmatrixpage.h"
#include "pages/sliderspage.h"
#include "pages/undopage.h"

namespace {

// Gives a page's constructor the plain function type that GalleryPage::create needs. The page has
// no parent yet, so the caller has to take it over.
template <class Page>
QWidget *makePage(SignalLog *log)
{
    return new Page(log);
}

} // namespace

const QVector<GalleryPage> &galleryPages()
{
    // One line per page; each page lives in its own file pair under pages/.
    static const QVector<GalleryPage> pages = {
        {QStringLiteral("sliders"), QStringLiteral("Sliders"), makePage<SlidersPage>},
        {QStringLiteral("inputs"), QStringLiteral("Inputs"), makePage<InputsPage>},
        {QStringLiteral("layout"), QStringLiteral("Layout"), makePage<LayoutPage>},
        {QStringLiteral("undo"), QStringLiteral("Undo"), makePage<UndoPage>},
        {QStringLiteral("ledmatrix"), QStringLiteral("LED matrix"), makePage<LedMatrixPage>},
    };
    return pages;
}
