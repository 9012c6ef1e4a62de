/*
 * Shows a frameless picker with a tab of check boxes per message category and turns the ticked
 * names into LOG command lines. The constructor filters the catalogue of CMessageDatabase, fills
 * the tabs and links the title bar's search text to them. Each tab keeps its rows in a source
 * model behind a sorting and filtering proxy, so row numbers of the two must not be mixed. A tick
 * travels from the model through enableAddLogs to the Add button, and onAdd collects the names,
 * emits addLogs, clears the ticks and closes. Two small widgets at the end build category rows
 * with an add button.
 */
#include "CAddLogsWidget.h"

#include <QDebug>

#include "CCustomToolButton.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "CMessageDatabase.h"
#include "NmeaTables.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "TilesLoggingLogCategory.h"

namespace {

const char* const kCategories[] = {"Position", "Measurement", "Navigation", "Others"};
const QSize kInitialSize(414, 322);
const QSize kMinimumSize(175, 175);
const int kCheckColumn = 0;
const int kNameColumn = 1;
const int kCheckColumnWidth = 18;
const int kNameColumnMargin = 35;
const int kSectionSize = 200;
const QSize kAddButtonSize(120, 30);
const int kAddButtonRadius = 10;
const int kAddButtonPixelSize = 20;
const QSize kCategoryLabelSize(100, 25);
const QSize kCategoryButtonSize(110, 25);
const QSize kAddIconSize(16, 16);

// Keeps the installed callback in a function-local static, so it can be set at any time, even
// during static initialisation. It is an empty function until then, which isAdvancedMode tests
// for.
std::function<bool()>& advancedModeSource()
{
    static std::function<bool()> source;
    return source;
}

} // namespace

// ---------------------------------------------------------------------------

CAddLogsTitleBarWidget::CAddLogsTitleBarWidget(QWidget* parent)
    : CCustomTitleBar(tr("Add Logs"), eClose, parent, 1, false, kCentredAlignment)
{
    setSearchVisible(true);
    titleLabel()->setStyleSheet(QStringLiteral("border:none;color:#000000;"));
    // The grey close mark stands on a light square, not on the dark bar.
    if (CCustomToolButton* close = button(eClose))
        close->setStyleSheet(QStringLiteral("background-color:#efeded;border:none;border-radius:3px;"));
}

// ---------------------------------------------------------------------------

CCategorizedLogsWidget::CCategorizedLogsWidget(const QString& category, QWidget* parent)
    : QWidget(parent)
{
    // The object name is the key by which selectCategory and categoryTab of CAddLogsWidget find
    // this tab.
    setObjectName(category);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("logsTableView"));
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setCornerButtonEnabled(false);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setDefaultSectionSize(kSectionSize);
    // The check-box column is narrower than the default section size, so the
    // minimum cannot be the default as well.
    m_table->horizontalHeader()->setMinimumSectionSize(kCheckColumnWidth);
    layout->addWidget(m_table);
}

// Rebuilds both models from the list, with all boxes unticked. An empty list on the first call
// builds no models, which is why the other methods test m_model and m_proxy for null.
void CCategorizedLogsWidget::setLogs(const QStringList& names)
{
    m_names = names;
    if (names.isEmpty()) {
        qCDebug(lcTilesLogging) << "No logs found for the category";
        return;
    }
    // The proxy reads from the model, so it goes first. The connections of the old model vanish
    // with it.
    delete m_proxy;
    delete m_model;
    m_model = new QStandardItemModel(0, 2, this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setFilterKeyColumn(kNameColumn);
    m_table->setModel(m_proxy);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_model, &QStandardItemModel::itemChanged, this, &CCategorizedLogsWidget::onLogItemChanged,
            Qt::UniqueConnection);
    // The table outlives a rebuild, so each call reaches this line with the same sender. Without
    // UniqueConnection a second fill would handle every click twice, and the second toggle would
    // undo the first.
    connect(m_table, &QTableView::clicked, this, &CCategorizedLogsWidget::onCheckBoxLabelClicked,
            Qt::UniqueConnection);

    // Read once per fill, so a change of mode shows only after the next setLogs.
    const bool advanced = CAddLogsWidget::isAdvancedMode();
    for (const QString& name : names) {
        if (name.isEmpty() || (!advanced && CMessageDatabase::isHiddenMessage(name)))
            continue;
        auto* check = new QStandardItem();
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        // These flags replace the defaults and leave out ItemIsSelectable and ItemIsEditable, so a
        // row can be ticked but neither selected nor edited.
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        auto* label = new QStandardItem(name);
        // checkedNames reads the name from this role rather than from the displayed text.
        label->setData(name, kNameRole);
        label->setTextAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        label->setFlags(Qt::ItemIsEnabled);
        m_model->appendRow({check, label});
    }
    // Sorts the proxy only; the rows of the source model stay in the order of the given list.
    m_proxy->sort(kNameColumn, Qt::AscendingOrder);
    m_table->setColumnWidth(kCheckColumn, kCheckColumnWidth);
    // A width of 414 leaves 414 - 35 = 379 pixels for the names. Below 35 the result is held at 0
    // instead of turning negative.
    m_table->setColumnWidth(kNameColumn, qMax(0, width() - kNameColumnMargin));
}

void CCategorizedLogsWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Fixed section widths do not follow the widget, so they are worked out again here with the
    // formula of setLogs.
    m_table->setColumnWidth(kCheckColumn, kCheckColumnWidth);
    m_table->setColumnWidth(kNameColumn, qMax(0, width() - kNameColumnMargin));
}

// Reads the source model, so a ticked row counts even while the search hides it.
QStringList CCategorizedLogsWidget::checkedNames() const
{
    QStringList checked;
    if (!m_model)
        return checked;
    QStringList inModel;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, kCheckColumn)->checkState() == Qt::Checked)
            inModel << m_model->item(row, kNameColumn)->data(kNameRole).toString();
    }
    // The order of the given list, not the sorted display order.
    for (const QString& name : m_names) {
        // With all rows of B, A, B ticked the result is B, A: the given order is kept and the
        // repeated B is skipped.
        if (inModel.contains(name) && !checked.contains(name))
            checked << name;
    }
    return checked;
}

void CCategorizedLogsWidget::uncheckAll()
{
    if (!m_model)
        return;
    // Each box that really changes fires itemChanged and so runs onLogItemChanged; clearing the
    // last ticked one emits enableAddLogs(false).
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->item(row, kCheckColumn)->setCheckState(Qt::Unchecked);
}

// Goes through the proxy, so it returns just the rows that pass the search, in sorted display
// order.
QStringList CCategorizedLogsWidget::visibleNames() const
{
    QStringList names;
    if (!m_proxy)
        return names;
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        names << m_proxy->index(row, kNameColumn).data().toString();
    return names;
}

// Searches the source model, so a name hidden by the search can be set too. The comparison is
// exact and the first match wins; false means that no row carries the name.
bool CCategorizedLogsWidget::setChecked(const QString& name, bool checked)
{
    if (!m_model)
        return false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, kNameColumn)->text() == name) {
            m_model->item(row, kCheckColumn)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    }
    return false;
}

// The conversion anchors the expression at both ends, so the added asterisks are what make it a
// search inside the name: "pos" becomes "*pos*" and finds "BESTPOS", case being ignored. Wildcards
// typed by the user work as well. Only the proxy changes, so ticks survive a search.
void CCategorizedLogsWidget::onSearchLogs(QString strSearchLogs_)
{
    if (!m_proxy)
        return;
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // A row stays when its name contains a match of the pattern.
    m_proxy->setFilterRegularExpression(QRegularExpression(
        QRegularExpression::wildcardToRegularExpression(QStringLiteral("*") + strSearchLogs_ + QStringLiteral("*")),
        QRegularExpression::CaseInsensitiveOption));
}

// Scans the tab up to the first ticked row instead of keeping a count, so the item that changed
// does not matter.
void CCategorizedLogsWidget::onLogItemChanged(QStandardItem*)
{
    bool any = false;
    for (int row = 0; m_model && row < m_model->rowCount() && !any; ++row)
        any = m_model->item(row, kCheckColumn)->checkState() == Qt::Checked;
    emit enableAddLogs(any);
}

