#include <QtTest>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QtEndian>

#include <memory>

#include <qcustomplot.h>

#include "CBroker.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CGPSDataHelper.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CWidgetMaker.h"
#include "ConnectionWidgetInterfaces.h"
#include "HostileBodies.h"
#include "IAbstractLogParser.h"
#include "MessageType.h"
#include "ShippedCatalogue.h"
#include "TileInterfaces.h"

namespace {

// Grid cells are drawn at about this size in a connection window.
constexpr int kCellPx = 110;
const QSize kFullViewPx(1600, 1000);
// Body lengths tried for every log: each decoder takes only its own lengths.
constexpr int kLongestBody = 1100;
// Variable logs give their record count in one of the first words; a count of
// one with a hostile record behind it is tried at every such word.
constexpr int kLongestCountedBody = 400;
constexpr int kLastCountOffset = 28;
// A wizard has fewer pages than this on any path.
constexpr int kMostWizardPages = 12;

QString sizeName(GRIDSquaredTileSize size)
{
    switch (size) {
    case eOneCellTile: return QStringLiteral("one cell");
    case eSmallTile: return QStringLiteral("small");
    case eMediumTile: return QStringLiteral("medium");
    case eLargeTile: return QStringLiteral("large");
    case eSixByFourTile: return QStringLiteral("six by four");
    case eFullViewTile: return QStringLiteral("full view");
    default: return QStringLiteral("size %1").arg(int(size));
    }
}

QSize pixelsOf(GRIDSquaredTileSize size)
{
    if (size == eFullViewTile)
        return kFullViewPx;
    const TileSpan span = tileSpan(size);
    return QSize(int(span.columnSpan) * kCellPx, int(span.rowSpan) * kCellPx);
}

// The hostile body of `length` bytes of the named pattern.
QByteArray patternBody(const QString& pattern, int length)
{
    for (const auto& body : HostileBodies::bodies(length))
        if (body.first == pattern)
            return body.second;
    return QByteArray();
}

// Every body of the sweep of the pattern (see sweep()), the same for every
// log: made once per pattern, not once per log and size.
const QList<QByteArray>& sweepBodies(const QString& pattern)
{
    static QHash<QString, QList<QByteArray>> made;
    auto found = made.find(pattern);
    if (found != made.end())
        return *found;
    QList<QByteArray> bodies;
    for (int length = 4; length <= kLongestCountedBody; length += 4) {
        for (int offset = 0; offset <= kLastCountOffset && offset + 4 <= length; offset += 4) {
            QByteArray body = patternBody(pattern, length);
            qToLittleEndian<quint32>(1u, body.data() + offset);
            bodies << body;
        }
    }
    for (int length = 0; length <= kLongestBody; ++length)
        bodies << patternBody(pattern, length);
    return *made.insert(pattern, bodies);
}

// Whether the `row`-th row of a table is this run's: TARVIK_TEST_SHARD="k/n"
// takes every n-th row from the k-th on, so that n runs side by side share
// the tables between them; unset, every row is.
bool inShard(int row)
{
    const QList<QByteArray> shard = qgetenv("TARVIK_TEST_SHARD").split('/');
    bool knownPart = false;
    bool knownCount = false;
    const int part = shard.size() == 2 ? shard.at(0).toInt(&knownPart) : 0;
    const int count = shard.size() == 2 ? shard.at(1).toInt(&knownCount) : 0;
    if (!knownPart || !knownCount || count < 1 || part < 1 || part > count)
        return true;
    return row % count == part - 1;
}

// One text on screen and the widget that shows it.
struct ShownText
{
    QString where;
    QString text;
};

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// `root` and every widget in it the user can see, those that views laid out
// as scenes hold as proxies included.
QList<QWidget*> visibleWidgets(QWidget* root)
{
    QList<QWidget*> shown{root};
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root))
            continue;
        shown << w;
        auto* graphics = qobject_cast<QGraphicsView*>(w);
        if (!graphics || !graphics->scene())
            continue;
        for (QGraphicsItem* item : graphics->scene()->items()) {
            auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item);
            if (proxy && proxy->isVisible() && proxy->widget())
                shown << visibleWidgets(proxy->widget());
        }
    }
    return shown;
}

