#pragma once

#include <QWidget>

class KestFrame;
class QLabel;
class QLineEdit;
class SignalLog;

/**
 * A KestFrame around a small grid of widgets, with text fields that edit the
 * frame's layoutMargin, layoutSpacing and layoutWidgetAlign as the user types,
 * and a read-out of what the frame reports back.
 */
class LayoutPage : public QWidget
{
    Q_OBJECT

public:
    explicit LayoutPage(SignalLog *log, QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(LayoutPage)

    QLineEdit *addField(const char *property);
    void apply(const char *property, const QString &text);
    void refreshReadout();

    KestFrame *m_frame;
    QLabel *m_readout;
};
