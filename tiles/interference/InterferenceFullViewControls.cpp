// The full view's controls that act on the receiver and on the plots: the
// analysis settings with the data-rate warning, the HDR switch, recording
// with its file link, the hover read-outs, the cursors, the graph options and
// the waterfall toggle.
#include "InterferenceFullView.h"

#include "CCustomToolTip.h"
#include "CInterferenceCursorWidget.h"
#include "CInterferenceFilterSection.h"
#include "CWaterfallPlot.h"
#include "CustomITBBtnGroup.h"
#include "InterferencePlot.h"

#include "CCustomLoader.h"
#include "CRotatableLabel.h"
#include "CTimeScale.h"
#include "FileLink.h"
#include "SharedWidgets.h"
#include "ShownValue.h"
#include "TilesInterferenceLogCategory.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using H = CGPSDataHelper;

namespace {
// Interaction flags of the spectrum plot with and without its wheel zoom.
const QCP::Interactions kZoomingInteractions(QCP::iRangeZoom | QCP::iSelectPlottables | QCP::iSelectAxes
                                             | QCP::iSelectLegend);
// This set differs from the one above only in lacking QCP::iRangeZoom, so plottables, axes and
// legend stay selectable while the waterfall is shown.
const QCP::Interactions kFixedInteractions(QCP::iSelectPlottables | QCP::iSelectAxes | QCP::iSelectLegend);

// The track spans x 2 to 46 with 8 px corner radii, and the knob's centre sits at 10 (off) or 38
// (on), 8 px in from either end. With its radius of 6 the knob keeps a 2 px rim inside the 16 px
// high track.
QIcon switchIcon(bool on)
{
    QPixmap pixmap(48, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(0, 147, 143) : QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(2, 4, 44, 16), 8, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(on ? 38 : 10, 12), 6, 6);
    return QIcon(pixmap);
}
}

