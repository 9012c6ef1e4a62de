#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "CApplyFilterDialog.h"

#include "CInterferenceFilterWizards.h"

// Invisible host of one add-or-edit filter action: opens the band-pass or the
// notch wizard, sends the summary's command and re-opens the wizard at its
// summary with the receiver's error until the receiver answers "OK". It closes
// (and deletes itself) on "OK" and when the wizard ends without Apply.
class CApplyFilterWizard : public QWidget
{
    Q_OBJECT

public:
    explicit CApplyFilterWizard(QWidget* parent);

    void setFilterType(int type) { m_filterType = type; }
    void setFilterId(int id) { m_filterId = id; }
    void setWizardType(int type) { m_wizardType = type; }
    void setFilterFrequency(float frequency) { m_frequencyValue = frequency; }
    void setBandWidth(float bandWidth);
    void setSignalTypes(const QList<CGPSDataHelper::eITBFrequencyType>& types);
    void setBandWidths(const QList<float>& widths) { m_bandWidths = widths; }
    void setProgFiltBankData(const ProgFilterBank& bank) { m_filterBank = bank; }

    void showWizard();
    void reopenWizard();

    // True between Apply and the receiver's answer to that command.
    bool isCommandPending() const { return m_pendingCommand != PendingCommand::None; }
    CBandPassFilterWizard* bandPassWizard() const { return m_bandPassWizard; }
    CNotchFilterWizard* notchWizard() const { return m_notchWizard; }

signals:
    void sendCommand(QString& command);

public slots:
    // The receiver's answer to ITPROGFILTCONFIG; acts only when this host's
    // own pending command is one.
    void showErrorMessage(const QString& message);
    // The receiver's answer to ITBANDPASSCONFIG (a signal's fixed band-pass
    // filter); acts only when this host's own pending command is one.
    void showBandPassErrorMessage(const QString& message);
    void onShowAsSummaryScreen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createWizard();
    void runWizard(QWizard* wizard);
    void readSummaryAndSend();
    void sendBandPassCommand(CGPSDataHelper::eITBFrequencyType type, const QString& cutOff);
    void sendNotchCommand(CGPSDataHelper::eITBFrequencyType type, const QString& centre, int filterId,
                          float bandWidth);
    enum class PendingCommand { None, ProgFiltConfig, BandPassConfig };
    void emitCommand(QString command, PendingCommand kind);
    void onAnswer(PendingCommand kind, const QString& message);

    int m_filterType = -1;
    int m_filterId = 1;
    QPointer<CBandPassFilterWizard> m_bandPassWizard;
    QPointer<CNotchFilterWizard> m_notchWizard;
    float m_frequencyValue = -1.0f;
    float m_bandWidthIndex = -1.0f;
    int m_signalIndex = 0;
    int m_wizardType = 1;
    QList<CGPSDataHelper::eITBFrequencyType> m_signalTypes;
    QStringList m_signalNames;
    QList<float> m_bandWidths;
    ProgFilterBank m_filterBank;
    QWidget* m_parent = nullptr;
    bool m_errorFlag = false;
    QString m_errorText;
    PendingCommand m_pendingCommand = PendingCommand::None;
};
