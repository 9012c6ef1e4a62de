#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "AppTestRig.h"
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
        // Without this flag Qt would not paint the palette's Window colour behind a child widget.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0, 147, 143));
        setPalette(p);
    }

    // Caption and title both show the identifier, so they stay empty until setWidgetId() has been
    // called.
    QString caption() override { return m_id; }
    QString titleText() override { return m_id; }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return QString(); }
    QColor titleBackgroundColor() override { return QColor(); }
    QColor titleTextColor() override { return QColor(); }
    QColor titleStatusTextColor() override { return QColor(); }
    void reserved8() override {}
    // The counters only go up here; a test that wants to count from zero resets the public field
    // itself.
    void requestLogs() override { ++requests; }
    void cancelLogs() override { ++cancels; }
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    // The pointer is kept for inspection and is not deleted by the tile.
    void setConfiguration(CConfig* config) override { configuration = config; }
    QString widgetId() override { return m_id; }
    void setWidgetId(QString id) override { m_id = id; }
    QList<quint16> requiredLogs() override { return logs; }
    int widgetCategory() override { return category; }

    GRIDSquaredTileSize tileSize() override { return m_size; }
    void setTileSize(GRIDSquaredTileSize size) override { m_size = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return {eMediumTile, eSmallTile, eLargeTile}; }
    // The kind is fixed: setTileKind() ignores its argument.
    int tileKind() override { return kSingleTileKind; }
    void setTileKind(int) override {}
    void setDragPlaceholder(QWidget* placeholder) override { m_placeholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_placeholder; }
    // Has the same effect as setTileSize(); the pixel size and the text are ignored.
    void changeSize(GRIDSquaredTileSize size, QSize, QString) override { m_size = size; }
    // An empty name falls back to the identifier.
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
