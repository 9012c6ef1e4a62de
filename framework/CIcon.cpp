/*
 * Turns an icon class into an image path once, at construction, and loads and draws that image
 * again at each paint. A click passes through postMan, which sends the class along with
 * iconClicked, so one slot can serve several icons.
 */
#include "CIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

struct IconImage
{
    ICONClass iClass;
    const char* path;
};

// One row per icon class.
constexpr IconImage kIconImages[] = {
    {eLargeIcon, ":/TVResources/images/LargeTile.png"},
    {eMediumIcon, ":/TVResources/images/MediumTile.png"},
    {eOneCellIcon, ":/TVResources/images/SmallTile.png"},
    {eSmallIcon, ":/TVResources/images/SmallTile.png"},
    {eCloseIcon, ":/TVResources/images/CloseTile.png"},
    {eHelpIcon, ":/TVResources/images/help.png"},
    {eFullViewIcon, ":/TVResources/images/Fullresize.png"},
};
constexpr char kConfigurationFullViewImage[] = ":/new/prefix1/images/ReceiverConfig_black.png";

} // namespace

// Stands outside the anonymous namespace because Q_INIT_RESOURCE cannot be used inside a
// namespace.
static void initTileFrameImages()
{
    Q_INIT_RESOURCE(tileframe);
}

void initTileFrameResources()
{
    static const bool done = (initTileFrameImages(), true);
    Q_UNUSED(done)
}

QString iconImagePath(ICONClass iClass, bool configurationTile)
{
    // Must come before the table search, which would otherwise return the plain eFullViewIcon row.
    if (iClass == eFullViewIcon && configurationTile)
        return QString::fromLatin1(kConfigurationFullViewImage);
    for (const IconImage& image : kIconImages) {
        if (image.iClass == iClass)
            return QString::fromLatin1(image.path);
    }
    return QString();
}

CIcon::CIcon(ICONClass iClass, QWidget* parent, bool configurationTile)
    : QPushButton(parent)
    , m_imagePath(iconImagePath(iClass, configurationTile))
    , m_class(iClass)
{
    initTileFrameResources();
    qRegisterMetaType<ICONClass>("ICONClass");
    setFlat(true);
    connect(this, &QPushButton::clicked, this, &CIcon::postMan);
}

void CIcon::postMan(bool)
{
    emit iconClicked(m_class);
}

void CIcon::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QPixmap image(m_imagePath);
    if (!image.isNull()) {
        // Expanding fills the whole button and lets the excess fall outside: a 40x20 image on a
        // 20x20 button stays 40x20, and its right half is not seen.
        painter.drawPixmap(0, 0, image.scaled(width(), height(), Qt::KeepAspectRatioByExpanding,
                                              Qt::FastTransformation));
    }
    painter.end();
    // Goes past QPushButton, whose own paintEvent would draw the button's look over the image.
    QWidget::paintEvent(event);
}