// Every text the user can read in `root`: labels, fields, buttons, tabs,
// item views, plots and the text items of scenes.
QList<ShownText> shownTexts(QWidget* root)
{
    QList<ShownText> texts;
    for (QWidget* w : visibleWidgets(root)) {
        const QString where = nameOf(w);
        const auto add = [&texts, &where](const QString& text) { texts.append({where, text}); };
        if (auto* label = qobject_cast<QLabel*>(w))
            add(label->text());
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            add(line->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text());
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            add(spin->text());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            add(combo->currentText());
        else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            if (QAbstractItemModel* model = view->model()) {
                QList<QModelIndex> parents{QModelIndex()};
                while (!parents.isEmpty()) {
                    const QModelIndex parent = parents.takeFirst();
                    for (int row = 0; row < model->rowCount(parent); ++row) {
                        for (int column = 0; column < model->columnCount(parent); ++column) {
                            const QModelIndex index = model->index(row, column, parent);
                            add(index.data(Qt::DisplayRole).toString());
                            if (column == 0 && model->hasChildren(index))
                                parents << index;
                        }
                    }
                }
                for (int column = 0; column < model->columnCount(); ++column)
                    add(model->headerData(column, Qt::Horizontal).toString());
            }
        }
        if (auto* graphics = qobject_cast<QGraphicsView*>(w)) {
            if (QGraphicsScene* scene = graphics->scene()) {
                for (QGraphicsItem* item : scene->items()) {
                    if (!item->isVisible())
                        continue;
                    if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                        add(simple->text());
                    else if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item))
                        add(rich->toPlainText());
                }
            }
        }
        if (auto* plot = qobject_cast<QCustomPlot*>(w)) {
            plot->replot(QCustomPlot::rpImmediateRefresh);
            for (QCPAxisRect* rect : plot->axisRects()) {
                for (QCPAxis* axis : rect->axes()) {
                    if (!axis->visible())
                        continue;
                    add(axis->label());
                    if (axis->tickLabels())
                        for (const QString& tick : axis->tickVectorLabels())
                            add(tick);
                }
            }
            for (int i = 0; i < plot->itemCount(); ++i) {
                auto* text = qobject_cast<QCPItemText*>(plot->item(i));
                if (text && text->visible())
                    add(text->text());
            }
            for (int i = 0; i < plot->plottableCount(); ++i)
                add(plot->plottable(i)->name());
        }
    }
    return texts;
}

// The choices the user sees on a page: its enabled radio buttons.
QList<QAbstractButton*> choiceButtons(QWidget* root)
{
    QList<QAbstractButton*> choices;
    for (QWidget* w : visibleWidgets(root)) {
        auto* radio = qobject_cast<QRadioButton*>(w);
        if (radio && radio->isEnabled())
            choices << radio;
    }
    return choices;
}

// Whether the user sees a "Next" button, enabled or not.
bool isWizard(QWidget* root)
{
    for (QWidget* w : visibleWidgets(root)) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (button && button->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Next"))
            return true;
    }
    return false;
}

// The enabled "Next" button the user sees, or null.
QAbstractButton* nextButton(QWidget* root)
{
    for (QWidget* w : visibleWidgets(root)) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (button && button->isEnabled()
            && button->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Next"))
            return button;
    }
    return nullptr;
}

} // namespace

// Corrupt receiver messages (every field NaN, infinite, or all bytes 0x7F or
// 0xFF) of every log a tile subscribes to, through the connection's own
// decoders and brokers, into every registered tile at every size it offers,
// in its full view with each of its tabs and through the pages of its wizard,
// and into every registered slide-in panel: nothing on screen reads "nan",
// "inf" or a number of ten or more digits.
class TestHostileValuesOnTiles : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

    // A tile of `className` attached to `connection` as the connection
    // attaches it, its logs subscribed (a configuration tile's too, as when
    // opened).
    static std::unique_ptr<QWidget> attachTile(const QString& className, CConfig& connection)
    {
        std::unique_ptr<QWidget> widget(createRegisteredWidget(className));
        auto* tileWidget = qobject_cast<IAbstractWidget*>(widget.get());
        if (!tileWidget)
            return nullptr;
        if (auto* tracking = qobject_cast<IAbstractTrackingStatus*>(widget.get()))
            tracking->setSatelliteSystem(CGPSDataHelper::eGPSSystem);
        tileWidget->setWidgetId(className);
        tileWidget->setConfiguration(&connection);
        if (auto* status = qobject_cast<IAbstractReceiverStatus*>(widget.get()))
            status->setReceiverStatusList(connection.receiverStatusList());
        tileWidget->requestLogs();
        return widget;
    }

    // Fails the test on the first absurd text `root` shows.
    static void checkShown(QWidget* root, const QString& context)
    {
        for (const ShownText& shown : shownTexts(root))
            QVERIFY2(!HostileBodies::isAbsurd(shown.text),
                     qPrintable(QStringLiteral("%1 shows \"%2\" in %3").arg(context, shown.text.left(60), shown.where)));
    }

    static void route(CBrokerage* brokerage, const QByteArray& frame)
    {
        const quint16 id = qFromLittleEndian<quint16>(frame.constData() + 4);
        brokerage->routeToBroker(frame, id, eBinaryMessage);
    }

    // Every frame of the pattern for `id`: each length with a record count
    // of one in one of the first words, then each length as it is, so that
    // a log of fixed length ends on its wholly hostile body.
    static QList<QByteArray> sweep(quint16 id, quint8 port, const QString& pattern)
    {
        QList<QByteArray> frames;
        for (const QByteArray& body : sweepBodies(pattern))
            frames << HostileBodies::frame(id, port, body);
        return frames;
    }

