#include <QtTest>

#include <QEnterEvent>
#include <QMouseEvent>

#include <memory>

#include "CIcomConfigFullViewPage.h"
#include "CInterfaceModeFullViewPage.h"
#include "CSerialConfigFullViewPage.h"

namespace {

// Counts the left-button releases a page is handed.
class ReleaseCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// A mouse button held while the pointer comes into a port table page is
// released for the page's editors at the first move inside, once per entry;
// moves after that, or without an entry, release nothing.
class TestHeldButtonRelease : public QObject
{
    Q_OBJECT

private slots:
    void firstMoveAfterEntryReleasesTheButton_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("ICOM") << "icom";
        QTest::newRow("INTERFACEMODE") << "interfacemode";
        QTest::newRow("SERIAL") << "serial";
    }
    void firstMoveAfterEntryReleasesTheButton()
    {
        QFETCH(QString, page);
        std::unique_ptr<QWidget> widget;
        if (page == "icom")
            widget.reset(new CIcomConfigFullViewPage);
        else if (page == "interfacemode")
            widget.reset(new CInterfaceModeFullViewPage);
        else
            widget.reset(new CSerialConfigFullViewPage);
        ReleaseCounter releases;
        widget->installEventFilter(&releases);
        const QPointF at(20, 20);
        auto move = [&] {
            QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget.get(), &event);
        };
        auto enter = [&] {
            QEnterEvent event(at, at, widget->mapToGlobal(at.toPoint()));
            QApplication::sendEvent(widget.get(), &event);
        };
        auto leave = [&] {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(widget.get(), &event);
        };

        move();
        QCOMPARE(releases.count, 0);
        enter();
        QCOMPARE(releases.count, 0);
        move();
        QCOMPARE(releases.count, 1);
        move();
        QCOMPARE(releases.count, 1);
        // Out before any move: nothing is owed.
        enter();
        leave();
        move();
        QCOMPARE(releases.count, 1);
        enter();
        move();
        move();
        QCOMPARE(releases.count, 2);
    }
};

QTEST_MAIN(TestHeldButtonRelease)
#include "tst_heldbuttonrelease.moc"