// Wires the children to the view and to each other, so all of them must exist by now; only the
// record button may be null. It is meant for one call per view: several connections are not
// Qt::UniqueConnection and would fire twice after a second call, which would also create a second
// HDR timer.
void InterferenceFullView::makeConnections()
{
    // Bars.
    connect(m_refreshBar, &CustomITBBtnGroup::esButtonClicked, this, &InterferenceFullView::onRefreshButtonClicked,
            Qt::UniqueConnection);
    connect(m_freqBar, &CustomITBBtnGroup::esButtonClicked, this, &InterferenceFullView::onMultiFreqBarClicked,
            Qt::UniqueConnection);
    connect(m_consBar, &CustomITBBtnGroup::esButtonClicked, this, &InterferenceFullView::onConsButtonClicked,
            Qt::UniqueConnection);
    connect(m_showButton, &QPushButton::clicked, this, &InterferenceFullView::onShowClicked);

    // Settings panel: the three plain values pass on as they are.
    connect(m_settingsPanel, &CInterferenceSettingsWidget::esPSDUpdateValueChanged, this,
            &InterferenceFullView::esPSDUpdateValueChanged, Qt::QueuedConnection);
    connect(m_settingsPanel, &CInterferenceSettingsWidget::esTimeAvgValueChanged, this,
            &InterferenceFullView::esTimeAvgValueChanged, Qt::QueuedConnection);
    connect(m_settingsPanel, &CInterferenceSettingsWidget::esSubCarrierAvgValueChanged, this,
            &InterferenceFullView::esSubCarrierAvgValueChanged, Qt::QueuedConnection);
    // The FFT size goes through a slot of the view instead of straight to the outgoing signal,
    // because on a serial connection the user has to confirm it first. Being queued, the slot runs
    // after the panel has finished emitting.
    connect(m_settingsPanel, &CInterferenceSettingsWidget::esFFTSizeValueChanged, this,
            &InterferenceFullView::onFFTSizeValueChanged, Qt::QueuedConnection);
    connect(m_settingsButton, &QToolButton::clicked, this, &InterferenceFullView::onSettingsButtonClicked);
    // The connection is to clicked(), which setChecked() does not emit. setHdrSwitchState() can
    // therefore turn the switch from a receiver report without sending a new request.
    connect(m_hdrSwitch, &QPushButton::clicked, this, &InterferenceFullView::onHdrModeSwitchChanged,
            Qt::QueuedConnection);
    m_hdrAnswerTimer = new QTimer(this);
    m_hdrAnswerTimer->setSingleShot(true);
    connect(m_hdrAnswerTimer, &QTimer::timeout, this, &InterferenceFullView::onHdrAnswerOverdue);
    if (m_recordButton) {
        // Unlike clicked(), toggled() also fires when code changes the checked state, so
        // updateRecordButtonState() comes through this slot too.
        connect(m_recordButton, &QPushButton::toggled, this, &InterferenceFullView::onRecordingToggled,
                Qt::QueuedConnection);
        connect(m_recordLink, &QLabel::customContextMenuRequested, this,
                &InterferenceFullView::copyRecordingFileName);
    }

    // Hover read-outs.
    connect(m_plot, &InterferencePlot::esGraphHovered, this, &InterferenceFullView::onGraphHovered,
            Qt::UniqueConnection);
    connect(m_plot, &InterferencePlot::esGraphHoverLeave, this, &InterferenceFullView::hideToolTipIfShown,
            Qt::UniqueConnection);
    connect(m_plot, &InterferencePlot::esGraphHoveredInfo, this, &InterferenceFullView::onGraphHoveredInfo,
            Qt::UniqueConnection);
    connect(m_waterfall, &CWaterfallPlot::esGraphHovered, this, &InterferenceFullView::onWaterfallPlotHovered,
            Qt::UniqueConnection);
    connect(m_waterfall, &CWaterfallPlot::hideTooltip, this, &InterferenceFullView::hideWaterfallTooltip,
            Qt::UniqueConnection);

    // Graph options and the waterfall.
    connect(m_graphOptions, &CCustomGraphOptionsBtnGroup::buttonClicked, this,
            &InterferenceFullView::onOptionsButtonClicked);
    connect(m_plot, &InterferencePlot::enableDisbleZoomClear, m_graphOptions,
            &CCustomGraphOptionsBtnGroup::setButtonEnabled);
    // The capture button saves the waterfall directly; saving the spectrum goes through
    // onOptionsButtonClicked() instead.
    connect(m_captureButton, &QToolButton::clicked, m_waterfall, &CWaterfallPlot::onSaveThePlotToDisk);
    connect(m_waterfallButton, &QPushButton::clicked, this, &InterferenceFullView::onShowWaterfallButtonClicked);

    // Cursors: the spectrum plot, the full view's panel and the large tile's
    // two read-outs follow one another.
    m_cursor1->setLabelText(tr("Cursor1"));
    m_cursor1->setSecondCursor(false);
    m_cursor1->setSpinBoxBackground(QStringLiteral("rgb(228, 28, 69)"));
    m_cursor2->setLabelText(tr("Cursor2"));
    m_cursor2->setSecondCursor(true);
    m_cursor2->setSpinBoxBackground(QStringLiteral("rgb(55, 118, 29)"));
    // The plot is the hub for cursor values: the panel and the two read-outs send their changes to
    // the plot and get theirs from its signals. No connection here carries a value directly
    // between the panel and the read-outs.
    connect(m_plot, &InterferencePlot::updateCursorValues, m_cursorPanel,
            &CInterferenceCursorWidget::updateCursorSpinBox);
    connect(m_plot, &InterferencePlot::updateCursorValues, m_cursor1, &CXtraLargeCusrsorWidget::updateCursorSpinBox);
    connect(m_plot, &InterferencePlot::updateCursorValues, m_cursor2, &CXtraLargeCusrsorWidget::updateCursorSpinBox);
    connect(m_plot, &InterferencePlot::updateFirstCursorValueOnMoveOnSpinBoxUI, m_cursorPanel,
            &CInterferenceCursorWidget::updateFirstCursorSpinBoxValueOnUI);
    connect(m_plot, &InterferencePlot::updateSecondCursorValueOnMoveOnSpinBoxUI, m_cursorPanel,
            &CInterferenceCursorWidget::updateSecondCursorSpinBoxValueOnUI);
    connect(m_plot, &InterferencePlot::updateFirstCursorValueOnMoveOnSpinBoxUI, m_cursor1,
            &CXtraLargeCusrsorWidget::setSpinBoxValue);
    connect(m_plot, &InterferencePlot::updateSecondCursorValueOnMoveOnSpinBoxUI, m_cursor2,
            &CXtraLargeCusrsorWidget::setSpinBoxValue);
    connect(m_cursorPanel, &CInterferenceCursorWidget::showOrHideFirstCursor, m_plot,
            &InterferencePlot::showOrHideFirstCursor);
    connect(m_cursorPanel, &CInterferenceCursorWidget::showOrHideSecondCursor, m_plot,
            &InterferencePlot::showOrHideSecondCursor);
    // Cursor visibility runs one way, from the panel to the plot and to the matching read-out;
    // nothing here carries it back to the panel.
    connect(m_cursorPanel, &CInterferenceCursorWidget::showOrHideFirstCursor, m_cursor1,
            &CXtraLargeCusrsorWidget::showOrHideCursor);
    connect(m_cursorPanel, &CInterferenceCursorWidget::showOrHideSecondCursor, m_cursor2,
            &CXtraLargeCusrsorWidget::showOrHideCursor);
    connect(m_cursorPanel, &CInterferenceCursorWidget::updateSpinBoxChangeToFirstCursorOnGraph, m_plot,
            &InterferencePlot::updateFirstCursorValueOnGraph);
    connect(m_cursorPanel, &CInterferenceCursorWidget::updateSpinBoxChangeToSecondCursorOnGraph, m_plot,
            &InterferencePlot::updateSecondCursorValueOnGraph);
    connect(m_cursor1, &CXtraLargeCusrsorWidget::spinBoxValueChanged, m_plot,
            &InterferencePlot::updateFirstCursorValueOnGraph);
    connect(m_cursor2, &CXtraLargeCusrsorWidget::spinBoxValueChanged, m_plot,
            &InterferencePlot::updateSecondCursorValueOnGraph);
}

