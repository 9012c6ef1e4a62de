#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

#include "CCustomTitleBar.h"
#include "CGPSDataHelper.h"
#include "InterferenceTypes.h"

class CAcceptableFilterRanges;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

using ProgFilterBank = QMap<CGPSDataHelper::eITBFrequencyType,
                            QMap<CGPSDataHelper::eITBProgFilterMode, QList<CProgrammableFilter>>>;

// Title bar of the filter dialog: the title and a Close button.
class CApplyFilterDialogTitleBar : public CCustomTitleBar
{
    Q_OBJECT

public:
    explicit CApplyFilterDialogTitleBar(QWidget* parent = nullptr);
};

// One-screen form that places a notch or band-pass filter on a signal. It
// checks the frequency against the receiver's programmable-filter bank while
// it is typed, offers only free programmable filters, sends one filter command
// on Apply and stays open until the receiver answers "OK".
class CApplyFilterDialog : public QWidget
{
    Q_OBJECT

public:
    explicit CApplyFilterDialog(QWidget* parent = nullptr);

    void selectFilterType(int kind);
    void setBandWidths(const QList<float>& widths);
    void setSignalTypes(const QList<CGPSDataHelper::eITBFrequencyType>& types);
    void setFrequencyText(int frequencyMHz);
    void selectSignalType(int frequencyType);

    // True between Apply and the receiver's answer to that command.
    bool isCommandPending() const { return m_pendingCommand != PendingCommand::None; }

    // Widgets, by their form names, for the view and tests.
    QRadioButton* notchButton() const { return m_notch; }
    QRadioButton* bandPassButton() const { return m_bandPass; }
    QComboBox* bandPassId() const { return m_bandPassId; }
    QLabel* bandPassIdLabel() const { return m_bandPassIdLabel; }
    QComboBox* bandPassSignalFreq() const { return m_bandPassSignalFreq; }
    QLineEdit* bandPassCutoffFreq() const { return m_bandPassCutoffFreq; }
    QLabel* bandpassErrorLabel() const { return m_bandpassErrorLabel; }
    QComboBox* notchId() const { return m_notchId; }
    QComboBox* notchSignalFreq() const { return m_notchSignalFreq; }
    QLineEdit* notchCenterFreq() const { return m_notchCenterFreq; }
    QComboBox* notchBandWidth() const { return m_notchBandWidth; }
    QLabel* notchErrorLabel() const { return m_notchErrorLabel; }
    QPushButton* applyButton() const { return m_applyButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    CApplyFilterDialogTitleBar* titleBar() const { return m_titleBar; }
    CAcceptableFilterRanges* acceptableRangeWidget() const { return m_acceptableRangeWidget; }

signals:
    void sendCommand(QString& command);
    // The dialog was closed while its command waited: that command's answer
    // is no longer the dialog's; `action` names the command in words
    // ("Apply notch filter on GPSL1"), for whoever says its answer instead.
    void esStoppedWaiting(const QString& action);

public slots:
    void setItProgFiltBankData(QMap<CGPSDataHelper::eITBFrequencyType,
                                    QMap<CGPSDataHelper::eITBProgFilterMode, QList<CProgrammableFilter>>> bank);
    void setFilterStatus(QMap<CGPSDataHelper::eITBProgFilterID, CGPSDataHelper::eITBFilterSwitch> status);
    void onBandPassSignalFreqChanged(const QString& text);
    // The receiver's answers to ITPROGFILTCONFIG and to ITBANDPASSCONFIG; each
    // acts only on the answer to the command this dialog sent.
    void showErrorMessage(const QString& message);
    void showBandPassErrorMessage(const QString& message);

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void selectButtonChecked(int id);
    void onTitleBarButtonClicked(int id);
    void onCancelButtonClick();
    void onApplyButtonClick();
    void onNotchCenterFreqChanged();
    void onBandPassCenterFreqChanged();
    void updateAcceptedFilterRangeWidget();

private:
    void buildForm();
    void validate();
    void refuseApply(QLabel* label, const QString& reason);
    void fitHeight();
    QString allFiltersUsedText(const QString& signal) const;
    void fillFilterIds();
    bool hasFreeProgrammableFilter() const;
    void updateFilterId(CGPSDataHelper::eITBProgFilterID id, CGPSDataHelper::eITBFilterSwitch state);
    void disableFilterIdItem(int id);
    void enableFilterIdItem(int id);
    void setBandWidthItemEnabled(float width, bool on);
    QString errorText(const QString& message, const QString& signal) const;
    void sendBandPassCommand();
    void sendNotchCommand();
    enum class PendingCommand { None, ProgFiltConfig, BandPassConfig };
    void emitCommand(QString command, PendingCommand kind);
    void onAnswer(PendingCommand kind, const QString& message);

    QButtonGroup* m_filterKindGroup = nullptr;
    double m_dpiScale = 1.0;
    ProgFilterBank m_filterBank;
    QMap<CGPSDataHelper::eITBProgFilterID, CGPSDataHelper::eITBFilterSwitch> m_programmableFilterStatus;
    PendingCommand m_pendingCommand = PendingCommand::None;

    QFrame* m_frameOuter = nullptr;
    CApplyFilterDialogTitleBar* m_titleBar = nullptr;
    QFrame* m_acceptableFilterRangeFrame = nullptr;
    CAcceptableFilterRanges* m_acceptableRangeWidget = nullptr;
    QFrame* m_selectFilterFrame = nullptr;
    QRadioButton* m_notch = nullptr;
    QRadioButton* m_bandPass = nullptr;
    QFrame* m_bandpassFilter = nullptr;
    QLabel* m_bandPassIdLabel = nullptr;
    QComboBox* m_bandPassId = nullptr;
    QComboBox* m_bandPassSignalFreq = nullptr;
    QLineEdit* m_bandPassCutoffFreq = nullptr;
    QLabel* m_bandpassErrorLabel = nullptr;
    QFrame* m_notchFilterFrame = nullptr;
    QComboBox* m_notchId = nullptr;
    QComboBox* m_notchSignalFreq = nullptr;
    QLineEdit* m_notchCenterFreq = nullptr;
    QComboBox* m_notchBandWidth = nullptr;
    QLabel* m_notchErrorLabel = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_applyButton = nullptr;
};
