/*
 * Acts as a grid tile without content: its texts, icon and colours come back empty or invalid, and
 * the log and configuration calls do nothing, so it works without a connection. What it does keep
 * is plain state that callers set and read back: the id, the tile size and the placeholder
 * pointer. changeSize() changes the recorded tile size and the pixel size together, while
 * setTileSize() only records the value.
 */
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "TileInterfaces.h"

// The empty stand-in a dragged frame shows while a merge is previewed. Not
// registered; category -1.
class SampleWidget : public QWidget, public IAbstractWidget, public IAbstractTile
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile)

public:
    explicit SampleWidget(QWidget* parent = nullptr);

    QString caption() override { return QString(); }
    QString titleText() override { return QString(); }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return QString(); }
    QColor titleBackgroundColor() override { return QColor(); }
    QColor titleTextColor() override { return QColor(); }
    QColor titleStatusTextColor() override { return QColor(); }
    void reserved8() override {}
    void requestLogs() override {}
    void cancelLogs() override {}
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    // The configuration is ignored, so no agent is created and requestLogs() has nothing to
    // subscribe.
    void setConfiguration(CConfig*) override {}
    QString widgetId() override { return m_name; }
    void setWidgetId(QString id) override { m_name = id; }
    QList<quint16> requiredLogs() override { return {}; }
    int widgetCategory() override { return eHiddenWidgetCategory; }

    GRIDSquaredTileSize tileSize() override { return m_size; }
    void setTileSize(GRIDSquaredTileSize size) override { m_size = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return m_supportedSizes; }
    int tileKind() override { return kSingleTileKind; }
    void setTileKind(int kind) override { m_kind = kind; }
    void setDragPlaceholder(QWidget* placeholder) override { m_placeholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_placeholder; }
    void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) override;
    QString tileName() override { return QString(); }

public slots:
    // A random background colour, so that stand-ins can be told apart.
    void changeColor();

private:
    // supportedSizes() hands these out in this order.
    QList<GRIDSquaredTileSize> m_supportedSizes{eMediumTile, eOneCellTile, eSmallTile};
    // Stays eNoTileSize until setTileSize() or changeSize() gives another value.
    GRIDSquaredTileSize m_size = eNoTileSize;
    QString m_name;
    int m_kind = kSingleTileKind;
    // Only stored and handed back; this class neither deletes nor dereferences it.
    QWidget* m_placeholder = nullptr;
};
