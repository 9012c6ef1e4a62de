#pragma once

#include <QStringList>

#include "CPositionGraphicsScene.h"

class CFooter;
class QGraphicsScene;
class QLabel;
class QWidget;

// The one-cell (75 x 75) position scene: the solution type under "TYPE" while
// the solution is computed, otherwise the status under "STATUS" on red, with a
// footer of its own.
class CDetailedSmallSizePositionWidget : public CPositionGraphicsScene
{
public:
    static constexpr int kCellPx = 75;

    CDetailedSmallSizePositionWidget();
    ~CDetailedSmallSizePositionWidget() override;

    QGraphicsScene* graphicsScene() override { return m_scene; }
    void updatePositionData(const PositionRows& rows) override;

    // How the scene writes a position-type keyword (line breaks included).
    QString displayTypeText(const QString& positionType) const;

    QLabel* valueLabel() const { return m_valueLabel; }
    QLabel* captionLabel() const { return m_captionLabel; }
    CFooter* footer() const { return m_footer; }

private:
    QGraphicsScene* m_scene = nullptr;
    QWidget* m_container = nullptr;
    CFooter* m_footer = nullptr;
    QLabel* m_valueLabel = nullptr;
    QLabel* m_captionLabel = nullptr;
    double m_scale = 1.0;
    // Keywords shown with blanks in place of their underscores.
    const QStringList m_blankedTypes{"DOPPLER_VELOCITY", "IONOFREE_FLOAT", "NARROW_FLOAT",
                                     "OMNISTAR_HP", "OMNISTAR_XP"};
};