// ---- Analysis settings ----------------------------------------------------

void InterferenceFullView::onSettingsButtonClicked()
{
    // The filter section is hidden before the toggle is decided, so it goes away both when the
    // settings panel opens and when it closes.
    m_filterSection->hide();
    if (m_settingsPanel->isVisible()) {
        m_settingsPanel->hide();
        return;
    }
    adopt(m_settingsPanel);
    m_settingsPanel->raise();
    m_settingsPanel->resize(int(270 * m_dpiScale), int(220 * m_dpiScale));
    // The resize has to come first because the position uses the panel's width. With a 270 px wide
    // panel and the button at x 1000, the panel starts at 740 and its right edge reaches 10 px
    // over the button.
    m_settingsPanel->move(m_settingsButton->x() - m_settingsPanel->width() + 10, m_settingsButton->y() - 10);
    m_settingsPanel->setStyleSheet(
        QStringLiteral("background-color:%1;").arg(QColor(QStringLiteral("#ffffff")).name()));
}

void InterferenceFullView::onFFTSizeValueChanged(int size)
{
    // Only a serial connection asks for confirmation; on any other type, including the initial -1
    // before the device info is set, the size is sent at once.
    if (!m_settingsPanel || m_connectionType != kConnectionSerial) {
        emit esFFTSizeValueChanged(H::eITBFFTSize(size));
        return;
    }
    // The chosen size waits here until the pop-up is answered. A second choice made meanwhile
    // overwrites it, so a confirmation sends the latest one.
    m_pendingFftSize = size;
    createPopup(kFftWarningPopup);
    showPopup(kFftWarningPopup);
    // The pop-up is kept and reused, so this line runs again for the same object at each choice.
    // Without Qt::UniqueConnection one click would be handled once for every earlier choice.
    connect(m_popups.value(kFftWarningPopup).data(), &CInterferencePopUp::esButtonClicked, this,
            &InterferenceFullView::onPopupButtonClicked, Qt::UniqueConnection);
}

void InterferenceFullView::createPopup(ITKFVpopup id)
{
    // There is one pop-up per id. It is hidden after use, not removed, and the next request finds
    // it here with its body already built.
    if (m_popups.contains(id))
        return;
    // A child of the view: it goes with the view whoever holds the pointer.
    QSharedPointer<CInterferencePopUp> popup(new CInterferencePopUp(this), [](CInterferencePopUp* p) {
        // The deletion is deferred, so a pop-up released during one of its own signals lives until
        // that signal has returned. When the view is destroyed, its map goes first and posts this
        // deletion; the view then deletes the pop-up as its child, and Qt drops the posted event.
        if (p)
            p->deleteLater();
    });
    if (id == kFftWarningPopup) {
        auto* body = new QLabel(
            tr("   Changing the sample size could effect the following \r\n\t1)Data loss in the spectral and "
               "waterfall plots.\r\n\t2)Affect the functionality of other features/tiles.\r\n\n   Are you sure "
               "you want to do this?"),
            popup.data());
        body->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        popup->setBodyWidget(body);
        // The object name carries the id as text, and onPopupButtonClicked() reads it back: 0
        // becomes "0" and then 0 again. A pop-up without a numeric name has its clicks ignored
        // there.
        popup->setObjectName(QString::number(id));
        popup->setText(tr("WARNING: Data Rate"));
    }
    m_popups.insert(id, popup);
}

