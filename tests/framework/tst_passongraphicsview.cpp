#include <QtTest>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>

#include "CPassOnGraphicsView.h"

namespace {

// An item of the plot that takes every mouse event it is handed.
class TakingItem : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
};

const QPoint kOnItem(30, 30);
const QPoint kBeside(150, 150);

} // namespace

// A plot in a tile's size scene says whether an item of its own took a mouse
// event; one it did not take goes on to the tile (drag, open), so a plot that
// claimed every event would freeze the tile under it.
class TestPassOnGraphicsView : public QObject
{
    Q_OBJECT

private slots:
    void saysWhetherAnItemTookTheEvent_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("taken");
        // Steps: p press, m move, r release, d double-click; upper case on the
        // item, lower case beside it.
        QTest::newRow("press on an item") << "P" << true;
        QTest::newRow("press beside the items") << "p" << false;
        QTest::newRow("press beside after one on an item") << "Prp" << false;
        QTest::newRow("move over nothing") << "m" << false;
        QTest::newRow("move after the release") << "PRm" << false;
        QTest::newRow("double-click on an item") << "PRD" << true;
        QTest::newRow("double-click beside the items") << "prd" << false;
    }
    void saysWhetherAnItemTookTheEvent()
    {
        QFETCH(QString, steps);
        QFETCH(bool, taken);
        QGraphicsScene scene(0, 0, 200, 200);
        scene.addItem(new TakingItem(10, 10, 50, 50));
        CPassOnGraphicsView view;
        view.setScene(&scene);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(200, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(scene.itemAt(view.mapToScene(kOnItem), QTransform()));
        QVERIFY(!scene.itemAt(view.mapToScene(kBeside), QTransform()));

        Qt::MouseButtons held;
        for (const QChar step : steps) {
            const QPoint at = step.isUpper() ? kOnItem : kBeside;
            QEvent::Type type = QEvent::MouseMove;
            Qt::MouseButton button = Qt::NoButton;
            switch (step.toLower().toLatin1()) {
            case 'p':
                type = QEvent::MouseButtonPress;
                button = Qt::LeftButton;
                held = Qt::LeftButton;
                break;
            case 'r':
                type = QEvent::MouseButtonRelease;
                button = Qt::LeftButton;
                held = Qt::NoButton;
                break;
            case 'd':
                type = QEvent::MouseButtonDblClick;
                button = Qt::LeftButton;
                held = Qt::LeftButton;
                break;
            default:
                break;
            }
            QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &event);
        }
        QCOMPARE(view.lastMouseEventAccepted(), taken);
    }
};

QTEST_MAIN(TestPassOnGraphicsView)
#include "tst_passongraphicsview.moc"
