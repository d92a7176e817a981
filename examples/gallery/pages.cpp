#include "pages.h"

#include "pages/layoutpage.h"

namespace {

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
        {QStringLiteral("layout"), QStringLiteral("Layout"), makePage<LayoutPage>},
    };
    return pages;
}
