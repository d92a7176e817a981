#pragma once

#include <KestSlider.h>
#include <KestWidgetExport.h>

#include <QScopedPointer>
#include <QStringList>

class KestTimelineSliderPrivate;

/**
 * A KestSlider whose value stands for a point in time, in milliseconds.
 *
 * The slider maps times within its time range (start to end time) onto the
 * positions 0 to 1000 and back, keeps the current time in step with its value
 * (and so with the default thumb), fences the default thumb in between the
 * optional left and right bounds, and shows the time under the pointer as a
 * tooltip. The start time (or, in ScaleToBounds, the left bound) sits at
 * position 0 and the end time (or the right bound) at the maximum.
 *
 * A negative bound means there is no such bound: setting one clears that side.
 * Setters do nothing when the value does not change.
 */
class KESTWIDGET_EXPORT KestTimelineSlider : public KestSlider
{
    Q_OBJECT
    /** Start of the time range; 0 by default. A new start re-maps the bounds and the time. */
    Q_PROPERTY(qlonglong startTime READ startTime WRITE setStartTime)
    /** End of the time range; 0 by default. A new end re-maps the bounds and the time. */
    Q_PROPERTY(qlonglong endTime READ endTime WRITE setEndTime)
    /**
     * −1 (no bound) by default; a new bound limits the default thumb and re-maps the
     * time. A negative bound is stored as −1 and gives the default thumb the slider's
     * minimum as its lower limit again.
     */
    Q_PROPERTY(qlonglong leftBound READ leftBound WRITE setLeftBound)
    /**
     * −1 (no bound) by default; a new bound limits the default thumb and re-maps the
     * time. A negative bound is stored as −1 and gives the default thumb the slider's
     * maximum as its upper limit again.
     */
    Q_PROPERTY(qlonglong rightBound READ rightBound WRITE setRightBound)
    /**
     * The current time; 0 by default. Setting it moves the slider to the
     * position of the time, and stores the time of that position (there are
     * 1001 positions): a time that maps to the current position changes nothing.
     */
    Q_PROPERTY(qlonglong time READ time WRITE setTime NOTIFY timeChanged)
    /** Empty by default; stored for style sheet selectors only, without re-polishing. */
    Q_PROPERTY(QString styleTag READ getStyleTag WRITE setStyleTag)
    /**
     * Candidate time formats for the tooltip, empty by default ("hh:mm:ss" is
     * used then). The tooltip shows the time a press at the pointer sets, in the
     * first format that shows it with the least loss, as KestTimeEdit chooses.
     */
    Q_PROPERTY(QStringList displayFormatList READ getDisplayFormatList WRITE setDisplayFormatList)

public:
    enum BoundingMode {
        /** A bound that is set replaces that end of the time range in the mapping. */
        ScaleToBounds = 0,
        /** The mapping uses the whole time range; bounds only clamp times and limit the default thumb. */
        LimitToBounds = 1
    };

    explicit KestTimelineSlider(QWidget *parent = nullptr);
    ~KestTimelineSlider() override;

    qint64 startTime() const;
    void setStartTime(qint64 time);
    qint64 endTime() const;
    void setEndTime(qint64 time);
    void setTimeRange(qint64 start, qint64 end);

    qint64 leftBound() const;
    void setLeftBound(qint64 bound);
    qint64 rightBound() const;
    void setRightBound(qint64 bound);
    void setBoundRange(qint64 left, qint64 right);
    /**
     * Clears both bounds and gives the default thumb the slider's range again, and
     * with it the slider's value; the time is not re-mapped.
     */
    void removeBoundRange();

    qint64 time() const;
    void setTime(qint64 time);
    /** Sets the value and the time to 0 without emitting any signal; the default thumb stays where it is. */
    void reset();

    /** ScaleToBounds by default. Stores only: nothing is re-mapped. */
    BoundingMode boundingMode() const;
    void setBoundingMode(BoundingMode mode);

    /** The position of @p time, clamped into the time range and the bounds; 0 for a range of zero length. */
    int time2position(qint64 time) const;
    /**
     * The time at @p position, clamped into the slider's range; the default
     * thumb's limits give the bounds exactly. A slider whose minimum equals its
     * maximum maps every position to the start of the mapped stretch.
     */
    qint64 position2time(int position) const;

    QString getStyleTag() const;
    void setStyleTag(const QString &tag);
    QStringList getDisplayFormatList() const;
    void setDisplayFormatList(const QStringList &formats);

Q_SIGNALS:
    void timeChanged(qlonglong time);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Q_DECLARE_PRIVATE(KestTimelineSlider)
    QScopedPointer<KestTimelineSliderPrivate> const d_ptr;

    Q_PRIVATE_SLOT(d_func(), void updateTime(int value))

    Q_DISABLE_COPY(KestTimelineSlider)
};
