// Loads the installed Designer plugin the way Designer and QUiLoader find plugins
// (QT_PLUGIN_PATH, then designer/), creates each of its widgets, and checks that the
// plugin and the library it pulled in are the installed ones.
// Usage: kest_plugin_check PLUGIN_FOLDER LIBRARY_FOLDER LIBRARY_SONAME
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QUiLoader>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// Every mapped copy of the file that @p expected resolves to, by its file name, so
// that a copy from elsewhere counts too.
QStringList mappedCopies(const QString &expected)
{
    const QString name = QFileInfo(QFileInfo(expected).canonicalFilePath()).fileName();
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (name.isEmpty() || !maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList copies;
    const QStringList lines = QString::fromLocal8Bit(maps.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int slash = line.indexOf(QLatin1Char('/'));
        if (slash < 0)
            continue;
        const QFileInfo file(line.mid(slash));
        if (file.fileName() == name && !copies.contains(file.canonicalFilePath()))
            copies.append(file.canonicalFilePath());
    }
    return copies;
}

bool fail(const QString &why)
{
    std::fprintf(stderr, "kest_plugin_check: %s\n", qPrintable(why));
    return false;
}

bool check(const QString &pluginFolder, const QString &libraryFolder, const QString &soname)
{
    QUiLoader loader;
    QStringList ours;
    const QStringList available = loader.availableWidgets();
    for (const QString &name : available) {
        if (name.startsWith(QLatin1String("Kest")) || name == QLatin1String("QLedMatrix"))
            ours.append(name);
    }
    if (!ours.contains(QLatin1String("KestSlider")))
        return fail(QStringLiteral("no KestSlider among the widgets: ") + available.join(QLatin1Char(' ')));
    for (const QString &name : qAsConst(ours)) {
        const std::unique_ptr<QWidget> widget(loader.createWidget(name));
        if (!widget || QLatin1String(widget->metaObject()->className()) != name)
            return fail(QStringLiteral("could not create a ") + name);
    }
    const QString plugin = pluginFolder + QStringLiteral("/kestwidgetsplugin.so");
    const QStringList plugins = mappedCopies(plugin);
    if (plugins != QStringList{QFileInfo(plugin).canonicalFilePath()})
        return fail(QStringLiteral("plugin loaded from ") + plugins.join(QLatin1Char(' ')));
    const QString library = libraryFolder + QLatin1Char('/') + soname;
    const QStringList libraries = mappedCopies(library);
    if (libraries != QStringList{QFileInfo(library).canonicalFilePath()})
        return fail(soname + QStringLiteral(" loaded from ") + libraries.join(QLatin1Char(' ')));
    std::printf("%d widgets from %s\n", int(ours.size()), qPrintable(plugins.first()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4)
        return fail(QStringLiteral("usage: kest_plugin_check PLUGIN_FOLDER LIBRARY_FOLDER LIBRARY_SONAME")) ? 0 : 2;
    return check(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]))
               ? 0
               : 1;
}
