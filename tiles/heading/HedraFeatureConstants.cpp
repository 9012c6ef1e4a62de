#include "HedraFeatureConstants.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const char* const kWizardContext = "CHedraConfigWizard";
const char* const kReviewContext = "CHedraWizardReviewSummaryPage";
const char* const kRtkSummaryContext = "CRTKSummaryPage";
constexpr int kTermColumnWidth = 28;

QString tr(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

// One line of a help document: a bold heading or a plain term, then its
// description lined up in a column with non-breaking spaces.
struct HelpLine
{
    const char* term;
    const char* description;
    bool heading;
};

QString helpDocument(const char* context, std::initializer_list<HelpLine> lines)
{
    QString html = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
        "<body style=\" font-family:'MS Shell Dlg 2'; font-size:8pt; font-weight:400; font-style:normal;\">\n");
    const QString paragraph = QStringLiteral(
        "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px;"
        " -qt-block-indent:0; text-indent:0px;\">%1</p>\n");
    for (const HelpLine& line : lines) {
        const QString term = QString::fromLatin1(line.term);
        const QString description = QString::fromLatin1(line.description);
        if (term.isEmpty() && description.isEmpty()) {
            html += paragraph.arg(QStringLiteral("<span style=\" font-size:10pt;\">&nbsp;</span>"));
            continue;
        }
        QString text;
        if (!term.isEmpty()) {
            text += QStringLiteral("<span style=\" font-size:10pt;%1\">%2</span>")
                        .arg(line.heading ? QStringLiteral(" font-weight:600;") : QString(), term.toHtmlEscaped());
        }
        const int padding = description.isEmpty() ? 0 : qMax(1, kTermColumnWidth - term.size());
        text += QStringLiteral("<span style=\" font-size:10pt;\">%1%2</span>")
                    .arg(QStringLiteral("&nbsp;").repeated(term.isEmpty() ? kTermColumnWidth : padding),
                         description.toHtmlEscaped());
        html += paragraph.arg(text);
    }
    html += QStringLiteral("</body></html>");
    return QCoreApplication::translate(context, html.toUtf8().constData());
}

} // namespace

