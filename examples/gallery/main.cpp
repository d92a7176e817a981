/*
 * Runs the gallery either as a window or as a command-line tool that prints or draws something and
 * exits. The palette and the style sheet are set on the application before the GalleryWindow is
 * made, since the window records both as its starting look. The page asked for, or else the
 * window, is then the subject of the screenshot and of the class list, which can be combined in
 * one run. Errors found here go through fail() to stderr, while the listings go to stdout.
 */
#include "gallerylook.h"
#include "gallerywindow.h"
#include "pages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>

namespace {

// Returns the exit code, so that main() can print the message and leave in one statement.
int fail(const QString &message)
{
    QTextStream(stderr) << "kest-gallery: " << message << '\n';
    return 1;
}

// When the file cannot be opened, the text is left as it was. QFile also opens resource paths, so
// the built-in sheet and a file on disk are read the same way.
bool readText(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromUtf8(file.readAll());
    return true;
}

// The class names of the object and of everything it owns, sorted, each once.
QStringList classesInTree(const QObject *root)
{
    QSet<QString> names{QString::fromLatin1(root->metaObject()->className())};
    // The search is recursive and takes in layouts, actions and other objects that are not
    // widgets. Twenty labels of one class still give one name, as the set drops repeats.
    const QList<QObject *> children = root->findChildren<QObject *>();
    for (const QObject *child : children)
        names.insert(QString::fromLatin1(child->metaObject()->className()));
    // A set has no dependable order, so sorting is what makes two listings comparable.
    QStringList sorted = names.values();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Pictures and listings need no display: unless the caller chose a platform, draw
// offscreen, so that they work on a headless machine too.
void useOffscreenWithoutWindow(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // The prefix test catches --screenshot=FILE as well as --screenshot followed by the file.
        // The two listing options take no value and are compared whole.
        if (arg.startsWith("--screenshot") || arg == "--list-classes" || arg == "--list-pages") {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // This must run before the QApplication is constructed, because the platform plugin is chosen
    // there. The parser does its work only after that, hence the separate scan of argv.
    useOffscreenWithoutWindow(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kest-gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Every KestWidget widget, live, one page per family."));
    parser.addHelpOption();
    const QCommandLineOption pageOption(QStringLiteral("page"), QStringLiteral("Open the page NAME."),
                                        QStringLiteral("NAME"));
    const QCommandLineOption styleOption(QStringLiteral("style-sheet"),
                                         QStringLiteral("Apply the style sheet in FILE instead of the demo one."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption paletteOption(QStringLiteral("palette"),
                                           QStringLiteral("Show the widgets in the Fusion style with a light or "
                                                          "a dark palette (NAME: light or dark)."),
                                           QStringLiteral("NAME"));
    const QCommandLineOption noSheetOption(QStringLiteral("no-style-sheet"),
                                           QStringLiteral("Start without any style sheet, as most applications run."));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Write the window, or the page given, to the PNG FILE "
                                                       "without showing it, then exit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption classesOption(QStringLiteral("list-classes"),
                                           QStringLiteral("Print the classes in the window, or in the page "
                                                          "given, then exit."));
    const QCommandLineOption pagesOption(QStringLiteral("list-pages"), QStringLiteral("Print the page names, then exit."));
    parser.addOptions({pageOption, styleOption, paletteOption, noSheetOption, shotOption, classesOption, pagesOption});
    // process() ends the program by itself for --help and for options it does not know.
    parser.process(app);

    QTextStream out(stdout);
    // The page names come from the registry alone, so they are printed before any look is set or
    // window built.
    if (parser.isSet(pagesOption)) {
        for (const GalleryPage &page : galleryPages())
            out << page.name << '\n';
        return 0;
    }

    if (parser.isSet(paletteOption)) {
        QPalette palette;
        if (!GalleryLook::paletteByName(parser.value(paletteOption), &palette))
            return fail(QStringLiteral("no palette \"%1\" (palettes: light, dark)").arg(parser.value(paletteOption)));
        GalleryLook::applyPalette(palette);
    }
    if (parser.isSet(noSheetOption) && parser.isSet(styleOption))
        return fail(QStringLiteral("--style-sheet and --no-style-sheet exclude each other"));
    // There are three cases: no sheet at all, the file given, or the demo sheet from the
    // application's resources. A sheet that cannot be read ends the run before a window exists.
    if (!parser.isSet(noSheetOption)) {
        const QString styleFile = parser.isSet(styleOption) ? parser.value(styleOption)
                                                            : QStringLiteral(":/gallery.qss");
        QString styleSheet;
        if (!readText(styleFile, &styleSheet))
            return fail(QStringLiteral("cannot read the style sheet \"%1\"").arg(styleFile));
        app.setStyleSheet(styleSheet);
    }

    GalleryWindow window;
    // With --page the subject becomes the page alone, so a screenshot then leaves out the tabs,
    // the toolbar and the log.
    QWidget *subject = &window;
    if (parser.isSet(pageOption)) {
        const QString name = parser.value(pageOption);
        if (!window.setCurrentPage(name)) {
            QStringList names;
            for (const GalleryPage &page : galleryPages())
                names.append(page.name);
            return fail(QStringLiteral("no page \"%1\" (pages: %2)").arg(name, names.join(QLatin1String(", "))));
        }
        subject = window.currentPage();
    }

    const bool shot = parser.isSet(shotOption);
    // The event loop runs only when neither a screenshot nor a class list is wanted; otherwise
    // main() does its work and returns without entering it.
    if (!shot && !parser.isSet(classesOption)) {
        window.show();
        return app.exec();
    }

    // Polished and laid out exactly as on screen, yet never mapped.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    if (shot) {
        const QString file = parser.value(shotOption);
        // save() returns false when the picture cannot be written. The run then ends here, before
        // a class list asked for along with it.
        if (!subject->grab().save(file, "PNG"))
            return fail(QStringLiteral("cannot write \"%1\"").arg(file));
    }
    if (parser.isSet(classesOption))
        out << classesInTree(subject).join(QLatin1Char('\n')) << '\n';
    return 0;
}
