/*
 * The advanced status tile: it owns the agent and the models and swaps the view that shows them as
 * the tile changes size. Readings flow from the agent through UpdateData into the table model,
 * which holds the whole parameter catalogue; a filter model over it lets the selected names
 * through to the views. Adding or removing a parameter edits the two name lists, and
 * selectionChanged passes them to the filter, the shared status list and the full view.
 * setConfiguration has to come before setReceiverStatusList, since the saved selection is looked
 * up by the connection's name and type. The destructor writes the selection back.
 */
#include "CAdvancedStatusWidget.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QLayoutItem>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "CAdvancedStatusFilterModel.h"
#include "CAdvancedStatusModel.h"
#include "CAdvancedStatusPagedView.h"
#include "CAdvancedStatusResources.h"
#include "CAdvancedStatusViewAgent.h"
#include "CConfig.h"
#include "CDetailedFullViewAdvancedStatusWidget.h"
#include "CFooter.h"
#include "CReceiverStatusList.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "ScreenDpi.h"
#include "TilesStatusLogCategory.h"
#include "XmlSettings.h"

namespace {

const CWidgetRegistration<CAdvancedStatusWidget> s_advancedStatusRegistration("CAdvancedStatusWidget");

constexpr int kPlaybackKind = 3;
const QSize kTileFormSize(326, 269);
constexpr int kTileFooterHeight = 30;
constexpr int kFullViewMinHeight = 650;
constexpr int kFullViewMinWidth = 800;
// Qt's own largest widget side, so using it as a maximum lifts any earlier cap.
constexpr int kMaxWidgetSize = 16777215;

const QString kTileFooterText = QStringLiteral("ADVANCED STATUS");
// These two must equal the agent's status texts: UpdateData compares with them and updateCounts
// searches for them.
const QString kTileWarning = QStringLiteral("Warning");
const QString kTileGood = QStringLiteral("Good");
const QColor kTileWarningColour(228, 28, 69);
const QColor kNormalTextColour(196, 222, 236);

// The settings file's elements.
const QString kRootTag = QStringLiteral("AdvancedStatusWindow");
const QString kConnectionTag = QStringLiteral("Connection");
const QString kUnselectedTag = QStringLiteral("UnSelectedList");
const QString kSelectedTag = QStringLiteral("SelectedList");

// Log requests: message id, trigger, period in seconds.
struct LogRequestRow
{
    quint16 messageId;
    int trigger;
    double periodS;
};
constexpr int kOnChanged = 1;
constexpr int kOnTime = 2;
constexpr int kTileHold = 1;
// requestLogs and cancelLogs both walk this table, so what is requested is also cancelled.
// requiredLogs repeats the ids by hand and has to be kept in step.
const LogRequestRow kLogRequests[] = {
    {CAdvancedStatusViewAgent::kBestPosId, kOnTime, 1.0},
    {CAdvancedStatusViewAgent::kTrackStatId, kOnTime, 1.0},
    {CAdvancedStatusViewAgent::kHwMonitorId, kOnTime, 1.0},
    {CAdvancedStatusViewAgent::kLbandTrackStatId, kOnTime, 1.0},
    {CAdvancedStatusViewAgent::kInsPosxId, kOnTime, 1.0},
    {CAdvancedStatusViewAgent::kSatVis2Id, kOnChanged, 0.0},
};

// The three middle sizes share one image. A size without an icon gives an empty path, and so an
// empty pixmap.
QString footerIcon(GRIDSquaredTileSize size)
{
    switch (size) {
    case eOneCellTile: return QStringLiteral(":/new/prefix1/images/AdvancedStatus/AdvancedStatusSmall.png");
    case eSmallTile:
    case eMediumTile:
    case eLargeTile: return QStringLiteral(":/new/prefix1/images/AdvancedStatus/AdvancedStatusMedium.png");
    case eFullViewTile: return QStringLiteral(":/new/prefix1/images/AdvancedStatus/AdvancedStatusFull.png");
    default: return QString();
    }
}

IWidgetAgent* agentInterface(QObject* agent)
{
    return agent ? qobject_cast<IWidgetAgent*>(agent) : nullptr;
}

} // namespace

