// Runs the scripted test receiver on 127.0.0.1 for looking at the program's
// screens by hand: it answers the keep-alive, every LOG with OK and a
// receiver's VERSION, and sends the status tiles'
// logs once a second.
//   scripted_receiver [--configured[=<ms>] [--no-numbers]] <tcp port> [answer code for every other command]
// With no answer code the other binary commands are heard and never answered
// (a submission then waits for its bound); with one, each gets that code
// (1 = OK, any other a refusal).
// With --configured its VERSION names a card that offers every position mode,
// heading and INS, and it reports what the tiles load: the serial ports COM1
// and COM2, an RTK rover taking RTCMV3 on COM2 with MERIDEX and SBAS on, an elevation mask of 5 degrees for
// every system, and the interference toolkit's channels and filters (its GPS
// L1 spectra follow once a second). Each report leaves <ms> (default 0) after
// the program asks for it, so that a form can be watched filling in late.
// With --no-numbers as well, the card is a single-antenna heading card (the
// heading wizard then configures a master or a rover), and the MERIDEX seed
// deviations and converged tolerance, the SBAS cutoff and delay, the survey
// limits and the IMU lever arm it reports are no number (NaN), as a receiver
// that leaves them unset.
#include <QCoreApplication>
#include <QHash>
#include <QTextStream>
#include <QTimer>
#include <limits>

#include "CFrameBuilder.h"
#include "CGPSDataHelper.h"
#include "CMessageDatabase.h"
#include "CTestReceiver.h"
#include "InterferenceFrames.h"
#include "ShippedCatalogue.h"
#include "StatusLogFrames.h"

