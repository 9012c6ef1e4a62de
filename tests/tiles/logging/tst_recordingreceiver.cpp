/*
 * Runs the logging panel against a scripted receiver on a local TCP socket and compares three
 * views: the commands the receiver heard, the bytes in the recording file and the text in the
 * panel's rows. Rig ties receiver, connection and panel together; a test calls open(), cuts the
 * profile down with keepOnly(), sets the file name, clicks the record button and sends frames. As
 * everything passes through the event loop, the tests poll for an effect and only then check what
 * must not have happened. Rows record logs on COM1_1, while the receiver's status reports go to
 * COM1_30.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

#include "CBroker.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CDataLoggerSettings.h"
#include "CFrameBuilder.h"
#include "CLibraryProfile.h"
#include "CLoggingControlSliderAgent.h"
#include "CLoggingControlSliderWidget.h"
#include "CLogDestinationWidget.h"
#include "CLogDestinationWidgetStatus.h"
#include "CMessage.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CMessageFormatWidget.h"
#include "CMessageNameWidget.h"
#include "CMessageTreeWidget.h"
#include "CMessageTriggerWidget.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "DataFolders.h"
#include "IAbstractDevice.h"
#include "CDeviceSettings.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"

namespace {

constexpr quint16 kBestPosId = 42;
// An upper limit for polling, not a delay: the checks using it go on as soon as their condition
// holds.
constexpr int kLongTimeoutMs = 10000;

// Builds a binary frame as if sent on the named port. The port decides who the frame is for, so
// the same message on COM1_1 and on COM1_30 is not the same log. The header field takes one byte,
// hence the cast.
QByteArray frameOnPort(quint16 messageId, const QByteArray& body, const QString& port)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = messageId;
    header.portAddress = quint8(CMessageDatabase::portValueByName(port));
    return FrameBuilder::binary(header, body);
}

// The fill character makes each frame recognisable, so a file comparison shows which copies were
// written and in what order. The body's content has no other use here.
QByteArray bestPosB(char fill)
{
    return frameOnPort(kBestPosId, QByteArray(72, fill), QStringLiteral("COM1_1"));
}

// The latitude plays the part that the fill character has in bestPosB(): it tells one ASCII copy
// from another.
QByteArray bestPosA(const QString& latitude)
{
    return FrameBuilder::ascii(
        QStringLiteral("BESTPOSA,COM1_1,0,55.0,FINESTEERING,2000,1000.000,02000000,cdba,32768"),
        QStringLiteral("SOL_COMPUTED,SINGLE,%1,-114.0,1048.0,-16.9,WGS84,1.0,1.0,2.0,\"\",0.0,0.0,20,18,18,18,00,06,00,33")
            .arg(latitude));
}

// LOGFILESTATUS with the given file state; 1000 KB free.
QByteArray logFileStatus(quint32 state)
{
    // The body is 4 + 136 + 4 + 4 = 148 bytes long, with the state at offset 0 and the free space
    // at offset 140. The rest is zero.
    QByteArray body;
    FrameBuilder::appendU32(body, state);
    body.append(QByteArray(136, '\0'));
    FrameBuilder::appendU32(body, 1000);
    body.append(QByteArray(4, '\0'));
    return frameOnPort(CLoggingControlSliderAgent::kLogFileStatusId, body, QStringLiteral("COM1_30"));
}

// Binary LOG or UNLOG frames the receiver heard for `messageId`.
int heardBinary(const CTestReceiver& receiver, quint16 commandId, quint16 messageId)
{
    // The command's own id is at offset 4 of the header. The 28-byte header is followed by a
    // 4-byte port, so the id of the message asked for is at 28 + 4 = 32, and a frame needs at
    // least 34 bytes to hold it.
    int count = 0;
    for (const QByteArray& frame : receiver.binaryFrames()) {
        if (frame.size() >= 34 && qFromLittleEndian<quint16>(frame.constData() + 4) == commandId
            && qFromLittleEndian<quint16>(frame.constData() + 32) == messageId)
            ++count;
    }
    return count;
}

// The periods of the binary LOG requests the receiver heard for `messageId`, in order.
QList<double> heardPeriods(const CTestReceiver& receiver, quint16 messageId)
{
    // The period is an 8-byte double at offset 40, so shorter frames than 48 bytes are passed
    // over. It is copied with memcpy because the frame's data need not be aligned for a double.
    QList<double> periods;
    for (const QByteArray& frame : receiver.binaryFrames()) {
        if (frame.size() >= 48 && qFromLittleEndian<quint16>(frame.constData() + 4) == LogRequest::kLogMessageId
            && qFromLittleEndian<quint16>(frame.constData() + 32) == messageId) {
            double period = 0.0;
            memcpy(&period, frame.constData() + 40, sizeof period);
            periods << period;
        }
    }
    return periods;
}

// Text commands the receiver heard that start with `command` and hold
// `part`; "#LOGA,...;..." counts as LOG.
int heardLines(const CTestReceiver& receiver, const QByteArray& command, const QByteArray& part = QByteArray())
{
    int count = 0;
    for (const QByteArray& line : receiver.lines()) {
        // Each line is put into upper case, so callers have to give the command and the part in
        // upper case too. "log version" is then found as "LOG" with "VERSION".
        QByteArray text = line.trimmed().toUpper();
        const int comma = text.indexOf(',');
        // Brings the ASCII form into the shape of a plain command: "#LOGA,COM1,..." has its comma
        // at 5, gives the word "LOGA", loses the A and becomes "LOG COM1,...". The comma must be
        // past position 1 so that the word is not empty.
        if (text.startsWith('#') && comma > 1) {
            QByteArray word = text.mid(1, comma - 1);
            if (word.endsWith('A'))
                word.chop(1);
            text = word + ' ' + text.mid(comma + 1);
        }
        // The blank after the command keeps "LOGFILE OPEN" from counting as a LOG. With no part
        // given, any line with the command counts.
        if ((text == command || text.startsWith(command + ' ')) && text.contains(part))
            ++count;
    }
    return count;
}

// Gives an empty array while the file does not exist yet, which lets the tests poll it right after
// Start.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The logging panel against the scripted test receiver over TCP: what it asks
// the receiver for while a recording runs and what lands in the file.
class TestRecordingReceiver : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Declared first and so destroyed last: the receiver is still listening while the panel
        // and the connection are taken down.
        CTestReceiver receiver;
        std::unique_ptr<CConfig> connection;
        std::unique_ptr<CLoggingControlSliderWidget> panel;
        // What the receiver heard, in order: command lines and binary ids.
        QStringList heard;

        // Returns false when the receiver cannot listen, the connection does not open or the port
        // is not recognised in time; the panel is then not made, so callers have to check the
        // result before using it.
        bool open()
        {
            if (!receiver.listenTcp())
                return false;
            // Connected before the connection opens, so that heard covers the exchange from its
            // first line. The lambdas hold this, which ties them to the Rig at its present
            // address.
            QObject::connect(&receiver, &CTestReceiver::lineReceived,
                             [this](QByteArray line) { heard << QString::fromLatin1(line.trimmed()); });
            QObject::connect(&receiver, &CTestReceiver::binaryReceived, [this](quint16 id, QByteArray frame) {
                // Written as the command's id followed by the id of the message it is about, or 0
                // for a frame too short to hold one. The on-board test searches for exactly this
                // text to compare the order of commands.
                heard << QStringLiteral("binary %1 %2").arg(id).arg(frame.size() >= 34 ? qFromLittleEndian<quint16>(frame.constData() + 32) : 0);
            });
            // The replies have to be in place before the connection opens. The ping and each LOG
            // or UNLOG then get an answer, and a test that wants a refusal or silence changes that
            // afterwards.
            receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
            receiver.answerBinary(LogRequest::kLogMessageId, FrameBuilder::response(LogRequest::kLogMessageId, 1));
            receiver.answerBinary(LogRequest::kUnlogMessageId, FrameBuilder::response(LogRequest::kUnlogMessageId, 1));
            connection = std::make_unique<CConfig>(receiver.networkName(), 2);
            qobject_cast<IAbstractDevice*>(connection->device())
                ->deviceSettings()
                ->onDeviceSettingsChanged({{eProtocol, "TCP"},
                                           {eNetworkAddress, "127.0.0.1"},
                                           {eNetworkPort, receiver.networkPort()}});
            if (!connection->open())
                return false;
            // An open connection is not enough. The panel is made only once the brokerage knows
            // which receiver port it is on, since the logs are asked for on a sub-address of that
            // port.
            if (!QTest::qWaitFor([&] { return connection->brokerage()->portName() == QLatin1String("COM1"); },
                                 kLongTimeoutMs))
                return false;
            panel = std::make_unique<CLoggingControlSliderWidget>();
            panel->setConfiguration(connection.get());
            return true;
        }
        // The panel goes first because it still uses the connection, and may cancel its logs
        // through it while closing. A test may have reset the panel already, in which case the
        // reset does nothing.
        ~Rig()
        {
            panel.reset();
            if (connection)
                connection->close();
        }
        // Null unless there is exactly one row, so a QVERIFY on the result also checks that
        // keepOnly() left a single entry.
        CMessage* onlyEntry() const
        {
            const QList<QTreeWidgetItem*> rows = panel->tree()->entryRows();
            return rows.size() == 1 ? CMessageTreeWidget::entryOfRow(rows.first()) : nullptr;
        }
        // Sets the combo in column 1 of the first row, as a user would. A QVERIFY that fails here
        // leaves only this helper, and the calling test carries on with the old format.
        void chooseFormat(const QString& text)
        {
            QTreeWidgetItem* row = panel->tree()->entryRows().value(0);
            auto* format = qobject_cast<CMessageFormatWidget*>(panel->tree()->itemWidget(row, 1));
            QVERIFY(format);
            const int index = format->formatCombo()->findText(text);
            QVERIFY(index >= 0);
            format->formatCombo()->setCurrentIndex(index);
        }
        // Reads the label in column 4 of the first row. Without a row or a cell the text is empty,
        // so a polling check waits on instead of using a null pointer.
        QString status() const
        {
            QTreeWidgetItem* row = panel->tree()->entryRows().value(0);
            auto* cell = row ? qobject_cast<CLogDestinationWidgetStatus*>(panel->tree()->itemWidget(row, 4)) : nullptr;
            return cell ? cell->statusLabel()->text() : QString();
        }
        // Brings the panel to one known row whatever the current profile held. Rows go before
        // their entries, and the four category rows that clear() took away are put back so that
        // the new log has a place to go.
        void keepOnly(const QString& line)
        {
            CLibraryProfile* profile = panel->currentProfile();
            panel->tree()->clear();
            for (CMessage* entry : profile->messages())
                profile->removeMessage(entry);
            for (const char* category : {"Position", "Measurement", "Navigation", "Others"})
                panel->tree()->addCategoryRow(QLatin1String(category));
            panel->onAddLogs(QStringList{line});
        }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ensureAppDataFolder();
        // Yes to each box lets a recording start even if the panel asks something first, and no
        // test hangs on an open dialog.
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
    }
    void cleanupTestCase()
    {
        CMessageBoxService::setHandler({});
        m_catalogue.clear();
    }

    // Binary to ASCII and back while recording: each change cancels the old
    // log and asks for the new one, and the recording goes on in one file.
    void formatChangeWhileRecordingKeepsTheFile()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.keepOnly("LOG BESTPOSB ONTIME 1");
        QVERIFY(rig.onlyEntry());
        CDataLoggerSettings* record = rig.panel->settings();
        record->setAutoFileName(false);
        record->setFileName("formats.gps");
        record->setFolder(m_home.path());
        const QString path = m_home.path() + "/formats.gps";
        QFile::remove(path);

        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        // The receiver must have heard the LOG before a copy is sent, which keeps the order of
        // events that of a real session.
        QTRY_COMPARE_WITH_TIMEOUT(heardBinary(rig.receiver, LogRequest::kLogMessageId, kBestPosId), 1, kLongTimeoutMs);
        const QByteArray binary1 = bestPosB('1');
        rig.receiver.send(binary1);
        QTRY_COMPARE_WITH_TIMEOUT(readFile(path), binary1, kLongTimeoutMs);

        rig.chooseFormat("Ascii");
        // The binary log is cancelled by a binary UNLOG, while its ASCII successor is asked for by
        // a command line; hence one count from the frames and one from the lines.
        QTRY_COMPARE_WITH_TIMEOUT(heardBinary(rig.receiver, LogRequest::kUnlogMessageId, kBestPosId), 1, kLongTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(heardLines(rig.receiver, "LOG", "BESTPOSA"), 1, kLongTimeoutMs);
        QVERIFY2(rig.panel->isRecording(), qPrintable(rig.heard.join(" | ")));
        QCOMPARE(rig.panel->recordButton()->text(), QString("Stop Recording"));
        const QByteArray ascii = bestPosA("51.1");
        rig.receiver.send(ascii);
        QTRY_COMPARE_WITH_TIMEOUT(readFile(path), binary1 + ascii, kLongTimeoutMs);

        rig.chooseFormat("Binary");
        QTRY_COMPARE_WITH_TIMEOUT(heardLines(rig.receiver, "UNLOG", "BESTPOSA"), 1, kLongTimeoutMs);
        // The counts run from the start of the test, so the second binary LOG makes 2: one from
        // Start and one from the change back.
        QTRY_COMPARE_WITH_TIMEOUT(heardBinary(rig.receiver, LogRequest::kLogMessageId, kBestPosId), 2, kLongTimeoutMs);
        QVERIFY(rig.panel->isRecording());
        // A copy of the format no longer asked for goes nowhere.
        rig.receiver.send(bestPosA("52.2"));
        // Sent after the stale ASCII copy on the same stream, which keeps its order. Once this
        // frame is in the file, the stale copy has been dealt with as well, and the comparison
        // shows that it was left out.
        const QByteArray binary2 = bestPosB('2');
        rig.receiver.send(binary2);
        QTRY_COMPARE_WITH_TIMEOUT(readFile(path), binary1 + ascii + binary2, kLongTimeoutMs);
        // The count goes on through both format changes: first binary, ASCII, second binary. The
        // stale copy is not in it.
        QCOMPARE(rig.onlyEntry()->getCount(), 3u);

        // Stop cancels the one log now running.
        rig.panel->recordButton()->click();
        QVERIFY(!rig.panel->isRecording());
        // The first of the two UNLOGs came with the change to ASCII, the second with Stop. The
        // ASCII log was already cancelled at the change back, so its count stays at 1.
        QTRY_COMPARE_WITH_TIMEOUT(heardBinary(rig.receiver, LogRequest::kUnlogMessageId, kBestPosId), 2, kLongTimeoutMs);
        QCOMPARE(heardLines(rig.receiver, "UNLOG", "BESTPOSA"), 1);
        QVERIFY(rig.panel->agent()->requestedEntries().isEmpty());
    }

    // Typing a new period over the old one while recording: the emptied
    // field asks for nothing (a period of 0 is no period the user chose), and
    // the log runs at each period typed.
    void periodTypedWhileRecordingNeverAsksForPeriodZero()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.keepOnly("LOG BESTPOSB ONTIME 1");
        QVERIFY(rig.onlyEntry());
        CDataLoggerSettings* record = rig.panel->settings();
        record->setAutoFileName(false);
        record->setFileName("periods.gps");
        record->setFolder(m_home.path());
        QFile::remove(m_home.path() + "/periods.gps");
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        QTRY_COMPARE_WITH_TIMEOUT(heardPeriods(rig.receiver, kBestPosId), QList<double>{1.0}, kLongTimeoutMs);

        QTreeWidgetItem* row = rig.panel->tree()->entryRows().value(0);
        auto* trigger = qobject_cast<CMessageTriggerWidget*>(rig.panel->tree()->itemWidget(row, 2));
        QVERIFY(trigger && trigger->periodField()->isEnabled());
        QLineEdit* field = trigger->periodField();
        field->setFocus();
        // With the cursor at the end, one Backspace removes the "1" and leaves the field empty,
        // which is the moment that could be mistaken for a period of 0.
        field->end(false);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString());
        // The text passes through "2" on its way to "20", so a request for 2 seconds in between is
        // allowed. The test only rules out 0 and wants 20 to be the last.
        QTest::keyClicks(field, QStringLiteral("20"));
        // constLast() needs a list that is not empty; the wait for the first period above sees to
        // that.
        QTRY_COMPARE_WITH_TIMEOUT(heardPeriods(rig.receiver, kBestPosId).constLast(), 20.0, kLongTimeoutMs);
        const QList<double> periods = heardPeriods(rig.receiver, kBestPosId);
        QVERIFY2(!periods.contains(0.0), qPrintable(rig.heard.join(" | ")));
        QCOMPARE(periods.last(), 20.0);
        QCOMPARE(rig.onlyEntry()->getPeriod(), 20.0);
        QVERIFY(rig.panel->isRecording());
        rig.panel->recordButton()->click();
    }

    // Two rows ask for one log (the same message, format and port): while
    // the recording runs, removing one row or giving it another format
    // leaves the receiver running the log the other row still records.
    void rowSharingItsLogWithAnotherLeavesThatLogRunning_data()
    {
        QTest::addColumn<bool>("removeRow");
        QTest::newRow("row removed") << true;
        QTest::newRow("row turned to ASCII") << false;
    }
    void rowSharingItsLogWithAnotherLeavesThatLogRunning()
    {
        QFETCH(bool, removeRow);
        Rig rig;
        // The receiver has to keep its list from the start, before open(), because the test judges
        // by the logs in effect and not just by the commands heard.
        rig.receiver.keepLogList();
        QVERIFY(rig.open());
        rig.keepOnly("LOG BESTPOSB ONTIME 1");
        // The same line once more gives a second row with its own entry, so onlyEntry() would
        // return null in this test and the rows are taken from the tree.
        rig.panel->onAddLogs(QStringList{"LOG BESTPOSB ONTIME 1"});
        const QList<QTreeWidgetItem*> rows = rig.panel->tree()->entryRows();
        QCOMPARE(rows.size(), 2);
        CMessage* kept = CMessageTreeWidget::entryOfRow(rows.at(0));
        CDataLoggerSettings* record = rig.panel->settings();
        record->setAutoFileName(false);
        record->setFileName("shared.gps");
        record->setFolder(m_home.path());
        const QString path = m_home.path() + "/shared.gps";
        QFile::remove(path);

        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        // Two rows, but one log in the receiver's list, as both ask for the same message on the
        // same port.
        QTRY_COMPARE_WITH_TIMEOUT(rig.receiver.listedLogIds("COM1_1"), QList<quint16>{kBestPosId}, kLongTimeoutMs);

        if (removeRow) {
            auto* name = qobject_cast<CMessageNameWidget*>(rig.panel->tree()->itemWidget(rows.at(1), 0));
            QVERIFY(name);
            name->removeButton()->click();
            QCOMPARE(rig.panel->tree()->entryRows().size(), 1);
        } else {
            auto* format = qobject_cast<CMessageFormatWidget*>(rig.panel->tree()->itemWidget(rows.at(1), 1));
            QVERIFY(format);
            format->formatCombo()->setCurrentIndex(format->formatCombo()->findText("Ascii"));
            // Waiting for the new ASCII request makes sure that the format change has reached the
            // receiver before the binary log is checked.
            QTRY_COMPARE_WITH_TIMEOUT(heardLines(rig.receiver, "LOG", "BESTPOSA"), 1, kLongTimeoutMs);
        }
        QVERIFY(rig.panel->isRecording());
        // Whatever the receiver heard, the binary log is still in effect and
        // the kept row goes on recording its copies.
        const QByteArray copy = bestPosB('7');
        rig.receiver.send(copy);
        QTRY_COMPARE_WITH_TIMEOUT(readFile(path), copy, kLongTimeoutMs);
        // Checked after the copy has been recorded, so an UNLOG sent by the row's change has had
        // time to arrive.
        QCOMPARE(heardBinary(rig.receiver, LogRequest::kUnlogMessageId, kBestPosId), 0);
        QVERIFY2(rig.receiver.listedLogIds("COM1_1").contains(kBestPosId), qPrintable(rig.heard.join(" | ")));
        QCOMPARE(kept->getCount(), 1u);

        // Stop ends every log the panel asked for.
        rig.panel->recordButton()->click();
        QVERIFY(!rig.panel->isRecording());
        QTRY_COMPARE_WITH_TIMEOUT(rig.receiver.listedLogIds("COM1_1"), QList<quint16>{}, kLongTimeoutMs);
        // One UNLOG is enough at Stop, since the rows shared one log.
        QCOMPARE(heardBinary(rig.receiver, LogRequest::kUnlogMessageId, kBestPosId), 1);
    }

    // The receiver's ports reported while a recording runs leave its rows as
    // they are, locked on the logs they record, and reach the rows once the
    // recording stops.
    void portsReportedWhileRecordingWaitForTheStop()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.panel->requestLogs();
        rig.keepOnly("LOG BESTPOSB ONTIME 1");
        CMessage* entry = rig.onlyEntry();
        QVERIFY(entry);
        CDataLoggerSettings* record = rig.panel->settings();
        record->setAutoFileName(false);
        record->setFileName("ports.gps");
        record->setFolder(m_home.path());
        const QString path = m_home.path() + "/ports.gps";
        QFile::remove(path);
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        // Looks the cell up anew on each call. Applying the ports may rebuild the row's widgets,
        // and a pointer kept from before could then be dangling.
        auto destination = [&rig] {
            QTreeWidgetItem* row = rig.panel->tree()->entryRows().value(0);
            return qobject_cast<CLogDestinationWidget*>(rig.panel->tree()->itemWidget(row, 3));
        };
        QVERIFY(destination() && !destination()->isEnabled());

        // The report is a 4-byte count followed by records of 40 bytes that begin with the port's
        // number. For two ports that makes 84 bytes, with the numbers at offsets 4 and 44.
        constexpr int kRecordBytes = 40;
        const QList<quint32> ports {1, 2};
        QByteArray body(4 + kRecordBytes * ports.size(), '\0');
        qToLittleEndian<quint32>(quint32(ports.size()), reinterpret_cast<uchar*>(body.data()));
        for (int i = 0; i < ports.size(); ++i)
            qToLittleEndian<quint32>(ports.at(i), reinterpret_cast<uchar*>(body.data()) + 4 + kRecordBytes * i);
        rig.receiver.send(frameOnPort(CLoggingControlSliderAgent::kPortStatsId, body, QStringLiteral("COM1_30")));
        // Waits until the agent knows the ports. Without this the checks on the row would pass
        // just because the report had not arrived yet.
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel->agent()->receiverPorts(), ports, kLongTimeoutMs);

        // The row still shows the entry it records, locked, and records on.
        QCOMPARE(rig.onlyEntry(), entry);
        QVERIFY(destination() && !destination()->isEnabled());
        const QByteArray copy = bestPosB('3');
        rig.receiver.send(copy);
        QTRY_COMPARE_WITH_TIMEOUT(readFile(path), copy, kLongTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(rig.status().startsWith(QStringLiteral("Recording Logs : 1")), kLongTimeoutMs);

        rig.panel->recordButton()->click();
        QVERIFY(!rig.panel->isRecording());
        QTRY_COMPARE_WITH_TIMEOUT(heardBinary(rig.receiver, LogRequest::kUnlogMessageId, kBestPosId), 1, kLongTimeoutMs);
        // The unlocked cell now offers what was reported during the recording: port 2 of the
        // report appears as COM2.
        QVERIFY(destination() && destination()->isEnabled());
        QVERIFY(destination()->destinationCombo()->findText("COM2") >= 0);
    }

    // A row's status says what the receiver's log list shows of its log: a
    // refused or unanswered LOG, or a log the receiver stopped later, reads
    // as not logged, however the program's own logs of that message run.
    void rowSaysWhenTheReceiverDoesNotListItsLog_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ownLogListed");
        QTest::newRow("accepted, then stopped by the receiver") << "accepted" << false;
        QTest::newRow("refused") << "refused" << false;
        QTest::newRow("refused, the program's own log of it listed") << "refused" << true;
        QTest::newRow("never answered") << "silent" << false;
        // Copies on the row's port show the log running, whatever the list says.
        QTest::newRow("left out of the list while its copies come") << "copies" << false;
    }
    void rowSaysWhenTheReceiverDoesNotListItsLog()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ownLogListed);
        const QString notLogged = QStringLiteral("Not logged: not in the receiver's log list");
        Rig rig;
        rig.receiver.keepLogList();
        // A log the panel does not know, on the panel's own sub-address.
        CTestReceiver::ListedLog unknown;
        unknown.port = quint32(CMessageDatabase::portValueByName("COM1_1"));
        unknown.messageId = 65000;
        unknown.trigger = 2;
        unknown.period = 1.0;
        rig.receiver.addListedLog(unknown);
        if (ownLogListed) {
            // The same message as the row's, but on COM1_30, where the program's own logs run. The
            // row must not take this entry for its own.
            CTestReceiver::ListedLog own = unknown;
            own.port = quint32(CMessageDatabase::portValueByName("COM1_30"));
            own.messageId = kBestPosId;
            rig.receiver.addListedLog(own);
        }
        QVERIFY(rig.open());
        rig.panel->requestLogs();
        // The list itself is a log that the program asks for. It has to be running before the
        // answers are changed below, because a receiver that ignores each LOG would ignore this
        // request too and no list would ever come.
        QTRY_VERIFY_WITH_TIMEOUT(rig.receiver.listedLogIds("COM1_30").contains(CTestReceiver::kLogListId), kLongTimeoutMs);
        CBroker* lists = nullptr;
        for (CBroker* broker : rig.connection->brokerage()->brokers())
            lists = broker->getMessageId() == CTestReceiver::kLogListId ? broker : lists;
        QVERIFY(lists);
        // Counts the lists handed on by the broker, which lets the test wait for a number of lists
        // instead of a span of time.
        QSignalSpy listsSeen(lists, &CBroker::notifyAgents);
        QTRY_VERIFY_WITH_TIMEOUT(listsSeen.count() > 0, kLongTimeoutMs);
        if (answer == "refused" || answer == "copies")
            rig.receiver.refuseLog(kBestPosId, 31);
        else if (answer == "silent")
            rig.receiver.ignoreCommand(LogRequest::kLogMessageId);

        rig.keepOnly("LOG BESTPOSB ONTIME 1");
        CDataLoggerSettings* record = rig.panel->settings();
        record->setAutoFileName(false);
        record->setFileName("listed.gps");
        record->setFolder(m_home.path());
        QFile::remove(m_home.path() + "/listed.gps");
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        // The request is counted as heard whether it is then accepted, refused or ignored, so this
        // wait suits each row of the table.
        QTRY_COMPARE_WITH_TIMEOUT(heardBinary(rig.receiver, LogRequest::kLogMessageId, kBestPosId), 1, kLongTimeoutMs);
        QCOMPARE(rig.status(), QStringLiteral("Recording Logs: 0"));

        if (answer == "copies")
            rig.receiver.emitEvery(bestPosB('5'), 100);
        if (answer == "accepted" || answer == "copies") {
            // Lists that hold the log, or copies, leave the row recording.
            listsSeen.clear();
            // Several lists have to go by, so that a status that turns wrong only on a later list
            // is caught too.
            QTRY_VERIFY_WITH_TIMEOUT(listsSeen.count() >= 4, kLongTimeoutMs);
            QVERIFY2(rig.status().startsWith(QStringLiteral("Recording Logs")), qPrintable(rig.status()));
            if (answer == "copies")
                rig.receiver.stopLogs();
            else
                rig.connection->brokerage()->sendCommand(QStringLiteral("\r\nunlogall COM1_1 true\r\n"));
            // The log is gone from the receiver's list by now, and the panel was not the one to
            // stop it, so it can learn of it only from the receiver.
            QTRY_VERIFY_WITH_TIMEOUT(!rig.receiver.listedLogIds("COM1_1").contains(kBestPosId), kLongTimeoutMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), notLogged, kLongTimeoutMs);
        // The next lists, and the status clock's turns, keep saying so.
        listsSeen.clear();
        QTRY_VERIFY_WITH_TIMEOUT(listsSeen.count() >= 2, kLongTimeoutMs);
        QCOMPARE(rig.status(), notLogged);
        // The message in the row is information only: the recording itself goes on until the user
        // stops it.
        QVERIFY(rig.panel->isRecording());
        rig.panel->recordButton()->click();
        QVERIFY(!rig.panel->isRecording());
    }

    // "LOGFILE OPEN" only when the receiver's LOGFILESTATUS says its file is
    // not open; "LOGFILE CLOSE" after the on-board logs are cancelled at Stop,
    // when the panel closes while logging, or when the last on-board row is
    // removed while the recording runs.
    void onBoardLoggingOpensAndClosesTheReceiversFile_data()
    {
        QTest::addColumn<quint32>("stateAtStart");
        QTest::addColumn<bool>("openExpected");
        QTest::addColumn<bool>("closePanel");
        QTest::addColumn<bool>("removeRow");
        QTest::addColumn<bool>("reportedOpen");
        // In these rows a state of 1 means that the receiver's file is closed and 0 that it is
        // open, so OPEN is expected only where the test starts from 1.
        QTest::newRow("closed file, stop") << 1u << true << false << false << true;
        QTest::newRow("open file, stop") << 0u << false << false << false << true;
        QTest::newRow("closed file, panel closes") << 1u << true << true << false << true;
        QTest::newRow("closed file, row removed") << 1u << true << false << true << true;
        // The file the recording opened is closed even before a report says it is open.
        QTest::newRow("closed file, stop before its report") << 1u << true << false << false << false;
    }
    void onBoardLoggingOpensAndClosesTheReceiversFile()
    {
        QFETCH(quint32, stateAtStart);
        QFETCH(bool, openExpected);
        QFETCH(bool, closePanel);
        QFETCH(bool, removeRow);
        QFETCH(bool, reportedOpen);
        Rig rig;
        QVERIFY(rig.open());
        rig.panel->requestLogs();
        rig.keepOnly("LOG FILE BESTPOSB ONTIME 1");
        QVERIFY(rig.onlyEntry());
        // The FILE destination in the line turns into port id 7 of the entry, which sets this row
        // apart from those recorded on the computer.
        QCOMPARE(rig.onlyEntry()->getPortId(), 7);
        rig.receiver.emitEvery(logFileStatus(stateAtStart), 50);
        // The agent has to know the state before the click, as the choice whether to send LOGFILE
        // OPEN depends on it.
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel->agent()->onboardFileState(), int(stateAtStart), kLongTimeoutMs);

        rig.receiver.clearRecord();
        rig.panel->recordButton()->click();
        QCOMPARE(rig.panel->recordButton()->text(), QString("Stop Recording"));
        QTRY_COMPARE_WITH_TIMEOUT(heardBinary(rig.receiver, LogRequest::kLogMessageId, kBestPosId), 1, kLongTimeoutMs);
        // Compared at once and not polled: a LOGFILE OPEN must have arrived by the time the LOG is
        // heard, since the file has to be open before something is logged into it.
        QCOMPARE(heardLines(rig.receiver, "LOGFILE OPEN"), openExpected ? 1 : 0);

        // The receiver's file is open now.
        rig.receiver.stopLogs();
        if (reportedOpen) {
            rig.receiver.emitEvery(logFileStatus(0), 50);
            QTRY_COMPARE_WITH_TIMEOUT(rig.panel->agent()->onboardFileState(), 0, kLongTimeoutMs);
        }
        // Starts the counts again, so that the checks below see only what the stop causes. The
        // rig's own heard list is not cleared by this, which is why the last index is searched for
        // there.
        rig.receiver.clearRecord();
        if (closePanel) {
            // From here on rig.panel is null, so the checks shared by the three branches use the
            // receiver and the heard list only.
            rig.panel.reset();
        } else if (removeRow) {
            QTreeWidgetItem* row = rig.panel->tree()->entryRows().value(0);
            auto* name = qobject_cast<CMessageNameWidget*>(rig.panel->tree()->itemWidget(row, 0));
            QVERIFY(name);
            name->removeButton()->click();
            QVERIFY(!rig.panel->isRecording());
        } else {
            rig.panel->recordButton()->click();
        }
        QTRY_COMPARE_WITH_TIMEOUT(heardLines(rig.receiver, "LOGFILE CLOSE"), 1, kLongTimeoutMs);
        QCOMPARE(heardBinary(rig.receiver, LogRequest::kUnlogMessageId, kBestPosId), 1);
        // The log stops before the file closes.
        const int unlog = rig.heard.lastIndexOf(QStringLiteral("binary %1 %2").arg(LogRequest::kUnlogMessageId).arg(kBestPosId));
        // The pattern has to match a whole line, in upper or lower case; the lines were trimmed
        // when they were noted.
        const int close = rig.heard.lastIndexOf(QRegularExpression("LOGFILE CLOSE", QRegularExpression::CaseInsensitiveOption));
        QVERIFY2(unlog >= 0 && close > unlog, qPrintable(rig.heard.join(" | ")));
        QCOMPARE(heardLines(rig.receiver, "LOGFILE OPEN"), 0);
        rig.receiver.stopLogs();
    }

    // Stop leaves the receiver's file open while the receiver lists a log of
    // the user's own on it, whichever FILE code its list names it by.
    void ownOnBoardLogOfTheUserKeepsTheReceiversFileOpen_data()
    {
        QTest::addColumn<QString>("listedPort");
        QTest::newRow("FILE_ALL") << "FILE_ALL";
        QTest::newRow("FILE") << "FILE";
        QTest::newRow("FILE_1") << "FILE_1";
    }
    void ownOnBoardLogOfTheUserKeepsTheReceiversFileOpen()
    {
        QFETCH(QString, listedPort);
        constexpr quint16 kRangeId = 43;
        Rig rig;
        // The user's log is put on the list before the connection opens, so to the panel it is a
        // log that was there already.
        rig.receiver.keepLogList();
        CTestReceiver::ListedLog own;
        own.port = quint32(CMessageDatabase::portValueByName(listedPort));
        own.messageId = kRangeId;
        own.trigger = 2;
        own.period = 1.0;
        rig.receiver.addListedLog(own);
        QVERIFY(rig.open());
        rig.panel->requestLogs();
        rig.keepOnly("LOG FILE BESTPOSB ONTIME 1");
        QVERIFY(rig.onlyEntry());
        rig.receiver.emitEvery(logFileStatus(0), 50);
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel->agent()->onboardFileState(), 0, kLongTimeoutMs);
        CBroker* lists = nullptr;
        for (CBroker* broker : rig.connection->brokerage()->brokers())
            lists = broker->getMessageId() == CTestReceiver::kLogListId ? broker : lists;
        QVERIFY(lists);
        QSignalSpy listsSeen(lists, &CBroker::notifyAgents);
        // A list must have come in before Stop, because only from it can the panel know of the
        // other log on the file.
        QTRY_VERIFY_WITH_TIMEOUT(listsSeen.count() > 0, kLongTimeoutMs);

        rig.panel->recordButton()->click();
        QCOMPARE(rig.panel->recordButton()->text(), QString("Stop Recording"));
        QTRY_COMPARE_WITH_TIMEOUT(heardBinary(rig.receiver, LogRequest::kLogMessageId, kBestPosId), 1, kLongTimeoutMs);
        rig.panel->recordButton()->click();
        QCOMPARE(rig.panel->recordButton()->text(), QString("Start Recording"));
        // Everything Stop wrote has been heard once a line written after it is.
        rig.connection->brokerage()->sendCommand(QStringLiteral("\r\nlog version\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(heardLines(rig.receiver, "LOG", "VERSION"), 1, kLongTimeoutMs);
        // The panel's own log is cancelled as usual; only the LOGFILE CLOSE is left out, so the
        // user's log can go on writing.
        QCOMPARE(heardBinary(rig.receiver, LogRequest::kUnlogMessageId, kBestPosId), 1);
        QVERIFY2(heardLines(rig.receiver, "LOGFILE CLOSE") == 0, qPrintable(rig.heard.join(" | ")));
        rig.receiver.stopLogs();
    }

    // An on-board row says what the receiver's LOGFILESTATUS says: while its
    // file is not open after LOGFILE OPEN (refused, say, for want of a
    // medium, or never answered), nothing is logged into it.
    void onBoardRowSaysWhenTheReceiversFileIsNotOpen_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("status");
        const QString notOpen = QStringLiteral("Not logged: the receiver's file is not open");
        // The figure comes from logFileStatus(), which reports 1000 KB free; the row shows it with
        // two decimals.
        QTest::newRow("opened") << "opened" << "Free Space : 1000.00 KB";
        QTest::newRow("open refused") << "refused" << notOpen;
        QTest::newRow("open never answered") << "silent" << notOpen;
    }
    void onBoardRowSaysWhenTheReceiversFileIsNotOpen()
    {
        QFETCH(QString, answer);
        QFETCH(QString, status);
        Rig rig;
        QVERIFY(rig.open());
        rig.panel->requestLogs();
        rig.keepOnly("LOG FILE BESTPOSB ONTIME 1");
        QVERIFY(rig.onlyEntry());
        rig.receiver.emitEvery(logFileStatus(1), 50);
        QTRY_COMPARE_WITH_TIMEOUT(rig.panel->agent()->onboardFileState(), 1, kLongTimeoutMs);
        // Set before the click, so that the very first LOGFILE OPEN meets the refusal or the
        // silence.
        if (answer == "refused")
            rig.receiver.refuseLine("LOGFILE OPEN", "No media");
        else if (answer == "silent")
            rig.receiver.ignoreLine("LOGFILE OPEN");

        rig.panel->recordButton()->click();
        QCOMPARE(rig.panel->recordButton()->text(), QString("Stop Recording"));
        QTRY_COMPARE_WITH_TIMEOUT(heardLines(rig.receiver, "LOGFILE OPEN"), 1, kLongTimeoutMs);
        // Only in this case does the reported state change to 0. In the other two the reports with
        // state 1 go on, just as a receiver without an open file would send them.
        if (answer == "opened") {
            rig.receiver.stopLogs();
            rig.receiver.emitEvery(logFileStatus(0), 50);
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), status, kLongTimeoutMs);
        // Later reports of the same state keep saying so.
        QSignalSpy reports(rig.panel->agent(), &CLoggingControlSliderAgent::updateOnBoardFileStatus);
        // Three more reports have to pass, so that a text which flips back on a later report does
        // not go unnoticed.
        QTRY_VERIFY_WITH_TIMEOUT(reports.count() >= 3, kLongTimeoutMs);
        QCOMPARE(rig.status(), status);
        rig.receiver.stopLogs();
        rig.panel->recordButton()->click();
        QCOMPARE(rig.panel->recordButton()->text(), QString("Start Recording"));
    }

private:
    // Shared by the tests of this class, so each recording in it has a file name of its own and
    // removes a leftover before it starts.
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestRecordingReceiver)
#include "tst_recordingreceiver.moc"