// Makes the name act as a label of its box. Clicks in the check column are left to the view, which
// toggles the box itself; toggling here as well would cancel that.
void CCategorizedLogsWidget::onCheckBoxLabelClicked(const QModelIndex& index)
{
    if (!m_proxy || index.column() != kNameColumn || index.data().toString().isEmpty())
        return;
    // The index belongs to the proxy. After sorting or filtering, its row 0 may be row 5 of the
    // model, and using it unmapped would toggle another message.
    const QModelIndex source = m_proxy->mapToSource(index);
    QStandardItem* check = m_model->item(source.row(), kCheckColumn);
    check->setCheckState(check->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// ---------------------------------------------------------------------------

CAddLogsWidget::CAddLogsWidget(const QStringList& featureNames, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_featureNames(featureNames)
    , m_scale(screenScale())
{
    resize(kInitialSize);
    setWindowTitle(QStringLiteral("Form"));
    setMinimumSize(kMinimumSize);
    // Must come before the tabs are filled, since a message that is not public is let in only if
    // this list holds it.
    for (const QString& feature : qAsConst(m_featureNames))
        m_featureMessages += CMessageDatabase::messagesWithAccess(feature);

    setStyleSheet(QStringLiteral("color:#efeded;background-color:#6d6969;"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_titleBar = new CAddLogsTitleBarWidget(frame);
    m_titleBar->setStyleSheet(QStringLiteral("border:1px solid #efeded;background-color:#4a4848;"));
    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CAddLogsWidget::onTitleBarButtonClicked,
            Qt::UniqueConnection);
    layout->addWidget(m_titleBar);

    auto* categoryFrame = new QFrame(frame);
    // The style below selects by this name. A bare border declaration would also apply to the
    // child widgets, drawing lines around the tabs and tables.
    categoryFrame->setObjectName(QStringLiteral("CategoryTabWidgetFrame"));
    categoryFrame->setStyleSheet(
        QStringLiteral("#CategoryTabWidgetFrame{border-left:2px solid #efeded;border-right:2px solid #efeded;}"));
    auto* categoryLayout = new QVBoxLayout(categoryFrame);
    categoryLayout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(categoryFrame);
    m_tabs->setTabShape(QTabWidget::Rounded);
    m_tabs->setStyleSheet(QStringLiteral(
        // Rounded tabs: the style sheet draws them itself, white on any
        // background around the picker (triangular ones ignore it).
        "QTabBar::tab{background:white;color:#666666;font-weight:normal;border:1px solid #c0c0c0;"
        "padding:3px 8px;}"
        "QTabBar::tab:selected{background:lightblue;color:#000000;}"
        "QTabWidget::pane{border:none;}"
        "QTableView{background:white;color:#000000;}"));
    categoryLayout->addWidget(m_tabs);
    layout->addWidget(categoryFrame, 1);

    // The tabs are filled here without running the event loop: a window closed
    // meanwhile would delete the picker under its own constructor.
    const QMap<QString, QStringList> catalogue = CMessageDatabase::messageCategories();
    for (const char* categoryName : kCategories) {
        const QString category = QLatin1String(categoryName);
        // A category missing from the catalogue yields an empty list and gets no tab, so code that
        // looks tabs up must expect gaps.
        const QStringList listed = catalogue.value(category);
        if (listed.isEmpty())
            continue;
        QStringList unique = listed;
        unique.removeDuplicates();
        if (unique.size() == listed.size())
            qCDebug(lcTilesLogging) << "No Duplicate log entries";
        QStringList kept;
        for (const QString& name : qAsConst(unique)) {
            // Public messages are kept for everybody, the others only when one of the given
            // features grants them. Hidden messages still pass here; setLogs sorts them out by
            // mode. The tab is added even if nothing is kept.
            if (CMessageDatabase::isPublicMessage(name) || m_featureMessages.contains(name))
                kept << name;
        }
        auto* tab = new CCategorizedLogsWidget(category, m_tabs);
        // Every tab listens to the one search field, so a search filters the tabs in the
        // background along with the one in front.
        connect(m_titleBar, &CCustomTitleBar::searchEditTextChanged, tab, &CCategorizedLogsWidget::onSearchLogs,
                Qt::UniqueConnection);
        connect(tab, &CCategorizedLogsWidget::enableAddLogs, this, &CAddLogsWidget::onEnableAddLogs,
                Qt::UniqueConnection);
        m_tabs->addTab(tab, category);
        tab->setLogs(kept);
    }

    auto* footer = new QFrame(frame);
    footer->setObjectName(QStringLiteral("AddLogsFooterFrame"));
    footer->setStyleSheet(QStringLiteral("#AddLogsFooterFrame{border:2px solid #efeded;}"));
    auto* footerLayout = new QHBoxLayout(footer);
    footerLayout->addStretch(1);
    m_addButton = new QPushButton(tr("Add"), footer);
    // At a scale of 1.5 the minimum is 180 by 45 pixels; the font's pixel size and the corner
    // radius below grow by the same factor.
    m_addButton->setMinimumSize(int(kAddButtonSize.width() * m_scale), int(kAddButtonSize.height() * m_scale));
    QFont addFont(defaultFontFamily());
    addFont.setBold(true);
    addFont.setPixelSize(int(kAddButtonPixelSize * m_scale));
    m_addButton->setFont(addFont);
    m_addButton->setStyleSheet(QStringLiteral("QPushButton{color:#efeded;background-color:#00938f;"
                                              "border:1px solid beige;border-radius:%1px;}")
                                   .arg(int(kAddButtonRadius * m_scale)));
    connect(m_addButton, &QPushButton::clicked, this, &CAddLogsWidget::onAdd);
    footerLayout->addWidget(m_addButton);
    layout->addWidget(footer);
}

// The source applies to the whole process, not to one picker. Passing an empty function brings
// back the stored setting.
void CAddLogsWidget::setAdvancedModeSource(std::function<bool()> source)
{
    advancedModeSource() = std::move(source);
}

bool CAddLogsWidget::isAdvancedMode()
{
    // An installed source takes precedence over the stored setting, and a setting that was never
    // written counts as off.
    if (advancedModeSource())
        return advancedModeSource()();
    return QSettings().value(QStringLiteral("settings/advancedmode"), false).toBool();
}

// Ignores case, so "measurement" opens the Measurement tab. A name without a tab selects the last
// tab, and without any tabs nothing happens.
void CAddLogsWidget::selectCategory(const QString& category)
{
    const int count = m_tabs->count();
    if (count == 0)
        return;
    for (int i = 0; i < count; ++i) {
        if (m_tabs->widget(i)->objectName().compare(category, Qt::CaseInsensitive) == 0) {
            m_tabs->setCurrentIndex(i);
            return;
        }
    }
    m_tabs->setCurrentIndex(count - 1);
}

// Compares with exact case, unlike selectCategory, and returns null instead of falling back to
// another tab.
CCategorizedLogsWidget* CAddLogsWidget::categoryTab(const QString& category) const
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->widget(i)->objectName() == category)
            return qobject_cast<CCategorizedLogsWidget*>(m_tabs->widget(i));
    }
    return nullptr;
}

// Gathers the ticked names tab by tab, in tab order. With nothing ticked addLogs is still emitted,
// so receivers must accept an empty list.
void CAddLogsWidget::onAdd()
{
    QStringList lines;
    const QStringList& nmea = nmeaLogNames();
    for (int i = 0; i < m_tabs->count(); ++i) {
        auto* tab = qobject_cast<CCategorizedLogsWidget*>(m_tabs->widget(i));
        if (!tab)
            continue;
        for (const QString& name : tab->checkedNames()) {
            const QString trigger = CMessageDatabase::defaultTriggerFor(name);
            // Names listed by nmeaLogNames get the suffix A, the others B: name X with trigger T
            // gives "LOG XA T" or "LOG XB T". The two-argument arg fills both places in one pass,
            // so a percent sign in the name cannot be taken for a place marker.
            lines << (nmea.contains(name) ? QStringLiteral("LOG %1A %2") : QStringLiteral("LOG %1B %2"))
                         .arg(name, trigger);
        }
    }
    emit addLogs(lines);
    // The ticks are cleared only after the lines are complete and sent, so a picker shown again
    // starts without them.
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (auto* tab = qobject_cast<CCategorizedLogsWidget*>(m_tabs->widget(i)))
            tab->uncheckAll();
    }
    close();
}