void InterferenceFullView::showPopup(ITKFVpopup id)
{
    // An id that was never created yields a null pointer from the map, and nothing is shown.
    CInterferencePopUp* popup = m_popups.value(id).data();
    if (!popup)
        return;
    const QRectF r2 = m_regions.value(2);
    popup->resize(int(40 * m_rowUnit), int(12 * m_rowUnit));
    // The size limit is set before the move so that the centring uses the limited width. With a
    // row unit of 10 the pop-up asks for 400 px; in a region 400 px wide it is cut to 320 and
    // placed 40 px from the region's left edge.
    popup->setMaximumSize(int(0.8 * r2.width()), int(r2.height()));
    popup->move(int(r2.x() + (r2.width() - popup->width()) / 2), int(r2.y() + 20));
    popup->show();
    popup->raise();
}

void InterferenceFullView::onPopupButtonClicked(ITKPopupButton button)
{
    // The pop-up is identified through sender(), so this slot works only when invoked by a
    // pop-up's signal. Code that already knows the id calls handlePopupClick() directly.
    auto* popup = qobject_cast<CInterferencePopUp*>(sender());
    if (!popup)
        return;
    bool ok = false;
    const int id = popup->objectName().toInt(&ok);
    if (ok)
        handlePopupClick(id, button);
}

void InterferenceFullView::handlePopupClick(ITKFVpopup id, ITKPopupButton button)
{
    CInterferencePopUp* popup = m_popups.value(id).data();
    if (!popup)
        return;
    // The pop-up closes whichever button was pressed; only what follows depends on the button.
    popup->hide();
    if (id != kFftWarningPopup)
        return;
    // Button 0 confirms and sends the pending size. Button 1 puts the panel back to m_fftSize, the
    // size last reported, since the panel already shows the refused choice. m_fftSize itself does
    // not change here but in onSAFFTSizeChange().
    if (button == 0)
        emit esFFTSizeValueChanged(H::eITBFFTSize(m_pendingFftSize));
    else if (button == 1)
        m_settingsPanel->setFFTSize(m_fftSize);
}

// The settings in force, as the adapter has them (the receiver's report, or
// a change gone back after a refusal): the panel shows them, and the
// waterfall, whose elapsed-time axis is the update interval, takes them too.
void InterferenceFullView::onSAFFTSizeChange(H::eITBFFTSize size)
{
    // The reported size is kept for two later uses: restoring the panel when the warning is
    // declined, and handing the size to the waterfall when it is toggled.
    m_fftSize = size;
    m_plot->onClearGraphsData();
    m_settingsPanel->setFFTSize(size);
    m_waterfall->onFFTSizeChanged(size);
}

void InterferenceFullView::onSAUpdateIntervalChange(uint periodMs)
{
    // The period comes in milliseconds while the panel and the waterfall take seconds, so 500
    // becomes 0.5.
    m_settingsPanel->setPSDUpdateInterval(float(periodMs) / 1000.0f);
    m_waterfall->onPSDUpdateIntervalChanged(float(periodMs) / 1000.0f);
    // The loader waits one update period per requested trace: 1000 ms and three traces give 3000
    // ms. With no trace sent yet the factor is 1, so the wait does not drop to zero, and the
    // product is formed in 64 bits so that a long period cannot overflow it.
    setLoaderWait(qint64(periodMs) * qMax(1, m_sentTraces.size()));
}

void InterferenceFullView::onSATimeAveragingChange(uint averaging)
{
    m_settingsPanel->setTimeAveraging(int(averaging));
    m_waterfall->onTimeAvgValueChanged(int(averaging));
}

void InterferenceFullView::onSASubCarrierAveragingChange(uint averaging)
{
    m_settingsPanel->setSubCarrierAveraging(int(averaging));
    m_waterfall->onSubCarrierAvgValueChanged(int(averaging));
}

