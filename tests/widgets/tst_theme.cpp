/*
 * Exercises the theme settings and the screen scale, both of which live in state shared by the
 * whole process. Theme tests write a small JSON file, load it and read the values back through
 * CTheme's static getters. Scale tests put in a source with a fixed DPI value, or set an
 * environment variable, and read screenScale() and screenDpi(). Because that state outlives a
 * test, init() and cleanup() put it back around each one, and the tests count on starting from the
 * defaults.
 */
#include <QtTest>

#include "CDebugCapture.h"
#include "CTheme.h"
#include "ScreenDpi.h"

namespace {

// Stands in for the platform's DPI source and hands back a stored value unchanged. The value stays
// a QVariant so that rows can supply an absent value, a number or text.
class CFixedDpi : public IAppliedDpiSource
{
public:
    explicit CFixedDpi(QVariant value) : m_value(std::move(value)) {}
    QVariant appliedDpi() const override { return m_value; }

private:
    QVariant m_value;
};

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Writes the content to one fixed path in the temporary folder, replacing what an earlier call
    // left there, so a returned path is good only until the next call. The local QFile closes on
    // return, which flushes the bytes before the caller loads them.
    QString writeTheme(const QByteArray& content)
    {
        const QString path = m_dir.filePath(QStringLiteral("Orvane.json"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return path;
    }

private slots:
    void init() { CTheme::restoreDefaults(); }
    void cleanup()
    {
        CTheme::restoreDefaults();
        // platformSourceReadsEnvironmentOffWindows runs after the tests with fixed sources, so
        // clearing the source here must bring the platform's own one back.
        setAppliedDpiSource(nullptr);
        qunsetenv("TARVIK_APPLIED_DPI");
    }

    void parsesColourText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("three numbers") << "0,147,143" << QColor(0, 147, 143);
        // Empty parts are dropped before the numbers are counted: 255, 0 and 10 remain, which is
        // enough for a colour.
        QTest::newRow("empty part skipped") << "255,,0,10" << QColor(255, 0, 10);
        QTest::newRow("blanks around numbers") << " 12, 34 ,56" << QColor(12, 34, 56);
        QTest::newRow("extra parts ignored") << "1,2,3,4,5" << QColor(1, 2, 3);
        QTest::newRow("two numbers") << "255,0" << QColor();
        QTest::newRow("not a number") << "red,0,0" << QColor();
        QTest::newRow("out of range") << "256,0,0" << QColor();
        QTest::newRow("empty") << "" << QColor();
    }
    void parsesColourText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const QColor colour = CTheme::parseColor(text);
        // Validity is compared first, because an invalid colour has no components worth comparing.
        QCOMPARE(colour.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(colour, expected);
            QCOMPARE(colour.alpha(), 255);
        }
    }

    void defaultsBeforeAnyThemeFile()
    {
        QCOMPARE(CTheme::tileBackground(), QColor(0, 147, 143));
        QCOMPARE(CTheme::connectionWindowBackground(), QColor(109, 105, 105));
        QCOMPARE(CTheme::footerBackgroundRed(), QColor(230, 134, 163));
        QCOMPARE(CTheme::labelBackgroundYellow(), QColor(80, 80, 50));
        QCOMPARE(CTheme::itkFooterTitle(), QStringLiteral("INTERFERENCE TOOLKIT"));
        QCOMPARE(CTheme::helpFileName(), QStringLiteral("Default.htm"));
        QCOMPARE(CTheme::copyRightMessage(), QStringLiteral("Orvane"));
        QVERIFY(CTheme::showGlobalBatchFileOption());
        QVERIFY(CTheme::isUdpOptionEnabled());
        QVERIFY(!CTheme::showLogo());
        QVERIFY(!CTheme::showItkRecordOption());
        QCOMPARE(CTheme::logoOffset(), 0u);
    }

