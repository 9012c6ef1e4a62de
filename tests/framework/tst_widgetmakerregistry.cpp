/*
 * Checks that widgets can be created from a class name, both through the free registry functions
 * and through ConnectionWidgets, and that the results answer the tile and widget interfaces. One
 * class is registered by a static object before main runs, others inside a test. The registry is
 * shared by the whole process and nothing here unregisters a name, so tests use names of their own
 * or compare the list size before and after.
 */
#include <QtTest>

#include <QRegularExpression>

#include <memory>

#include "ConnectionWidgetInterfaces.h"
#include "ConnectionWidgetRegistry.h"
#include "CWidgetMaker.h"
#include "SampleWidget.h"
#include "TileTestHelpers.h"

namespace {

// Differs from SecondTile only in its object name, which is how the tests tell which maker built a
// widget.
class FirstTile : public TestTile
{
public:
    explicit FirstTile(QWidget* parent) : TestTile(parent) { setObjectName("first"); }
};

class SecondTile : public TestTile
{
public:
    explicit SecondTile(QWidget* parent) : TestTile(parent) { setObjectName("second"); }
};

// Registered before main, as every tile class is.
const CWidgetRegistration<FirstTile> staticRegistration("CStaticallyRegisteredTile");

} // namespace

class TestWidgetMakerRegistry : public QObject
{
    Q_OBJECT

private slots:
    void registrationBeforeMainIsListed()
    {
        QVERIFY(registeredWidgetClassNames().contains("CStaticallyRegisteredTile"));
        std::unique_ptr<QWidget> widget(createRegisteredWidget("CStaticallyRegisteredTile"));
        QVERIFY(widget);
        QCOMPARE(widget->objectName(), QString("first"));
        QVERIFY2(!widget->parent(), "a made widget has no parent; the caller owns it");
    }

    // The connection object creates tiles through the registry it declares.
    void connectionCreatesRegisteredTilesByClassName()
    {
        QCOMPARE(ConnectionWidgets::registeredWidgetClassNames(), registeredWidgetClassNames());
        std::unique_ptr<QObject> object(
            ConnectionWidgets::createRegisteredWidget("CStaticallyRegisteredTile"));
        QVERIFY(object);
        // This is another view of the object held above, not a second one to delete, and it is
        // valid only while that object lives.
        IConnectionWidget* widget = ConnectionWidgets::connectionWidget(object.get());
        QVERIFY2(widget, "a tile answers the connection's widget interface");
        widget->setWidgetId("CStaticallyRegisteredTile");
        // The id is set through one interface and read through another, which shows that both
        // reach the same object.
        QCOMPARE(qobject_cast<IAbstractWidget*>(object.get())->widgetId(),
                 QString("CStaticallyRegisteredTile"));
        QCOMPARE(widget->widgetCategory(), int(IConnectionWidget::kStatusTile));
        QVERIFY(!ConnectionWidgets::createRegisteredWidget("CNeverRegistered"));
    }

    void secondRegistrationUnderOneNameWins()
    {
        // The registry is handed the addresses of these makers, and the name stays registered
        // after the test returns. Static storage keeps the pointers valid.
        static CWidgetMaker<FirstTile> first;
        static CWidgetMaker<SecondTile> second;
        registerWidgetMaker("CTwiceRegistered", &first);
        registerWidgetMaker("CTwiceRegistered", &second);
        // The second registration replaces the first, so the name is listed once and not twice.
        QCOMPARE(registeredWidgetClassNames().count("CTwiceRegistered"), 1);
        std::unique_ptr<QWidget> widget(createRegisteredWidget("CTwiceRegistered"));
        QVERIFY(widget);
        QCOMPARE(widget->objectName(), QString("second"));
    }

    void unknownNameGivesNullAndRegistersNothing()
    {
        // Taken before the look-ups, to show that asking for an unknown name does not insert it.
        const int before = registeredWidgetClassNames().size();
        QVERIFY(!createRegisteredWidget("CNeverRegistered"));
        // Look-up is by exact class name.
        QVERIFY(!createRegisteredWidget("cstaticallyregisteredtile"));
        QCOMPARE(registeredWidgetClassNames().size(), before);
        QVERIFY(!registeredWidgetClassNames().contains("CNeverRegistered"));
    }

    void tilesAnswerTheirInterfacesByIdAndByCast()
    {
        SampleWidget sample;
        QObject* object = &sample;
        // Look-up by id string works only for interfaces the class declares to moc, whereas the
        // dynamic_cast below depends on C++ inheritance alone. Code may use either way, so both
        // must hold.
        QVERIFY(object->qt_metacast("com.Orvane.Tarvik.IAbstractWidget/1.0"));
        QVERIFY(object->qt_metacast("com.Orvane.Tarvik.IAbstractTile/1.0"));
        QVERIFY(!object->qt_metacast("com.Orvane.Tarvik.IWidgetAgent/1.0"));
        QWidget* widget = &sample;
        QVERIFY(dynamic_cast<IAbstractWidget*>(widget));
        QVERIFY(qobject_cast<IAbstractTile*>(widget));

        TestAgent agent;
        QVERIFY(static_cast<QObject&>(agent).qt_metacast("com.Orvane.Tarvik.IWidgetAgent/1.0"));
    }

    void placeholderAnswersAsSpecified()
    {
        SampleWidget sample;
        QCOMPARE(sample.widgetCategory(), int(eHiddenWidgetCategory));
        // The order of the sizes counts too, since lists compare element by element.
        QCOMPARE(sample.supportedSizes(),
                 (QList<GRIDSquaredTileSize>{eMediumTile, eOneCellTile, eSmallTile}));
        QCOMPARE(sample.tileKind(), kSingleTileKind);
        sample.setWidgetId("dummy");
        QCOMPARE(sample.widgetId(), QString("dummy"));
        sample.changeSize(eSmallTile, QSize(155, 155), "connection");
        QCOMPARE(sample.tileSize(), eSmallTile);
        QCOMPARE(sample.size(), QSize(155, 155));
        // Only the form of the colour rule is checked, so the three numbers are free to differ.
        QVERIFY(QRegularExpression("^background-color: rgb\\(\\d+,\\d+,\\d+\\);$")
                    .match(sample.styleSheet())
                    .hasMatch());
    }
};

QTEST_MAIN(TestWidgetMakerRegistry)
#include "moc_TileTestHelpers.cpp"
#include "tst_widgetmakerregistry.moc"
