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
    QTest::newRow("console input") << QStringLiteral("CONIN$") + extension << "reserves";
    QTest::newRow("console output") << QStringLiteral("conout$") << "reserves";
    QTest::newRow("line separator") << QString::fromUtf8("base\u2028rover") + extension << "separators";
    QTest::newRow("soft hyphen") << QString::fromUtf8("ro\u00ADver") + extension << "invisible";
    QTest::newRow("zero-width space") << QString::fromUtf8("ro\u200Bver") + extension << "invisible";
    QTest::newRow("grapheme joiner") << QString::fromUtf8("ro\u034Fver") + extension << "invisible";
    QTest::newRow("hangul filler") << QString::fromUtf8("ro\u3164ver") + extension << "invisible";
    QTest::newRow("no-break space") << QString::fromUtf8("base\u00A0rover") + extension << "other than the plain blank";
    QTest::newRow("ideographic space") << QString::fromUtf8("base\u3000rover") + extension
                                       << "other than the plain blank";
    // 180 characters, 300 bytes: short enough in characters, too long on disk.
    QTest::newRow("300 bytes") << QString(120, QLatin1Char('x')) + QString(60, QChar(0x20AC)) + extension
                               << "bytes";
    QTest::newRow("colon") << QStringLiteral("base:rover") + extension << "< > :";
}