// ---- HDR mode ---------------------------------------------------------------

void InterferenceFullView::setHdrSwitchState(bool on)
{
    m_hdrSwitch->setIcon(switchIcon(on));
    m_hdrSwitch->setIconSize(m_hdrSwitch->size());
    // Only clicked() of the switch is connected, so changing the checked state here starts no new
    // request.
    m_hdrSwitch->setChecked(on);
}

// The click only asks: the switch keeps showing the mode the receiver last
// reported and turns when the receiver reports the new mode, so a refused
// request never shows as done.
void InterferenceFullView::onHdrModeSwitchChanged(bool checked)
{
    const H::eItFrontEndFreqBands band = H::frontEndBandOf(m_band);
    // The click has already flipped the checkable button, so it is set back to the last reported
    // mode, and a band with no report yet counts as off. If the switch is off and gets clicked,
    // `checked` is true, the switch returns to off, and the request for on still goes out below.
    setHdrSwitchState(m_hdrStatus.value(band, H::eCIC3) == H::eHDR);
    m_hdrAsked = true;
    emit esHdrModeChanged(checked, band);
    // The switch waits for the receiver's answer for a bounded time.
    m_hdrAnswerTimer->start(CTimeScale::scaled(kFilterAnswerBoundMs));
}

void InterferenceFullView::onHdrAnswerOverdue()
{
    // The switch needs no correction here, as it was set back when it was clicked. A report that
    // arrives later still turns it through onHdrStatusData().
    m_filterSection->showCommandRefusal(
        tr("The receiver did not answer the HDR switch; the band stays in the mode the switch shows."));
}

void InterferenceFullView::onHdrStatusData(QMap<H::eItFrontEndFreqBands, H::eItFrontMode> modes)
{
    const H::eItFrontEndFreqBands band = H::frontEndBandOf(m_band);
    // A report that leaves out this view's band changes neither the switch nor the stored modes,
    // and the answer timer keeps running.
    if (!modes.contains(band))
        return;
    // A report that repeats the known mode returns before the timer is stopped, so it does not
    // pass for an answer to a pending request. The first report for the band always gets through,
    // because nothing is stored for it yet.
    if (m_hdrStatus.contains(band) && m_hdrStatus.value(band) == modes.value(band))
        return;
    setHdrSwitchState(modes.value(band) == H::eHDR);
    m_hdrStatus = modes;
    // The receiver's report of a new mode is its answer too.
    m_hdrAnswerTimer->stop();
}

void InterferenceFullView::onCommandRefused(QString text)
{
    // The text is remembered so that onSettingsAccepted() can tell whether the refusal on display
    // is still this one.
    m_settingsRefusal = text;
    m_filterSection->showCommandRefusal(text);
}

// Only the settings' own refusal gives way: a filter's or the HDR switch's
// text shown since says something the acceptance does not.
void InterferenceFullView::onSettingsAccepted()
{
    // If an HDR refusal has replaced the settings refusal in the label, the two texts differ and
    // the label is left alone. The remembered text is dropped in either case, so a later
    // acceptance does not act on it again.
    if (!m_settingsRefusal.isEmpty() && m_filterSection->refusalLabel()->text() == m_settingsRefusal)
        m_filterSection->clearCommandRefusal();
    m_settingsRefusal.clear();
}

void InterferenceFullView::onHdrModeRefused(QString text)
{
    if (!m_hdrAsked)
        return;
    // Left running, the timer would later replace this answer with the message that none came.
    m_hdrAnswerTimer->stop();
    m_filterSection->showCommandRefusal(text);
}

// Each answer replaces the last one's text: once the receiver took the
// switch, a refusal of an earlier try is no longer true.
void InterferenceFullView::onHdrModeAccepted()
{
    if (!m_hdrAsked)
        return;
    m_hdrAnswerTimer->stop();
    m_filterSection->clearCommandRefusal();
}

// ---- Recording -----------------------------------------------------------------

void InterferenceFullView::onRecordingToggled(bool on)
{
    if (!m_recordButton)
        return;
    // The caption follows the checked state whether the user clicked or updateRecordButtonState()
    // changed it, and in both cases esRecordingToggled goes out.
    m_recordButton->setText(on ? tr("Stop Recording") : tr("Start Recording"));
    emit esRecordingToggled(on);
}

