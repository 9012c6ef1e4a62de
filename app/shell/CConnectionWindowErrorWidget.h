#pragma once

#include <QSerialPort>
#include <QStringList>
#include <QWidget>

class CConnectionErrorWidget;
class QHBoxLayout;

// Holds the connection-error page of one failure kind: 0 active serial,
// 1 serial with automatic baud rate (and USB), 2 passive serial, 3 network,
// 4 playback file, 5 the receiver's log limit (made by class name through
// the widget makers when registered, else a plain page). Recreated by the
// connection window each time the error page is shown.
class CConnectionWindowErrorWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLogLimitPage = 5;

    explicit CConnectionWindowErrorWidget(QWidget* parent = nullptr);

    void setLogList(const QStringList& texts) { m_logList = texts; }
    // -1 (any other kind) only clears the page.
    void setErrorPage(int kind);
    CConnectionErrorWidget* currentErrorPage() const;
    // The rate the passive serial page selects; 0 leaves its default.
    void setPassiveBaudRate(int rate) { m_passiveBaudRate = rate; }
    // Why a serial port did not open; the serial pages say so.
    void setOpenError(QSerialPort::SerialPortError error) { m_openError = error; }
    // A handshake command the receiver refused and its answer; the serial
    // and network pages quote both.
    void setRefusal(const QString& command, const QString& answer)
    {
        m_refusedCommand = command;
        m_refusal = answer;
    }

protected:
    void enterEvent(QEvent* event) override;

private:
    CConnectionErrorWidget* makePage(int kind);

    QHBoxLayout* m_errorLayout = nullptr;
    QStringList m_logList;
    int m_passiveBaudRate = 0;
    QSerialPort::SerialPortError m_openError = QSerialPort::NoError;
    QString m_refusedCommand;
    QString m_refusal;
};

