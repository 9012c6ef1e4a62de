/*
 * Sets up the bar's buttons for an empty console and lays the import's stop label over them. The
 * label is in no layout, so its place is computed from the bar's width: the console calls
 * placeStopLabel on each resize, and showImportToolTip does so before showing it. Button clicks
 * leave as the base class's buttonClicked signal, and a double click joins that same path.
 */
#include "CConsoleSliderTitleBar.h"

#include <QColor>
#include <QLabel>
#include <QMouseEvent>

#include "ScreenDpi.h"

namespace {
const int kTitlePointSize = 12;
const int kTitleWeight = 75;
const int kConsoleTitleBarKind = 1;
} // namespace

CConsoleSliderTitleBar::CConsoleSliderTitleBar(QWidget* parent)
    : CCustomTitleBar(tr("Console Window"), kButtonMask, parent, kConsoleTitleBarKind, false, Qt::AlignLeft)
    , m_scale(screenScale())
{
    m_stopLabel = new QLabel(this);
    m_stopLabel->setTextFormat(Qt::RichText);
    m_stopLabel->setText(tr("Click here to stop ->"));
    m_stopLabel->setStyleSheet(QStringLiteral("border:none;"));
    m_stopLabel->setStyleSheet(QStringLiteral("QLabel {color : red;border:none;background:transparent}"));
    m_stopLabel->setFont(scaledFont(m_stopLabel->font(), m_scale));
    m_stopLabel->setAlignment(Qt::AlignCenter);
    m_stopLabel->raise();
    m_stopLabel->setFixedWidth(int(kStopLabelWidth * m_scale));
    m_stopLabel->hide();

    setButtonToolTip(eClear, tr("Clear console data"));
    setButtonToolTip(eExport, tr("Export console data to file"));
    setButtonToolTip(eClose, tr("Close Console"));
    // Nothing to clear or export yet: the console enables both when the pane reports its first
    // text.
    setButtonState(eClear, eDisable);
    setButtonState(eExport, eDisable);
    setButtonState(eClose, eEnable);
    setAcceptDrops(false);
    setStyleSheet(QStringLiteral("border:1px solid gray;background-color:%1;").arg(QColor("#f9f7f7").name()));
    QFont font(QStringLiteral("Segoe UI"), kTitlePointSize);
    font.setBold(true);
    font.setWeight(kTitleWeight);
    setTitleFont(font);
}

void CConsoleSliderTitleBar::placeStopLabel()
{
    // Counted from the right edge: at scale 1 a bar 800 px wide puts the label at x = 535, and its
    // 113 px end at 648.
    m_stopLabel->move(width() - int(kStopLabelRightOffset * m_scale), 0);
}

void CConsoleSliderTitleBar::showImportToolTip(bool show)
{
    if (show) {
        placeStopLabel();
        m_stopLabel->show();
        m_stopLabel->raise();
    } else {
        m_stopLabel->hide();
    }
}

void CConsoleSliderTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit buttonClicked(eClose);
    // Only the console itself hides: the dock that holds it is the window's
    // to hide, on the console's close signal.
    if (parentWidget())
        parentWidget()->hide();
}