void InterferenceFullView::updateRecordButtonState(bool recording, QString file)
{
    if (!m_recordButton)
        return;
    // setChecked() emits toggled() only when the state really changes. In that case
    // onRecordingToggled() updates the caption later, through the queued connection, and not
    // within this call.
    m_recordButton->setChecked(recording);
    onUpdateRecordingFileName(file);
}

void InterferenceFullView::onUpdateRecordingFileName(QString path)
{
    if (!m_recordButton)
        return;
    const QString name = QFileInfo(path).fileName();
    // The link is as wide as the file name in the default font plus 4 px, so a name of 120 px gets
    // 124. An empty name gives width 0, which leaves no visible or clickable area.
    const int width = name.isEmpty() ? 0 : QFontMetrics(QFont()).boundingRect(name).width() + 4;
    m_recordLink->setGeometry(m_recordButton->x(), int(m_recordButton->y() + m_recordButton->height() + kSpacing),
                              width, std::max(m_recordLink->height(), QFontMetrics(QFont()).height() + 4));
    // The full path is kept because the label shows only the name; copyRecordingFileName() copies
    // this path.
    m_recordingFile = path;
    // The href is the file's URL and the name is escaped; a click opens the
    // file through the desktop's handler, never whatever the text says.
    m_recordLink->setStyleSheet(QString());
    setLabelFileLink(m_recordLink, path);
    m_recordLink->setToolTip(path.toHtmlEscaped());
    // The link is brought up only at tile size 5. At other sizes its text and place are still
    // updated, but its visibility is left as it is.
    if (m_tileSize == 5)
        m_recordLink->show();
}

void InterferenceFullView::onRecordingError(QString message)
{
    if (!m_recordButton)
        return;
    {
        // The agent records nothing now: no stop request goes back to it.
        const QSignalBlocker block(m_recordButton);
        m_recordButton->setChecked(false);
    }
    // With the button's signals blocked, onRecordingToggled() does not run, so the caption has to
    // be set by hand.
    m_recordButton->setText(tr("Start Recording"));
    m_recordingFile.clear();
    // The label now holds a message instead of a link, so every receiver of linkActivated is
    // dropped and a click can no longer open the earlier file.
    disconnect(m_recordLink, &QLabel::linkActivated, nullptr, nullptr);
    // As plain text, any markup characters in the message are shown literally. The red style set
    // below lasts until onUpdateRecordingFileName() clears the style sheet for the next file.
    m_recordLink->setTextFormat(Qt::PlainText);
    m_recordLink->setText(message);
    m_recordLink->setStyleSheet(QStringLiteral("color: rgb(228, 28, 69);"));
    m_recordLink->setToolTip(message.toHtmlEscaped());
    // The label still has the width of the last file name, possibly 0, so it must be fitted to the
    // message.
    m_recordLink->adjustSize();
    m_recordLink->move(m_recordButton->x(), int(m_recordButton->y() + m_recordButton->height() + kSpacing));
    if (m_tileSize == 5)
        m_recordLink->show();
}

void InterferenceFullView::copyRecordingFileName(QPoint pos)
{
    if (!m_recordLink || !m_recordLink->isVisible())
        return;
    auto* menu = new QMenu(this);
    // popup() returns at once while the menu stays open, so the menu deletes itself on closing;
    // otherwise each right click would leave one more child on the view.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu::item:selected{background-color: %1;}")
                            .arg(QColor(143, 199, 245).name()));
    QAction* copy = menu->addAction(tr("Copy Link Location"));
    // The path is captured by value when the menu opens, so the copied text is the path of that
    // moment even if a new recording replaces m_recordingFile before the click.
    const QString file = m_recordingFile;
    connect(copy, &QAction::triggered, this, [file]() { QApplication::clipboard()->setText(file); });
    menu->popup(m_recordLink->mapToGlobal(pos));
}

// ---- Hover read-outs --------------------------------------------------------

