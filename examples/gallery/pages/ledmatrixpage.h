#pragma once

#include <QImage>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLedMatrix;
class QLineEdit;
class QSpinBox;
class QTimer;
class SignalLog;

/**
 * A QLedMatrix showing text that scrolls by one column per timer tick, with
 * controls for the grid's size and its three colours.
 *
 * The text is rendered once into a bitmap as tall as the grid, and each frame
 * lights the lamps of a window onto it. The animation runs only while the
 * page is visible; its first frame shows the text from its start, so a
 * picture of a freshly shown page is always the same.
 */
class LedMatrixPage : public QWidget
{
    Q_OBJECT

public:
    explicit LedMatrixPage(SignalLog *log, QWidget *parent = nullptr);

    /** Time per frame, in milliseconds. */
    static constexpr int FrameInterval = 80;

    /** The banner column shown in the grid's first column. */
    int offset() const { return m_offset; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Q_DISABLE_COPY(LedMatrixPage)

    void runAnimation();
    void renderBanner();
    void drawFrame();
    void advance();

    QLedMatrix *m_matrix;
    QTimer *m_timer;
    QLineEdit *m_text;
    QSpinBox *m_rows;
    QSpinBox *m_columns;
    QComboBox *m_onColour;
    QComboBox *m_darkColour;
    QComboBox *m_background;
    QCheckBox *m_scroll;
    // The text as lit (white) and dark (black) pixels, one row per lamp row.
    QImage m_banner;
    int m_offset = 0;
};
