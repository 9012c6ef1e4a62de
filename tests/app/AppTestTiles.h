#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "CWidgetMaker.h"
#include "ConnectionWidgetInterfaces.h"
#include "TileInterfaces.h"

// A small tile for the shell's tests: a category, the logs it needs, and
// counters of its log requests and cancellations.
class AppTestTile : public QWidget, public IAbstractWidget, public IAbstractTile
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile)

public:
    explicit AppTestTile(QWidget* parent = nullptr) : QWidget(parent)
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0, 147, 143));
        setPalette(p);
    }

    QString caption() override { return m_id; }
    QString titleText() override { return m_id; }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return QString(); }
    QColor titleBackgroundColor() override { return QColor(); }
    QColor titleTextColor() override { return QColor(); }
    QColor titleStatusTextColor() override { return QColor(); }
    void reserved8() override {}
    void requestLogs() override { ++requests; }
    void cancelLogs() override { ++cancels; }
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* config) override { configuration = config; }
    QString widgetId() override { return m_id; }
    void setWidgetId(QString id) override { m_id = id; }
    QList<quint16> requiredLogs() override { return logs; }
    int widgetCategory() override { return category; }

    GRIDSquaredTileSize tileSize() override { return m_size; }
    void setTileSize(GRIDSquaredTileSize size) override { m_size = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return {eMediumTile, eSmallTile, eLargeTile}; }
    int tileKind() override { return kSingleTileKind; }
    void setTileKind(int) override {}
    void setDragPlaceholder(QWidget* placeholder) override { m_placeholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_placeholder; }
    void changeSize(GRIDSquaredTileSize size, QSize, QString) override { m_size = size; }
    QString tileName() override { return name.isEmpty() ? m_id : name; }

    int category = eStatusTileCategory;
    QList<quint16> logs;
    QString name;
    int requests = 0;
    int cancels = 0;
    CConfig* configuration = nullptr;

private:
    QString m_id;
    GRIDSquaredTileSize m_size = eNoTileSize;
    QWidget* m_placeholder = nullptr;
};

// Registers makers under class names for one test and removes them again.
// The product's own tiles are registered too; they are put aside for the
// test's life so that only the test's tiles are made.
class TestMakers
{
public:
    using Make = QWidget* (*)();
    TestMakers() : m_saved(widgetMakerRegistry()) { widgetMakerRegistry().clear(); }
    ~TestMakers()
    {
        widgetMakerRegistry() = m_saved;
        qDeleteAll(m_makers);
    }
    void add(const QString& className, Make make)
    {
        struct Maker : IAbstractWidgetMaker {
            Make make;
            QWidget* create() override { return make(); }
        };
        auto* maker = new Maker;
        maker->make = make;
        m_makers << maker;
        m_names << className;
        registerWidgetMaker(className, maker);
    }

private:
    QHash<QString, IAbstractWidgetMaker*> m_saved;
    QStringList m_names;
    QList<IAbstractWidgetMaker*> m_makers;
};

// The hidden receiver-information widget: announces an (empty) receiver at
// once, so that the connection goes on to its tiles after every connect.
class ImmediateReceiverInfo : public QObject, public IConnectionWidget, public IConnectedReceiverInfo
{
    Q_OBJECT
    Q_INTERFACES(IConnectionWidget IConnectedReceiverInfo)
public:
    static QObject* make() { return new ImmediateReceiverInfo; }
    void requestLogs() override { QTimer::singleShot(0, this, &ImmediateReceiverInfo::ReceiverInfoReceived); }
    void cancelLogs() override {}
    void setConfiguration(CConfig*) override {}
    QString widgetId() override { return m_id; }
    void setWidgetId(QString id) override { m_id = id; }
    QList<quint16> requiredLogs() override { return {}; }
    int widgetCategory() override { return IConnectionWidget::kHiddenWidget; }
    QMap<int, CVersionComponent> versionComponents() override { return {}; }
    int fusorConfigurationType() override { return 0; }
signals:
    void ReceiverInfoReceived();
    void maxLogCountReached();
private:
    QString m_id;
};
