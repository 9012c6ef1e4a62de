#pragma once

#include <QGraphicsView>
#include <QString>

class QFrame;
class QPushButton;

// What the two connection manager pages share: the Connect button's looks, the
// tile grid's geometry and a view that passes presses on to its page.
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

const char* const kPageBackground = "#d9d9d9";
const char* const kTitleBarBackground = "#c0c0c0";
const char* const kTeal = "#00938f";

void disableConnectButton(QPushButton* button);
void enableConnectButton(QPushButton* button);
// A frame of `scale`-sized Connect look holding a "Connect" button; both get the object names given.
QPushButton* makeConnectButton(QFrame* frame, double scale, const QString& buttonName);

} // namespace ConnectionPage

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
