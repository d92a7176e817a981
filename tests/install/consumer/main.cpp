// A program as a user of the installed library writes it.
#include <KestFrame.h>
#include <KestUtil.h>

#include <QApplication>
#include <QHBoxLayout>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KestFrame frame;
    new QHBoxLayout(&frame);
    frame.setLayoutMargin(QStringLiteral("1 2"));
    const QString text = frame.layoutMargin();
    std::printf("%s %s\n", frame.metaObject()->className(), qPrintable(text));
    return text == QLatin1String("1 2 1 2") && Util::strToMargins(text) == QMargins(2, 1, 2, 1) ? 0 : 1;
}
