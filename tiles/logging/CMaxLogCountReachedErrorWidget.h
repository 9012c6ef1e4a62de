#pragma once

#include <QString>

#include "CConnectionErrorWidget.h"

class QComboBox;
class QLabel;
class QPushButton;

// The connection window's page for a receiver that takes no more logs (error
// page kind 5; registered as "CMaxLogCountReachedErrorWidget" so that the
// window makes it by class name). The user picks the port whose logs the
// device cancels after the next handshake ("ALL" for every port) and retries.
// The port list is the connection's log counts per port, such as
// "COM1(5 Log(s) )"; the retry's settings carry the chosen port under key 18.
class CMaxLogCountReachedErrorWidget : public CConnectionErrorWidget
{
    Q_OBJECT

public:
    static constexpr const char* kAllItem = "ALL";
    static constexpr const char* kAllPorts = "ALL_PORTS";

    explicit CMaxLogCountReachedErrorWidget(QWidget* parent = nullptr);

    // Lists the ports of the text list, then "ALL".
    void refreshPage() override;

    QComboBox* portCombo() const { return m_portCombo; }
    QPushButton* retryButton() const { return m_retryButton; }
    QPushButton* closeButton() const { return m_closeButton; }
    QMap<eConnectionConfigurationType, QVariant> settings() const { return m_settings; }

private slots:
    void on_portCombo_currentIndexChanged(const QString& text);
    void on_retryButton_clicked();
    void on_closeButton_clicked();

private:
    void setupForm();

    QComboBox* m_portCombo = nullptr;
    QPushButton* m_retryButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