QString InterferenceFullView::readOutText(double frequency, double value)
{
    // Builds two lines, frequency above power, each number asked for in 'g' format with six
    // significant digits, in which 1575.4234 reads 1575.42. The not-available text is handed along
    // as the substitute for a value that cannot be shown.
    const QString notAvailable = InterferenceConstants::notAvailableText();
    return InterferenceConstants::frequencyText() + QStringLiteral(": ")
        + shownNumber(frequency, ShownRanges::kAny, 'g', 6, notAvailable) + QLatin1Char(' ')
        + InterferenceConstants::mhzText() + QLatin1Char(' ') + QLatin1Char('\n') + InterferenceConstants::powerText()
        + QStringLiteral(": ") + shownNumber(value, ShownRanges::kAny, 'g', 6, notAvailable)
        + QLatin1Char(' ') + InterferenceConstants::dbText() + QLatin1Char(' ');
}

void InterferenceFullView::onGraphHovered(QPoint point, double frequency, double value, bool, bool show)
{
    m_spectrumToolTip->setStyleSheet(QStringLiteral("background-color:#d9d9d9"));
    // With show false the tip stays as it is; hiding it is left to hideToolTipIfShown(), which the
    // plot's hover-leave signal calls. The waterfall's handler differs and hides its tip itself.
    if (!show)
        return;
    // The hovered point is kept after the tip disappears, so the accessors go on giving the last
    // position shown.
    m_hoverFrequency = frequency;
    m_hoverPower = value;
    m_spectrumToolTip->setPointSize(12);
    m_spectrumToolTip->setText(readOutText(frequency, value), false);
    // The tip goes to the upper left of the pointer, with x stopped at the view's left edge. A tip
    // of 150 by 40 with the pointer at (200, 100) lands at (50, 40); with the pointer at x 100 it
    // lands at x 0. Its size is read only after the text is set.
    m_spectrumToolTip->move(std::max(0, point.x() - m_spectrumToolTip->width()),
                            point.y() - m_spectrumToolTip->height() - 20);
    raiseChild(m_spectrumToolTip);
    m_spectrumToolTip->show();
}

void InterferenceFullView::onWaterfallPlotHovered(QPoint point, double frequency, double value, bool interactive,
                                                  bool show)
{
    if (!show) {
        m_waterfallToolTip->hide();
        return;
    }
    m_waterfallToolTip->setPointSize(12);
    // The interactive flag is passed on here, whereas the spectrum's handler ignores it and always
    // passes false.
    m_waterfallToolTip->setText(readOutText(frequency, value), interactive);
    m_waterfallToolTip->move(std::max(0, point.x() - m_waterfallToolTip->width()),
                             point.y() - m_waterfallToolTip->height() - 20);
    raiseChild(m_waterfallToolTip);
    m_waterfallToolTip->show();
}

void InterferenceFullView::hideToolTipIfShown()
{
    if (m_spectrumToolTip->isVisible())
        m_spectrumToolTip->hide();
}

void InterferenceFullView::hideWaterfallTooltip()
{
    m_waterfallToolTip->hide();
}

void InterferenceFullView::onGraphHoveredInfo(H::eITBDataSource source, H::eITBFrequencyType frequency)
{
    // The trace under the pointer arrives by a signal of its own, apart from the frequency and
    // power that onGraphHovered() stores.
    m_hoverSource = source;
    m_hoverFrequencyType = frequency;
}

// ---- Graph options and the waterfall ---------------------------------------------

void InterferenceFullView::onOptionsButtonClicked(int id)
{
    if (!m_plot)
        return;
    switch (id) {
    case H::eSaveButton:
        m_plot->saveThePlotToDisk();
        break;
    case H::eZoomIn:
        m_plot->onZoomInClick();
        break;
    case H::eZoomOut:
        m_plot->onZoomOutClick();
        break;
    case H::eZoomClear:
        m_plot->onZoomClearClick();
        break;
    default:
        qCDebug(lcTilesInterference) << "\t-------UnKNOW buttonid--------" << id;
        break;
    }
}

void InterferenceFullView::placeSpectrumInRegion(int id)
{
    if (!m_plot || !m_plotXLabel || !m_plotYLabel)
        return;
    const QRectF r = m_regions.value(id);
    // The margin for the axis captions is 2% of the region's width but at least 20 px: a width of
    // 800 gives 16 and so 20, a width of 1500 gives 30.
    const double m = 0.02 * r.width() > 20 ? 0.02 * r.width() : 20;
    // In a region 1500 px wide the plot starts 35 px from the left and is 1430 px wide, which
    // leaves 35 px free on the right. The bottom margin holds the X caption and the left one the Y
    // caption.
    m_plot->setGeometry(QRectF(r.x() + m + 5, r.y(), std::max(r.width() - m, 0.0) - 40,
                               std::max(r.height() - m, 0.0)).toRect());
    m_plotXLabel->setGeometry(QRectF(r.x() + r.width() / 2.2, r.y() + r.height() - m, r.height(), m - 4).toRect());
    m_plotYLabel->setGeometry(QRectF(r.x(), r.y() + 0.4 * r.height(), m, r.height()).toRect());
}