// Builds the frame alone: a content area that takes the spare height and a footer below it. The
// content stays empty until changeSize puts a view there.
CAdvancedStatusWidget::CAdvancedStatusWidget(QWidget* parent)
    : QWidget(parent)
    , m_titleBackground(CTheme::tileBackground())
{
    m_notices = new CWidgetNotices(this);
    initAdvancedStatusResources();
    setWindowTitle(QStringLiteral("Form"));
    resize(kTileFormSize);
    auto* main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout_2"));
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 0, 0);
    m_contentLayout = new QVBoxLayout;
    m_contentLayout->setObjectName(QStringLiteral("verticalLayout"));
    main->addLayout(m_contentLayout, 1);
    auto* footerLayout = new QHBoxLayout;
    footerLayout->setObjectName(QStringLiteral("footerLayout"));
    main->addLayout(footerLayout);

    setObjectName(tr("Advanced Status"));
    // Fixed pixel sizes are multiplied by this factor; at 1.5 the footer's minimum height of 30
    // becomes 45.
    m_scale = screenDpi() / kReferenceDpi;
    m_footer = new CFooter(this, eSmallTile);
    m_footer->setText(kTileFooterText);
    m_footer->setTextColor(Qt::white);
    m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());
    m_footer->setMinimumHeight(int(kTileFooterHeight * m_scale));
    footerLayout->addWidget(m_footer);
}

// The selection is saved while the lists are still there. The agent and the table model have no
// parent and are deleted by hand; the filter model is a child of this widget and goes with it.
CAdvancedStatusWidget::~CAdvancedStatusWidget()
{
    savePersistenceSettings();
    delete m_agent;
    delete m_tableModel;
}

QPixmap CAdvancedStatusWidget::titleIcon()
{
    return QPixmap(QStringLiteral(":/new/prefix1/images/AdvancedStatus/AdvancedStatusFull.png"));
}

// A null configuration leaves the present agent working. Any other replaces the agent, and
// deleting the old one also ends its signal connection.
void CAdvancedStatusWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    delete m_agent;
    m_agent = new CAdvancedStatusViewAgent();
    connect(m_agent, &CAdvancedStatusViewAgent::UpdateData, this, &CAdvancedStatusWidget::UpdateData);
    m_agent->setBrokerage(config->brokerage());
    // The agent calls this function at later readings, when the connection may be gone. The
    // guarded pointer then yields an empty list, which the agent takes as "rate every system".
    QPointer<CConfig> connection(config);
    m_agent->setSupportedSystems([connection] {
        QList<int> systems;
        if (connection) {
            for (CGPSDataHelper::eSatSystem system : connection->supportedConstellations())
                systems << int(system);
        }
        return systems;
    });
}

// Does nothing until setConfiguration has created the agent.
void CAdvancedStatusWidget::requestLogs()
{
    IWidgetAgent* agent = agentInterface(m_agent);
    if (!agent)
        return;
    for (const LogRequestRow& request : kLogRequests)
        agent->requestLog(request.messageId, eBinaryMessage, request.trigger, request.periodS, 0.0, kTileHold,
                          thisPort30());
}

void CAdvancedStatusWidget::cancelLogs()
{
    IWidgetAgent* agent = agentInterface(m_agent);
    if (!agent)
        return;
    for (const LogRequestRow& request : kLogRequests)
        agent->cancelLog(request.messageId, eBinaryMessage, thisPort30());
}

QList<quint16> CAdvancedStatusWidget::requiredLogs()
{
    return {CAdvancedStatusViewAgent::kBestPosId,        CAdvancedStatusViewAgent::kTrackStatId,
            CAdvancedStatusViewAgent::kHwMonitorId,      CAdvancedStatusViewAgent::kLbandTrackStatId,
            CAdvancedStatusViewAgent::kInsPosxId,        CAdvancedStatusViewAgent::kSatVis2Id};
}

void CAdvancedStatusWidget::setReceiverStatusList(CReceiverStatusList* list)
{
    m_statusList = list;
    rebuildModels();
}

