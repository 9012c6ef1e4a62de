#pragma once

#include <QtTest>

// Names from outside that cannot name a file on every system the program
// runs on, each with a word of the reason its refusal gives. `extension` is
// appended where a name would carry one (".gps" for recordings, nothing for
// profiles). The rows' columns are "name" and "reason".
inline void addUnusableNameRows(const QString& extension)
{
    QTest::newRow("device name") << QStringLiteral("CON") << "reserves";
    QTest::newRow("device name, lower case, extension") << QStringLiteral("nul") + extension << "reserves";
    QTest::newRow("device name, two extensions") << QStringLiteral("AUX.tar") + extension << "reserves";
    QTest::newRow("serial port") << QStringLiteral("COM1") + extension << "reserves";
    QTest::newRow("printer port") << QStringLiteral("lpt9") + extension << "reserves";
    QTest::newRow("device name, blank before the dot") << QStringLiteral("PRN ") + extension << "reserves";
    QTest::newRow("right-to-left override") << QString::fromUtf8("track\u202Esp.exe") << "direction";
    QTest::newRow("isolate") << QString::fromUtf8("\u2067base") + extension << "direction";
    QTest::newRow("bell") << QStringLiteral("ring\a") + extension << "control";
    QTest::newRow("201 characters") << QString(201 - extension.size(), QLatin1Char('x')) + extension << "200";
    QTest::newRow("colon") << QStringLiteral("base:rover") + extension << "< > :";
}
