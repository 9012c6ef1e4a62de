/*
 * Carries one filter action from the wizard to a receiver command and back. The setters come
 * first, then showWizard or reopenWizard builds a wizard for m_filterType and runWizard shows it
 * without blocking. Accepting it reads the summary fields, turns them into a command and emits
 * sendCommand. The receiver's answer enters through two slots that meet in onAnswer, which closes
 * the host on "OK" or reopens the summary with the error text. The choices made at Apply are kept
 * in members so that the reopened summary can show them again.
 */
#include "CApplyFilterWizard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>

#include "CInterferenceFilterWizards.h"
#include "CommandEncoders.h"
#include "InterferenceConstants.h"

CApplyFilterWizard::CApplyFilterWizard(QWidget* parent)
    : QWidget(parent)
    , m_parent(parent)
{
    // Every path ends in close(), which deletes the host even though it is hidden, and the wizards
    // go with it as its children.
    setAttribute(Qt::WA_DeleteOnClose);
    if (parent)
        setMinimumSize(parent->size());
    hide();
}

// Needs setBandWidths first, because the width is kept only as its position in that list. The
// match is exact: with widths 1, 2 and 5, a value of 2 gives index 1 and a value of 3 gives -1,
// which reopenWizard turns into the first entry.
void CApplyFilterWizard::setBandWidth(float bandWidth)
{
    m_bandWidthIndex = float(m_bandWidths.indexOf(bandWidth));
}

void CApplyFilterWizard::setSignalTypes(const QList<CGPSDataHelper::eITBFrequencyType>& types)
{
    m_signalTypes = types;
    m_signalNames.clear();
    // Names and types must stay in the same order: the index picked in the wizard's signal list is
    // used directly on m_signalTypes.
    for (CGPSDataHelper::eITBFrequencyType t : types)
        m_signalNames << frequencyTypeName(t);
}

void CApplyFilterWizard::createWizard()
{
    QWizard* wizard = nullptr;
    // Any type other than band-pass builds a notch wizard here, whereas reopenWizard does nothing
    // for a type that is neither of the two.
    if (m_filterType == InterferenceConstants::eFilterBandPass) {
        m_bandPassWizard = new CBandPassFilterWizard(this);
        wizard = m_bandPassWizard;
        connect(m_bandPassWizard, &CBandPassFilterWizard::esClose, this, &QWidget::close);
    } else {
        m_notchWizard = new CNotchFilterWizard(this);
        wizard = m_notchWizard;
        connect(m_notchWizard, &CNotchFilterWizard::esClose, this, &QWidget::close);
    }
    // The wizard takes 40 percent of the parent's width and height, so a 1000 x 600 parent gives
    // 400 x 240. Without a parent the host's own size is used.
    const QSize base = m_parent ? m_parent->size() : size();
    wizard->resize(int(base.width() * 0.4), int(base.height() * 0.4));
}

// The wizard runs application-modal without a nested event loop: Apply
// (accepted) sends, any other end (Escape) closes the host like Cancel.
void CApplyFilterWizard::runWizard(QWizard* wizard)
{
    wizard->setWindowModality(Qt::ApplicationModal);
    connect(wizard, &QDialog::finished, this, [this, wizard](int result) {
        // A wizard that has since been replaced by a newer one may still finish; its result must
        // neither send a command nor close the host.
        if (wizard != m_bandPassWizard && wizard != m_notchWizard)
            return;
        if (result == QDialog::Accepted)
            readSummaryAndSend();
        else
            close();
    });
    wizard->show();
}

