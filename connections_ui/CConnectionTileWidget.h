#pragma once

#include <QColor>
#include <QGraphicsProxyWidget>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "PortConnectionStatus.h"

class CConfig;
class CConnectionSettingsUI;
class QCheckBox;
class QLabel;
class QPushButton;

// The small square by which the connection manager's pages show one
// connection: its kind, its name (and a network connection's port), coloured
// by its state. On hover it shows its check box, its settings button and, on
// the history page, its delete button. Made without a connection it is the add
// entry of the new-connection page.
class CConnectionTileWidget : public QWidget
{
    Q_OBJECT

public:
    // Availability of the connection shown.
    enum eAvailability { eUnknownAvailability = -1, eAvailable = 0, eNetworkAvailability = 1, eUnavailable = 2 };

    static const QColor& teal();
    static const QColor& red();
    static const QColor& grey();
    static const QColor& connectedDot();

    // `connection` is a CConfig or null (the add entry).
    explicit CConnectionTileWidget(QObject* connection, QWidget* parent = nullptr);
    ~CConnectionTileWidget() override;

    CConfig* config() const { return m_config; }
    QCheckBox* selectButton() const { return m_selectButton; }
    QPushButton* settingsButton() const { return m_settingsButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QLabel* deviceTypeLabel() const { return m_deviceType; }
    QLabel* deviceNameLabel() const { return m_deviceName; }
    QLabel* portNumberLabel() const { return m_portNumber; }
    CConnectionSettingsUI* settingsPanel() const { return m_settingsPanel; }
    bool isChecked() const { return m_checked; }
    bool isHovered() const { return m_hovered; }
    int availability() const { return m_availability; }
    int kind() const { return m_kind; }
    int section() const { return m_section; }
    PortConnectionStatus status() const { return m_status; }
    QString fullName() const { return m_fullName; }
    QColor tileColour() const { return m_tileColour; }
    // The colour the background shows now (hover makes it translucent).
    QColor shownColour() const;

    void setDeviceName(const QString& name);
    void setKind(int kind);
    void setTileColour(const QColor& colour);
    void refreshTile();
    void refreshAvailability();
    void onHover(bool hovered);
    void openSettings();
    void closeSettings();

public slots:
    void getConnectionStatus(PortConnectionStatus status);
    void setChecked(bool checked);
    void onSettingsClicked(bool open);
    void onSettingsApply();
    void mCloseEvent();
    void onApplicationPress();
    void reAdjustSettingsUI();
    void on_deleteButton_clicked();

signals:
    void tileSelected(CConfig* connection);
    void hoverSignalToscene(bool hovered);
    void addConnectionTileSelected(bool showAsWizard);
    void deleteTile(CConnectionTileWidget* tile);
    void moveTileToNewConnection();
    void deleteConfig(CConfig* connection);
    void unselectAndSelect();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void onPortNameChanged(QString port);

private:
    // Beside the settings button, centred on it; global position for its present height.
    void placeSettingsPanel();
    void showColour(const QColor& colour);
    bool isPortPresent() const;
    void connectSettingsPanel();

    QLabel* m_deviceType = nullptr;
    QLabel* m_deviceName = nullptr;
    QCheckBox* m_selectButton = nullptr;
    QPushButton* m_settingsButton = nullptr;
    QLabel* m_portNumber = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QColor m_tileColour = grey();
    bool m_hovered = false;
    bool m_checked = false;
    // Set from an Apply until its reconnect has opened the link again.
    bool m_applyPending = false;
    double m_scale = 1.0;
    int m_kind = -1;
    QString m_fullName;
    QPointer<CConfig> m_config;
    PortConnectionStatus m_status = eNotConnected;
    int m_section = -1;
    CConnectionSettingsUI* m_settingsPanel = nullptr;
    int m_availability = eUnknownAvailability;
};

// The graphics proxy that holds one connection tile in a page's scene and
// tells the tile when the pointer enters or leaves it.
class CConnectionGraphicsProxyWidget : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit CConnectionGraphicsProxyWidget(QGraphicsItem* parent = nullptr);

    void setTile(CConnectionTileWidget* tile);
    CConnectionTileWidget* tile() const { return m_tile; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QPointer<CConnectionTileWidget> m_tile;
};

// Stores a network connection's new port as the `Port` of the global device
// preferences file; an unreadable or unparsable file is left as it is. True
// when the file was written.
bool storeGlobalDevicePort(const QString& path, const QString& port);
