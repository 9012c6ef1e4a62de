#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <QComboBox>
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
    // An unfocused spin box or combo box keeps its value and the page
    // scrolls instead, also for a box added after the guard and one turned
    // over its text.
    void unfocusedBoxScrollsThePage_data()
    {
        QTest::addColumn<QString>("later");
        QTest::addColumn<bool>("overTheText");
        QTest::newRow("spin box present at install") << QString() << false;
        QTest::newRow("spin box, over its text") << QString() << true;
        QTest::newRow("spin box added later") << "spin" << false;
        QTest::newRow("combo box added later") << "combo" << false;
        QTest::newRow("editable combo box, over its text") << "editable combo" << true;
    }
    void unfocusedBoxScrollsThePage()
    {
        QFETCH(QString, later);
        QFETCH(bool, overTheText);
        ScrolledPage f;
        QWidget* box = f.spin;
        QWidget* frame = f.spin->parentWidget();
        if (later == "spin") {
            auto* spin = new QSpinBox(frame);
            spin->setValue(20);
            box = spin;
        } else if (!later.isEmpty()) {
            auto* combo = new QComboBox(frame);
            combo->setEditable(later == "editable combo");
            combo->addItems({"9600", "115200", "230400"});
            combo->setCurrentIndex(1);
            box = combo;
        }
        if (box != f.spin) {
            frame->layout()->addWidget(box);
            box->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        QVERIFY(!box->hasFocus());
        QVERIFY2((box->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus, "a wheel turn would focus the box");
        const auto valueOf = [box] {
            if (auto* combo = qobject_cast<QComboBox*>(box))
                return combo->currentText();
            return static_cast<QAbstractSpinBox*>(box)->text();
        };
        const QString before = valueOf();
        QWidget* target = box;
        if (overTheText)
            target = box->findChild<QLineEdit*>();
        QVERIFY(target);
        QCOMPARE(f.area.verticalScrollBar()->value(), 0);
        ScrolledPage::turnWheel(target);
        QCOMPARE(valueOf(), before);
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
