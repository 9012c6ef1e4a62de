#pragma once

#include <QtTest>

#include <memory>

#include "StatusLogFrames.h"
#include "CAdvancedStatusModel.h"
#include "CAdvancedStatusWidget.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CMessageDatabase.h"
#include "CWidgetMaker.h"
#include "MessageType.h"

// A connection named "Rover" with an advanced status tile attached as the
// connection attaches it, and frames routed to it as the framing parser would.
struct AdvancedStatusTileFixture
{
    std::unique_ptr<CConfig> config;
    std::unique_ptr<CAdvancedStatusWidget> tile;
    quint8 port = 0;

    explicit AdvancedStatusTileFixture(int kind = 0, const QString& name = QStringLiteral("Rover"))
    {
        config.reset(new CConfig(name, kind));
        config->brokerage()->setPortName(QStringLiteral("COM1"));
        port = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")));
        attach();
    }
    ~AdvancedStatusTileFixture()
    {
        tile.reset();
        config.reset();
    }

    void attach()
    {
        QWidget* made = createRegisteredWidget(QStringLiteral("CAdvancedStatusWidget"));
        tile.reset(qobject_cast<CAdvancedStatusWidget*>(made));
        QVERIFY(tile);
        tile->setWidgetId(QStringLiteral("CAdvancedStatusWidget"));
        tile->setConfiguration(config.get());
        tile->requestLogs();
        tile->setReceiverStatusList(config->receiverStatusList());
    }

    // Closes the tile (which saves the selection) and opens a new one.
    void reopen()
    {
        tile.reset();
        attach();
    }

    void show(GRIDSquaredTileSize size, QSize pixels)
    {
        tile->changeSize(size, pixels, QStringLiteral("connection"));
        tile->show();
        QVERIFY(QTest::qWaitForWindowExposed(tile.get()));
        // A view added to a shown tile shows itself from the event loop.
        QCoreApplication::processEvents();
    }

    void route(const QByteArray& frame)
    {
        const quint16 id = quint16(quint8(frame.at(4)) | (quint8(frame.at(5)) << 8));
        config->brokerage()->routeToBroker(frame, id, eBinaryMessage);
    }

    // All twenty parameters rated: TCXO over its warning limit and the INS
    // solution of an INS type give the two warnings.
    void routeEveryLog(float tcxo = 71.0f)
    {
        using namespace StatusLogFrames;
        QList<HwReading> readings = allReadingsGood();
        readings[6] = {kTcxoTemperature, tcxo, 3};
        route(hwMonitor(readings, port));
        route(bestPos(BestPos(), port));
        QList<QPair<int, int>> channels;
        for (int system : {0, 1, 3, 4, 6})
            for (int prn = 1; prn <= 4; ++prn)
                channels.append({system, prn});
        channels.append({2, 131});
        route(trackStat(channels, port));
        route(lbandTrackStat(1, 0, port));
        route(insPosx(int(kInsRtkFixed), 0.02f, 0.02f, 0.03f, port));
    }

    QString cell(int row, int column) const
    {
        return tile->tableModel()->index(row, column).data().toString();
    }
};
