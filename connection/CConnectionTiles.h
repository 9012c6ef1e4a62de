#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class CConfig;
class QObject;

// The tiles and panels of one connection's window: made by class name through
// the makers of ConnectionWidgetRegistry.h, as far as the receiver model
// offers them, found by widget id, and let go of on a reconnect, each one's
// kept state handed to the one made in its place. Driven through
// ConnectionWidgetInterfaces.h. The link they show (device, framer,
// brokerage) is the connection's.
class CConnectionTiles
{
public:
    explicit CConnectionTiles(CConfig* connection);
    CConnectionTiles(const CConnectionTiles&) = delete;
    CConnectionTiles& operator=(const CConnectionTiles&) = delete;

    void createWidgets();
    void createTrackingStatusWidgets(const QString& className);
    QObject* findWidget(const QString& widgetId) const;
    QList<QObject*> widgets() const { return m_widgets; }
    void cancelWidgetLogs();
    // Lets go of every widget (retired, see CRetirement), and of the brokers
    // and decoders their agents used; what each kept goes to the next ones.
    void deleteWidgets();
    // Deletes every widget now, as the connection goes.
    void deleteAll();

    void stopConsoleImport();
    bool isConsoleSavingData() const;
    // The console has just sent a reset the receiver did not refuse.
    bool isConsoleAwaitingReset() const;

private:
    void adoptWidget(QObject* widget, const QString& className);
    // Takes the brokerage from every agent in the widget (the widget's own included).
    void detachAgents(QObject* widget);
    // Hands `widget` what the widget of `widgetId` deleted last kept for it.
    void restoreKeptState(QObject* widget, const QString& widgetId);

    CConfig* m_connection;
    QList<QObject*> m_widgets;
    // What the widgets deleted last kept for those made in their place, by
    // widget id (IKeptAcrossReconnect).
    QMap<QString, QVariantMap> m_keptStates;
};