// Builds a fresh table and filter from the status list. The old pair is deleted last, after
// changeSize has built a view on the new one. On the first call there is no old pair, so no view
// is built here.
void CAdvancedStatusWidget::rebuildModels()
{
    // Views show the old models until the next size change builds new ones.
    CAdvancedStatusModel* oldTable = m_tableModel;
    CAdvancedStatusFilterModel* oldFilter = m_filterModel;

    m_tableModel = new CAdvancedStatusModel();
    m_allParameters.clear();
    m_selected.clear();
    if (m_statusList) {
        // The status list's own selection is the default; loadPersistenceSettings replaces it when
        // the file has an entry for this connection, so it has to run after these lines.
        m_allParameters = m_statusList->allParameters();
        m_selected = m_statusList->selectedParameters();
        m_unselected = m_statusList->unselectedParameters();
        loadPersistenceSettings();
    }
    m_filterModel = new CAdvancedStatusFilterModel(this);
    // The table gets every parameter, selected or not; the accepted names decide which rows the
    // views see.
    m_tableModel->setParameterNames(m_allParameters);
    m_filterModel->setSourceModel(m_tableModel);
    m_filterModel->setFilterRole(Qt::DisplayRole);
    m_filterModel->setFilterKeyColumn(0);
    m_filterModel->setAcceptedNames(m_selected);
    m_filterModel->refilter();

    if (oldFilter || oldTable) {
        if (m_tileSize != eNoTileSize)
            changeSize(m_tileSize, size(), connectionContext());
        delete oldFilter;
        delete oldTable;
    }
}