void CApplyFilterWizard::showWizard()
{
    createWizard();
    if (m_filterType == InterferenceConstants::eFilterBandPass) {
        connect(m_bandPassWizard, &CBandPassFilterWizard::showAsSummaryScreen, this,
                &CApplyFilterWizard::onShowAsSummaryScreen);
        m_bandPassWizard->setSignalNames(m_signalNames);
        m_bandPassWizard->setProgFiltBankData(m_filterBank);
        runWizard(m_bandPassWizard);
    } else {
        connect(m_notchWizard, &CNotchFilterWizard::showAsSummaryScreen, this,
                &CApplyFilterWizard::onShowAsSummaryScreen);
        m_notchWizard->setSignalNames(m_signalNames);
        m_notchWizard->setProgFiltBankData(m_filterBank);
        m_notchWizard->setBandWidths(m_bandWidths);
        runWizard(m_notchWizard);
    }
}

// Opens directly at the summary, either after a refused command or as the first step of an edit.
// In the second case m_errorFlag is still false, so no error appears. A stored frequency of 0
// counts as nothing to fill in.
void CApplyFilterWizard::reopenWizard()
{
    if (m_filterType == InterferenceConstants::eFilterBandPass) {
        createWizard();
        CBandPassFilterWizard* wizard = m_bandPassWizard;
        if (m_wizardType == InterferenceConstants::eEditFilter)
            wizard->setTitle(tr("Edit Band-Pass Filter"));
        wizard->onShowSummaryScreen();
        wizard->setProgFiltBankData(m_filterBank);
        wizard->setSignalNames(m_signalNames);
        if (m_frequencyValue != 0.0f)
            wizard->setSummaryValue(m_frequencyValue);
        if (m_signalIndex != -1)
            wizard->summaryPage()->selectSignal(m_signalIndex);
        if (m_errorFlag)
            wizard->showSummaryError(m_errorText);
        runWizard(wizard);
    } else if (m_filterType == InterferenceConstants::eFilterNotch) {
        createWizard();
        CNotchFilterWizard* wizard = m_notchWizard;
        wizard->onShowSummaryScreen();
        wizard->setSignalNames(m_signalNames);
        wizard->setProgFiltBankData(m_filterBank);
        wizard->setBandWidths(m_bandWidths);
        if (m_wizardType == InterferenceConstants::eEditFilter)
            wizard->setTitle(tr("Edit Notch Filter"));
        if (m_frequencyValue != 0.0f)
            wizard->setSummaryValue(m_frequencyValue);
        wizard->setSummaryBandWidthIndex(m_bandWidthIndex == -1.0f ? 0 : int(m_bandWidthIndex));
        if (m_signalIndex != -1)
            wizard->setSummarySignalIndex(m_signalIndex);
        if (m_errorFlag)
            wizard->showSummaryError(m_errorText);
        runWizard(wizard);
    }
}

void CApplyFilterWizard::readSummaryAndSend()
{
    if (m_filterType == InterferenceConstants::eFilterBandPass && m_bandPassWizard) {
        const int index = m_bandPassWizard->field(QStringLiteral("bandpass.signalFreqSummary")).toInt();
        if (index < 0 || index >= m_signalTypes.size())
            return;
        const QString cutOff = m_bandPassWizard->field(QStringLiteral("bandpass.cutoffFreqSummary")).toString();
        // Stored before sending, since an answer may arrive while the signal is still being
        // delivered and reopenWizard then reads these values.
        m_signalIndex = index;
        m_frequencyValue = cutOff.toFloat();
        sendBandPassCommand(m_signalTypes.at(index), cutOff);
    } else if (m_notchWizard) {
        const int index = m_notchWizard->field(QStringLiteral("signalFreqSummary")).toInt();
        // No band width to send (empty list) or no signal: nothing can be built.
        if (index < 0 || index >= m_signalTypes.size() || m_bandWidths.isEmpty())
            return;
        const QString centre = m_notchWizard->field(QStringLiteral("cutoffFreqSummary")).toString();
        int widthIndex = m_notchWizard->field(QStringLiteral("bandWidthSummary")).toInt();
        if (widthIndex < 0 || widthIndex >= m_bandWidths.size())
            widthIndex = 0;
        m_frequencyValue = centre.toFloat();
        m_bandWidthIndex = float(widthIndex);
        m_signalIndex = index;
        sendNotchCommand(m_signalTypes.at(index), centre, m_filterId, m_bandWidths.at(widthIndex));
    }
}

