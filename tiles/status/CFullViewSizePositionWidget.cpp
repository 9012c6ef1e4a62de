#include "CFullViewSizePositionWidget.h"

#include <QGraphicsScene>
#include <QLabel>

#include "CPositionFullViewWidget.h"

namespace {

// Rows written as text into a panel label, with the text's pattern.
struct TextRow
{
    const char* label;
    const char* widget;
    const char* pattern;
};
const TextRow kTextRows[] = {
    {"LATITUDE", "m_latValue", "%1\u00B0"},
    {"Lat SD", "m_latSD", "%1"},
    {"LONGITUDE", "m_longValue", "%1\u00B0"},
    {"Lang SD", "m_longSD", "%1"},
    {"HEIGHT", "m_hgtValue", "%1 m"},
    {"Hht SD", "m_hgtSD", "%1"},
    {"Adv. RTK Correction", "m_advRTKValue", "%1"},
    {"IONO Correction", "m_ionoCorrectionValue", "%1"},
    {"Solution Age", "m_solAgeValue", "%1 Sec"},
    {"Differential Age", "m_diffAgeValue", "%1 Sec"},
    {"# of Satellites Used in Solution", "m_lblSatUsedinSolutionValue", "%1"},
    {"GMT Time", "m_gmtTime", "%1"},
    {"Local Time", "m_localTime", "%1"},
};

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
        if (name == QLatin1String("Solution Type")) {
            label("m_solTypeValue")->setText(value == QLatin1String("SINGLE") ? QStringLiteral("Single") : value);
            continue;
        }
        bool handled = false;
        for (const TextRow& text : kTextRows) {
            if (name == QLatin1String(text.label)) {
                label(text.widget)->setText(QString::fromUtf8(text.pattern).arg(value));
                handled = true;
                break;
            }
        }
        if (handled)
            continue;
        for (const auto& signal : kSignalRows) {
            if (name == QLatin1String(signal.first)) {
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
