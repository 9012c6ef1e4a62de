#pragma once

#include <QButtonGroup>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "CCustomTitleBar.h"

class CConfig;
class CConnectionGraphicsProxyWidget;
class CConnectionManager;
class CConnectionTileWidget;
class QCheckBox;
class QFrame;
class QGraphicsRectItem;
class QPushButton;
class QVBoxLayout;

// What the two connection manager pages share: the Connect button's looks, the
// tile grid's geometry, the title bar, the tile scene and the page itself.
namespace ConnectionPage {

constexpr int kTileWidthPx = 110;
constexpr int kTileHeightPx = 100;
constexpr int kColumnStepPx = 130;
constexpr int kRowStepPx = 120;
constexpr int kFirstPlacePx = 20;
constexpr int kRowHeightForSceneRectPx = 125;
constexpr int kStartColumns = 5;
constexpr int kConnectButtonWidthPx = 150;
constexpr int kConnectButtonHeightPx = 40;
constexpr int kHoverFrameMarginPx = 10;
constexpr int kScrollMarginPx = 50;
constexpr int kTitleBarKind = 3;
constexpr int kTitleBarMinimumHeightPx = 35;
constexpr int kBatchBoxMinimumWidthPx = 135;
constexpr int kNetworkKind = 2;
constexpr int kFileKind = 3;

const char* const kPageBackground = "#d9d9d9";
const char* const kTitleBarBackground = "#c0c0c0";
const char* const kTeal = "#00938f";

void disableConnectButton(QPushButton* button);
void enableConnectButton(QPushButton* button);
// A frame of `scale`-sized Connect look holding a "Connect" button; both get the object names given.
QPushButton* makeConnectButton(QFrame* frame, double scale, const QString& buttonName);
// Connected or connecting: such a connection is not opened again from a page.
bool isBusy(const CConfig* connection);

} // namespace ConnectionPage

// A page's title bar: the title on the left, grey, of the page title height.
class CConnectionPageTitleBar : public CCustomTitleBar
{
    Q_OBJECT

public:
    CConnectionPageTitleBar(const QString& title, int buttonMask, QWidget* parent);
};

// The view of a page's tile scene: aligned top left, no horizontal scroll bar.
class CConnectionPageGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CConnectionPageGraphicsView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A page's tile scene: tiles on a grid of places in display order, their check
// boxes in a non-exclusive selection group, a frame round the hovered tile,
// and every settings panel closed when the pointer leaves or clicks elsewhere.
class CConnectionPageScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit CConnectionPageScene(QObject* parent = nullptr);

    // Place k lies in column k mod columns and row k div columns.
    QRect placeRect(int place) const;
    QList<CConnectionTileWidget*> tilesInOrder() const;
    QButtonGroup& selectionGroup() { return m_selectionGroup; }
    QGraphicsRectItem* hoverFrame() const { return m_hoverFrame; }

signals:
    void connectionTileChecked();

public slots:
    virtual void selectButtonChecked(int id) = 0;
    void addRectangleOnHover(bool hovered);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    // As many columns as whole tiles fit in `width`, at least one.
    void setColumnsForWidth(int width);
    // Wide enough for a full row (or all items), tall enough for all rows of `items`.
    void setGridSceneRect(int items);
    // Selection ids follow the display places, from `firstId` on.
    void renumberButtons(int firstId);
    void uncheckButtons();
    void removeHoverFrame();
    void closeSettingsPanels();

    double m_scale = 1.0;
    int m_columns = ConnectionPage::kStartColumns;
    QButtonGroup m_selectionGroup;
    QList<CConnectionGraphicsProxyWidget*> m_proxies;   // display order
    QGraphicsRectItem* m_hoverFrame = nullptr;
};

// A connection manager page: a title bar over a frame with the tile view, the
// Connect button at the bottom right and the "Run Global Batch File" box at
// the top right. Opening a connection asks the main window for its window first.
class CConnectionPageWidget : public QWidget
{
    Q_OBJECT

public:
    QList<CConnectionTileWidget*> tiles() const { return m_tiles; }
    QPushButton* connectButton() const { return m_connectButton; }
    QCheckBox* batchCheckBox() const { return m_batchCheckBox; }

public slots:
    void restoreView();
    void onConnectionManagerMoved();
    void onConnectionManagerClose();
    void enableOrDisableBatchFileCheckBox(bool enabled);
    void updateBatchFileCheckBoxState(bool checked);
    bool getBatchFileCheckState();
    bool isBatchFileCommandsNeedTobeRun();

signals:
    // Asks the main window for the connection's window; `created` is set
    // true only when a new window was made (then the page opens the connection).
    void openConnectionWindowRequested(const QString& name, CConfig* connection, bool* created);
    void hideConnectionManagerRequested();

protected:
    using RequestedWindows = QList<QPair<QPointer<CConfig>, bool>>;

    CConnectionPageWidget(CConnectionManager* registry, QWidget* parent);

    virtual void onConnectionTileDoubleClick(CConfig* connection) = 0;
    // The tile scene follows the page's width.
    virtual void setTileAreaWidth(int width) = 0;
    void resizeEvent(QResizeEvent* event) override;

    // The frame below the title bar, added to `layout`, holding m_containerLayout.
    void makeContainerFrame(QVBoxLayout* layout);
    void makeConnectFrame(const QString& frameName, double scale, const QString& buttonName);
    // Sizes at 96 DPI: the box takes the screen scale itself.
    void makeBatchCheckBox(int minimumWidthPx, int rightMarginPx, int topMarginPx);
    void placeConnectFrame();
    void placeBatchCheckBox();
    // Connect is enabled while a tile is checked with its box shown.
    void updateConnectButton();
    void closeSettingsPanels();
    // The tile joins the page: opened by double click, framed on hover.
    void addPageTile(CConnectionTileWidget* tile, CConnectionPageScene* scene);
    bool requestWindow(CConfig* connection);
    // Opening processes events: the stop flag may be set, and connections may
    // go, between two opens.
    void openRequested(const RequestedWindows& requested);
    void openInNewWindow(CConfig* connection);

    CConnectionManager* m_registry = nullptr;
    CCustomTitleBar* m_titleBar = nullptr;
    QFrame* m_containerFrame = nullptr;
    QVBoxLayout* m_containerLayout = nullptr;
    QList<CConnectionTileWidget*> m_tiles;
    bool m_stopFlag = false;
    QFrame* m_connectFrame = nullptr;
    QPushButton* m_connectButton = nullptr;
    QCheckBox* m_batchCheckBox = nullptr;
    double m_scale = 1.0;

private:
    int m_batchBoxRightMarginPx = 0;
    int m_batchBoxTopMarginPx = 0;
};
