#pragma once

#include <QString>
#include <QVector>

class QWidget;
class SignalLog;

/**
 * One page of the gallery: its command-line name (--page), its tab title and
 * the function that builds it. A page reports the signals of its widgets to
 * the log it is given.
 */
struct GalleryPage
{
    QString name;
    QString title;
    QWidget *(*create)(SignalLog *log);
};

/** The registered pages in tab order. */
const QVector<GalleryPage> &galleryPages();