// Rebuilds the content for a size: limits first, then the resize, then the old view out and a new
// one in. The view is rebuilt even when the size stays the same, which rebuildModels relies on to
// move to new models.
void CAdvancedStatusWidget::changeSize(GRIDSquaredTileSize newSize, QSize pixels, QString)
{
    // The full view's minimum has to be dropped for the other sizes, or a tile could not shrink
    // below 800 by 650 at scale 1.
    if (newSize == eFullViewTile) {
        setMinimumHeight(int(kFullViewMinHeight * m_scale));
        setMinimumWidth(int(kFullViewMinWidth * m_scale));
    } else {
        setMinimumHeight(0);
        setMinimumWidth(0);
    }
    // The maximum of the previous size would clamp the resize below.
    if (newSize == eFullViewTile) {
        setMaximumWidth(kMaxWidgetSize);
        setMaximumHeight(kMaxWidgetSize);
    } else {
        setMaximumWidth(qMax(pixels.width(), 0));
        setMaximumHeight(qMax(pixels.height(), 0));
    }
    setTileSize(newSize);
    resize(pixels);

    // takeAt hands over the layout item but not its widget, so each is disposed of separately.
    // deleteLater keeps the widget alive until control is back in the event loop; hide takes it
    // off the screen at once.
    while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else {
            qCDebug(lcTilesStatus) << "UNKNOWN ITEM--MAIN CONTAINER LAYOUT DOESN'T CONTAIN ANYTHING OR NOT CLEARD PROPERLY--";
        }
        delete item;
    }
    // The full view case connects these again. Without the disconnect, each return to it would add
    // another call of the slots per change.
    if (m_filterModel) {
        disconnect(m_filterModel, &QAbstractItemModel::rowsInserted, this,
                   &CAdvancedStatusWidget::onNewRowsAddedToView);
        disconnect(m_filterModel, &QAbstractItemModel::rowsRemoved, this,
                   &CAdvancedStatusWidget::onRowsDeletedFromView);
    }
    // Cleared because updateCounts and selectionChanged test m_fullView to learn whether a full
    // view exists.
    m_smallView = nullptr;
    m_mediumView = nullptr;
    m_fullView = nullptr;

    if (newSize == eSmallTile || newSize == eMediumTile || newSize == eLargeTile) {
        m_footer->show();
        m_footer->setTileSize(newSize);
        m_footer->setIcon(QPixmap(footerIcon(newSize)));
        m_footer->setText(kTileFooterText);
        m_footer->setMinimumHeight(int(kTileFooterHeight * m_scale));
    } else {
        m_footer->hide();
    }

    // The class names do not follow the tile names: eSmallTile gets the "Medium" view with 3 rows
    // a page, eMediumTile the "Large" one with 7. eLargeTile shares the full view and is set apart
    // by setTileMode at the end.
    switch (newSize) {
    case eSmallTile:
        m_smallView = new CDetailedMediumSizeAdvancedStatusWidget(this);
        m_smallView->setModels(m_tableModel, m_filterModel);
        m_contentLayout->addWidget(m_smallView);
        break;
    case eMediumTile:
        m_mediumView = new CDetailedLargeSizeAdvancedStatusWidget(this);
        m_mediumView->setModels(m_tableModel, m_filterModel);
        m_contentLayout->addWidget(m_mediumView);
        break;
    case eLargeTile:
    case eFullViewTile:
        m_fullView = new CDetailedFullViewAdvancedStatusWidget(this);
        if (m_config && m_config->connectionType() == kPlaybackKind)
            m_fullView->setPlaybackMode();
        // Queued, so the lists and the filter change after the view's own handler has returned,
        // not in the middle of it.
        connect(m_fullView, &CDetailedFullViewAdvancedStatusWidget::removeParameter, this,
                &CAdvancedStatusWidget::updateParamaterListOnDelete, Qt::QueuedConnection);
        connect(m_fullView, &CDetailedFullViewAdvancedStatusWidget::addParamater, this,
                &CAdvancedStatusWidget::updateParameterListOnAdd, Qt::QueuedConnection);
        connect(this, &CAdvancedStatusWidget::lstUnselectedAtrributesChanged, m_fullView,
                &CDetailedFullViewAdvancedStatusWidget::updateList, Qt::QueuedConnection);
        if (m_filterModel) {
            connect(m_filterModel, &QAbstractItemModel::rowsInserted, this,
                    &CAdvancedStatusWidget::onNewRowsAddedToView);
            connect(m_filterModel, &QAbstractItemModel::rowsRemoved, this,
                    &CAdvancedStatusWidget::onRowsDeletedFromView);
        }
        m_fullView->setModels(m_tableModel, m_filterModel, m_unselected);
        m_contentLayout->addWidget(m_fullView);
        break;
    default:
        qCDebug(lcTilesStatus) << "CAdvancedStatusWidget::changeSize--UNKOWN SIZE FOUND" << int(newSize);
        break;
    }

    if (newSize == eLargeTile && m_fullView)
        m_fullView->setTileMode();
}

// Runs inside the agent's signal. An empty list leaves the last values standing, so a message
// without readings does not blank the table.
void CAdvancedStatusWidget::UpdateData()
{
    if (!m_agent || !m_tableModel)
        return;
    const QList<CAdvancedStatusItem> readings = m_agent->readings();
    if (readings.isEmpty())
        return;
    // Written to the table model, not the filter: rows that are not selected stay current too and
    // show their latest value as soon as they are added.
    for (const CAdvancedStatusItem& reading : readings) {
        const int row = m_tableModel->findRow(reading.parameterName);
        if (row < 0)
            continue;
        // "Warning" alone gets the warning colour; "Good" and "NA" share the normal one.
        const QString colour = reading.status == kTileWarning ? kTileWarningColour.name() : kNormalTextColour.name();
        for (int column = 0; column < CAdvancedStatusModel::kColumnCount; ++column)
            m_tableModel->setData(m_tableModel->index(row, column), colour, Qt::ForegroundRole);
        m_tableModel->setData(m_tableModel->index(row, CAdvancedStatusModel::kStatusColumn), reading.status,
                              Qt::DisplayRole);
        m_tableModel->setData(m_tableModel->index(row, CAdvancedStatusModel::kValueColumn), reading.value,
                              Qt::DisplayRole);
    }
    updateCounts();
}

