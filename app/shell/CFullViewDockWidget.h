#pragma once

#include <QDockWidget>
#include <QPixmap>
#include <QPointer>
#include <QSize>

class CCustomScrollArea;
class QLabel;
class QPushButton;

// The title strip of the full view: the tile's icon, title and status, and
// the " <  BACK " button.
class CFullViewTitleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CFullViewTitleWidget(QWidget* parent);

    QLabel* viewIcon() const { return m_icon; }
    QLabel* viewTitle() const { return m_title; }
    QLabel* viewStatus() const { return m_status; }
    QPushButton* backButton() const { return m_back; }
    void setFullTitle(const QString& text) { m_fullTitle = text; }
    void setFullStatus(const QString& text) { m_fullStatus = text; }
    QString fullStatus() const { return m_fullStatus; }
    // Elides the title and status to their labels' widths.
    void elideTexts();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_back = nullptr;
    bool m_hover = false;
    QString m_fullTitle;
    QString m_fullStatus;
    double m_scale = 1.0;
};

// Shows one tile alone below its title strip; the tile keeps driving the
// strip through its title signals. Back asks (enableTileView) for the tile to
// go back into its tile view. The tile stays owned by its connection.
class CFullViewDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    static constexpr int kTallDesktopPx = 1000;
    static constexpr int kTallDesktopMarginPx = 40;
    static constexpr int kWidthMarginPx = 20;

    explicit CFullViewDockWidget(QWidget* parent = nullptr);
    ~CFullViewDockWidget() override;

    void setContentWidget(QWidget* tile);
    QWidget* contentWidget() const { return m_tile; }
    // Hands the tile back to its owner without touching the dock's layout
    // (for the content's destruction).
    void releaseContentWidget();
    void setStoredSize(const QSize& size) { m_storedSize = size; }
    QSize storedSize() const { return m_storedSize; }
    CFullViewTitleWidget* titleStrip() const { return m_titleStrip; }
    CCustomScrollArea* scrollArea() const { return m_scrollArea; }

signals:
    void enableTileView(QString id);

public slots:
    void setTitleStatus(const QString& text);
    void setTitleText(const QString& text);
    void setTitleIcon(const QPixmap& icon);
    void setTitleBackgroundColor(const QColor& colour);
    void setTitleStatusTextColor(const QColor& colour);
    void setTitleTextColor(const QColor& colour);
    void on_backButton_Clicked(bool checked);
    void onScrollToTop();

protected:
    void enterEvent(QEvent* event) override;

private:
    CFullViewTitleWidget* m_titleStrip = nullptr;
    QPointer<QWidget> m_tile;
    CCustomScrollArea* m_scrollArea = nullptr;
    QSize m_storedSize;
};