void InterferenceFullView::hideWaterfall(bool fromLargeTile)
{
    // The two flags differ on purpose: m_waterfallShown is the present state, m_waterfallWasShown
    // the user's wish. Only a hide by the user clears the wish, so a hide caused by the tile size
    // can be undone by setFullViewMode().
    m_waterfallShown = false;
    if (!fromLargeTile)
        m_waterfallWasShown = false;
    for (QWidget* w : {static_cast<QWidget*>(m_waterfall), static_cast<QWidget*>(m_captureButton),
                       static_cast<QWidget*>(m_waterfallXLabel), static_cast<QWidget*>(m_waterfallYLabel),
                       static_cast<QWidget*>(m_colorScale)})
        w->hide();
    m_waterfallToolTip->hide();
    m_waterfallButton->setText(tr("Show Waterfall Plot"));
    // Without the waterfall the spectrum takes region 2; showWaterfall() puts it into region 3.
    placeSpectrumInRegion(2);
    m_graphOptions->setButtonEnabled(H::eZoomIn, true);
    m_graphOptions->setButtonEnabled(H::eZoomOut, true);
    m_graphOptions->setButtonEnabled(H::eZoomClear, false);
    m_plot->setInteractions(kZoomingInteractions);
    m_plot->setZoomEnabled(true);
    if (!fromLargeTile)
        layoutPlots();
}

void InterferenceFullView::showWaterfall()
{
    m_waterfallShown = true;
    m_waterfallWasShown = true;
    for (QWidget* w : {static_cast<QWidget*>(m_waterfall), static_cast<QWidget*>(m_captureButton),
                       static_cast<QWidget*>(m_waterfallXLabel), static_cast<QWidget*>(m_waterfallYLabel),
                       static_cast<QWidget*>(m_colorScale)})
        adopt(w);
    m_waterfallButton->setText(tr("Hide Waterfall Plot"));
    placeSpectrumInRegion(3);
    // The zoom is cleared before zooming is locked. Otherwise a zoomed spectrum would stay that
    // way, since the wheel zoom and all three zoom buttons are off while the waterfall is shown.
    m_plot->onZoomClearClick();
    m_plot->setInteractions(kFixedInteractions);
    m_plot->setZoomEnabled(false);
    layoutPlots();
    // The buttons are set last so that a change the plot signals while its zoom is being cleared
    // does not outlast this state.
    m_graphOptions->setButtonEnabled(H::eZoomIn, false);
    m_graphOptions->setButtonEnabled(H::eZoomOut, false);
    m_graphOptions->setButtonEnabled(H::eZoomClear, false);
}

void InterferenceFullView::onShowWaterfallButtonClicked(bool)
{
    if (m_tileSize == 3) {
        // The large tile never shows the waterfall.
        hideWaterfall(true);
        return;
    }
    // The toggle goes by m_waterfallShown and not by the button's checked argument, which lets
    // setFullViewMode() steer it by setting the flag first.
    if (m_waterfallShown)
        hideWaterfall(false);
    else
        showWaterfall();
    // The waterfall gets the current FFT size after either branch, so it is up to date however
    // often the size changed before; the value is 0 until a size has been reported.
    m_waterfall->onFFTSizeChanged(H::eITBFFTSize(m_fftSize));
}

void InterferenceFullView::setFullViewMode(bool full)
{
    m_waterfallButton->setEnabled(full);
    // If the waterfall was shown when the full view was left, the flag still holds and the
    // waterfall comes back; if the user had hidden it by the button, it stays hidden. The tile
    // size must no longer be 3 by this point, or the click handler hides the waterfall instead.
    if (full && m_waterfallWasShown) {
        // Clearing the flag makes the toggle below take its show branch even if the waterfall
        // already counts as shown.
        m_waterfallShown = false;
        onShowWaterfallButtonClicked(false);
    }
    // Leaving the full view hides the waterfall but remembers it was shown.
    if (!full)
        hideWaterfall(true);
}
