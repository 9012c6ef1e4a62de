#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

#include "CBrokerage.h"
#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CRecordingDevice.h"
#include "FixedScreenDpi.h"

#include <ctime>

// Frames and a routing fixture for the position tile's tests.
namespace PositionTest {

// What a test sets in a BESTPOS; the rest keeps plain defaults.
struct BestPos
{
    quint32 solutionStatus = 0; // Computed
    quint32 positionType = 16;  // SINGLE
    double latitude = 51.0;
    double longitude = -114.0;
    double height = 1000.0;
    float latitudeSd = 0.5f;
    float longitudeSd = 0.5f;
    float heightSd = 1.0f;
    float differentialAge = 0.0f;
    float solutionAge = 0.0f;
    quint8 satellitesInSolution = 10;
    quint8 additionalSignals = 0;   // bit 4 NavIC L5
    quint8 extendedStatus = 0;      // bits 1-3 ionosphere correction, bit 0 RTK verified
    quint8 galileoBeiDouSignals = 0;
    quint8 gpsGlonassSignals = 0;
    quint16 week = 0;
    quint32 milliseconds = 0;
};

// A computed NARROW_INT fix near Calgary at GPS week 2400, 84:00:00 into the week.
inline BestPos fixNearCalgary()
{
    BestPos p;
    p.positionType = 50;
    p.latitude = 51.0789532;
    p.longitude = -114.1334567;
    p.height = 1097.412;
    p.week = 2400;
    p.milliseconds = 302400000;
    return p;
}

inline quint8 portAddressOf(const QString& port)
{
    return quint8(CMessageDatabase::portValueByName(port + QStringLiteral("_30")) & 0xFF);
}

inline QByteArray bestPosFrame(const BestPos& p, const QString& port = QStringLiteral("COM1"))
{
    using namespace FrameBuilder;
    QByteArray b;
    appendU32(b, p.solutionStatus);
    appendU32(b, p.positionType);
    appendDouble(b, p.latitude);
    appendDouble(b, p.longitude);
    appendDouble(b, p.height);
    appendFloat(b, -16.5f); // undulation
    appendU32(b, 61);       // datum
    appendFloat(b, p.latitudeSd);
    appendFloat(b, p.longitudeSd);
    appendFloat(b, p.heightSd);
    appendText(b, "AB12", 4);
    appendFloat(b, p.differentialAge);
    appendFloat(b, p.solutionAge);
    appendU8(b, 20);
    appendU8(b, p.satellitesInSolution);
    appendU8(b, 15);
    appendU8(b, 12);
    appendU8(b, p.additionalSignals);
    appendU8(b, p.extendedStatus);
    appendU8(b, p.galileoBeiDouSignals);
    appendU8(b, p.gpsGlonassSignals);
    BinaryHeader h;
    h.messageId = 42;
    h.portAddress = portAddressOf(port);
    h.week = p.week;
    h.milliseconds = p.milliseconds;
    return binary(h, b);
}

// Records of (system in BESTSATS numbering, signal mask).
inline QByteArray bestSatsFrame(const QList<QPair<quint32, quint32>>& records,
                                const QString& port = QStringLiteral("COM1"))
{
    using namespace FrameBuilder;
    QByteArray b;
    appendU32(b, quint32(records.size()));
    quint32 prn = 1;
    for (const auto& record : records) {
        appendU32(b, record.first);
        appendU32(b, prn++);
        appendU32(b, 0);
        appendU32(b, record.second);
    }
    BinaryHeader h;
    h.messageId = 1194;
    h.portAddress = portAddressOf(port);
    return binary(h, b);
}

// TIME with its UTC status: 1 valid (the default), 2 valid with a leap second
// announced, 0 not yet valid.
inline QByteArray timeFrame(double clockOffset, double utcOffset, const QString& port = QStringLiteral("COM1"),
                            quint32 utcStatus = 1)
{
    using namespace FrameBuilder;
    QByteArray b;
    appendU32(b, 1);          // clock model status
    appendDouble(b, clockOffset);
    appendDouble(b, 0.0);     // its standard deviation
    appendDouble(b, utcOffset);
    appendU32(b, 2026);
    appendU8(b, 12);
    appendU8(b, 16);
    appendU8(b, 18);
    appendU8(b, 30);
    appendU32(b, 0);
    appendU32(b, utcStatus);
    BinaryHeader h;
    h.messageId = 101;
    h.portAddress = portAddressOf(port);
    return binary(h, b);
}

// A brokerage on "COM1" writing to a recording device; frames are routed as
// the connection's framing parser hands them over.
struct Routing
{
    CRecordingDevice device;
    CBrokerage brokerage;

    Routing()
    {
        brokerage.setDevice(&device);
        brokerage.setPortName(QStringLiteral("COM1"));
    }
    void route(const QByteArray& frame)
    {
        const quint16 id = quint16(quint8(frame.at(4)) | (quint8(frame.at(5)) << 8));
        brokerage.routeToBroker(frame, id, eBinaryMessage);
    }
};

// Time texts in English day names and UTC, whatever the machine says. Called
// before the application object exists.
inline void fixLocaleAndTimeZone()
{
    qputenv("LC_ALL", "C");
    qputenv("TZ", "UTC");
    tzset();
}

// The agent's 34 rows with plain values; `values` replaces some by label.
inline QList<QPair<QString, QString>> sampleRows(const QList<QPair<QString, QString>>& values = {})
{
    QList<QPair<QString, QString>> rows{
        {"LATITUDE", "51.00000000"}, {"Lat SD", "0.50m"}, {"LONGITUDE", "-114.00000000"},
        {"Lang SD", "0.50m"}, {"HEIGHT", "1000.000"}, {"Hht SD", "1.00m"},
        {"Solution Type", "SINGLE"}, {"Solution Status", "Computed"},
        {"IONO Correction", "Klobuchar Broadcast"}, {"Adv. RTK Correction", "N/A"},
        {"Solution Age", "0"}, {"Differential Age", "0"},
        {"GMT Time", "Sun 06/05/2018 01:00:00 (UTC)"}, {"Local Time", "Sun 06/05/2018 01:00:00 Local"},
        {"# of Satellites Used in Solution", "10"}, {"GPSL1", "0"}, {"GPSL2", "0"}, {"GPSL5", "0"},
        {"GLONASSL1", "0"}, {"GLONASSL2", "0"}, {"GLONASSL3", "0"}, {"GALILEOE1", "0"},
        {"GALILEOALTBOC", "0"}, {"GALILEOE5A", "0"}, {"GALILEOE5B", "0"}, {"GALILEOE6C", "0"},
        {"GALILEOE6B", "0"}, {"QZSSL1", "0"}, {"QZSSL2", "0"}, {"QZSSL5", "0"}, {"BEIDOUB1", "0"},
        {"BEIDOUB2", "0"}, {"BEIDOUB3", "0"}, {"NAVICL5", "0"}};
    for (const auto& value : values) {
        for (auto& row : rows) {
            if (row.first == value.first)
                row.second = value.second;
        }
    }
    return rows;
}

} // namespace PositionTest

// A Qt Test main that fixes the locale and time zone first.
#define POSITION_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        PositionTest::fixLocaleAndTimeZone();                                                      \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
