/*
 * Holds the dialog's state and actions apart from its public class, which creates this object and
 * fills in the pointers while it is being constructed. The button actions and the text change
 * handling work on the same editor and form.
 */
#pragma once

#include "KestRuntimeStylesheetEditor.h"

#include <QMetaObject>

namespace Ui {
class KestRuntimeStylesheetEditor;
}
class CodeEditor;
class QssCompletion;
class QssHighlighter;
class QTimer;
class WidgetPicker;

class KestRuntimeStylesheetEditorPrivate
{
    Q_DECLARE_PUBLIC(KestRuntimeStylesheetEditor)

public:
    explicit KestRuntimeStylesheetEditorPrivate(KestRuntimeStylesheetEditor *q);
    ~KestRuntimeStylesheetEditorPrivate();

    // The buttons' slots.
    void browseFile();
    void loadFromFile();
    void saveToFile();
    void applyStyle();
    void readStyle();
    void setAutoApplyStyle(bool enable);

    void setText(const QString &text);
    void textChanged();
    void check();
    void showStatus(const QString &text);
    void applyIfValid();
    void apply();
    void picked(QWidget *widget);
    QString getAntiStyle() const;

    KestRuntimeStylesheetEditor *const q_ptr;
    // The form class is only declared here, so the destructor must be defined where it is
    // complete.
    QScopedPointer<Ui::KestRuntimeStylesheetEditor> ui;
    CodeEditor *editor = nullptr;
    QssHighlighter *highlighter = nullptr;
    QssCompletion *completion = nullptr;
    WidgetPicker *picker = nullptr;
    QTimer *checkTimer = nullptr;
    // Valid only while automatic applying is on.
    QMetaObject::Connection autoApplyConnection;

    Q_DISABLE_COPY(KestRuntimeStylesheetEditorPrivate)
};