namespace {

using namespace FrameBuilder;

QByteArray u32s(const QList<quint32>& values)
{
    QByteArray body;
    for (quint32 value : values)
        appendU32(body, value);
    return body;
}

QByteArray onPort(quint16 id, const QByteArray& body, quint8 portAddress, quint16 sequence = 0)
{
    BinaryHeader header;
    header.messageId = id;
    header.portAddress = portAddress;
    header.sequence = sequence;
    return binary(header, body);
}

// VERSION with one receiver card: option code and hardware version.
QByteArray cardVersion(const QByteArray& optionCode, const QByteArray& hardware, quint8 portAddress)
{
    return onPort(StatusLogFrames::kVersion, StatusLogFrames::versionBody(optionCode, "TVK123456", hardware),
                  portAddress);
}

// The configuration reports, by the log id they answer.
QHash<quint16, QList<QByteArray>> configurationReports(quint8 portAddress)
{
    constexpr quint32 kCom1 = 1, kCom2 = 2, kNone = 0, kNovAtel = 1, kRtcmV3 = 14;
    QByteArray rtkSource;
    appendI32(rtkSource, 13);   // RTCMV3
    appendText(rtkSource, "ANY", 8);
    QByteArray logList;
    appendU32(logList, 1);
    appendU32(logList, 32);     // COM1's log port
    appendU16(logList, StatusLogFrames::kBestPos);
    appendU8(logList, 0);
    appendU8(logList, 0);
    appendU32(logList, 2);      // ONTIME
    appendDouble(logList, 1.0);
    appendDouble(logList, 0.0);
    appendU32(logList, 0);
    QByteArray criteria;
    appendI32(criteria, 1);      // total standard deviation
    appendFloat(criteria, 0.32f);
    QByteArray beam = u32s({1}); // AUTO
    appendText(beam, "", 8);
    beam += u32s({0, 0, 6000});
    QByteArray seed = u32s({0}); // CLEAR
    for (int i = 0; i < 7; ++i)
        i < 3 ? appendDouble(seed, 0.0) : appendFloat(seed, 0.0f);
    QList<QByteArray> cutoffs;
    for (qint32 system : {0, 1, 2, 5, 6, 7}) {   // GPS, GLONASS, SBAS, Galileo, BeiDou, QZSS
        QByteArray cutoff;
        appendI32(cutoff, system);
        appendFloat(cutoff, 5.0f);
        appendU32(cutoff, 0);
        cutoffs << onPort(1735, cutoff, portAddress);
    }
    using H = CGPSDataHelper;
    InterferenceFrames::framePortAddress() = portAddress;
    return {
        // The interference toolkit: GPS L1/L2/L5 and Galileo E1/E5a/E5b, the
        // GPS L1 band-pass filter on, and the spectrum it is set to send.
        {1148, {InterferenceFrames::chanConfigFrame({H::eChanConfigGPSL1L2PL2CL5, H::eChanConfigGALE1E5AE5B})}},
        {1991, {InterferenceFrames::filtTableFrame({{H::eGPSL1, 0, 1, 1575.42f},
                                                    {H::eGALILEOE1, 1},
                                                    {H::eGPSL2, 2},
                                                    {H::eGPSL5, 3},
                                                    {H::eGALILEOE5A, 4},
                                                    {H::eGALILEOE5B, 5}})}},
        {1967, {InterferenceFrames::spectralAnalysisFrame(H::ePREDECIMATION, H::eGPSL1, 200, H::e2K, 1, 1)}},
        {1735, cutoffs},                                            // ELEVATIONCUTOFF
        // SERIALCONFIG {port, baud, parity, data bits, stop bits, handshake,
        // break}: COM1 and COM2 at 115200 8N1, one port a message.
        {1246, {onPort(1246, u32s({kCom1, 115200, 0, 8, 1, 0, 0}), portAddress, 1),
                onPort(1246, u32s({kCom2, 115200, 0, 8, 1, 0, 0}), portAddress, 0)}},
        // INTERFACEMODE {port, receive, transmit, responses}, one port a message.
        {3, {onPort(3, u32s({kCom1, kNovAtel, kNovAtel, 1}), portAddress, 1),
             onPort(3, u32s({kCom2, kRtcmV3, kNone, 1}), portAddress, 0)}},
        {494, {onPort(494, rtkSource, portAddress)}},               // RTKSOURCE
        {910, {onPort(910, u32s({60}), portAddress)}},              // RTKTIMEOUT
        {1707, {onPort(1707, u32s({1}), portAddress)}},             // PPPSOURCE
        {1733, {onPort(1733, beam, portAddress)}},                  // ASSIGNLBANDBEAM
        {1560, {onPort(1560, u32s({300}), portAddress)}},           // PPPTIMEOUT
        {1566, {onPort(1566, criteria, portAddress)}},              // PPPCONVERGEDCRITERIA
        {1949, {onPort(1949, criteria, portAddress)}},              // PPPBASICCONVERGEDCRITERIA
        {1544, {onPort(1544, seed, portAddress)}},                  // PPPSEED
        {652, {onPort(652, u32s({1, 1, 0, 0}), portAddress)}},      // SBASCONTROL
        {5, {onPort(5, logList, portAddress)}},                     // LOGLIST
    };
}

// The reports of a receiver that leaves its numbers unset, by the log id they
// answer: PPPCONVERGEDCRITERIA, PPPSEED (its deviations), SBASECUTOFF,
// SBASTIMEOUT set by hand, the antenna's lever arm
// (SETINSTRANSLATION), and in RXCONFIG POSAVE surveying and the IMU it names
// (CONNECTIMU).
QHash<quint16, QList<QByteArray>> unnumberedReports(quint8 portAddress)
{
    const float none = std::numeric_limits<float>::quiet_NaN();
    QByteArray cutoff;
    appendFloat(cutoff, none);
    QByteArray delay = u32s({2}); // SET
    appendDouble(delay, double(none));
    appendDouble(delay, 0.0);
    QByteArray survey = u32s({1}); // ON
    for (int i = 0; i < 3; ++i)
        appendFloat(survey, none);
    QByteArray leverArm = u32s({1}); // ANT1
    for (int i = 0; i < 6; ++i)
        appendFloat(leverArm, none);
    appendU32(leverArm, 0);
    // RXCONFIG carries each echo without its own CRC: the outer one stands there.
    const auto entry = [portAddress](quint16 id, const QByteArray& body) {
        const QByteArray echo = onPort(id, body, portAddress);
        return onPort(128, echo.left(echo.size() - 4), portAddress);
    };
    QByteArray criteria;
    appendI32(criteria, 1); // total standard deviation
    appendFloat(criteria, none);
    QByteArray seed = u32s({0}); // CLEAR
    for (int i = 0; i < 3; ++i)
        appendDouble(seed, 0.0);
    for (int i = 0; i < 4; ++i)
        appendFloat(seed, none);
    return {
        {1566, {onPort(1566, criteria, portAddress)}},
        {1544, {onPort(1544, seed, portAddress)}},
        {1000, {onPort(1000, cutoff, portAddress)}},
        {1001, {onPort(1001, delay, portAddress)}},
        {1920, {onPort(1920, leverArm, portAddress)}},
        {128, {entry(173, survey), entry(1428, u32s({1, 16}))}},
    };
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    bool configured = false;
    bool unnumbered = false;
    int reportDelayMs = 0;
    bool ok = true;
    if (!args.isEmpty() && args.first().startsWith("--configured")) {
        const QByteArray option = args.takeFirst();
        configured = option == "--configured" || option.startsWith("--configured=");
        if (option.startsWith("--configured="))
            reportDelayMs = option.mid(13).toInt(&ok);
        ok = ok && configured && reportDelayMs >= 0;
        if (!args.isEmpty() && args.first() == "--no-numbers") {
            args.removeFirst();
            unnumbered = true;
        }
    }
    const quint16 port = ok && !args.isEmpty() ? quint16(args.first().toUInt(&ok)) : 0;
    if (!ok || port == 0) {
        err << "usage: scripted_receiver [--configured[=<ms>] [--no-numbers]] <tcp port> [answer code for every other command]\n";
        return 2;
    }
    const bool answerAll = args.size() > 1;
    const quint32 code = answerAll ? args.at(1).toUInt(&ok) : 0;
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
    // A D seventh in the hardware version names dual-antenna hardware.
    const QByteArray hardware = unnumbered ? "ZNQ7AAA" : "ZNQ7AAD";
    const QByteArray version = configured ? cardVersion("FDxRZxCBNR0", hardware, commandPort)
                                          : StatusLogFrames::version("TVK123456", commandPort);
    QHash<quint16, QList<QByteArray>> reports =
        configured ? configurationReports(commandPort) : QHash<quint16, QList<QByteArray>>();
    if (unnumbered) {
        const QHash<quint16, QList<QByteArray>> unset = unnumberedReports(commandPort);
        for (auto it = unset.cbegin(); it != unset.cend(); ++it)
            reports.insert(it.key(), it.value());
    }
    receiver.answerBinary(kLog, FrameBuilder::response(kLog, CTestReceiver::kResponseOk) + version);
    // A LOG of a configuration log: its report follows the answer, as a
    // receiver sends an ONCHANGED or ONCE log at once, here after the delay.
    QObject::connect(&receiver, &CTestReceiver::binaryReceived, &receiver,
                     [&receiver, &reports, reportDelayMs](quint16 id, const QByteArray& frame) {
                         constexpr int kLongHeader = 28;
                         if (id != kLog || frame.size() < kLongHeader + 6)
                             return;
                         const quint16 logId = quint16(quint8(frame.at(kLongHeader + 4))
                                                       | (quint8(frame.at(kLongHeader + 5)) << 8));
                         const QList<QByteArray> frames = reports.value(logId);
                         if (frames.isEmpty())
                             return;
                         // The log list is part of the connection's start, which waits for it.
                         const int delayMs = logId == CTestReceiver::kLogListId ? 0 : reportDelayMs;
                         QTimer::singleShot(delayMs, &receiver, [&receiver, frames] {
                             for (const QByteArray& f : frames)
                                 receiver.send(f);
                         });
                     });
    // The program asks for its logs on THISPORT_30, so a receiver sends them
    // from that port: logs from another port are not the connection's.
    QTimer epoch;
    QObject::connect(&epoch, &QTimer::timeout, &receiver, [&receiver, commandPort, configured] {
        using namespace StatusLogFrames;
        for (const QByteArray& frame :
             {trackStat({{0, 5}, {0, 12}, {0, 29}, {1, 45}, {3, 11}, {4, 19}}, commandPort),
              bestPos(BestPos(), commandPort), satVis2(commandPort), hwMonitor(allReadingsGood(), commandPort),
              time(0.0, -18.0, commandPort)})
            receiver.send(frame);
        if (configured) {
            // The GPS L1 spectra before decimation and after the filter,
            // 400 bins of 50 kHz each.
            for (int source : {CGPSDataHelper::ePREDECIMATION, CGPSDataHelper::ePOSTFILTER})
                receiver.send(InterferenceFrames::psdFrame(CGPSDataHelper::eGPSL1, source, CGPSDataHelper::e2K,
                                                           1575.42f - 10.0f, 50000.0f, 400));
        }
    });
    epoch.start(1000);
    err << "listening on " << receiver.networkName() << "\n";
    err.flush();
    return app.exec();
}
