#pragma once

#include <QColor>
#include <QHash>
#include <QMap>
#include <QWidget>
#include <QtPlugin>

#include "CHedraStatusInfo.h"

class CAttitudeMeter;
class QFrame;
class QLabel;
class QVBoxLayout;

#define IAbstractHedraStatusTileWidget_iid "com.Orvane.Tarvik.IAbstractHedraStatusTileWidget/1.0"
#define IAbstractHedraStatusFullViewWidget_iid "com.Orvane.Tarvik.IAbstractHedraStatusFullViewWidget/1.0"

// A size view of the heading status tile (one cell, 2x2, 4x4).
class IAbstractHedraStatusTileWidget
{
public:
    virtual ~IAbstractHedraStatusTileWidget() = default;
    virtual void updateView(const CHedraStatusTileData& data) = 0;
};

// The full view of the heading status tile.
class IAbstractHedraStatusFullViewWidget
{
public:
    virtual ~IAbstractHedraStatusFullViewWidget() = default;
    virtual void updateView(const CHedraStatusFullViewData& data) = 0;
};

Q_DECLARE_INTERFACE(IAbstractHedraStatusTileWidget, IAbstractHedraStatusTileWidget_iid)
Q_DECLARE_INTERFACE(IAbstractHedraStatusFullViewWidget, IAbstractHedraStatusFullViewWidget_iid)

// What the three size views share: a frame of values above their captions,
// shown while heading is configured, and a frame with the not-configured
// text, shown otherwise; the background follows the status colour.
class CHedraStatusSizeViewBase : public QWidget, public IAbstractHedraStatusTileWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractHedraStatusTileWidget)

public:
    void updateView(const CHedraStatusTileData& data) override;

    // A label of the form by its object name (null for an unknown name).
    QLabel* label(const QString& objectName) const { return m_labels.value(objectName); }
    QFrame* configuredFrame() const { return m_configuredFrame; }
    QFrame* notConfiguredFrame() const { return m_notConfiguredFrame; }

protected:
    struct Layout
    {
        const char* objectName;
        QSize size;
        QSize minimumSize;
        int captionPx;
        int valuePx;
        int angleDecimals;
        bool pitch;
        bool baseline;
        bool splitNotConfigured; // "Not" above "Configured"
    };
    CHedraStatusSizeViewBase(const Layout& layout, QWidget* parent);

private:
    QLabel* addLabel(const char* name, const QString& text, QWidget* parent);
    void addValue(QVBoxLayout* layout, const char* value, const char* caption, const QString& captionText);
    void showFrame(bool configured);

    const Layout m_layout;
    QVBoxLayout* m_outerLayout = nullptr;
    QFrame* m_configuredFrame = nullptr;
    QFrame* m_notConfiguredFrame = nullptr;
    QHash<QString, QLabel*> m_labels;
    QList<QLabel*> m_captions;
    QList<QLabel*> m_values;
    QColor m_lastColour = HedraStatusColour::notConfigured();
    double m_scale = 1.0;
    bool m_baselineCleared = false;
};

class CHedraStatusSmallTileWidget : public CHedraStatusSizeViewBase
{
    Q_OBJECT
public:
    explicit CHedraStatusSmallTileWidget(QWidget* parent = nullptr);
};

class CHedraStatusMediumTileWidget : public CHedraStatusSizeViewBase
{
    Q_OBJECT
public:
    explicit CHedraStatusMediumTileWidget(QWidget* parent = nullptr);
};

class CHedraStatusLargeTileWidget : public CHedraStatusSizeViewBase
{
    Q_OBJECT
public:
    explicit CHedraStatusLargeTileWidget(QWidget* parent = nullptr);
};

// The full view: the attitude meter (heading and pitch) beside the heading
// values, the solution status and type, the satellites in the solution and
// the signals used per system.
class CHedraStatusFullViewWidget : public QWidget, public IAbstractHedraStatusFullViewWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractHedraStatusFullViewWidget)

public:
    explicit CHedraStatusFullViewWidget(QWidget* parent = nullptr);

    void updateView(const CHedraStatusFullViewData& data) override;

    QLabel* label(const QString& objectName) const { return m_labels.value(objectName); }
    CAttitudeMeter* meter() const { return m_meter; }

private:
    QLabel* addLabel(const char* name, const QString& text, QWidget* parent);

    QHash<QString, QLabel*> m_labels;
    CAttitudeMeter* m_meter = nullptr;
    double m_scale = 1.0;
};

// The four views of the heading status tile, made once and owned here.
class CHedraStatusWidgetFactory : public QObject
{
    Q_OBJECT

public:
    explicit CHedraStatusWidgetFactory(QObject* parent = nullptr);
    ~CHedraStatusWidgetFactory() override;

    // Null for a size without a view.
    QWidget* view(int tileSize) const { return m_views.value(tileSize); }

private:
    QMap<int, QWidget*> m_views;
};
