#pragma once

#include <QColor>
#include <QWidget>

#include "IAbstractFusorConfigTileWidget.h"

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The three size views of the INS configuration tile. Each keeps nothing but
// its current colour (initially 241,195,50) and redraws from the tile record
// it is handed. GUI thread only.
class CFusorConfigSizeView : public QWidget, public IAbstractFusorConfigTileWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorConfigTileWidget)

public:
    QColor currentColor() const { return m_color; }
    QWidget* configuredPanel() const { return m_configuredWidget; }
    QWidget* notConfiguredPanel() const { return m_notConfiguredWidget; }
    // The tile's grid cell decides the view's size: a view asks for no room
    // of its own, so a configured receiver's longer texts never make the tile
    // taller than its neighbours.
    QSize minimumSizeHint() const override;

protected:
    explicit CFusorConfigSizeView(QWidget* parent);
    // Shows one panel in `layout`, taking the other out of it.
    void showPanel(QBoxLayout* layout, QWidget* shown, QWidget* hidden);
    void setBackground(const QColor& color);
    // The text cut at its right end to `width` pixels in the label's font;
    // an empty text leaves the label as it is.
    static void setElidedText(QLabel* label, const QString& text, int width);
    static QString rotationText(const CFusorConfigTileData& data);
    // The orientation's text; one outside the known ones reads as its number.
    static QString orientationText(int orientation);
    static QFont viewFont(double pixels, double scale, bool bold, bool underline = false);
    QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = QString());

    QColor m_color{241, 195, 50};
    double m_scale = 1.0;
    QWidget* m_configuredWidget = nullptr;
    QWidget* m_notConfiguredWidget = nullptr;
};

class CDetailedSmallSizeFusorConfigStatusWidget : public CFusorConfigSizeView
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorConfigTileWidget)

public:
    explicit CDetailedSmallSizeFusorConfigStatusWidget(QWidget* parent = nullptr);
    void updateView(const CFusorConfigTileData& data) override;

private:
    void colourStep(const QColor& color);

    QVBoxLayout* m_topLayout = nullptr;
    QLabel* m_insStatusValue = nullptr;
    QLabel* m_insStatusLabel = nullptr;
    QLabel* m_notLabel = nullptr;
    QLabel* m_configuredLabel = nullptr;
};

class CDetailedMediumSizeFusorConfigStatusWidget : public CFusorConfigSizeView
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorConfigTileWidget)

public:
    explicit CDetailedMediumSizeFusorConfigStatusWidget(QWidget* parent = nullptr);
    void updateView(const CFusorConfigTileData& data) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void colourStep(const QColor& color);
    // The width a value may take before it is cut.
    int valueRoom() const;

    QVBoxLayout* m_contentLayout = nullptr;
    QLabel* m_insStatusValue = nullptr;
    QLabel* m_insStatusLabel = nullptr;
    QLabel* m_imuTypeValue = nullptr;
    QLabel* m_imuTypeLabel = nullptr;
    QLabel* m_orientationValue = nullptr;
    QLabel* m_orientationLabel = nullptr;
    QLabel* m_notConfiguredLabel = nullptr;
    QLabel* m_label = nullptr;
};

class CDetailedLargeSizeFusorConfigStatusWidget : public CFusorConfigSizeView
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorConfigTileWidget)

public:
    explicit CDetailedLargeSizeFusorConfigStatusWidget(QWidget* parent = nullptr);
    void updateView(const CFusorConfigTileData& data) override;

private:
    void colourStep(const QColor& color);
    void showLeverArms(double x1, double y1, double z1, double sx1, double sy1, double sz1, bool secondAntenna,
                       double x2, double y2, double z2, double sx2, double sy2, double sz2);

    QVBoxLayout* m_contentLayout = nullptr;
    QVBoxLayout* m_configuredLayout = nullptr;
    QHBoxLayout* m_leverArmLayout = nullptr;
    QWidget* m_leverArmAnt1Widget = nullptr;
    QWidget* m_leverArmAnt2Widget = nullptr;
    QLabel* m_insStatusValue = nullptr;
    QLabel* m_insStatusLabel = nullptr;
    QLabel* m_imuTypeValue = nullptr;
    QLabel* m_imuTypeLabel = nullptr;
    QLabel* m_orientationValue = nullptr;
    QLabel* m_orientationLabel = nullptr;
    QLabel* m_leverArmAnt1Label = nullptr;
    QLabel* m_leverArmAnt2Label = nullptr;
    QLabel* m_ant1Offset[3] = {};
    QLabel* m_ant2Offset[3] = {};
    QLabel* m_notConfiguredLabel = nullptr;
};