// Counts the rows the filter shows, not the whole catalogue. With 10 rows, 7 "Good", 2 "Warning"
// and 1 "NA", the text reads "Good : 7/10   Warnings : 2/10"; "NA" rows count in the total alone.
// Without a visible full view nothing is counted.
void CAdvancedStatusWidget::updateCounts()
{
    if (!m_fullView || !m_fullView->isVisible() || !m_filterModel)
        return;
    // Invalid when the filter shows no rows; both counts then stay 0. Otherwise match searches
    // from row 0, and -1 asks for every hit.
    const QModelIndex start = m_filterModel->index(0, CAdvancedStatusModel::kStatusColumn);
    int warnings = 0;
    int good = 0;
    if (start.isValid()) {
        warnings = m_filterModel->match(start, Qt::DisplayRole, kTileWarning, -1, Qt::MatchFixedString).size();
        good = m_filterModel->match(start, Qt::DisplayRole, kTileGood, -1, Qt::MatchFixedString).size();
    }
    const int total = m_filterModel->rowCount();

    // Readings arrive about once a second per message, so the text and the notices go out only
    // when a number differs from what the view holds.
    bool changed = false;
    if (warnings != m_fullView->warningCount()) {
        m_fullView->setWarningCount(warnings);
        changed = true;
    }
    if (good != m_fullView->goodCount()) {
        m_fullView->setGoodCount(good);
        changed = true;
    }
    if (total != m_fullView->totalCount()) {
        m_fullView->setTotalCount(total);
        changed = true;
    }
    if (!changed)
        return;
    m_statusText = QStringLiteral("Good : %1/%2   Warnings : %3/%4").arg(good).arg(total).arg(warnings).arg(total);
    m_fullView->setStatusText(m_statusText);
    emit m_notices->updateStatus(m_statusText);
    emit m_notices->updateBackgroundColor(warnings > 0 ? kTileWarningColour : CTheme::tileBackground());
}

// The common end of adding and removing; both lists must be up to date before the call. The filter
// goes first, and its row signals refresh the counts. The status list gets the same lists, so a
// later rebuildModels without a saved entry starts from this selection.
void CAdvancedStatusWidget::selectionChanged()
{
    if (m_filterModel) {
        m_filterModel->setAcceptedNames(m_selected);
        m_filterModel->refilter();
    }
    if (m_statusList) {
        m_statusList->setSelectedParameters(m_selected);
        m_statusList->setUnselectedParameters(m_unselected);
    }
    emit lstUnselectedAtrributesChanged(m_unselected);
    if (m_fullView)
        m_fullView->updateEmptyHint();
}

void CAdvancedStatusWidget::updateParamaterListOnDelete(QString name)
{
    if (name.isEmpty()) {
        qCDebug(lcTilesStatus) << "updateParamaterListOnDelete ::attribute not PASSEd----WRONG CASE" << name;
        return;
    }
    // A second removal of the same name stops here; otherwise the name would be listed as
    // unselected twice.
    if (!m_selected.contains(name)) {
        qCDebug(lcTilesStatus) << "updateParamaterListOnDelete ::attribute not found----WRONG CASE" << name;
        return;
    }
    m_selected.removeAll(name);
    m_unselected.append(name);
    selectionChanged();
}

void CAdvancedStatusWidget::updateParameterListOnAdd(QString name)
{
    if (name.isEmpty()) {
        qCDebug(lcTilesStatus) << "updateParameterListOnAdd ::attribute not PASSEd----WRONG CASE" << name;
        return;
    }
    // The name joins the end of the list, and indicesOfNames saves the names in that order.
    m_selected.append(name);
    m_unselected.removeOne(name);
    selectionChanged();
}

// Connected while a full view is in place. Without this slot and the next, the totals would lag
// until the next reading.
void CAdvancedStatusWidget::onNewRowsAddedToView(QModelIndex, int, int)
{
    updateCounts();
}

void CAdvancedStatusWidget::onRowsDeletedFromView(QModelIndex, int, int)
{
    updateCounts();
}

// ---------------------------------------------------------------------------
// The selection file

