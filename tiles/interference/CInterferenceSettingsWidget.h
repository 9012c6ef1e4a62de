#pragma once

#include "CGPSDataHelper.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QSpinBox;
class QToolButton;

// The "Settings" panel of the full interference view: PSD update interval,
// FFT size, time averaging and sub-carrier averaging. A change made in a
// control goes out as a signal; the setters update the controls silently.
// Controls reach the slots through queued links, so a signal leaves after the
// control's own event has been handled.
class CInterferenceSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CInterferenceSettingsWidget(QWidget* parent = nullptr);

    void setFFTSize(int index);
    void setPSDUpdateInterval(float seconds);
    void setTimeAveraging(int n);
    void setSubCarrierAveraging(int n);
    CGPSDataHelper::eITBFFTSize currentFFTSize() const;

    QDoubleSpinBox* psdSpinBox() const { return m_psd; }
    QComboBox* fftComboBox() const { return m_fft; }
    QSpinBox* timeAvgSpinBox() const { return m_timeAvg; }
    QSpinBox* subCarrierSpinBox() const { return m_subCarrier; }
    QString lastIntervalText() const { return m_lastInterval; }

signals:
    void esPSDUpdateValueChanged(float seconds);
    void esFFTSizeValueChanged(int index);
    void esTimeAvgValueChanged(int value);
    void esSubCarrierAvgValueChanged(int value);

public slots:
    void onPSDUpdateValueChanged(double seconds);
    void onFFTSizeValueChanged(int index);
    void onTimeAvgValueChanged(QString text);
    void onSubCarrierAvgValueChanged(QString text);

private:
    static QString intervalText(double seconds);

    QDoubleSpinBox* m_psd = nullptr;
    QComboBox* m_fft = nullptr;
    QSpinBox* m_timeAvg = nullptr;
    QSpinBox* m_subCarrier = nullptr;
    QString m_lastInterval = QStringLiteral("0.2");
    QString m_lastTimeAvg = QStringLiteral("10");
    QString m_lastSubCarrier = QStringLiteral("1");
    int m_fftIndex = 1;
    double m_scale = 1.0;
};

// Id of a pop-up button: 0 "Ok", 1 "Cancel".
using ITKPopupButton = qint32;

// The framed confirmation pop-up of the full view: header text, a body for
// the owner's widget, "Ok" and "Cancel". It never closes itself.
class CInterferencePopUp : public QWidget
{
    Q_OBJECT

public:
    explicit CInterferencePopUp(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void setBodyWidget(QWidget* widget);
    QFrame* body() const { return m_body; }
    QAbstractButton* button(ITKPopupButton id) const;

signals:
    void esButtonClicked(ITKPopupButton button);

public slots:
    void onButtonClick(qint32 id);

private:
    QLabel* m_header = nullptr;
    QFrame* m_body = nullptr;
    QButtonGroup* m_group = nullptr;
};

// The column of capture, zoom-in, zoom-out and zoom-clear buttons beside the
// spectrum plot; ids are the eGraphOptions values.
class CCustomGraphOptionsBtnGroup : public QWidget
{
    Q_OBJECT

public:
    explicit CCustomGraphOptionsBtnGroup(QWidget* parent = nullptr);
    ~CCustomGraphOptionsBtnGroup() override;

    QAbstractButton* button(int id) const;

signals:
    void buttonClicked(int id);

public slots:
    void setButtonEnabled(CGPSDataHelper::eGraphOptions option, bool enabled);

private:
    QButtonGroup* m_group = nullptr;
};
