// The full view's filter management: the filter menu on the spectrum plot,
// the add-filter button and its filter section, the filter rows' Edit and
// Remove, the dialog for a new filter, the wizards for editing, and the
// command that switches a filter off.
#include "InterferenceFullView.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "CApplyFilterDialog.h"
#include "CApplyFilterWizard.h"
#include "CCustomToolTip.h"
#include "CInterferenceFilterSection.h"
#include "CInterferenceSettingsWidget.h"
#include "CTimeScale.h"
#include "CommandEncoders.h"
#include "InterferenceConstants.h"
#include "InterferencePlot.h"
#include "ShownValue.h"

namespace {

using H = CGPSDataHelper;

struct SignalRange
{
    int band;
    H::eITBFrequencyType frequency;
    double lowMHz;
    double highMHz;
};

// Tried from the first row of a band to the end of the table.
const SignalRange kSignalRanges[] = {
    {H::eL1Band, H::eGPSL1, 1562.5, 1587.5},
    {H::eL1Band, H::eGLONASSL1, 1589.06, 1614.063},
    {H::eL1Band, H::eBEIDOUB1, 1550.0, 1575.0},
    {H::eL2Band, H::eGPSL2, 1215.5, 1240.5},
    {H::eL2Band, H::eGLONASSL2, 1233.75, 1258.75},
    {H::eL2Band, H::eBEIDOUB2, 1194.375, 1219.375},
    {H::eL5Band, H::eGPSL5, 1163.125, 1188.125},
    {H::eL5Band, H::eGALILEOE5B, 1194.375, 1219.375},
    {H::eL6Band, H::eQZSSL6, 1265.0, 1290.0},
    {H::eL6Band, H::eGALILEOE6, 1253.75, 1303.75},
    {H::eLBANDBand, H::eLBAND, 1509.902, 1559.902},
};

constexpr int kNotchMode = H::eNotchFilter;
constexpr int kBandPassMode = H::eBandPassFilter;
constexpr int kFilterTypeBandPass = 1;
constexpr int kFilterTypeNotch = 2;
constexpr int kEditWizard = 2;
const char kEditButtonKey[] = "1";
const char kRemoveButtonKey[] = "2";
const char kEnableButtonKey[] = "3";
constexpr int kProgFiltConfigId = 2000;
constexpr int kBandPassConfigId = 1999;

// The message id of a binary command: the two little-endian bytes after the
// three sync bytes and the header length.
int commandIdOf(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    if (bytes.size() < 6)
        return -1;
    return int(quint8(bytes.at(4))) | int(quint8(bytes.at(5))) << 8;
}

} // namespace

int InterferenceFullView::frequencyAtPosition(double frequencyMHz, int band)
{
    const int rows = int(sizeof(kSignalRanges) / sizeof(kSignalRanges[0]));
    int first = 0;
    while (first < rows && kSignalRanges[first].band != band)
        ++first;
    for (int i = first; i < rows; ++i)
        if (frequencyMHz >= kSignalRanges[i].lowMHz && frequencyMHz <= kSignalRanges[i].highMHz)
            return kSignalRanges[i].frequency;
    return H::eUnknownITBFrequencyType;
}

QList<float> InterferenceFullView::notchBandWidths()
{
    return {0.15f, 0.5f, 1.0f};
}

QMenu* InterferenceFullView::filterMenu() const
{
    return m_filterMenu.data();
}