QStringList CAdvancedStatusWidget::namesOfIndices(const QString& text) const
{
    // Turns the saved indices back into names, in the order written: with 1 for A and 2 for B, "2
    // 1" gives B, A. Uses m_statusList unchecked, so callers test it first.
    QStringList names;
    if (text.isEmpty())
        return names;
    const QMap<int, QString> indexMap = m_statusList->indexMap();
    const QStringList parts = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    for (const QString& part : parts)
        names.append(indexMap.value(part.toInt()));   // not a number reads 0; outside the map an empty name
    return names;
}

QString CAdvancedStatusWidget::indicesOfNames(const QStringList& names) const
{
    // The reverse of namesOfIndices: names with indices 3 and 7 become "3 7", the leading space
    // being trimmed. A name missing from the map is written as 0. Here too the caller has checked
    // m_statusList.
    const QMap<int, QString> indexMap = m_statusList->indexMap();
    QString text;
    for (const QString& name : names)
        text += QLatin1Char(' ') + QString::number(indexMap.key(name, 0));
    return text.trimmed();
}

// Leaves both lists untouched unless the file has an entry with this connection's name and type.
void CAdvancedStatusWidget::loadPersistenceSettings()
{
    if (!m_config || !m_statusList)
        return;
    QDomDocument document;
    if (!loadXmlDocument(advancedStatusWindowSettingsFile(), document))
        return;
    const XmlAttributes attributes{{QStringLiteral("Name"), m_config->name()},
                                   {QStringLiteral("Type"), connectionTypeToText(m_config->connectionType())}};
    // Without this test a connection that was never saved would read as two empty texts and lose
    // its default selection.
    if (!hasAttributedElement(document, kConnectionTag, attributes))
        return;
    m_selected = namesOfIndices(childElementText(document, kConnectionTag, attributes, kSelectedTag));
    m_unselected = namesOfIndices(childElementText(document, kConnectionTag, attributes, kUnselectedTag));
    // The shared list is brought into line, so that it agrees with what this tile shows.
    m_statusList->setSelectedParameters(m_selected);
    m_statusList->setUnselectedParameters(m_unselected);
}

// Rewrites this connection's entry inside the existing document, so the entries of other
// connections are carried over.
void CAdvancedStatusWidget::savePersistenceSettings()
{
    if (!m_config || !m_statusList)
        return;
    const QString path = advancedStatusWindowSettingsFile();
    if (path.isEmpty())
        return;
    ensureAppDataFolder();
    QDomDocument document;
    // A file that cannot be read, or is not XML, holds the other connections'
    // settings: it is left alone.
    if (!loadXmlDocumentToRewrite(path, document))
        return;
    const XmlAttributes attributes{{QStringLiteral("Name"), m_config->name()},
                                   {QStringLiteral("Type"), connectionTypeToText(m_config->connectionType())}};
    const QString unselectedText = indicesOfNames(m_unselected);
    const QString selectedText = indicesOfNames(m_selected);

    // setChildElementText reports through textChanged, which both calls share, so each result is
    // added to changed before the next call. An unchanged selection leaves the file unwritten.
    bool changed = false;
    bool textChanged = false;
    getOrCreateAttributedChildElement(document, kRootTag, kConnectionTag, attributes, kUnselectedTag);
    setChildElementText(document, kConnectionTag, attributes, kUnselectedTag, unselectedText, textChanged);
    changed |= textChanged;
    getOrCreateAttributedChildElement(document, kRootTag, kConnectionTag, attributes, kSelectedTag);
    setChildElementText(document, kConnectionTag, attributes, kSelectedTag, selectedText, textChanged);
    changed |= textChanged;
    if (changed)
        saveXmlDocument(document, path);
}

// ---------------------------------------------------------------------------
// Mouse events travel on to the drag placeholder or the parents.

void CAdvancedStatusWidget::forwardMouseEvent(QMouseEvent* event)
{
    // sendEvent delivers at once, and the placeholder decides whether the event is accepted.
    // Without a placeholder, ignoring it makes Qt pass it to the parent widget.
    if (m_dragPlaceholder)
        QCoreApplication::sendEvent(m_dragPlaceholder, event);
    else
        event->ignore();
}

void CAdvancedStatusWidget::mousePressEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CAdvancedStatusWidget::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CAdvancedStatusWidget::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}
