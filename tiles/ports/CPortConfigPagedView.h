#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "IAbstractPortConfigWidget.h"

class CPortTablePage;
class QAbstractItemModel;
class QTabWidget;

// What the large and medium port views share: a tab widget of read-only
// paged tables that follow the tile's models. They never build or send
// commands. GUI thread only.
class CPortConfigPagedView : public QWidget, public IAbstractPortConfigWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractPortConfigWidget)

public:
    static constexpr int kSerialTab = 0;
    static constexpr int kInterfaceModeTab = 1;
    static constexpr int kIcomTab = 2;

    void setSerialConfigModel(QAbstractItemModel* model) override;
    void setInterfaceModeModel(QAbstractItemModel* model) override;
    void setIcomConfigModel(QAbstractItemModel* model) override;
    void setConfiguration(CConfig*) override {}
    void submitSerialConfig(int) override {}
    void submitInterfaceMode(int) override {}
    void submitIcomConfig(int) override {}
    void submitCurrentTab(int) override {}
    void submitSerialConfigIfCurrent(int) override {}
    qint64 currentTabIndex() override;
    void setCurrentTabIndex(qint64 index) override;
    // A new empty widget without a parent, owned by the caller.
    QWidget* currentTabWidget() override { return new QWidget(); }
    QWidget* widget() override { return this; }
    void refreshViews() override;
    void setIcomConfigEnabled(bool enabled) override;

    QTabWidget* tabWidget() const { return m_tabWidget; }
    CPortTablePage* page(int tab) const { return m_pages.value(tab, nullptr); }
    int tabWidth() const { return m_tabWidth; }
    // The width the tabs are drawn with: tabWidth(), or less where the bar is narrower.
    int appliedTabWidth() const { return m_appliedTabWidth; }

signals:
    void SendCommandsList(QStringList commandsList);
    void enableICOMConfigTab(bool bEnable);

private slots:
    void onEnableICOMConfigTab(bool enabled);

protected:
    struct ViewLayout
    {
        QSize formSize;
        double tabFontPx;
        double tabHeight;
        double tabTextPadding;
        // The pane's top margin at 96 DPI; below 0: the fixed "5px" of the medium view.
        double paneTopMargin;
        int tabBorderBottom;
        int tabWidthBits;   // the width member's size: 16 or 8 bits
        bool focusless;
    };

    CPortConfigPagedView(const ViewLayout& layout, const QList<CPortTablePage*>& pages, const QStringList& tabTexts,
                         QWidget* parent);
    static void refreshModel(QAbstractItemModel* model, int firstRow);

private:
    void applyTabWidth(int width);

    ViewLayout m_layout{};
    QTabWidget* m_tabWidget = nullptr;
    QList<CPortTablePage*> m_pages;
    QAbstractItemModel* m_serialModel = nullptr;
    QAbstractItemModel* m_interfaceModel = nullptr;
    QAbstractItemModel* m_icomModel = nullptr;
    int m_tabWidth = 0;
    int m_appliedTabWidth = 0;
    double m_dpi = 96;
    double m_scale = 1;
    bool m_icomEnabled = false;
};

// Tile size 2: serial, interface-mode and ICOM tables, seven rows a page.
class CPortConfigLargeTileWidget : public CPortConfigPagedView
{
    Q_OBJECT
public:
    explicit CPortConfigLargeTileWidget(QWidget* parent = nullptr);
};

// Tile size 1: serial and interface-mode tables, three rows a page; no ICOM table.
class CPortConfigMediumTileWidget : public CPortConfigPagedView
{
    Q_OBJECT
public:
    explicit CPortConfigMediumTileWidget(QWidget* parent = nullptr);
    void setIcomConfigModel(QAbstractItemModel*) override {}
};
