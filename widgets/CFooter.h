#pragma once

#include <QWidget>

class QLabel;

// The bottom strip of a tile: a status icon and an elided status text, sized
// for the tile it belongs to.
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

private:
    void layoutForTileSize();

    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    int m_tileSize = 0;
    double m_scale = 1.0;
};
