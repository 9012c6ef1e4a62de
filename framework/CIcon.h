#pragma once

#include <QMetaType>
#include <QPushButton>
#include <QString>

// The kind of a tile frame's corner icon.
enum ICONClass : int
{
    eLargeIcon = 0,     // resize to large (size 3)
    eMediumIcon = 1,    // resize to medium (size 2)
    eOneCellIcon = 2,   // resize to one cell (size 0)
    eSmallIcon = 3,     // resize to small (size 1)
    eCloseIcon = 4,
    eHelpIcon = 5,      // no frame offers it
    eFullViewIcon = 6,
    eNoIcon = 7
};
Q_DECLARE_METATYPE(ICONClass)

// The image of an icon class; `configurationTile` picks the receiver-config
// image for the full view of a configuration tile. Empty for eNoIcon.
QString iconImagePath(ICONClass iClass, bool configurationTile = false);

// Registers the frame's compiled-in images; called by every frame, runs once.
void initTileFrameResources();

// A corner icon: a flat button that paints only its image. Its parent is the
// tile widget, so it is drawn over the tile in the tile's coordinates.
class CIcon : public QPushButton
{
    Q_OBJECT

public:
    CIcon(ICONClass iClass, QWidget* parent, bool configurationTile = false);

    ICONClass iconClass() const { return m_class; }
    QString imagePath() const { return m_imagePath; }

signals:
    void iconClicked(ICONClass iClass);

public slots:
    void postMan(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_imagePath;
    ICONClass m_class = eNoIcon;
};
