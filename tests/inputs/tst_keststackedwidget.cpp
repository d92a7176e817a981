/*
 * Exercises a stacked widget that, while autoFit is on, takes both of its size hints from the
 * current page's minimum hint instead of from all pages. A plain QStackedWidget holding the same
 * pages supplies the expected hints for the switched-off and empty cases. The two layout tests
 * then check that a change reaches the enclosing layout, which keeps old hints until the stack
 * asks it to read them again.
 */
#include <KestStackedWidget.h>

#include "kestmetaproperties.h"
#include "kesttest.h"

#include <QLayout>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A page whose size hint is larger than its minimum hint, so the two cannot be confused.
class Page : public QWidget
{
public:
    explicit Page(const QSize &minimum)
        : minimum(minimum)
    {
    }

    QSize minimumSizeHint() const override { return minimum; }
    QSize sizeHint() const override { return minimum + QSize(40, 40); }

    // Changing this alters both hints without telling any layout, which switchOnUpdatesGeometry()
    // relies on.
    QSize minimum;
};

const QSize SmallPage(100, 50);
const QSize LargePage(300, 200);

// Index 0 is the small page and index 1 the large one. Taking the base type lets the plain
// reference stack get the same pages; the stack owns them.
void addPages(QStackedWidget *stack)
{
    stack->addWidget(new Page(SmallPage));
    stack->addWidget(new Page(LargePage));
}

} // namespace

class tst_KestStackedWidget : public QObject
{
    Q_OBJECT

private slots:
    void metaObject();
    void hints_data();
    void hints();
    void emptyUsesBaseHints();
    void enclosingLayoutFollows();
    void switchOnUpdatesGeometry();
};

void tst_KestStackedWidget::metaObject()
{
    const QMetaObject &mo = KestStackedWidget::staticMetaObject;
    QCOMPARE(QString::fromLatin1(mo.className()), QStringLiteral("KestStackedWidget"));
    QCOMPARE(KestTest::ownProperties(mo), QStringList{"autoFit"});
    QVERIFY(mo.indexOfSlot("fitToContent()") >= 0);
    // fitToContent() is the one signal, slot or invokable method the class itself adds.
    QCOMPARE(mo.methodCount() - mo.methodOffset(), 1);

    KestStackedWidget stack;
    QVERIFY(stack.autoFit());
}

void tst_KestStackedWidget::hints_data()
{
    QTest::addColumn<bool>("autoFit");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("followsPage");

    QTest::newRow("small page") << true << 0 << true;
    QTest::newRow("large page") << true << 1 << true;
    QTest::newRow("off, small page") << false << 0 << false;
    QTest::newRow("off, large page") << false << 1 << false;
}

void tst_KestStackedWidget::hints()
{
    QFETCH(bool, autoFit);
    QFETCH(int, index);
    QFETCH(bool, followsPage);

    KestStackedWidget stack;
    addPages(&stack);
    stack.setAutoFit(autoFit);
    stack.setCurrentIndex(index);

    QStackedWidget base;
    addPages(&base);
    base.setCurrentIndex(index);

    const QSize page = stack.currentWidget()->minimumSizeHint();
    QCOMPARE(stack.sizeHint(), followsPage ? page : base.sizeHint());
    QCOMPARE(stack.minimumSizeHint(), followsPage ? page : base.minimumSizeHint());
    // The plain stack's hint covers its largest page, 300 + 40 by 200 + 40, so it differs from
    // either page's minimum. This shows that the two modes really give different results.
    if (!followsPage)
        QVERIFY(stack.sizeHint() != page);
}

void tst_KestStackedWidget::emptyUsesBaseHints()
{
    // With no current page there is nothing to fit, so the base hints apply although autoFit is
    // on.
    KestStackedWidget stack;
    QStackedWidget base;
    QVERIFY(stack.autoFit());
    QCOMPARE(stack.sizeHint(), base.sizeHint());
    QCOMPARE(stack.minimumSizeHint(), base.minimumSizeHint());
}

void tst_KestStackedWidget::enclosingLayoutFollows()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Without margins the window has exactly the size of the stack. SetFixedSize below makes the
    // window follow the layout's hint in both directions, so it also shrinks again.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *stack = new KestStackedWidget;
    addPages(stack);
    layout->addWidget(stack);
    QVERIFY(KestTest::showAndWait(&window));
    // Layout changes arrive through posted events, so the sizes are polled.
    QTRY_COMPARE(stack->size(), SmallPage);

    stack->setCurrentIndex(1);
    QTRY_COMPARE(stack->size(), LargePage);
    QTRY_COMPARE(window.size(), LargePage);

    stack->setCurrentIndex(0);
    QTRY_COMPARE(stack->size(), SmallPage);
    QTRY_COMPARE(window.size(), SmallPage);
}

void tst_KestStackedWidget::switchOnUpdatesGeometry()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *stack = new KestStackedWidget;
    auto *page = new Page(SmallPage);
    stack->addWidget(page);
    layout->addWidget(stack);
    QVERIFY(KestTest::showAndWait(&window));

    // The layout caches the hints it read until the widget asks for an update.
    QLayoutItem *item = layout->itemAt(0);
    // This read also fills the layout's cache with 100 by 50.
    QCOMPARE(item->sizeHint(), SmallPage);
    page->minimum = LargePage;

    // Switching off asks for no update: the layout still reports the cached hint although the
    // stack's own hint has changed. Switching on below does ask, and the layout then sees 300 by
    // 200.
    stack->setAutoFit(false);
    QCOMPARE(item->sizeHint(), SmallPage);
    QVERIFY(stack->sizeHint() != SmallPage);

    stack->setAutoFit(true);
    QCOMPARE(item->sizeHint(), LargePage);

    page->minimum = QSize(120, 60);
    QCOMPARE(item->sizeHint(), LargePage);
    // A page that changes its hint by itself goes unnoticed until this call makes the layout read
    // it again.
    stack->fitToContent();
    QCOMPARE(item->sizeHint(), QSize(120, 60));
}

QTEST_MAIN(tst_KestStackedWidget)
#include "tst_keststackedwidget.moc"
