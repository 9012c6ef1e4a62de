#pragma once

#include <QWidget>

class QLabel;

// The bottom strip of a tile: a status icon and a status text, sized for the
// tile it belongs to. The text keeps clear of the tile's corner icons: it is
// made smaller to fit whole, and elided only where even that does not do.
class CFooter : public QWidget
{
    Q_OBJECT

public:
    CFooter(QWidget* parent, int tileSize);

    void setBackgroundColor(const QColor& color);
    void setTextColor(const QColor& color);
    void setIcon(const QPixmap& pixmap);
    void setText(const QString& text);
    void setTileSize(int tileSize);
    int tileSize() const { return m_tileSize; }

    QLabel* iconLabel() const { return m_iconLabel; }
    QLabel* textLabel() const { return m_textLabel; }
    // The text as given, before fitting.
    QString text() const { return m_text; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutForTileSize();
    void fitText();

    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QString m_text;
    int m_tileSize = 0;
    // The footer's own text size for its tile size; 0 keeps the default font.
    int m_textPixelSize = 0;
    double m_scale = 1.0;
};
