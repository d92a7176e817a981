// Mistakes an application easily makes with the sliders, magnets and points:
// none may crash, and each has a documented result.

#include <KestMagnet.h>
#include <KestSlider.h>
#include <KestSliderMagneticPoint.h>
#include <KestSliderThumb.h>

#include "kestdrag.h"
#include "kesttest.h"

#include <QPointer>
#include <QSlider>
#include <QTest>

#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A shown horizontal slider, range 0 to 100 on 200 pixels of axis (a value v
// sits at x = 2v + 6), with thumbs "a" at 10 and "b" at 80 on their own rows.
struct Fixture
{
    Fixture()
    {
        // 212 pixels less 6 at either end leave the 200 pixels of axis. The margins 14 and 28 put
        // the thumbs on separate rows, so a drag of one does not land on the other.
        slider.setOrientation(Qt::Horizontal);
        slider.setRange(0, 100);
        slider.resize(212, 42);
        a = slider.addThumb(QStringLiteral("a"));
        a->setParentMargin(14);
        a->setValue(10);
        b = slider.addThumb(QStringLiteral("b"));
        b->setParentMargin(28);
        b->setValue(80);
    }

    // Drags thumb a so that its marking point asks for the value.
    void dragA(int value) { KestTest::drag(a, QPoint(7, 7), {QPoint(2 * value + 6, 21)}); }

    KestSlider slider;
    // Not owned here. A row that removes a thumb must not use its pointer afterwards; such rows
    // look the name up in the slider or watch a QPointer.
    KestSliderThumb *a;
    KestSliderThumb *b;
};

using Mistake = std::function<void(Fixture &)>;

#ifndef QT_NO_DEBUG
// Runs the call in a child process; true when it stopped on an assertion naming @p where.
bool stopsOnAssertion(const std::function<void()> &call, const QByteArray &where)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // Both streams go into the pipe, because QtTest's logger prints the fatal message to
        // stdout while Qt's plain handler uses stderr.
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        call();
        // Reached when no assertion stopped the call; status 0 then makes the parent return false.
        // _exit skips the exit handlers and stdio buffers inherited from the parent, and keeps the
        // child from running the rest of the tests.
        _exit(0);
    }
    // The parent has to give up its write end: while it is open, read() would wait for more data
    // and not report the end.
    close(out[1]);
    QByteArray text;
    char buffer[4096];
    // Reads up to the end before waiting for the child. The other way round, a child that fills
    // the pipe would block in write() while the parent blocks in waitpid().
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, int(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const bool exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // A crash alone does not count, nor does the message alone. Q_ASSERT_X prints "ASSERT failure
    // in" followed by its first argument, so @p where must be the start of that argument; a plain
    // Q_ASSERT prints another text and does not match.
    return !exitedCleanly && text.contains("ASSERT failure in " + where);
}
#endif

} // namespace

// Needed at global scope so that QtTest can carry the callables in its data columns.
Q_DECLARE_METATYPE(Mistake)
Q_DECLARE_METATYPE(std::function<void()>)

class tst_KestSliderMistakes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mistakes_data();
    void mistakes();
    void contracts_data();
    void contracts();
};