void InterferenceFullView::makeFilterConnections()
{
    m_filterAnswerTimer = new QTimer(this);
    m_filterAnswerTimer->setSingleShot(true);
    connect(m_filterAnswerTimer, &QTimer::timeout, this, &InterferenceFullView::expireFilterAnswers);
    connect(m_plot, &QWidget::customContextMenuRequested, this, &InterferenceFullView::onCustomContextMenuRequested);
    connect(m_plot, &InterferencePlot::handleRightClickedPressed, this,
            &InterferenceFullView::onCustomContextMenuRequested, Qt::UniqueConnection);
    connect(m_addFilterButton, &QToolButton::clicked, this, &InterferenceFullView::onAddFilterButtonClicked,
            Qt::QueuedConnection);
    // The cursors below the section move with its height.
    connect(m_filterSection, &CInterferenceFilterSection::refusalShownOrCleared, this,
            &InterferenceFullView::updateLayout,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(m_filterSection, &CInterferenceFilterSection::esAddButtonClicked, this,
            &InterferenceFullView::showApplyFilterDialog);
    // The answers come to the view, which hands each to the sender of the
    // command it answers.
    connect(this, &InterferenceFullView::esFilterErrorMessage, this,
            [this](QString message) { onFilterAnswer(kProgFiltConfigId, message); });
    connect(this, &InterferenceFullView::esBandpassFilterErrorMessage, this,
            [this](QString message) { onFilterAnswer(kBandPassConfigId, message); });
}

namespace {

qint64 filterAnswerClockMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// Counts the filter commands of every view (GUI thread only).
quint64 nextFilterCommandOrder()
{
    static quint64 sent = 0;
    return ++sent;
}

} // namespace

void InterferenceFullView::sendTrackedFilterCommand(QString& command, QObject* host, const QString& rowAction)
{
    const int id = commandIdOf(command);
    if (id == kProgFiltConfigId || id == kBandPassConfigId) {
        PendingFilterAnswer pending;
        pending.host = host;
        pending.fromRow = !host;
        pending.rowAction = rowAction;
        pending.sentAtMs = filterAnswerClockMs();
        pending.order = nextFilterCommandOrder();
        m_pendingFilterAnswers[id].append(pending);
        scheduleFilterAnswerExpiry();
    }
    emit sendFilterCommand(command);
}

void InterferenceFullView::scheduleFilterAnswerExpiry()
{
    const qint64 bound = CTimeScale::scaled(kFilterAnswerBoundMs);
    qint64 due = -1;
    for (const QList<PendingFilterAnswer>& queue : qAsConst(m_pendingFilterAnswers))
        if (!queue.isEmpty() && (due < 0 || queue.first().sentAtMs + bound < due))
            due = queue.first().sentAtMs + bound;
    if (due < 0) {
        m_filterAnswerTimer->stop();
        return;
    }
    m_filterAnswerTimer->start(int(qBound<qint64>(0, due - filterAnswerClockMs() + 1, kFilterAnswerBoundMs * 100)));
}

// A command the receiver has not answered within the bound ends all the
// same: its sender says that no answer came, and its late answer, should it
// come, is kept from the sender of the next command of the id.
void InterferenceFullView::expireFilterAnswers()
{
    const qint64 oldest = filterAnswerClockMs() - CTimeScale::scaled(kFilterAnswerBoundMs);
    QList<QPair<int, PendingFilterAnswer>> overdue;
    for (auto it = m_pendingFilterAnswers.begin(); it != m_pendingFilterAnswers.end(); ++it)
        while (!it.value().isEmpty() && it.value().first().sentAtMs < oldest)
            overdue.append({it.key(), it.value().takeFirst()});
    scheduleFilterAnswerExpiry();
    for (const auto& entry : qAsConst(overdue)) {
        emit esAnswerGivenUp(entry.first);
        deliverFilterAnswer(entry.first, entry.second, QString(), false);
    }
}

quint64 InterferenceFullView::oldestAwaitedAnswer(int commandId) const
{
    // One past its bound is given up already, whether or not its timer has run.
    const qint64 oldest = filterAnswerClockMs() - CTimeScale::scaled(kFilterAnswerBoundMs);
    for (const PendingFilterAnswer& pending : m_pendingFilterAnswers.value(commandId))
        if (pending.sentAtMs >= oldest)
            return pending.order;
    return 0;
}

// The oldest sender of this command id takes the answer. A host closed in the
// meantime takes it too, so that the next answer goes to the next sender.
void InterferenceFullView::onFilterAnswer(int commandId, const QString& message)
{
    // A command the receiver never answered does not take a later one's
    // answer: its wait ends first.
    expireFilterAnswers();
    QList<PendingFilterAnswer>& queue = m_pendingFilterAnswers[commandId];
    if (queue.isEmpty())
        return;
    const PendingFilterAnswer pending = queue.takeFirst();
    scheduleFilterAnswerExpiry();
    deliverFilterAnswer(commandId, pending, message, true);
}

void InterferenceFullView::deliverFilterAnswer(int commandId, const PendingFilterAnswer& pending,
                                               const QString& answer, bool answered)
{
    if (pending.fromRow) {
        // A success shows in the receiver's next filter report; it replaces
        // the text of an earlier refusal all the same.
        if (!answered)
            m_filterSection->showCommandRefusal(tr("%1: no answer from the receiver").arg(pending.rowAction));
        else if (answer != QLatin1String("OK"))
            m_filterSection->showCommandRefusal(tr("%1 was refused: %2").arg(pending.rowAction, answer));
        else
            m_filterSection->clearCommandRefusal();
        return;
    }
    const QString message = answered ? answer : tr("No answer from the receiver.");
    if (auto* wizard = qobject_cast<CApplyFilterWizard*>(pending.host.data())) {
        if (commandId == kBandPassConfigId)
            wizard->showBandPassErrorMessage(message);
        else
            wizard->showErrorMessage(message);
    } else if (auto* dialog = qobject_cast<CApplyFilterDialog*>(pending.host.data())) {
        if (commandId == kBandPassConfigId)
            dialog->showBandPassErrorMessage(message);
        else
            dialog->showErrorMessage(message);
    }
}

Filter InterferenceFullView::filterForKey(const QString& key) const
{
    for (const Filter& filter : m_filters)
        if (filterKey(filter) == key)
            return filter;
    Filter none;
    none.type = H::eUnknownFilterMode;
    return none;
}

QList<H::eITBFrequencyType>
InterferenceFullView::frequenciesInFilterBank(const QList<H::eITBFrequencyType>& frequencies) const
{
    QList<H::eITBFrequencyType> kept;
    for (H::eITBFrequencyType frequency : frequencies)
        if (m_filterBank.contains(frequency))
            kept << frequency;
    return kept;
}

QList<H::eITBFrequencyType> InterferenceFullView::offeredSignals() const
{
    if (m_sourceMode == 1)
        return frequenciesInFilterBank(H::frequenciesOfBand(m_band));
    if (m_sourceMode == 2)
        return frequenciesInFilterBank({H::eITBFrequencyType(m_frequency)});
    return {};
}

void InterferenceFullView::disableFilter(const Filter& filter)
{
    sendFilterSwitch(filter, H::eDisable);
}

void InterferenceFullView::enableFilter(const Filter& filter)
{
    sendFilterSwitch(filter, H::eEnable);
}

// The filter commands carry a switch field: the same command with the
// filter's own values switches it off or on again.
void InterferenceFullView::sendFilterSwitch(const Filter& filter, int filterSwitch)
{
    QString command;
    if (filter.type == kNotchMode) {
        command = buildItProgFiltConfigCommand(filter.frequency, filter.filterId, filterSwitch, H::eNotchFilter,
                                               filter.first, filter.third);
    } else if (isBandPassConfigFrequency(H::eITBFrequencyType(filter.frequency))) {
        command = buildItBandPassConfigCommand(filter.frequency, filterSwitch, filter.first);
    } else {
        command = buildItProgFiltConfigCommand(filter.frequency, filter.filterId, filterSwitch, H::eBandPassFilter,
                                               filter.first, 0.0f);
    }
    QString name = filter.type == kNotchMode ? tr("notch filter") : tr("band-pass filter");
    for (CInterferenceFilterWidget* row : m_filterRows.value(filter.type))
        if (row && row->key() == filterKey(filter) && !row->labelText().isEmpty())
            name += QLatin1Char(' ') + row->labelText();
    const QString action = filterSwitch == H::eEnable ? tr("Enable %1").arg(name) : tr("Remove %1").arg(name);
    sendTrackedFilterCommand(command, nullptr, action);
}

CApplyFilterWizard* InterferenceFullView::createFilterWizard()
{
    auto* wizard = new CApplyFilterWizard(this);
    // The host hears the answer to its own command only (onFilterAnswer).
    connect(wizard, &CApplyFilterWizard::sendCommand, this,
            [this, wizard](QString& command) { sendTrackedFilterCommand(command, wizard, QString()); });
    return wizard;
}

void InterferenceFullView::placeFilterWizard(CApplyFilterWizard* wizard)
{
    const QRect area = geometry();
    wizard->move(area.x() + area.width() / 3, area.y() + area.height() / 3);
}

void InterferenceFullView::editFilter(const Filter& filter)
{
    if (filter.type == kBandPassMode)
        editBandPassFilter(filter);
    else if (filter.type == kNotchMode)
        editNotchFilter(filter);
}

void InterferenceFullView::editBandPassFilter(const Filter& filter)
{
    CApplyFilterWizard* wizard = createFilterWizard();
    wizard->setFilterType(kFilterTypeBandPass);
    wizard->setSignalTypes({H::eITBFrequencyType(filter.frequency)});
    wizard->setFilterFrequency(filter.first);
    wizard->setProgFiltBankData(m_filterBank);
    wizard->setFilterId(filter.filterId);
    wizard->setWizardType(kEditWizard);
    placeFilterWizard(wizard);
    wizard->reopenWizard();
}

void InterferenceFullView::editNotchFilter(const Filter& filter)
{
    CApplyFilterWizard* wizard = createFilterWizard();
    wizard->setFilterType(kFilterTypeNotch);
    wizard->setSignalTypes({H::eITBFrequencyType(filter.frequency)});
    // The filter's own width is offered too when the usual ones lack it, so
    // that an edit of its centre alone keeps the width the receiver holds.
    QList<float> widths = notchBandWidths();
    if (isShownValue(double(filter.third)) && filter.third > 0.0f && !widths.contains(filter.third))
        widths << filter.third;
    wizard->setBandWidths(widths);
    wizard->setProgFiltBankData(m_filterBank);
    wizard->setFilterId(filter.filterId);
    wizard->setFilterFrequency(filter.first);
    wizard->setBandWidth(filter.third);
    wizard->setWizardType(kEditWizard);
    placeFilterWizard(wizard);
    wizard->reopenWizard();
}

void InterferenceFullView::showBandPassFilterWizard()
{
    CApplyFilterWizard* wizard = createFilterWizard();
    wizard->setFilterType(kFilterTypeBandPass);
    if (offersSignals())
        wizard->setSignalTypes(offeredSignals());
    wizard->setProgFiltBankData(m_filterBank);
    const H::eITBProgFilterID freeFilter = m_programmableFilterStatus.key(H::eDisable, H::eUnknownFilterID);
    if (freeFilter != H::eUnknownFilterID)
        wizard->setFilterId(freeFilter);
    placeFilterWizard(wizard);
    // Without a free programmable filter only the fixed band-pass filters remain.
    if (freeFilter == H::eUnknownFilterID) {
        QList<H::eITBFrequencyType> fixed;
        for (H::eITBFrequencyType frequency : H::frequenciesOfBand(m_band))
            if (isBandPassConfigFrequency(frequency))
                fixed << frequency;
        wizard->setSignalTypes(frequenciesInFilterBank(fixed));
    }
    wizard->showWizard();
}

void InterferenceFullView::showNotchFilterWizard()
{
    CApplyFilterWizard* wizard = createFilterWizard();
    wizard->setFilterType(kFilterTypeNotch);
    if (offersSignals())
        wizard->setSignalTypes(offeredSignals());
    wizard->setBandWidths(notchBandWidths());
    wizard->setProgFiltBankData(m_filterBank);
    const H::eITBProgFilterID freeFilter = m_programmableFilterStatus.key(H::eDisable, H::eUnknownFilterID);
    if (freeFilter != H::eUnknownFilterID)
        wizard->setFilterId(freeFilter);
    placeFilterWizard(wizard);
    wizard->showWizard();
}

void InterferenceFullView::showApplyFilterDialog()
{
    if (m_spectrumToolTip && m_spectrumToolTip->isVisible())
        m_spectrumToolTip->hide();
    const bool created = !m_filterDialog;
    if (created)
        m_filterDialog = new CApplyFilterDialog(this);
    if (m_tileSize == 3)
        m_filterDialog->setStyleSheet(QStringLiteral("background-color:white;"));
    const QPoint centre = m_plot->mapToGlobal(m_plot->rect().center());
    m_filterDialog->move(centre.x() - m_filterDialog->width() / 2, centre.y() - m_filterDialog->height() / 2);
    m_filterDialog->show();
    // The dialog is kept for every new filter: its command goes out once.
    // The dialog hears the answer to its own command only (onFilterAnswer).
    if (created) {
        connect(m_filterDialog, &CApplyFilterDialog::sendCommand, this, [this](QString& command) {
            sendTrackedFilterCommand(command, m_filterDialog, QString());
        });
        // A command the dialog was closed on keeps its place in the order of
        // answers; its answer is said where a row's is, since the dialog is
        // gone and the user pressed Apply.
        connect(m_filterDialog, &CApplyFilterDialog::esStoppedWaiting, this, [this](const QString& action) {
            for (QList<PendingFilterAnswer>& queue : m_pendingFilterAnswers)
                for (PendingFilterAnswer& pending : queue)
                    if (pending.host == m_filterDialog) {
                        pending.host = nullptr;
                        pending.fromRow = true;
                        pending.rowAction = action;
                    }
        });
    }

    m_filterDialog->selectFilterType(kBandPassMode);
    for (auto it = m_programmableFilterStatus.cbegin(); it != m_programmableFilterStatus.cend(); ++it)
        if (it.value() == H::eDisable)
            m_filterDialog->selectFilterType(kNotchMode);
    m_filterDialog->setBandWidths(notchBandWidths());
    if (offersSignals())
        m_filterDialog->setSignalTypes(offeredSignals());
    m_filterDialog->setItProgFiltBankData(m_filterBank);
    m_filterDialog->setFilterStatus(m_programmableFilterStatus);
    m_filterDialog->setFrequencyText(int(m_hoverFrequency));
    m_filterDialog->selectSignalType(
        frequencyAtPosition(m_hoverFrequency, H::bandOfFrequency(m_hoverFrequencyType)));
}

void InterferenceFullView::onAddFilterButtonClicked()
{
    m_settingsPanel->hide();
    if (m_filterDialog && m_filterDialog->isVisible())
        m_filterDialog->hide();
    if (m_filterSection->isVisible()) {
        m_filterSection->hide();
        return;
    }
    adopt(m_filterSection);
    m_filterSection->show();
    m_filterSection->raise();
    m_filterSection->setStyleSheet(QStringLiteral("background-color:%1;").arg(QColor("#ffffff").name()));
    m_filterSection->move(m_addFilterButton->x() + 10 - m_filterSection->width(), m_addFilterButton->y());
}

const Filter* InterferenceFullView::filterAtHoveredPosition() const
{
    for (const Filter& filter : m_filters)
        if (filter.frequency == frequencyAtPosition(m_hoverFrequency, H::bandOfFrequency(filter.frequency)))
            return &filter;
    return nullptr;
}

void InterferenceFullView::editFilterAtPos()
{
    if (m_spectrumToolTip && m_spectrumToolTip->isVisible())
        m_spectrumToolTip->hide();
    if (const Filter* filter = filterAtHoveredPosition())
        editFilter(Filter(*filter));
}

void InterferenceFullView::removeFilterAtPos()
{
    if (m_spectrumToolTip && m_spectrumToolTip->isVisible())
        m_spectrumToolTip->hide();
    if (const Filter* filter = filterAtHoveredPosition())
        disableFilter(Filter(*filter));
}

void InterferenceFullView::onFilterClicked(QString rowKey, QString buttonKey)
{
    // A click on a row is the next action on the section: an earlier
    // refusal has been read.
    m_filterSection->clearCommandRefusal();
    const Filter filter = filterForKey(rowKey);
    if (filter.type == H::eUnknownFilterMode)
        return;
    if (buttonKey == QLatin1String(kEditButtonKey))
        editFilter(filter);
    else if (buttonKey == QLatin1String(kRemoveButtonKey))
        disableFilter(filter);
    else if (buttonKey == QLatin1String(kEnableButtonKey))
        enableFilter(filter);
}

// The plot offers the same right click twice (its own context-menu request
// and its inner plot's press); one menu is open at a time.
void InterferenceFullView::onCustomContextMenuRequested(const QPoint& point)
{
    if (m_connectionType == kConnectionFilePlayback || m_filterMenu)
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(
        QStringLiteral("QMenu::item:selected{background-color: %1;}").arg(QColor(143, 199, 245, 255).name()));
    menu->addAction(QStringLiteral("Add Filter"), this, &InterferenceFullView::showApplyFilterDialog);
    QAction* edit = menu->addAction(tr("Edit Filter"), this, &InterferenceFullView::editFilterAtPos);
    QAction* remove = menu->addAction(tr("Remove Filter"), this, &InterferenceFullView::removeFilterAtPos);
    const bool onPostFiltered = m_plot->dataSourceAt(point) == H::ePOSTFILTER;
    edit->setEnabled(onPostFiltered);
    remove->setEnabled(onPostFiltered);
    m_filterMenu = menu;
    menu->popup(m_plot->mapToGlobal(point));
}