void CApplyFilterWizard::sendBandPassCommand(CGPSDataHelper::eITBFrequencyType type, const QString& cutOff)
{
    // These signals have a band-pass command of their own that takes no filter id. The others
    // occupy programmable filter m_filterId in band-pass mode, with a band width of 0. The pending
    // kind must match the command, or its answer is ignored.
    if (isBandPassConfigFrequency(type))
        emitCommand(buildItBandPassConfigCommand(int(type), CGPSDataHelper::eEnable, cutOff.toFloat()),
                    PendingCommand::BandPassConfig);
    else
        emitCommand(buildItProgFiltConfigCommand(int(type), m_filterId, CGPSDataHelper::eEnable,
                                                 CGPSDataHelper::eBandPassFilter, cutOff.toFloat(), 0.0f),
                    PendingCommand::ProgFiltConfig);
}

void CApplyFilterWizard::sendNotchCommand(CGPSDataHelper::eITBFrequencyType type, const QString& centre,
                                          int filterId, float bandWidth)
{
    emitCommand(buildItProgFiltConfigCommand(int(type), filterId, CGPSDataHelper::eEnable,
                                             CGPSDataHelper::eNotchFilter, centre.toFloat(), bandWidth),
                PendingCommand::ProgFiltConfig);
}

void CApplyFilterWizard::emitCommand(QString command, PendingCommand kind)
{
    // Set before the emit: a directly connected receiver could answer inside it, and onAnswer
    // would drop that answer if nothing were pending yet.
    m_pendingCommand = kind;
    emit sendCommand(command);
}

void CApplyFilterWizard::showErrorMessage(const QString& message)
{
    onAnswer(PendingCommand::ProgFiltConfig, message);
}

void CApplyFilterWizard::showBandPassErrorMessage(const QString& message)
{
    onAnswer(PendingCommand::BandPassConfig, message);
}

// Only the answer to this host's pending command acts: an answer to another
// command, or one that arrives while nothing is pending, changes nothing.
void CApplyFilterWizard::onAnswer(PendingCommand kind, const QString& message)
{
    if (m_pendingCommand == PendingCommand::None || m_pendingCommand != kind)
        return;
    // Cleared before acting, so a repeated answer is ignored and a new Apply can start from the
    // reopened wizard.
    m_pendingCommand = PendingCommand::None;
    if (message == QLatin1String("OK")) {
        close();
        return;
    }
    // The QPointer members become null when their wizard is destroyed; with no wizard left, the
    // error is not recorded and nothing is reopened.
    if (m_filterType == InterferenceConstants::eFilterBandPass && !m_bandPassWizard)
        return;
    if (m_filterType == InterferenceConstants::eFilterNotch && !m_notchWizard)
        return;
    if (m_filterType != InterferenceConstants::eFilterBandPass && m_filterType != InterferenceConstants::eFilterNotch)
        return;
    m_errorFlag = true;
    m_errorText = message;
    reopenWizard();
}

void CApplyFilterWizard::onShowAsSummaryScreen()
{
    if (m_filterType == InterferenceConstants::eFilterBandPass && m_bandPassWizard) {
        // The switch to the summary comes before restart(), which takes a QWizard back to its
        // start page. reopenWizard needs no restart because its wizard has not been shown yet.
        m_bandPassWizard->onShowSummaryScreen();
        m_bandPassWizard->restart();
    } else if (m_filterType != InterferenceConstants::eFilterBandPass && m_notchWizard) {
        m_notchWizard->onShowSummaryScreen();
        m_notchWizard->restart();
    }
}

void CApplyFilterWizard::closeEvent(QCloseEvent* event)
{
    // Cuts all connections from the host's signals, including destroyed(), so listeners hear
    // nothing more from it. Connections from the wizards to the host are not affected.
    disconnect(this, nullptr, nullptr, nullptr);
    event->accept();
}
