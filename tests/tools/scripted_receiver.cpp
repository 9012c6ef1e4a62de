// Runs the scripted test receiver on 127.0.0.1 for looking at the program's
// screens by hand: it answers the keep-alive, every LOG with OK and a
// receiver's VERSION, and sends the status tiles'
// logs once a second.
//   scripted_receiver <tcp port> [answer code for every other command]
// With no answer code the other binary commands are heard and never answered
// (a submission then waits for its bound); with one, each gets that code
// (1 = OK, any other a refusal).
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include "CFrameBuilder.h"
#include "CMessageDatabase.h"
#include "CTestReceiver.h"
#include "ShippedCatalogue.h"
#include "StatusLogFrames.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    bool ok = argc >= 2;
    const quint16 port = ok ? quint16(QByteArray(argv[1]).toUInt(&ok)) : 0;
    if (!ok || port == 0) {
        err << "usage: scripted_receiver <tcp port> [answer code for every other command]\n";
        return 2;
    }
    const bool answerAll = argc > 2;
    const quint32 code = answerAll ? QByteArray(argv[2]).toUInt(&ok) : 0;
    if (!ok) {
        err << "answer code: a whole number\n";
        return 2;
    }
    CMessageDatabase catalogue;
    if (!loadShippedCatalogue(catalogue)) {
        err << "cannot read the shipped catalogue\n";
        return 1;
    }
    CTestReceiver receiver;
    if (!receiver.listenTcp(port)) {
        err << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    constexpr quint16 kPing = 178;
    constexpr quint16 kLog = CTestReceiver::kLogCommandId;
    if (answerAll) {
        for (quint16 id = 2; id < 4096; ++id)
            receiver.answerCommand(id, code);
    }
    receiver.answerBinary(kPing, FrameBuilder::response(kPing, CTestReceiver::kResponseOk));
    // Every LOG is answered OK and followed by the VERSION on the port that
    // answers the handshake, which is all the connection waits for.
    const quint8 commandPort = quint8(CMessageDatabase::portValueByName("COM1_30"));
    receiver.answerBinary(kLog, FrameBuilder::response(kLog, CTestReceiver::kResponseOk)
                                    + StatusLogFrames::version("TVK123456", commandPort));
    // The program asks for its logs on THISPORT_30, so a receiver sends them
    // from that port: logs from another port are not the connection's.
    QTimer epoch;
    QObject::connect(&epoch, &QTimer::timeout, &receiver, [&receiver, commandPort] {
        using namespace StatusLogFrames;
        for (const QByteArray& frame :
             {trackStat({{0, 5}, {0, 12}, {0, 29}, {1, 45}, {3, 11}, {4, 19}}, commandPort),
              bestPos(BestPos(), commandPort), satVis2(commandPort), hwMonitor(allReadingsGood(), commandPort),
              time(0.0, -18.0, commandPort)})
            receiver.send(frame);
    });
    epoch.start(1000);
    err << "listening on " << receiver.networkName() << "\n";
    err.flush();
    return app.exec();
}
