#pragma once

#include <QSerialPort>
#include <QStringList>

#include "CConnectionErrorWidget.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The pages a connection window shows when its connection cannot be made: a
// heading, the likely reasons and, where the user can act, a baud rate to pick
// and Retry. Close asks for the window to be closed. The controls carry the
// object names closeButton, retryButton and baudrateCombobox.
class CConnectionErrorPage : public CConnectionErrorWidget
{
    Q_OBJECT

public:
    struct Texts {
        QSize formSize;
        QString heading;
        QStringList reasons;
        bool baudRateRow = false;
        bool retryButton = true;
    };

    CConnectionErrorPage(const Texts& texts, QWidget* parent);
    void refreshPage() override {}

    QLabel* heading() const { return m_heading; }
    QList<QLabel*> reasonLabels() const { return m_reasons; }
    QComboBox* baudRateCombo() const { return m_baudRate; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* retryButton() const { return m_retry; }
    QMap<eConnectionConfigurationType, QVariant> settings() const { return m_settings; }
    // Says under the heading why the port did not open, in the serial
    // device's words; nothing for NoError or a code without a text.
    virtual void showOpenError(QSerialPort::SerialPortError error);
    QLabel* openErrorLabel() const { return m_openError; }
    // Says under the heading that the receiver refused a command of the
    // handshake, quoting the command and the answer; nothing for an empty answer.
    void showRefusal(const QString& command, const QString& answer);
    QLabel* refusalLabel() const { return m_refusal; }

public slots:
    void on_closeButton_clicked();
    void on_retryButton_clicked();
    void on_baudrateCombobox_currentIndexChanged(const QString& text);

protected:
    // Fills the combo box; the slot stores each entry's text as it is selected.
    void fillBaudRates(const QStringList& entries, int current);

private:
    QLabel* addReasonUnderHeading(const QString& objectName);

    QVBoxLayout* m_column = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_openError = nullptr;
    QLabel* m_refusal = nullptr;
    QList<QLabel*> m_reasons;
    QComboBox* m_baudRate = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_retry = nullptr;
};

// The fixed serial rates, fastest first.
QStringList serialBaudRateTexts();

// Kind 0: an active serial link; offers the fixed rates and "AUTO" (current).
class CSerialActiveConnectionErrorWidget : public CConnectionErrorPage
{
    Q_OBJECT
public:
    explicit CSerialActiveConnectionErrorWidget(QWidget* parent = nullptr);
};

// Kind 1: a serial link with automatic baud rate, or a USB link.
class CSerialActiveAutoBaudrateConnectionErrorWidget : public CConnectionErrorPage
{
    Q_OBJECT
public:
    explicit CSerialActiveAutoBaudrateConnectionErrorWidget(QWidget* parent = nullptr);
    QLabel* linuxUsbErrorLabel() const { return m_lblLinuxUSBerror; }
    // A port the user may not open also shows the fourth reason.
    void showOpenError(QSerialPort::SerialPortError error) override;

private:
    QLabel* m_lblLinuxUSBerror = nullptr;
};

// Kind 2: a passive serial link. A passive link only listens, so it cannot
// find the receiver's rate by itself: the page offers the fixed rates only,
// with the link's own rate selected (setBaudRate).
class CSerialPassiveConnectionErrorWidget : public CConnectionErrorPage
{
    Q_OBJECT
public:
    static constexpr int kDefaultBaudRate = 9600;
    explicit CSerialPassiveConnectionErrorWidget(QWidget* parent = nullptr);
    // Selects `rate` when it is one of the fixed rates, else leaves the selection.
    void setBaudRate(int rate);
};

// Kind 3: a network link.
class CNetworkConnectionErrorWidget : public CConnectionErrorPage
{
    Q_OBJECT
public:
    explicit CNetworkConnectionErrorWidget(QWidget* parent = nullptr);
};

// Kind 4: a playback file; Close only.
class CPlaybackConnectionErrorWidget : public CConnectionErrorPage
{
    Q_OBJECT
public:
    static constexpr int kCloseMinimumWidthPx = 135;
    explicit CPlaybackConnectionErrorWidget(QWidget* parent = nullptr);
};