void CAddLogsWidget::onEnableAddLogs(bool bEnable)
{
    m_addButton->setEnabled(bEnable);
}

void CAddLogsWidget::onTitleBarButtonClicked(int id)
{
    if (id == CCustomTitleBar::eClose)
        close();
}

// ---------------------------------------------------------------------------

CCustomAddButtonWidget::CCustomAddButtonWidget(const QString& text, const QIcon& icon, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(icon, text, this);
    // Sizes at 96 DPI, times the screen's scale, as the tree's texts.
    m_button->setIconSize(kAddIconSize * screenScale());
    // QSize rounds to the nearest pixel when scaled: at 1.5 the 110 by 25 button becomes 165 by
    // 38.
    m_button->setFixedSize(kCategoryButtonSize * screenScale());
    m_button->setStyleSheet(QStringLiteral("background-color:#d3d3d3;"));
    layout->addWidget(m_button);
    // Signal to signal: the click leaves this widget as addLogs, which CCategoryItemWidget passes
    // on under the same name.
    connect(m_button, &QPushButton::clicked, this, &CCustomAddButtonWidget::addLogs);
}

CCategoryItemWidget::CCategoryItemWidget(const QString& category, const QString& buttonText, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Label and button are both optional. Without a category m_label is not created, so category
    // and setLabelStyleSheet test it before use.
    if (!category.isEmpty()) {
        m_label = new QLabel(category, this);
        QFont font = m_label->font();
        font.setBold(true);
        m_label->setFont(font);
        m_label->setFixedSize(kCategoryLabelSize * screenScale());
        layout->addWidget(m_label);
    }
    if (buttonText.isEmpty()) {
        // The stretch takes the room of the absent button and keeps the label at the left.
        layout->addStretch(1);
    } else {
        m_addButton = new CCustomAddButtonWidget(buttonText, QIcon(QStringLiteral(":/new/prefix1/images/add.png")), this);
        connect(m_addButton, &CCustomAddButtonWidget::addLogs, this, &CCategoryItemWidget::addLogs);
        layout->addWidget(m_addButton);
    }
}

// Reads the name back from the label; a row built without one answers "Position".
QString CCategoryItemWidget::category() const
{
    return m_label ? m_label->text() : QStringLiteral("Position");
}

void CCategoryItemWidget::setLabelStyleSheet(const QString& styleSheet)
{
    if (m_label)
        m_label->setStyleSheet(styleSheet);
}
