/*
 * Runs the built program from outside and checks two start-up behaviours: a second start by the
 * same user is refused while the first one runs, and a missing Database.xml is only reported on
 * standard error. The tests watch the child processes through their exit code, their error output
 * and a shared memory segment. environment() hands the user name to the program as USER and
 * segmentHeld() puts the same name into the segment key, so the two must stay in step. A test that
 * runs to its end stops its processes and then releases the segment.
 */
#include <QtTest>

#include <QProcess>
#include <QSharedMemory>

// Starts the built application as separate processes, each in a private home
// folder, under a user name of its own so that no other run is disturbed.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    // With process id 4711 the user is tarviktest4711 and the segment key
    // OrvaneTarvik_tarviktest4711, so parallel test runs never share a segment.
    QString m_user = QStringLiteral("tarviktest%1").arg(QCoreApplication::applicationPid());
    static constexpr int kStartTimeoutMs = 20000;

    QString binary() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/tarvik"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TARVIK_MESSAGEBOX_AUTOANSWER"), QStringLiteral("1"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("USER"), m_user);
        return env;
    }

    void start(QProcess& process, const QString& program) const
    {
        process.setProcessEnvironment(environment());
        process.start(program, QStringList());
        QVERIFY2(process.waitForStarted(kStartTimeoutMs), qPrintable(process.errorString()));
    }

    // True once a process holds the single-instance segment.
    bool segmentHeld() const
    {
        QSharedMemory probe(QStringLiteral("OrvaneTarvik_") + m_user);
        if (!probe.attach(QSharedMemory::ReadOnly))
            return false;
        probe.detach();
        return true;
    }

    static void stop(QProcess& process)
    {
        if (process.state() != QProcess::NotRunning) {
            // kill() gives the program no chance to clean up, which the recovery step of the first
            // test relies on.
            process.kill();
            process.waitForFinished(kStartTimeoutMs);
        }
    }

private slots:
    void secondInstanceIsRefusedUntilTheFirstIsGone()
    {
        QVERIFY(QFile::exists(binary()));
        QProcess first;
        start(first, binary());
        // The second start must wait for this, or it could take the segment first and the roles
        // would be swapped.
        QTRY_VERIFY_WITH_TIMEOUT(segmentHeld(), kStartTimeoutMs);

        QProcess second;
        start(second, binary());
        QVERIFY2(second.waitForFinished(kStartTimeoutMs), "second instance did not end");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(second.readAllStandardError().contains("Info: Application already running"),
                 "the Info box was not shown");
        // Both processes share one home folder, so this also needs the first instance not to have
        // written the file yet.
        QVERIFY2(!QFile::exists(m_home.filePath(QStringLiteral("config/Orvane Inc/OrvaneTarvik 2.3.conf"))),
                 "the refused instance wrote settings");
        QCOMPARE(first.state(), QProcess::Running);

        // A killed instance leaves its segment behind on this platform; the next start recovers it.
        stop(first);
        QProcess third;
        start(third, binary());
        QTRY_VERIFY_WITH_TIMEOUT(segmentHeld(), kStartTimeoutMs);
        // A refused start ends by itself, so staying alive for 1.5 seconds is what tells recovery
        // from refusal.
        QVERIFY2(!third.waitForFinished(1500), qPrintable(third.readAllStandardError()));
        QCOMPARE(third.state(), QProcess::Running);
        stop(third);
        // Release what the killed run left, so the next test run starts clean.
        QSharedMemory leftover(QStringLiteral("OrvaneTarvik_") + m_user);
        // On Unix the last process to detach frees the segment, so this has to follow stop().
        if (leftover.attach())
            leftover.detach();
    }

    void missingDatabaseIsOnlyLogged()
    {
        // The program is copied alone into an empty folder, so no Database.xml lies beside it.
        QTemporaryDir bin;
        const QString copy = bin.filePath(QStringLiteral("tarvik"));
        QVERIFY(QFile::copy(binary(), copy));
        QProcess process;
        start(process, copy);
        QByteArray errors;
        // Each read empties the pipe, so the pieces are added up; the text may arrive split over
        // several reads.
        QTRY_VERIFY_WITH_TIMEOUT((errors += process.readAllStandardError()).contains(
                                     "**********Database.xml************ NOT FOUND"),
                                 kStartTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(segmentHeld(), kStartTimeoutMs);
        QCOMPARE(process.state(), QProcess::Running);
        stop(process);
        QSharedMemory leftover(QStringLiteral("OrvaneTarvik_") + m_user);
        if (leftover.attach())
            leftover.detach();
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