private slots:
    void initTestCase()
    {
        // Without TZ the C library looks at /etc/localtime again on every
        // local-time conversion, and a tile that loads its pixmaps on each
        // record converts a file time for every one of the thousands it is
        // fed. Naming the same zone file makes the library read it once.
        if (qEnvironmentVariableIsEmpty("TZ"))
            qputenv("TZ", ":/etc/localtime");
        QVERIFY(loadShippedCatalogue(m_database));
        // A question a wizard page asks is declined: the walk only looks.
        CMessageBoxService::setHandler([](const CMessageBoxService::Request& request) {
            for (QMessageBox::StandardButton decline : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
                if (request.buttons.testFlag(decline))
                    return decline;
            return CMessageBoxService::defaultAnswer(request);
        });
        CMessageBoxService::setChoiceHandler([](const CMessageBoxService::ChoiceRequest& request) {
            for (int i = 0; i < request.buttons.size(); ++i)
                if (request.buttons.at(i).role == QMessageBox::RejectRole)
                    return i;
            return CMessageBoxService::defaultChoice(request);
        });
    }
    void cleanupTestCase()
    {
        CMessageBoxService::setHandler({});
        CMessageBoxService::setChoiceHandler({});
        m_database.clear();
    }

    void isAbsurdReadsWordsAndLongNumbers_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("absurd");
        QTest::newRow("nan") << "nan" << true;
        QTest::newRow("NaN with unit") << "NaNm" << true;
        QTest::newRow("three infinite deviations") << "infm infm infm" << true;
        QTest::newRow("negative infinity") << "-inf" << true;
        QTest::newRow("inf in brackets") << "(inf)" << true;
        QTest::newRow("spelt out") << "Infinity" << true;
        QTest::newRow("forty digits") << "339615136492207134461438014706212143104.00m" << true;
        QTest::newRow("ten digits") << "1234567890" << true;
        QTest::newRow("nine digits") << "123456789" << false;
        QTest::newRow("information") << "Receiver Information" << false;
        QTest::newRow("info") << "INFO" << false;
        QTest::newRow("nano") << "Nano" << false;
        QTest::newRow("plain value") << "51.0447 deg" << false;
    }
    void isAbsurdReadsWordsAndLongNumbers()
    {
        QFETCH(QString, shown);
        QFETCH(bool, absurd);
        QCOMPARE(HostileBodies::isAbsurd(shown), absurd);
    }

    void everyTileShowsNoAbsurdValue_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("pattern");
        // The registry decides which tiles there are: a new tile is covered
        // without a change here.
        QStringList tiles;
        for (const QString& name : registeredWidgetClassNames()) {
            std::unique_ptr<QObject> probe(createRegisteredWidget(name));
            if (qobject_cast<IAbstractTile*>(probe.get()) && qobject_cast<IAbstractWidget*>(probe.get()))
                tiles << name;
        }
        tiles.sort();
        QVERIFY(!tiles.isEmpty());
        int row = 0;
        for (const QString& tile : qAsConst(tiles))
            for (const auto& body : HostileBodies::bodies(4))
                if (inShard(row++))
                    QTest::newRow(qPrintable(tile + " " + body.first)) << tile << body.first;
    }
    void everyTileShowsNoAbsurdValue()
    {
        QFETCH(QString, className);
        QFETCH(QString, pattern);

        CConfig connection(QStringLiteral("127.0.0.1:3004"), 2);
        connection.brokerage()->setPortName(QStringLiteral("COM1"));
        const quint8 port = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));

        std::unique_ptr<QWidget> widget = attachTile(className, connection);
        QVERIFY(widget);
        auto* tile = qobject_cast<IAbstractTile*>(widget.get());

        QList<GRIDSquaredTileSize> sizes = tile->supportedSizes();
        sizes << eFullViewTile;
        QHash<quint16, QList<QByteArray>> accepted;
        bool first = true;
        for (GRIDSquaredTileSize size : qAsConst(sizes)) {
            tile->changeSize(size, pixelsOf(size), connectionContext());
            widget->show();
            QCoreApplication::processEvents();
            // The logs the tile's agents subscribed to, as the brokerage
            // holds them now (a view may subscribe more).
            for (CBroker* broker : connection.brokerage()->brokers()) {
                const quint16 id = broker->messageId();
                if (first || !accepted.contains(id)) {
                    // The whole sweep once, for raw-frame listeners as well;
                    // later only the frames the decoder takes.
                    auto* parser = qobject_cast<IAbstractLogParser*>(connection.brokerage()->parserFor(id));
                    QList<QByteArray>& taken = accepted[id];
                    for (const QByteArray& frame : sweep(id, port, pattern)) {
                        if (parser && parser->parse(frame))
                            taken << frame;
                        route(connection.brokerage(), frame);
                    }
                } else {
                    for (const QByteArray& frame : accepted.value(id))
                        route(connection.brokerage(), frame);
                }
            }
            first = false;
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            checkShown(widget.get(), className + QStringLiteral(" at ") + sizeName(size));
            if (QTest::currentTestFailed())
                return;
            // Every tab of a view, the ones behind the first too.
            for (QWidget* w : visibleWidgets(widget.get())) {
                auto* tabs = qobject_cast<QTabBar*>(w);
                if (!tabs)
                    continue;
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    checkShown(widget.get(), className + QStringLiteral(" at ") + sizeName(size)
                                                 + QStringLiteral(" on tab \"") + tabs->tabText(i) + '"');
                    if (QTest::currentTestFailed())
                        return;
                }
                tabs->setCurrentIndex(0);
            }
        }
        // A configuration tile's full view is a wizard: every page it goes on
        // to shows the receiver's values too. Each choice of its first page
        // is walked in a tile of its own, fed the frames its decoders took.
        const int choices = isWizard(widget.get()) ? int(choiceButtons(widget.get()).size()) : -1;
        qobject_cast<IAbstractWidget*>(widget.get())->cancelLogs();
        widget.reset();
        for (int choice = 0; choice <= choices; ++choice) {
            std::unique_ptr<QWidget> walked = attachTile(className, connection);
            qobject_cast<IAbstractTile*>(walked.get())
                ->changeSize(eFullViewTile, pixelsOf(eFullViewTile), connectionContext());
            walked->show();
            QCoreApplication::processEvents();
            for (const QList<QByteArray>& frames : qAsConst(accepted))
                for (const QByteArray& frame : frames)
                    route(connection.brokerage(), frame);
            QCoreApplication::processEvents();
            const QList<QAbstractButton*> options = choiceButtons(walked.get());
            QString path = QStringLiteral("the first page's own choice");
            if (choice < options.size()) {
                path = options.at(choice)->text();
                options.at(choice)->click();
            }
            for (int page = 1; page <= kMostWizardPages; ++page) {
                QAbstractButton* next = nextButton(walked.get());
                if (!next)
                    break;
                next->click();
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                checkShown(walked.get(), QStringLiteral("%1 on page %2 after \"%3\"").arg(className).arg(page + 1).arg(path));
                if (QTest::currentTestFailed())
                    return;
            }
            qobject_cast<IAbstractWidget*>(walked.get())->cancelLogs();
        }
    }

    // The slide-in panels show the receiver's values as well.
    void everyPanelShowsNoAbsurdValue_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("pattern");
        QStringList panels;
        for (const QString& name : registeredWidgetClassNames()) {
            std::unique_ptr<QObject> probe(createRegisteredWidget(name));
            auto* panel = qobject_cast<IAbstractWidget*>(probe.get());
            if (panel && !qobject_cast<IAbstractTile*>(probe.get()) && panel->widgetCategory() == ePanelCategory)
                panels << name;
        }
        panels.sort();
        QVERIFY(!panels.isEmpty());
        int row = 0;
        for (const QString& panel : qAsConst(panels))
            for (const auto& body : HostileBodies::bodies(4))
                if (inShard(row++))
                    QTest::newRow(qPrintable(panel + " " + body.first)) << panel << body.first;
    }
    void everyPanelShowsNoAbsurdValue()
    {
        QFETCH(QString, className);
        QFETCH(QString, pattern);
        CConfig connection(QStringLiteral("127.0.0.1:3004"), 2);
        connection.brokerage()->setPortName(QStringLiteral("COM1"));
        const quint8 port = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));
        std::unique_ptr<QWidget> panel = attachTile(className, connection);
        QVERIFY(panel);
        panel->resize(kFullViewPx);
        panel->show();
        QCoreApplication::processEvents();
        for (CBroker* broker : connection.brokerage()->brokers())
            for (const QByteArray& frame : sweep(broker->messageId(), port, pattern))
                route(connection.brokerage(), frame);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        checkShown(panel.get(), className);
        qobject_cast<IAbstractWidget*>(panel.get())->cancelLogs();
    }
};

QTEST_MAIN(TestHostileValuesOnTiles)
#include "tst_hostilevaluesontiles.moc"
