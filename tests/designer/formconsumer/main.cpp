// Built at test time from a form that Designer saved: compiling it is the first check,
// the properties its uic code sets are the second.
#include "formdump.h"
#include "ui_designerform.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget form;
    Ui::DesignerForm ui;
    ui.setupUi(&form);
    QTextStream out(stdout);
    for (const QString &line : KestFormDump::lines(&form))
        out << line << '\n';
    return 0;
}