void tst_KestSliderMistakes::mistakes_data()
{
    // The lambdas are only stored here; mistakes() runs them later, one per row, on a new fixture.
    // A failing QCOMPARE inside one leaves just that lambda, but is still recorded against the
    // row.
    QTest::addColumn<Mistake>("mistake");

    QTest::newRow("fixed point deleted while attached") << Mistake([](Fixture &f) {
        auto point = std::make_unique<KestMagnetFixedPoint>(50);
        f.a->magnet().attachPoint(point.get(), KestMagnet::Magnetism(10));
        // A copy takes the attachment along, so deleting the point has to reach this magnet as
        // well as the thumb's own. 45 and 46 lie within 10 of 50: a point still attached would
        // give 50 in both checks.
        const KestMagnet copy = f.a->magnet();
        point.reset();
        f.dragA(45);
        QCOMPARE(f.a->value(), 45);
        KestMagnet later(40);
        later = copy;
        QCOMPARE(later.moveTo(46), 46);
    });
    QTest::newRow("magnet gone before its point") << Mistake([](Fixture &) {
        KestMagnetFixedPoint point(50);
        {
            KestMagnet magnet(40);
            magnet.attachPoint(&point, KestMagnet::Magnetism(10));
            // The attachment moves with the magnet: 46 is within 10 of the point and becomes 50.
            // The point is declared outside the block so that it is destroyed after both magnets.
            KestMagnet moved(std::move(magnet));
            QCOMPARE(moved.moveTo(46), 50);
        }
        // The point, destroyed after its magnets, must not reach back into them.
    });
    QTest::newRow("thumb removed while a magnet holds its point") << Mistake([](Fixture &f) {
        f.b->setValue(50);
        KestMagnetSliderThumbPoint onB(*f.b);
        f.a->magnet().attachPoint(&onB, KestMagnet::Magnetism(10));
        // Removing b also takes its point off a's magnet, or the drag to 45 would end at 50.
        f.slider.removeThumb(QStringLiteral("b"));
        f.dragA(45);
        QCOMPARE(f.a->value(), 45);
        // The point stays at the thumb's last value.
        QCOMPARE(onB.position(), 50);
        // The point is still usable after its thumb is gone: attached again, it pulls 47 to the 50
        // it kept.
        f.a->magnet().attachPoint(&onB, KestMagnet::Magnetism(10));
        f.dragA(47);
        QCOMPARE(f.a->value(), 50);
    });
    QTest::newRow("thumb point on another slider deleted") << Mistake([](Fixture &f) {
        auto other = std::make_unique<KestSlider>();
        other->setValue(50);
        KestMagnetSliderThumbPoint onOther(*other->defaultThumb());
        f.a->magnet().attachPoint(&onOther, KestMagnet::Magnetism(10));
        // Here the thumb goes by destruction of its whole slider and not by removeThumb(). The
        // result is the same: the point no longer pulls, and 45 stays 45.
        other.reset();
        f.dragA(45);
        QCOMPARE(f.a->value(), 45);
    });
    QTest::newRow("removed from its toggled, clicked") << Mistake([](Fixture &f) {
        // A QPointer, since the thumb object may outlive its removal for a while: it is still
        // inside its own signal when it is removed.
        QPointer<KestSliderThumb> a = f.a;
        bool goneAtOnce = false;
        QObject::connect(f.a, &QAbstractButton::toggled, &f.slider, [&] {
            f.slider.removeThumb(QStringLiteral("a"));
            // Taken inside the slot: by the time removeThumb() returns, the thumb must have left
            // both the lookup and the selection, even if the object itself is deleted later.
            goneAtOnce = !f.slider.thumbByName(QStringLiteral("a")) && f.slider.selectedThumb() != a;
        });
        QTest::mouseClick(f.a, Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
        QVERIFY(goneAtOnce);
        QCOMPARE(f.slider.selectedThumb(), f.slider.defaultThumb());
        QTRY_VERIFY(a.isNull());
    });
    QTest::newRow("removed from its toggled, checked by code") << Mistake([](Fixture &f) {
        QPointer<KestSliderThumb> a = f.a;
        QObject::connect(f.a, &QAbstractButton::toggled, &f.slider,
                         [&] { f.slider.removeThumb(QStringLiteral("a")); });
        // The same removal without mouse events around it, so the call returns straight into
        // setChecked().
        f.a->setChecked(true);
        QCOMPARE(f.slider.thumbByName(QStringLiteral("a")), nullptr);
        QCOMPARE(f.slider.selectedThumb(), f.slider.defaultThumb());
        QTRY_VERIFY(a.isNull());
    });
    QTest::newRow("removed from its toggled, unchecked by another click") << Mistake([](Fixture &f) {
        // b is checked first so that the click on a unchecks it. Its toggled(false) then removes b
        // in the middle of the switch, and a must still end up checked and selected.
        f.b->setChecked(true);
        QObject::connect(f.b, &QAbstractButton::toggled, &f.slider, [&](bool on) {
            if (!on)
                f.slider.removeThumb(QStringLiteral("b"));
        });
        QTest::mouseClick(f.a, Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
        QCOMPARE(f.slider.thumbByName(QStringLiteral("b")), nullptr);
        QVERIFY(f.a->isChecked());
        QCOMPARE(f.slider.selectedThumb(), f.a);
    });
    QTest::newRow("removed from its valueChanged while dragged") << Mistake([](Fixture &f) {
        QObject::connect(f.a, &KestSliderThumb::valueChanged, &f.slider,
                         [&] { f.slider.removeThumb(QStringLiteral("a")); });
        // The value goes from 10 towards 45, so the signal removes the thumb while the mouse
        // button is held.
        f.dragA(45);
        QCOMPARE(f.slider.thumbByName(QStringLiteral("a")), nullptr);
        // The drag ended with the thumb: the slider is not left held down.
        QVERIFY(!f.slider.isSliderDown());
    });
    QTest::newRow("removed from its dragStarted") << Mistake([](Fixture &f) {
        QObject::connect(f.a, &KestSliderThumb::dragStarted, &f.slider,
                         [&] { f.slider.removeThumb(QStringLiteral("a")); });
        f.dragA(45);
        QCOMPARE(f.slider.thumbByName(QStringLiteral("a")), nullptr);
        QVERIFY(!f.slider.isSliderDown());
    });
    QTest::newRow("removed from its pressed") << Mistake([](Fixture &f) {
        QObject::connect(f.a, &QAbstractButton::pressed, &f.slider,
                         [&] { f.slider.removeThumb(QStringLiteral("a")); });
        // mouseClick sends a press and then a release to the same widget, so the object has to
        // survive its removal during the press.
        QTest::mouseClick(f.a, Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
        QCOMPARE(f.slider.thumbByName(QStringLiteral("a")), nullptr);
        QCOMPARE(f.slider.selectedThumb(), f.slider.defaultThumb());
    });
    QTest::newRow("removed from its stepped") << Mistake([](Fixture &f) {
        QObject::connect(f.a, &KestSliderThumb::stepped, &f.slider,
                         [&] { f.slider.removeThumb(QStringLiteral("a")); });
        QTest::keyClick(f.a, Qt::Key_Right);
        QCOMPARE(f.slider.thumbByName(QStringLiteral("a")), nullptr);
    });
    QTest::newRow("default removed from its valueChanged") << Mistake([](Fixture &f) {
        QObject::connect(f.slider.defaultThumb(), &KestSliderThumb::valueChanged, &f.slider,
                         [&] { f.slider.removeThumb(QStringLiteral("default")); });
        // The new value reaches the default thumb, whose signal removes it in the middle of the
        // call. The slider still has to finish at 40, and defaultThumb() is null from then on.
        f.slider.setValue(40);
        QCOMPARE(f.slider.defaultThumb(), nullptr);
        QCOMPARE(f.slider.value(), 40);
    });
    QTest::newRow("null thumb placed") << Mistake([](Fixture &f) {
        // Placing a null thumb has to be a call without effect. The slider is then set to 50,
        // which is the value that 49 sticks to below.
        f.slider.moveThumbTo(nullptr, 50);
        f.slider.setStickEnable(true);
        f.slider.setValue(50);
        // A null thumb is not the default one, so it sticks.
        QCOMPARE(f.slider.correctStickValue(nullptr, 49), 50);
    });
    QTest::newRow("magnetic point without a slider") << Mistake([](Fixture &) {
        QSlider plain(Qt::Horizontal);
        plain.resize(200, 20);
        // Without a slider the point has no parent, so the row installs it as an event filter and
        // deletes it by hand.
        auto *point = new KestSliderMagneticPoint(nullptr, 50, 10);
        QCOMPARE(point->parent(), nullptr);
        plain.installEventFilter(point);
        QVERIFY(KestTest::showAndWait(&plain));
        plain.setFocus();
        QTest::mousePress(&plain, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
        // From far away up to the middle of the 200 pixel slider, near the point's value 50, so
        // that the filter sees moves both away from and close to its position.
        for (const int x : {20, 90, 95, 100})
            QTest::mouseMove(&plain, QPoint(x, 10));
        QTest::mouseRelease(&plain, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
        delete point;
    });
    QTest::newRow("magnetic point outlives its slider") << Mistake([](Fixture &) {
        auto plain = std::make_unique<QSlider>(Qt::Horizontal);
        std::unique_ptr<KestSliderMagneticPoint> point(new KestSliderMagneticPoint(plain.get(), 50, 10));
        // Leaves the unique_ptr as sole owner; a parent would delete the point as well. The point
        // is then destroyed after the slider it was made for.
        point->setParent(nullptr);
        plain.reset();
    });
}

void tst_KestSliderMistakes::mistakes()
{
    QFETCH(Mistake, mistake);

    // Destroyed after the row's lambda has returned, so points local to a row die first, some of
    // them still attached to a thumb's magnet.
    Fixture fixture;
    QVERIFY(KestTest::showAndWait(&fixture.slider));
    mistake(fixture);
}

void tst_KestSliderMistakes::contracts_data()
{
    // The text a debug build's assertion must name, followed by the call that breaks the contract.
    QTest::addColumn<QByteArray>("where");
    QTest::addColumn<std::function<void()>>("call");

    // In a release build the call returns; what it leaves behind is checked here.
    QTest::newRow("thumb without a slider") << QByteArray("KestSliderThumb::KestSliderThumb")
                                            << std::function<void()>([] {
                                                   KestSliderThumb thumb(nullptr);
                                                   QCOMPARE(thumb.value(), 0);
                                                   // The later maximum of 300 decides the result, so
                                                   // the 500 must not have been cut to a smaller limit
                                                   // before.
                                                   thumb.setValue(500);
                                                   thumb.setMaximum(300);
                                                   QCOMPARE(thumb.value(), 300);
                                                   thumb.setZOrder(2);
                                                   thumb.setPointOffset(3);
                                                   QVERIFY(KestTest::showAndWait(&thumb));
                                                   QTest::mouseClick(&thumb, Qt::LeftButton);
                                                   QVERIFY(thumb.isChecked());
                                                   // A drag on a thumb that has no slider has no axis
                                                   // to read a value from: the value stays at 300.
                                                   QTest::mousePress(&thumb, Qt::LeftButton, Qt::NoModifier, QPoint(7, 7));
                                                   QTest::mouseMove(&thumb, QPoint(12, 9));
                                                   QTest::mouseRelease(&thumb, Qt::LeftButton, Qt::NoModifier, QPoint(12, 9));
                                                   QCOMPARE(thumb.value(), 300);
                                               });
    QTest::newRow("null point attached") << QByteArray("KestMagnet::attachPoint")
                                         << std::function<void()>([] {
                                                KestMagnet magnet(0);
                                                // The null point leaves no pull behind, so 3 stays
                                                // 3, and detaching it is accepted as well.
                                                magnet.attachPoint(nullptr, KestMagnet::Magnetism(5));
                                                QCOMPARE(magnet.moveTo(3), 3);
                                                magnet.detachPoint(nullptr);
                                            });
}

void tst_KestSliderMistakes::contracts()
{
    QFETCH(QByteArray, where);
    QFETCH(std::function<void()>, call);

#ifdef QT_NO_DEBUG
    // Without assertions the call runs in this process, where its own checks count. In a debug
    // build the child stops at the assertion, so the checks behind it are not reached.
    Q_UNUSED(where);
    call();
#else
    QVERIFY(stopsOnAssertion(call, where));
#endif
}

QTEST_MAIN(tst_KestSliderMistakes)
#include "tst_kestslidermistakes.moc"
