#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QtPlugin>

#include "AgentInterfaces.h"
#include "ConnectionWidgetInterfaces.h"
#include "GridTypes.h"

class CConfig;
class QWidget;

// What every live view of a connection implements (status and configuration
// tiles, slide-in panels, hidden background widgets). A tile class derives
// from QWidget first, then IAbstractWidget, then (grid tiles) IAbstractTile.
// The agent interfaces (IWidgetAgent and the listeners) are declared beside
// the brokerage, which calls them, and are included from there; the part of
// IAbstractWidget that the connection object calls is its IConnectionWidget.
// Ask a QObject for an interface with qobject_cast (the id below); a null
// answer means it does not implement it. GUI thread only.

#define IAbstractWidget_iid "com.Orvane.Tarvik.IAbstractWidget/1.0"
#define IAbstractTile_iid "com.Orvane.Tarvik.IAbstractTile/1.0"

// Widget categories (IAbstractWidget::widgetCategory).
enum eWidgetCategory : int
{
    eHiddenWidgetCategory = IConnectionWidget::kHiddenWidget, // never shown
    eConfigTileCategory = IConnectionWidget::kConfigurationTile, // Config tile view; subscribed when opened or added
    eStatusTileCategory = IConnectionWidget::kStatusTile, // Status tile view; subscribed at creation
    ePanelCategory = IConnectionWidget::kSidePanel // slide-in panel; subscribed at creation
};

// A side panel's open state as its connection window keeps it: the window
// sets this property when the user opens or closes the panel, and not when
// the window itself closes (which hides every panel). A panel stores
// panelLeftOpen as its "Visibility", so a panel open at exit opens again.
constexpr char kPanelOpenProperty[] = "panelOpenInWindow";
// True when the window last left the panel open; a panel no window has
// managed answers by its own visibility. Defined in CWidgetMaker.cpp.
bool panelLeftOpen(const QWidget* panel);

// The placeholder port of log requests; agents replace it with the
// connection's own port.
inline QString thisPort30() { return QStringLiteral("THISPORT_30"); }

class IAbstractWidget : public IConnectionWidget
{
public:
    ~IAbstractWidget() override = default;

    virtual QString caption() = 0;
    // Full-view title bar: text, icon, status and colours (invalid = default).
    virtual QString titleText() = 0;
    virtual QPixmap titleIcon() = 0;
    virtual QString titleStatus() = 0;
    virtual QColor titleBackgroundColor() = 0;
    virtual QColor titleTextColor() = 0;
    virtual QColor titleStatusTextColor() = 0;
    // Reserved slots keep the operation order; empty in every implementation.
    virtual void reserved8() = 0;
    // Subscribes (releases) every message the widget shows through its agent.
    void requestLogs() override = 0;
    void cancelLogs() override = 0;
    virtual void reserved11() = 0;
    virtual void reserved12(int) = 0;
    virtual void reserved13(int) = 0;
    virtual QSize previousSize() = 0;
    virtual void reserved15() = 0;
    virtual void reserved16() = 0;
    // Attaches the widget to its connection: creates the agent and hands it
    // the connection's brokerage.
    void setConfiguration(CConfig* config) override = 0;
    QString widgetId() override = 0;
    void setWidgetId(QString id) override = 0;
    QList<quint16> requiredLogs() override = 0;
    int widgetCategory() override = 0;
};

class IAbstractTile
{
public:
    virtual ~IAbstractTile() = default;

    // eNoTileSize until first sized, eFullViewTile while in the full view.
    virtual GRIDSquaredTileSize tileSize() = 0;
    virtual void setTileSize(GRIDSquaredTileSize size) = 0;
    // In the tile's own order; the frame always offers the full view as well.
    virtual QList<GRIDSquaredTileSize> supportedSizes() = 0;
    // kSingleTileKind, or kTabbedTileKind for a tab widget of tiles.
    virtual int tileKind() = 0;
    virtual void setTileKind(int kind) = 0;
    virtual void setDragPlaceholder(QWidget* placeholder) = 0;
    virtual QWidget* dragPlaceholder() = 0;
    // Switches to the view of `size` at `pixels` for the context ("connection").
    virtual void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) = 0;
    // Display name: the Add Tile menu entry and the key of the closed tiles.
    virtual QString tileName() = 0;
};

constexpr int kSingleTileKind = 1;
constexpr int kTabbedTileKind = 2;

// The context name of tiles shown in a connection window.
inline QString connectionContext() { return QStringLiteral("connection"); }

Q_DECLARE_INTERFACE(IAbstractWidget, IAbstractWidget_iid)
Q_DECLARE_INTERFACE(IAbstractTile, IAbstractTile_iid)
