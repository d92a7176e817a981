// The one accessibility factory of the library: Qt asks it for every class
// name along an object's meta-object chain, most derived first, so a class
// without an entry here gets what its nearest listed base (or Qt) gives.

#include "../inputs/kestinputsaccessible_p.h"
#include "../ledmatrix/qledmatrixaccessible_p.h"
#include "../sliders/kestslideraccessible_p.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

namespace {

template<typename Accessible>
QAccessibleInterface *make(QWidget *widget)
{
    return new Accessible(widget);
}

struct Entry
{
    const char *className;
    QAccessibleInterface *(*create)(QWidget *);
};

constexpr Entry Entries[] = {
    {"KestSliderThumb", make<KestSliderThumbAccessible>},
    {"KestSlider", make<KestSliderAccessible>},
    {"KestTimelineSlider", make<KestTimelineSliderAccessible>},
    {"KestDoubleSlider", make<KestDoubleSliderAccessible>},
    {"KestSliderButton", make<KestSliderButtonAccessible>},
    {"KestLabel", make<KestLabelAccessible>},
    {"KestLineEdit", make<KestLineEditAccessible>},
    {"KestComboBox", make<KestComboBoxAccessible>},
    {"QLedMatrix", make<QLedMatrixAccessible>},
};

QAccessibleInterface *kestAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    for (const Entry &entry : Entries) {
        if (className == QLatin1String(entry.className))
            return entry.create(static_cast<QWidget *>(object));
    }
    return nullptr;
}

// Installed when the library is loaded: the factory list is plain static data in
// QtGui and needs no application object yet.
void installKestAccessibleFactory()
{
    QAccessible::installFactory(kestAccessibleFactory);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installKestAccessibleFactory)
