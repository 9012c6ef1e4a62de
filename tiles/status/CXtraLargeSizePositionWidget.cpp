/*
 * Shows the position rows in one widget embedded in a graphics scene. The scene takes the widget
 * over when it is added, so deleting the scene deletes the widget too, and the guarded pointer
 * reads null for calls that come later. Rows pass through here on their way to the widget because
 * the solution status also sets its background.
 */
#include "CXtraLargeSizePositionWidget.h"

#include <QGraphicsScene>

#include "CPositionXLargeWidget.h"

CXtraLargeSizePositionWidget::CXtraLargeSizePositionWidget()
    : m_widget(new CPositionXLargeWidget())
{
    m_scene = new QGraphicsScene();
    m_scene->addWidget(m_widget);
    connect(m_scene, &QGraphicsScene::sceneRectChanged, this, &CXtraLargeSizePositionWidget::onSceneRectChanged);
}

CXtraLargeSizePositionWidget::~CXtraLargeSizePositionWidget()
{
    delete m_scene;
}

void CXtraLargeSizePositionWidget::onSceneRectChanged(const QRectF& rect)
{
    if (m_widget)
        m_widget->setGeometry(0, 0, int(rect.width()), int(rect.height()));
}

void CXtraLargeSizePositionWidget::updatePositionData(const PositionRows& rows)
{
    if (!m_widget)
        return;
    // Stays invalid when no row holds a status; with several such rows the last one decides.
    QColor colour;
    for (const auto& row : rows) {
        if (row.first == QLatin1String("Solution Status"))
            colour = solutionStatusColor(row.second);
    }
    // Rows without a status (none before the first BESTPOS) leave the look alone.
    if (colour.isValid() && colour != m_backgroundColour) {
        // Remembered so that the style sheet is set only when the colour changes.
        m_backgroundColour = colour;
        m_widget->setStyleSheet(QStringLiteral("background-color:%1;color:white;").arg(colour.name()));
    }
    m_widget->updatePositionData(rows);
}

void CXtraLargeSizePositionWidget::setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>& systems)
{
    if (m_widget)
        m_widget->setSupportedConstellations(systems);
}
