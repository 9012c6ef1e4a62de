/*
 * Fills the full-view panel from name and value rows and keeps the scene that holds it at the
 * panel's size. Each row goes first to the shared text writer; a row it does not take is looked up
 * in the signal table, where a match recolours a label instead of writing text. The panel is
 * reached through a guarded pointer that turns null if the panel is destroyed elsewhere, and the
 * update calls then return without effect.
 */
#include "CFullViewSizePositionWidget.h"

#include <QGraphicsScene>
#include <QLabel>

#include "CPositionFullViewWidget.h"
#include "PositionPanelLabels.h"

namespace {

// Signal rows and the label whose colour shows whether the signal is used.
const QPair<const char*, const char*> kSignalRows[] = {
    {"GPSL1", "m_lblGpsL1"},          {"GPSL2", "m_lblGpsL2"},         {"GPSL5", "m_lblGpsL5"},
    {"GLONASSL1", "m_lblGloL1"},      {"GLONASSL2", "m_lblGloL2"},     {"GLONASSL3", "m_lblGloL3"},
    {"GALILEOE1", "m_lblGalE1"},      {"GALILEOE5A", "m_lblGalE5A"},   {"GALILEOE5B", "m_lblGalE5B"},
    {"GALILEOE6C", "m_lblGalE6C"},    {"GALILEOE6B", "m_lblGalE6B"},   {"GALILEOALTBOC", "m_lblGalAltboc"},
    {"QZSSL1", "m_lblQzssL1"},        {"QZSSL2", "m_lblQzssL2"},       {"QZSSL5", "m_lblQzssL5"},
    {"BEIDOUB1", "m_lblBdsB1"},       {"BEIDOUB2", "m_lblBdsB2"},      {"BEIDOUB3", "m_lblBdsB3"},
    {"NAVICL5", "m_lblNavicL5"},
};

const char kUsedSignalColour[] = "#00938f";
const char kUnusedSignalColour[] = "#000000";

} // namespace

CFullViewSizePositionWidget::CFullViewSizePositionWidget()
    : m_panel(new CPositionFullViewWidget())
{
    m_scene = new QGraphicsScene();
    m_scene->addWidget(m_panel);
}

CFullViewSizePositionWidget::~CFullViewSizePositionWidget()
{
    // Destroying the panel also destroys the proxy that embeds it, so the scene has no widget left
    // to delete.
    delete m_panel;
    delete m_scene;
}

void CFullViewSizePositionWidget::updatePositionData(const PositionRows& rows)
{
    if (!m_panel)
        return;
    auto label = [this](const char* name) {
        return m_panel->findChild<QLabel*>(QString::fromLatin1(name));
    };
    for (const auto& row : rows) {
        const QString& name = row.first;
        const QString& value = row.second;
        if (writePositionTextRow(m_panel, name, value))
            continue;
        for (const auto& signal : kSignalRows) {
            if (name == QLatin1String(signal.first)) {
                // Just the exact text "1" counts as used; "0", an empty value or other text gives
                // black.
                const char* colour = value == QLatin1String("1") ? kUsedSignalColour : kUnusedSignalColour;
                label(signal.second)->setStyleSheet(QStringLiteral("color:%1;").arg(QLatin1String(colour)));
                break;
            }
        }
    }
}

void CFullViewSizePositionWidget::setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>& systems)
{
    if (m_panel)
        m_panel->setSupportedConstellations(systems);
}

void CFullViewSizePositionWidget::fitTo(const QSize& pixels)
{
    if (!m_panel)
        return;
    // Takes the larger value per dimension: 800 x 300 against a minimum of 900 x 200 gives 900 x
    // 300. The scene rectangle is read from the panel, so it must be set after the resize.
    m_panel->resize(pixels.expandedTo(m_panel->minimumSizeHint()));
    m_scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(m_panel->size())));
}