    void themeFileOverridesOnlyStringValues()
    {
        // Mixes values that are accepted with ones that are refused, to show that a refused entry
        // neither fails the load nor disturbs its neighbours.
        const QString path = writeTheme(R"({
            "TileBackground": "255,,0,10",
            "LabelBackgroundGreen": "1,2",
            "HelpFileName": "Index.htm",
            "ShowLogo": "Yes",
            "ShowAddTileButton": "yes",
            "ShowConsoleWindow": "YES",
            "EnableUDPoption": true,
            "ShowAboutDialog": "Yes",
            "LogoOffset": "42",
            "showstatuswindows": "No"
        })");
        QCOMPARE(CTheme::loadTheme(path), 0);
        QCOMPARE(CTheme::tileBackground(), QColor(255, 0, 10));
        QCOMPARE(CTheme::labelBackgroundGreen(), QColor(222, 222, 222)); // not a colour: default kept
        QCOMPARE(CTheme::helpFileName(), QStringLiteral("Index.htm"));
        QVERIFY(CTheme::showLogo());
        // The switch text is case-sensitive: "Yes" turned the logo on above, while "yes" and "YES"
        // leave these two off.
        QVERIFY(!CTheme::showAddTileButton());
        QVERIFY(!CTheme::showConsoleWindow());
        QVERIFY(CTheme::isUdpOptionEnabled()); // a JSON boolean is no switch text
        QVERIFY(CTheme::showAboutDialog());
        QCOMPARE(CTheme::logoOffset(), 42u);
        QVERIFY(CTheme::showStatusWindows()); // keys are case-sensitive
    }

    void logoOffsetNumbers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<uint>("expected");
        QTest::newRow("digits") << QByteArray(R"({"LogoOffset":"17"})") << 17u;
        QTest::newRow("letters") << QByteArray(R"({"LogoOffset":"abc"})") << 0u;
        QTest::newRow("negative") << QByteArray(R"({"LogoOffset":"-5"})") << 0u;
        // The expected 0 is the default. Had the bare JSON number been read, the result would be
        // 25.
        QTest::newRow("json number keeps default") << QByteArray(R"({"LogoOffset":25})") << 0u;
    }
    void logoOffsetNumbers()
    {
        QFETCH(QByteArray, json);
        QFETCH(uint, expected);
        QCOMPARE(CTheme::loadTheme(writeTheme(json)), 0);
        QCOMPARE(CTheme::logoOffset(), expected);
    }

    void themeFileThatIsNotJsonIsReported()
    {
        // The capture must exist before the load, since the message is looked up in it afterwards.
        CDebugCapture capture;
        // The text breaks off after a comma, so it does not parse. The complete ShowLogo entry
        // before the break must not take effect either.
        QCOMPARE(CTheme::loadTheme(writeTheme("{ \"ShowLogo\": \"Yes\", ")), -1);
        QVERIFY2(capture.contains(QStringLiteral("is not a JSON object")), qPrintable(capture.messages().join('\n')));
        QVERIFY(!CTheme::showLogo());
        // This is valid JSON, but its top level is an array and not an object, so it is refused as
        // well.
        QCOMPARE(CTheme::loadTheme(writeTheme("[\"Yes\"]")), -1);
    }

    void missingThemeFileKeepsDefaults()
    {
        QCOMPARE(CTheme::loadTheme(m_dir.filePath(QStringLiteral("absent.json"))), -1);
        QCOMPARE(CTheme::tileBackground(), QColor(0, 147, 143));
    }

    void themeFileSitsInThemeFolder()
    {
        QCOMPARE(themeFilePath(QStringLiteral("/opt/tarvik")),
                 QDir::toNativeSeparators(QStringLiteral("/opt/tarvik/theme/Orvane.json")));
    }

    void screenScaleFollowsAppliedDpi_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("scale");
        QTest::newRow("absent") << QVariant() << 1.0;
        // The scale is the stored DPI divided by 96: 144 gives 1.5 and 120 gives 1.25. Text that
        // is no number, and zero, count as absent and give 1.0.
        QTest::newRow("144") << QVariant(144) << 1.5;
        QTest::newRow("120 as text") << QVariant(QStringLiteral("120")) << 1.25;
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 1.0;
        QTest::newRow("zero") << QVariant(0) << 1.0;
    }
    void screenScaleFollowsAppliedDpi()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, scale);
        // The source is handed over as a unique_ptr, so the test keeps no pointer to it; cleanup()
        // removes it after each row.
        setAppliedDpiSource(std::make_unique<CFixedDpi>(stored));
        QCOMPARE(screenScale(), scale);
        QCOMPARE(screenDpi(), scale * 96.0);
    }

    void platformSourceReadsEnvironmentOffWindows()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows reads the registry value");
#endif
        // Needs the variable to be unset at this point, which cleanup() sees to after each earlier
        // test. The second reading shows that the environment is read anew and not remembered from
        // the first call.
        QCOMPARE(screenDpi(), 96.0);
        qputenv("TARVIK_APPLIED_DPI", "144");
        QCOMPARE(screenDpi(), 144.0);
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
