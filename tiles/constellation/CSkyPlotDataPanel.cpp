/*
 * Shows one satellite's details as two columns of text items in a scene that the view owns.
 * showSatellite builds the rows on first use, writes their values, which also puts the items into
 * the scene, and then places them. clearSatellite hides the items and takes them out of the scene
 * but keeps them in m_rows, so the next satellite reuses them. A new rectangle goes through
 * setPanelRect, which runs the same layout again.
 */
#include "CSkyPlotDataPanel.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

#include "CGPSDataHelper.h"
#include "ShownValue.h"

namespace {
constexpr double kOriginXShare = 0.15;
constexpr double kOriginYShare = 0.25; // of the width: the panel is a square
constexpr double kPixelSizeDivisor = 36.0;
const QColor kLabelColour(90, 88, 100);
} // namespace

CSkyPlotDataPanel::CSkyPlotDataPanel(QWidget* parent)
    : QGraphicsView(parent)
    , m_scene(new QGraphicsScene(this))
{
    setScene(m_scene);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setStyleSheet(QStringLiteral("border:0;"));
}

CSkyPlotDataPanel::~CSkyPlotDataPanel()
{
    // Items taken off by clearSatellite belong to no scene, so the scene would not delete them;
    // the panel detaches and deletes its rows itself.
    for (CSkyPlotDataRow* row : qAsConst(m_rows)) {
        for (QGraphicsTextItem* item : {row->label, row->value}) {
            if (item->scene())
                item->scene()->removeItem(item);
            item->deleteLater();
        }
        delete row;
    }
    m_rows.clear();
    m_scene->clear();
}

QString CSkyPlotDataPanel::valueText(int key) const
{
    const CSkyPlotDataRow* r = m_rows.value(key);
    return r ? r->value->toPlainText() : QString();
}

void CSkyPlotDataPanel::setPanelRect(const QRectF& rect)
{
    m_panelRect = rect;
    // The layout works in scene coordinates that start at (0, 0), so only the size is taken over;
    // the position stays in m_panelRect.
    m_localRect = QRectF(0, 0, rect.width(), rect.height());
    m_scene->setSceneRect(m_localRect);
    layoutRows();
}

void CSkyPlotDataPanel::buildRows()
{
    const QList<QPair<int, QString>> labels{
        {ePrnRow, tr("PRN")},         {eAzimuthRow, tr("AZ")},      {eElevationRow, tr("ELEV")},
        {eSignalsRow, tr("SIGNALS")}, {eStatusRow, tr("STATUS")},   {eSystemRow, tr("SYSTEM")}};
    for (const auto& entry : labels) {
        // Rows from an earlier satellite stay, so repeated calls create nothing new.
        if (m_rows.contains(entry.first))
            continue;
        auto* row = new CSkyPlotDataRow;
        row->label = new QGraphicsTextItem(entry.second);
        row->value = new QGraphicsTextItem(tr("-"));
        row->label->setFont(row->font);
        row->value->setFont(row->font);
        row->label->setDefaultTextColor(QColor(0, 0, 0));
        row->label->setVisible(true);
        row->value->setVisible(true);
        m_rows.insert(entry.first, row);
    }
    // Values stay hidden until layoutRows has placed them, which it skips while the panel has no
    // width or height.
    for (CSkyPlotDataRow* row : qAsConst(m_rows)) {
        row->label->setVisible(true);
        row->value->setVisible(false);
    }
}

void CSkyPlotDataPanel::setValue(int key, const QString& text)
{
    // The row must exist already, which is why showSatellite calls buildRows first.
    CSkyPlotDataRow* row = m_rows.value(key);
    row->value->setPlainText(text);
    for (QGraphicsTextItem* item : {row->label, row->value}) {
        if (item->scene() != m_scene)
            m_scene->addItem(item);
    }
}

void CSkyPlotDataPanel::showSatellite(CSkyPlotInfo info)
{
    buildRows();
    setValue(ePrnRow, QString::number(info.prn));
    setValue(eSystemRow, CGPSDataHelper::satelliteSystemName(info.system));
    setValue(eAzimuthRow, shownNumber(info.azimuth, ShownRanges::kAzimuthDeg, 'g', 6, tr("-")));
    setValue(eElevationRow, shownNumber(info.elevation, ShownRanges::kElevationDeg, 'g', 6, tr("-")));
    setValue(eSignalsRow, info.signalNames.join(QLatin1Char(',')));
    setValue(eStatusRow, CGPSDataHelper::satelliteStatusText(info.rejectCode));
    layoutRows();
}

void CSkyPlotDataPanel::clearSatellite()
{
    for (CSkyPlotDataRow* row : qAsConst(m_rows)) {
        for (QGraphicsTextItem* item : {row->label, row->value}) {
            if (item->isVisible())
                item->setVisible(false);
            if (item->scene())
                item->scene()->removeItem(item);
        }
    }
}

void CSkyPlotDataPanel::layoutRows()
{
    const QPointF origin(m_localRect.x() + kOriginXShare * m_localRect.width(),
                         m_localRect.y() + kOriginYShare * m_localRect.width());
    if (m_localRect.width() != 0 && m_localRect.height() != 0 && !m_rows.isEmpty()) {
        // A 400 by 400 panel gives int(400 / 36) = 11 pixels and an origin of (60, 100). Below a
        // height of 36 the result is 0, and the font then gets 1, since a pixel size must be
        // positive.
        m_pixelSize = int(m_localRect.height() / kPixelSizeDivisor);
        QFont font = m_rows.first()->font;
        font.setPixelSize(qMax(1, m_pixelSize));
        m_rows.first()->font = font;
        QRectF widest;
        const QFontMetricsF metrics(font);
        for (const CSkyPlotDataRow* row : qAsConst(m_rows)) {
            const QRectF bounds = metrics.boundingRect(row->label->toPlainText());
            if (bounds.width() > widest.width())
                widest = bounds;
        }
        // The widest label sets where the value column starts, and its height is the row pitch. In
        // the 400-wide panel labels start at x = 60 + 8 and values at 60 + w + 15 + 8.
        const double h = widest.height();
        const double w = widest.width();
        int i = 0;
        // QMap iterates by key, so the rows follow the eRow numbers and not the order of the list
        // in buildRows.
        for (CSkyPlotDataRow* row : qAsConst(m_rows)) {
            row->font = font;
            row->label->setFont(font);
            row->value->setFont(font);
            row->label->setDefaultTextColor(kLabelColour);
            const double y = origin.y() + i * h + m_rowOffset + h;
            row->label->setPos(origin.x() + m_labelIndent, y);
            row->value->setPos(origin.x() + w + m_columnGap + m_labelIndent, y);
            ++i;
        }
        for (CSkyPlotDataRow* row : qAsConst(m_rows)) {
            row->label->setVisible(true);
            row->value->setVisible(true);
        }
    }
    m_scene->update(m_scene->sceneRect());
}
