#pragma once

#include <QColor>
#include <QHash>
#include <QMap>
#include <QWidget>
#include <QtPlugin>

#include "CHedraConfigViewAgent.h"

class QFrame;
class QLabel;
class QVBoxLayout;

#define IAbstractHedraConfigTileWidget_iid "com.Orvane.Tarvik.IAbstractHedraConfigTileWidget/1.0"

// A size view of the heading configuration tile (one cell, 2x2, 4x4).
class IAbstractHedraConfigTileWidget
{
public:
    virtual ~IAbstractHedraConfigTileWidget() = default;
    virtual void updateView(const CHedraConfigTileData& data) = 0;
};

Q_DECLARE_INTERFACE(IAbstractHedraConfigTileWidget, IAbstractHedraConfigTileWidget_iid)

// What the three size views share: the receiver's heading role or hardware
// with port and corrections type or output rates as far as the size allows,
// on the record's colour, or the words "Not Configured".
class CHedraConfigSizeViewBase : public QWidget, public IAbstractHedraConfigTileWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractHedraConfigTileWidget)

public:
    // systemType -1 leaves the view as it is.
    void updateView(const CHedraConfigTileData& data) override;

    QLabel* label(const QString& objectName) const { return m_labels.value(objectName); }
    QWidget* configuredPart() const { return m_configured; }
    QWidget* notConfiguredPart() const { return m_notConfigured; }

protected:
    enum Size { eOneCell, eTwoByTwo, eFourByFour };
    CHedraConfigSizeViewBase(Size size, QWidget* parent);

private:
    QLabel* addLabel(const char* name, const QString& text, QWidget* parent);
    void showPart(bool configured);
    QString fitted(const QString& text) const;

    const Size m_size;
    QVBoxLayout* m_partLayout = nullptr;
    QWidget* m_configured = nullptr;
    QWidget* m_notConfigured = nullptr;
    QHash<QString, QLabel*> m_labels;
    QList<QLabel*> m_captions;
    QColor m_background{241, 195, 50};
    bool m_textsFixed = false;
    double m_scale = 1.0;
};

class CHedraConfigSmallTileWidget : public CHedraConfigSizeViewBase
{
    Q_OBJECT
public:
    explicit CHedraConfigSmallTileWidget(QWidget* parent = nullptr) : CHedraConfigSizeViewBase(eOneCell, parent) {}
};

class CHedraConfigMediumTileWidget : public CHedraConfigSizeViewBase
{
    Q_OBJECT
public:
    explicit CHedraConfigMediumTileWidget(QWidget* parent = nullptr) : CHedraConfigSizeViewBase(eTwoByTwo, parent) {}
};

class CHedraConfigLargeTileWidget : public CHedraConfigSizeViewBase
{
    Q_OBJECT
public:
    explicit CHedraConfigLargeTileWidget(QWidget* parent = nullptr) : CHedraConfigSizeViewBase(eFourByFour, parent) {}
};

// The views of the heading configuration tile, made once and owned here. The
// full view holds the heading wizard and the settings panels; until they
// exist it is an empty page.
class CHedraConfigWidgetFactory : public QObject
{
    Q_OBJECT

public:
    explicit CHedraConfigWidgetFactory(QObject* parent = nullptr);
    ~CHedraConfigWidgetFactory() override;

    QWidget* view(int tileSize) const { return m_views.value(tileSize); }

private:
    QMap<int, QWidget*> m_views;
};