namespace HedraConstants {

const QString kSelectHedraSystem = QStringLiteral("selectHedraSystem");
const QString kMovingBaseStation = QStringLiteral("movingBaseStation");
const QString kFixLat = QStringLiteral("fixLat");
const QString kFixLong = QStringLiteral("fixLong");
const QString kFixAlt = QStringLiteral("fixAlt");
const QString kMasterPort = QStringLiteral("masterPort");
const QString kMasterCorrectionsType = QStringLiteral("masterCorrectionsType");
const QString kMasterBaudRate = QStringLiteral("masterBaudRate");
const QString kRoverPort = QStringLiteral("roverPort");
const QString kRoverCorrectionsType = QStringLiteral("roverCorrectionsType");
const QString kRoverBaudRate = QStringLiteral("roverBaudRate");
const QString kDualAntennaSwitch = QStringLiteral("dualAntennaSwitch");
const QString kDualAntennaObsRate = QStringLiteral("dualAntennaOBSRate");
const QString kDualAntennaPosRate = QStringLiteral("dualAntennaPOSRate");

const QString kMasterSystem = QStringLiteral("masterSystem");
const QString kRoverHedraSystem = QStringLiteral("roverHedraSystem");
const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");
const QString kSwitchEnable = QStringLiteral("switchEnable");
const QString kSwitchDisable = QStringLiteral("switchDisable");
const QString kOrvanex = QStringLiteral("ORVANEX");
const QString kRtca = QStringLiteral("RTCA");

const QString kStepSystem = tr(kWizardContext, "System");
const QString kStepMode = tr(kWizardContext, "Mode");
const QString kStepMovingBaseStation = tr(kWizardContext, "Moving Base Station");
const QString kStepFixPosition = tr(kWizardContext, "Fix Position");
const QString kStepPort = tr(kWizardContext, "Port");
const QString kStepCorrectionsType = tr(kWizardContext, "Corrections Type");
const QString kStepBaudRate = tr(kWizardContext, "Baud Rate");
const QString kStepSwitch = tr(kWizardContext, "Switch");
const QString kStepOutputRate = tr(kWizardContext, "Output Rate");
const QString kStepReviewSummary = tr(kWizardContext, "Review Summary");

const QString kDefaultPort = QStringLiteral("COM2");
const QString kDefaultBaudRate = QStringLiteral("115200");
const QString kDefaultHeadingOutputRate = QStringLiteral("1");
const QString kDefaultPositionOutputRate = QStringLiteral("1");
const QString kSerialPortPrefix = QStringLiteral("CO");
const QString kNetworkPortPrefix = QStringLiteral("ICO");

const QString kInterfaceMode = QStringLiteral("Interface Mode");
const QString kInterfaceModeTx = QStringLiteral("Interface Mode(Tx)");
const QString kLogRtcaObs = QStringLiteral("LOG RTCAOBS3 ONTIME");
const QString kLogRtcaRef = QStringLiteral("LOG RTCAREF ONTIME");
const QString kLogOrvanexObs = QStringLiteral("LOG ORVANEXOBS ONTIME");
const QString kLogOrvanexRef = QStringLiteral("LOG ORVANEXREF ONTIME");
const QString kReviewSummaryTitle = tr(kReviewContext, "Review Summary");
const QString kSummaryScreenTitle = tr(kReviewContext, "Summary Screen");
const QString kRoleMaster = tr(kWizardContext, "MASTER");
const QString kRoleRover = tr(kWizardContext, "ROVER");
const QString kHedraMasterPrefix = QStringLiteral("Hedra MASTER");
const QString kHedraRoverPrefix = QStringLiteral("Hedra ROVER");
const QString kConfigurationFailed = tr(kReviewContext, "Configuration failed on the Receiver");

const QString kHelpCorrectionLogs = helpDocument(kReviewContext, {
    {"Period", "", true},
    {"", "Period of Observation Log and Reference Log", false},
});
const QString kHelpMovingBaseStation = helpDocument(kReviewContext, {
    {"Switch", "", true},
    {"Disable", "Do not transmit corrections without a fixed position.", false},
    {"Enable", "Transmit corrections without a fixed position.", false},
});
const QString kHelpInterfaceModeTx = helpDocument(kReviewContext, {
    {"Port", "", true},
    {"", "Port to transmit corrections.", false},
    {"", "", false},
    {"Correction Type", "", true},
    {"ORVANEX", "The port generates ORVANEX corrections.", false},
    {"RTCA", "The port generates RTCA corrections.", false},
});
const QString kHelpSerialConfigTx = helpDocument(kReviewContext, {
    {"Port ", "Port to transmit corrections", true},
    {"Baud Rate ", "Communication baud rate (bps).", true},
    {"", "", false},
});
const QString kHelpInterfaceModeRx = helpDocument(kReviewContext, {
    {"Port", "", true},
    {"", "Port to receive corrections.", false},
    {"", "", false},
    {"Correction Type", "", true},
    {"ORVANEX", "The port accepts ORVANEX corrections.", false},
    {"RTCA", "The port accepts RTCA corrections.", false},
    {"CMR", "The port accepts CMR corrections.", false},
    {"RTCMV3", "The port accepts RTCMV3 Version 3.0 corrections.", false},
});
const QString kHelpSerialConfigRx = helpDocument(kReviewContext, {
    {"Port ", "Port to receive corrections", true},
    {"Baud Rate ", "Communication baud rate (bps).", true},
    {"", "", false},
});
const QString kHelpFixPosition = helpDocument(kRtkSummaryContext, {
    {"Fix", "Set a reference position for generating differential corrections.", true},
    {"Latitude", "Range is -90 to +90 degrees where as '-' denotes south and '+' denotes north.", false},
    {"Longitude", "Range is -360 to 360 degrees where as '-' denotes west and '+' denotes east.", false},
    {"Altitude", "Mean Sea Level Height.", false},
    {"", "Range is - 1000 meters to 20000000 meters.", false},
    {"", "", false},
    {"AutoSurvey", "Implements base station position averaging for generating differential", true},
    {"", "corrections.", false},
    {"Max. Time", "Maximum amount of time that positions are to", false},
    {"", "be averaged.", false},
    {"", "Range is 0.01 to 6000 minutes.", false},
    {"Max. Horz. Std. Deviation", "Desired horizontal standard deviation.", false},
    {"", "Range is 0 to 100 meters.", false},
    {"Max. Vert. Std. Deviation", "", false},
    {"", "Range is 0 to 100 meters.", false},
});

} // namespace HedraConstants
