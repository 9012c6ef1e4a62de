#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "CWheelGuard.h"

namespace {

// A page taller than its scroll area, with a spin box in a nested frame.
struct ScrolledPage
{
    ScrolledPage()
    {
        area.resize(300, 200);
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        // Takes the focus when the window shows, as a page's first input would.
        focusSink = new QLineEdit(page);
        layout->addWidget(focusSink);
        auto* frame = new QWidget(page);
        auto* frameLayout = new QVBoxLayout(frame);
        spin = new QDoubleSpinBox(frame);
        spin->setDecimals(3);
        spin->setSingleStep(0.01);
        spin->setValue(0.010);
        frameLayout->addWidget(spin);
        layout->addWidget(frame);
        layout->addSpacing(2000);
        area.setWidget(page);
        CWheelGuard::install(page);
        area.show();
        focusSink->setFocus();
    }

    static void turnWheel(QWidget* target)
    {
        const QPoint at = target->rect().center();
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // As from the window system: Qt then hands the turn up the parents
        // and gives a wheel-focus widget the focus, as for a real mouse.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::sendEvent(target, &wheel);
    }

    QScrollArea area;
    QDoubleSpinBox* spin = nullptr;
    QLineEdit* focusSink = nullptr;
};

} // namespace

class TestWheelGuard : public QObject
{
    Q_OBJECT

private slots:
    // An unfocused spin box keeps its value and the page scrolls instead,
    // also for a box added after the guard and one turned over its text.
    void unfocusedSpinBoxScrollsThePage_data()
    {
        QTest::addColumn<bool>("addedLater");
        QTest::addColumn<bool>("overTheText");
        QTest::newRow("present at install") << false << false;
        QTest::newRow("over its text") << false << true;
        QTest::newRow("added later") << true << false;
    }
    void unfocusedSpinBoxScrollsThePage()
    {
        QFETCH(bool, addedLater);
        QFETCH(bool, overTheText);
        ScrolledPage f;
        QAbstractSpinBox* box = f.spin;
        if (addedLater) {
            auto* later = new QSpinBox(f.spin->parentWidget());
            later->setValue(20);
            f.spin->parentWidget()->layout()->addWidget(later);
            later->show();
            box = later;
        }
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        QVERIFY(!box->hasFocus());
        QVERIFY2((box->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus, "a wheel turn would focus the box");
        const QString before = box->text();
        QWidget* target = box;
        if (overTheText)
            target = box->findChild<QLineEdit*>();
        QVERIFY(target);
        QCOMPARE(f.area.verticalScrollBar()->value(), 0);
        ScrolledPage::turnWheel(target);
        QCOMPARE(box->text(), before);
        // One turn scrolls the page by one step, not once per parent.
        QCOMPARE(f.area.verticalScrollBar()->value(), 3 * f.area.verticalScrollBar()->singleStep());
    }

    // Once the user has clicked or tabbed into the box, the wheel steps it.
    void focusedSpinBoxTakesTheWheel()
    {
        ScrolledPage f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        f.area.activateWindow();
        f.spin->setFocus(Qt::MouseFocusReason);
        QVERIFY(f.spin->hasFocus());
        ScrolledPage::turnWheel(f.spin);
        QCOMPARE(f.spin->value(), 0.0);
        QCOMPARE(f.area.verticalScrollBar()->value(), 0);
    }

    void secondInstallAddsNoGuard()
    {
        QWidget root;
        CWheelGuard::install(&root);
        CWheelGuard::install(&root);
        QCOMPARE(root.findChildren<CWheelGuard*>().size(), 1);
    }
};

QTEST_MAIN(TestWheelGuard)
#include "tst_wheelguard.moc"
