#include <KestFrame.h>

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("KestWidget gallery"));
    auto *outer = new QVBoxLayout(&window);

    auto *frame = new KestFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto *inner = new QHBoxLayout(frame);
    for (const char *text : {"One", "Two", "Three"}) {
        auto *button = new QPushButton(QString::fromLatin1(text));
        button->setObjectName(QString::fromLatin1(text).toLower());
        inner->addWidget(button);
    }

    auto *form = new QFormLayout;
    auto *margin = new QLineEdit(frame->layoutMargin());
    auto *spacing = new QLineEdit(frame->layoutSpacing());
    auto *align = new QLineEdit(frame->layoutWidgetAlign());
    form->addRow(QStringLiteral("layoutMargin"), margin);
    form->addRow(QStringLiteral("layoutSpacing"), spacing);
    form->addRow(QStringLiteral("layoutWidgetAlign"), align);
    QObject::connect(margin, &QLineEdit::editingFinished, frame, [=] { frame->setLayoutMargin(margin->text()); });
    QObject::connect(spacing, &QLineEdit::editingFinished, frame, [=] { frame->setLayoutSpacing(spacing->text()); });
    QObject::connect(align, &QLineEdit::editingFinished, frame, [=] {
        frame->setLayoutWidgetAlign(align->text());
        inner->invalidate();
    });

    outer->addWidget(new QLabel(QStringLiteral("KestFrame: edit the layout through its text properties")));
    outer->addWidget(frame);
    outer->addLayout(form);
    window.resize(480, 240);
    window.show();
    return app.exec();
}
