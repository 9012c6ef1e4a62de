/*
 * Checks CDataLoggerSettings as a plain value record, first with its defaults and then with each
 * setter read back, and compares freeSpaceInMB with what Qt reports for the same volume. The home
 * folder is redirected before the first record is built, because the default folder is derived
 * from it.
 */
#include <QtTest>

#include "CDataLoggerSettings.h"
#include "DataFolders.h"
#include "PrivateHome.h"

// The data logger settings record: its values after construction and the
// free-space figure of a recording folder.
class TestDataLoggerSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QCoreApplication::setOrganizationName("Orvane");
        QCoreApplication::setApplicationName("Tarvik");
    }

    void freshRecordHoldsTheDefaults()
    {
        const CDataLoggerSettings settings;
        QVERIFY(settings.isAutoFileName());
        QCOMPARE(settings.getHoldType(), 0);
        QVERIFY(!settings.isSplitEnabled());
        // No kind is chosen yet, although the size and time limits below already hold usable
        // values.
        QCOMPARE(settings.getSplitKind(), -1);
        QCOMPARE(settings.getSplitSize(), 10.0);
        QCOMPARE(settings.getSplitTime(), 1.0);
        QCOMPARE(settings.getFolder(), dataLoggerFolder());
        // Proves that the default lies inside the temporary home and not in the real user's
        // folders.
        QVERIFY(settings.getFolder().startsWith(m_home.path()));
        QVERIFY(settings.getFolder().endsWith("/OrvaneData/DataLogger"));
        QCOMPARE(settings.getFileName(), QString("%PSN% + %timestamp% + .gps"));
        QCOMPARE(CDataLoggerSettings::defaultFileNamePattern(), QString("%PSN% + %timestamp% + .gps"));
    }

    // Each value differs from its default, so a setter that did nothing would be noticed.
    void keepsWhatIsSet()
    {
        CDataLoggerSettings settings;
        settings.setAutoFileName(false);
        settings.setHoldType(1);
        settings.setSplitEnabled(true);
        settings.setSplitKind(CDataLoggerSettings::eSplitBySize);
        settings.setSplitSize(2.5);
        settings.setSplitTime(0.25);
        settings.setFolder(m_home.path());
        settings.setFileName("survey.gps");
        QVERIFY(!settings.isAutoFileName());
        QCOMPARE(settings.getHoldType(), 1);
        QVERIFY(settings.isSplitEnabled());
        QCOMPARE(settings.getSplitKind(), 1);
        QCOMPARE(settings.getSplitSize(), 2.5);
        QCOMPARE(settings.getSplitTime(), 0.25);
        QCOMPARE(settings.getFolder(), m_home.path());
        QCOMPARE(settings.getFileName(), QString("survey.gps"));
    }

    // A missing folder and an empty path both give 0.0 instead of an error, so callers cannot tell
    // them from a full volume.
    void freeSpaceOfAVolumeThatIsNotReadyIsZero()
    {
        QCOMPARE(freeSpaceInMB(m_home.path() + "/no/such/folder"), 0.0);
        QCOMPARE(freeSpaceInMB(QString()), 0.0);
    }

    void freeSpaceOfAReadyVolumeIsInMegabytes()
    {
        const QStorageInfo volume(m_home.path());
        // In a chroot or some containers the mount table does not list the
        // volume the folder is on; there is nothing to compare with then.
        if (!volume.isValid() || !volume.isReady())
            QSKIP("the mount table does not list the test folder's volume");
        // A megabyte is 1048576 bytes here, the same unit as the split size.
        const double expected = double(volume.bytesAvailable()) / 1048576.0;
        // Other programs may write to the volume between the two readings, so a difference below 1
        // MB is accepted.
        QVERIFY(qAbs(freeSpaceInMB(m_home.path()) - expected) < 1.0);
        QVERIFY(freeSpaceInMB(m_home.path()) > 0.0);
    }

private:
    QTemporaryDir m_home;
};

// No widgets are involved, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestDataLoggerSettings)
#include "tst_dataloggersettings.moc"
