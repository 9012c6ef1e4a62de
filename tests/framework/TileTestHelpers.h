#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "CWidgetAgentBase.h"
#include "TileInterfaces.h"

// A tile whose sizes, category and names a test chooses; it records what the
// framework asked of it. Each test source includes "moc_TileTestHelpers.cpp".
class TestTile : public QWidget, public IAbstractWidget, public IAbstractTile
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile)

public:
    // Leaves the id and name empty and supports no sizes, unlike the other constructor, which
    // offers small, medium and large by default.
    explicit TestTile(QWidget* parent = nullptr) : QWidget(parent) {}
    TestTile(const QString& id, const QString& name, int category = eStatusTileCategory,
             QList<GRIDSquaredTileSize> sizes = {eSmallTile, eMediumTile, eLargeTile})
        : m_id(id), m_name(name), m_category(category), m_sizes(sizes)
    {
    }

    QString caption() override { return QString(); }
    QString titleText() override { return m_name; }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return QString(); }
    QColor titleBackgroundColor() override { return QColor(); }
    QColor titleTextColor() override { return QColor(); }
    QColor titleStatusTextColor() override { return QColor(); }
    void reserved8() override {}
    void requestLogs() override
    {
        // Counted before the agent is looked at, so a test without an agent still sees the call.
        // qobject_cast gives null for a null agent, and then no log is requested.
        ++requestCount;
        if (auto* a = qobject_cast<IWidgetAgent*>(agent))
            for (quint16 id : qAsConst(logIds))
                a->requestLog(id, eBinaryMessage, 2, 1.0, 0.0, 0, thisPort30());
    }
    void cancelLogs() override
    {
        ++cancelCount;
        // Uses the same id, message format and port as requestLogs(), so that each cancel names a
        // request made there.
        if (auto* a = qobject_cast<IWidgetAgent*>(agent))
            for (quint16 id : qAsConst(logIds))
                a->cancelLog(id, eBinaryMessage, thisPort30());
    }
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig*) override {}
    QString widgetId() override { return m_id; }
    void setWidgetId(QString id) override { m_id = id; }
    QList<quint16> requiredLogs() override { return logIds; }
    int widgetCategory() override { return m_category; }

    GRIDSquaredTileSize tileSize() override { return m_size; }
    void setTileSize(GRIDSquaredTileSize size) override { m_size = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return m_sizes; }
    int tileKind() override { return kSingleTileKind; }
    void setTileKind(int) override {}
    void setDragPlaceholder(QWidget* p) override { m_placeholder = p; }
    QWidget* dragPlaceholder() override { return m_placeholder; }
    // Records the call and takes the pixel size, but leaves m_size alone; tileSize() changes only
    // through setTileSize().
    void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) override
    {
        changes.append({size, pixels, context});
        resize(pixels);
    }
    QString tileName() override { return m_name; }

    struct Change
    {
        GRIDSquaredTileSize size;
        QSize pixels;
        QString context;
    };
    QList<Change> changes;
    QList<quint16> logIds;
    // Not owned. The test sets it and keeps the agent alive for as long as logs are requested or
    // cancelled.
    QObject* agent = nullptr;
    int requestCount = 0;
    int cancelCount = 0;

private:
    QString m_id;
    QString m_name;
    int m_category = eStatusTileCategory;
    QList<GRIDSquaredTileSize> m_sizes;
    GRIDSquaredTileSize m_size = eNoTileSize;
    QWidget* m_placeholder = nullptr;
};

// An agent of the shared base, as every tile family's agent is.
class TestAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    // Messages in order of arrival; no widget receives them.
    QList<QByteArray> notified;

public slots:
    void notifyWidgets(QByteArray message) override { notified.append(message); }
};
