#pragma once

#include <QList>
#include <QMap>
#include <QPointer>

#include "ConnectionPageSupport.h"
#include "IPersistenceSettings.h"

class CConfig;
class CConnectionGraphicsProxyWidget;
class CConnectionManager;
class CConnectionTileWidget;
class CNewConnectionConfigScreen;
class CNewConnectionWizard;

class CNewConnectionTitleBar : public CConnectionPageTitleBar
{
    Q_OBJECT

public:
    explicit CNewConnectionTitleBar(QWidget* parent = nullptr);

signals:
    void resizedClicked();
};

class CNewConnectionGraphicsView : public CConnectionPageGraphicsView
{
    Q_OBJECT

public:
    using CConnectionPageGraphicsView::CConnectionPageGraphicsView;
};

// The tiles of the new-connection page on a fixed grid, followed by the add
// entry. Tiles added one by one appear in order of addition; a relayout
// (resize, removal, refresh) shows them newest first, the add entry last.
// The selection keeps the order in which tiles were checked and is read from
// the tiles' own check boxes.
class CNewConnectionGraphicsScene : public CConnectionPageScene
{
    Q_OBJECT

public:
    explicit CNewConnectionGraphicsScene(QObject* parent = nullptr);

    void addTileItem(CConnectionTileWidget* tile);
    void removeTileItem(CConnectionTileWidget* tile);
    void relayoutTiles();
    void setViewWidth(int width);
    // Checked connections in the order of checking, without connected or connecting ones.
    QList<CConfig*> checkedConnections() const;
    void uncheckAllTiles();

    CConnectionTileWidget* addEntry() const { return m_addEntry; }
    CConnectionGraphicsProxyWidget* addEntryProxy() const { return m_addEntryProxy; }
    unsigned columns() const { return unsigned(m_columns); }

signals:
    void addNewConnection(bool showAsWizard);

public slots:
    void selectButtonChecked(int id) override;

private:
    void placeAll();
    void updateSceneRect();

    CConnectionTileWidget* m_addEntry = nullptr;
    CConnectionGraphicsProxyWidget* m_addEntryProxy = nullptr;
    qint64 m_pageWidth = 0;
    QList<CConnectionGraphicsProxyWidget*> m_insertionOrder;   // m_proxies holds the display order, add entry excluded
    QList<QPointer<CConnectionTileWidget>> m_checkedTiles;
};

// The "New Connection" page of the connection manager: a tile for every
// detected port and new network connection, an add entry, a Connect button
// that opens every checked connection, and the "Run Global Batch File" box.
class CNewConnectionContainerWidget : public CConnectionPageWidget, public IPersistenceSettings
{
    Q_OBJECT
    Q_INTERFACES(IPersistenceSettings)

public:
    explicit CNewConnectionContainerWidget(CConnectionManager* registry, QWidget* parent = nullptr);
    ~CNewConnectionContainerWidget() override;

    void loadPersistenceSettings() override;
    void savePersistenceSettings() override;

    void setStopFlag(bool stop) { m_stopFlag = stop; }
    CNewConnectionGraphicsScene* scene() const { return m_scene; }
    CNewConnectionGraphicsView* view() const { return m_view; }
    CNewConnectionTitleBar* titleBar() const { return static_cast<CNewConnectionTitleBar*>(m_titleBar); }
    CConnectionManager* registry() const { return m_registry; }
    CNewConnectionWizard* wizard() const { return m_wizard; }
    CNewConnectionConfigScreen* configScreen() const { return m_form; }
    QMap<QString, QString> storedPreferences() const { return m_storedPreferences; }

    // The connection named address ":" port, registered when new; null when
    // it cannot be made. A live connection is returned as it is: its device
    // is not re-pointed while it runs.
    CConfig* createNetworkConfig(const QString& address, const QString& port, bool udp);
    // A playback connection of the file, registered when new; a registered
    // one that is not live takes the new rate and repeat, a live one is
    // returned as it is.
    CConfig* createFileConfig(const QString& path, int rate, bool repeat);

public slots:
    void onTitleBarButtonClicked(int id);
    void onConnectionTileChecked();
    void establishConnection();
    void onAddNewConnection(bool isShowAsWizard);
    void onShowAsConfigScreen(int connectionType);
    // The form opened from outside the panel (the File menu): it stays open
    // when the panel is hidden.
    void showConfigScreenOnItsOwn(int connectionType);
    void createNewConnectionConfig();
    void onConfigScreenConnect();
    void updateTileWidgets();

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void onConnectionTileDoubleClick(CConfig* connection) override;
    void setTileAreaWidth(int width) override;

private:
    void addTile(CConfig* connection);
    void applyStoredPreferences();
    void showFormInFront();
    void placeFormScreen();

    CNewConnectionGraphicsView* m_view = nullptr;
    CNewConnectionGraphicsScene* m_scene = nullptr;
    CNewConnectionWizard* m_wizard = nullptr;
    CNewConnectionConfigScreen* m_form = nullptr;
    bool m_formOnItsOwn = false;   // the form does not close with the panel
    QMap<int, QString> m_kindTexts;
    QMap<int, QString> m_protocolTexts;
    QMap<bool, QString> m_repeatTexts;
    QMap<QString, QString> m_storedPreferences;
};
