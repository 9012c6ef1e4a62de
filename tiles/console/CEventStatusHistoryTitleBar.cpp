/*
 * Turns clicks in the title bar's menus into signals and slot calls on the event panel, and
 * supplies the plainer bars of the two dialogs. The filter menu keeps its checkable actions in
 * step: filterStatus runs after a click, rebuilds m_filter and emits it, while setFilterChecks
 * restores a stored filter silently. The file menu's actions go straight to the panel. The
 * connections to the panel are made in the constructor, when the parent is that panel.
 */
#include "CEventStatusHistoryTitleBar.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

#include "CEventStatusHistoryWidget.h"
#include "ScreenDpi.h"

namespace {
// The order must match filterStatusType, because its values index m_actions: eWarningStatus is 2
// and picks the third entry.
const char* const kFilterEntries[] = {"All", "Good Status", "Warning Status", "Error Status"};
constexpr int kHistoryTitlePointSize = 12;
constexpr int kHistoryTitleWeight = 75;
} // namespace

CEventStatusHistoryTitleBar::CEventStatusHistoryTitleBar(QWidget* parent)
    : CCustomTitleBar(tr("Event History"), kButtonMask, parent, 1, false, Qt::AlignLeft)
{
    // Registered under this name, the list that filterStatusChanged carries can be copied for a
    // queued connection.
    qRegisterMetaType<QList<filterStatusType>>("QList<filterStatusType>");
    setButtonToolTip(eClose, tr("Close Event History"));
    setSearchVisible(true);

    m_filterMenu = new QMenu(this);
    for (const char* entry : kFilterEntries) {
        QAction* action = m_filterMenu->addAction(tr(entry));
        action->setCheckable(true);
        action->setChecked(true);
        m_actions.append(action);
    }
    setButtonMenu(eFilter, m_filterMenu);
    connect(m_filterMenu, &QMenu::triggered, this, &CEventStatusHistoryTitleBar::filterStatus);

    m_fileMenu = new QMenu(this);
    m_fileMenu->setObjectName(QStringLiteral("hamburgerMenu"));
    m_newFile = m_fileMenu->addAction(tr("&   New File"));
    m_changeFileName = m_fileMenu->addAction(tr("   Change File Name"));
    setButtonMenu(eMenu, m_fileMenu);

    QFont font(QStringLiteral("Segoe UI"), kHistoryTitlePointSize);
    font.setWeight(kHistoryTitleWeight);
    setTitleFont(font);
    setStyleSheet(QStringLiteral("border:1px solid gray;background-color:") + QColor("#f9f7f7").name()
                  + QStringLiteral(";"));

    // The cast works although the panel is still being constructed: the body of its own
    // constructor is running, so its meta-object is already the panel's.
    if (auto* panel = qobject_cast<CEventStatusHistoryWidget*>(parent)) {
        connect(this, &CEventStatusHistoryTitleBar::filterStatusChanged, panel, &CEventStatusHistoryWidget::filterStatus);
        connect(m_newFile, &QAction::triggered, panel, &CEventStatusHistoryWidget::createNewFile);
        connect(m_changeFileName, &QAction::triggered, panel, &CEventStatusHistoryWidget::changeFileName);
    }
}

// Qt has already toggled the clicked action when this runs. All gives the other three its own
// state and yields {eAllStatus} or, when unchecked, an empty list. Another entry lists the checked
// kinds: with Error switched off after All, the list is {eGoodStatus, eWarningStatus} and All is
// cleared. setChecked does not raise the menu's triggered signal, so the slot is not entered
// again.
void CEventStatusHistoryTitleBar::filterStatus(QAction* action)
{
    if (!action)
        return;
    m_filter.clear();
    QAction* all = m_actions.at(eAllStatus);
    QAction* good = m_actions.at(eGoodStatus);
    QAction* warning = m_actions.at(eWarningStatus);
    QAction* error = m_actions.at(eErrorStatus);
    if (action->text().compare(QLatin1String("All"), Qt::CaseInsensitive) == 0) {
        const bool checked = all->isChecked();
        good->setChecked(checked);
        warning->setChecked(checked);
        error->setChecked(checked);
        if (checked)
            m_filter.append(eAllStatus);
    } else {
        if (good->isChecked())
            m_filter.append(eGoodStatus);
        if (error->isChecked())
            m_filter.append(eErrorStatus);
        if (warning->isChecked())
            m_filter.append(eWarningStatus);
        all->setChecked(good->isChecked() && warning->isChecked() && error->isChecked());
    }
    emit filterStatusChanged(m_filter);
}

void CEventStatusHistoryTitleBar::setFilterChecks(const QList<filterStatusType>& filter)
{
    // eAllStatus outweighs other kinds in the list and is then stored alone. Otherwise the list is
    // rebuilt in a fixed order, which also drops duplicates.
    m_filter.clear();
    for (QAction* action : qAsConst(m_actions))
        action->setChecked(false);
    if (filter.contains(eAllStatus)) {
        for (QAction* action : qAsConst(m_actions))
            action->setChecked(true);
        m_filter.append(eAllStatus);
        return;
    }
    for (filterStatusType kind : {eGoodStatus, eWarningStatus, eErrorStatus}) {
        if (filter.contains(kind)) {
            m_actions.at(kind)->setChecked(true);
            m_filter.append(kind);
        }
    }
}

// The signal goes out first, so directly connected slots run while the panel is still visible.
// Then the panel and the widget that holds it are hidden.
void CEventStatusHistoryTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit buttonClicked(eClose);
    if (QWidget* panel = parentWidget()) {
        panel->hide();
        if (QWidget* dock = panel->parentWidget())
            dock->hide();
    }
    event->accept();
}

CEventStatusHistoryNewFileTitleBar::CEventStatusHistoryNewFileTitleBar(QWidget* parent)
    : CCustomTitleBar(tr("Create New File"), eClose, parent, 1, false, kCentredAlignment)
{
}

CEventStatusHistoryChangeFileNameTitleBar::CEventStatusHistoryChangeFileNameTitleBar(QWidget* parent)
    : CCustomTitleBar(tr("Change File Name"), eClose, parent, 1, false, kCentredAlignment)
{
    // At twice the reference DPI the scale is 2, and a height of 30 becomes 60; int() below cuts
    // off any fraction.
    m_scale = screenDpi() / kReferenceDpi;
    // The bar's own height (its size hint before it is first laid out) at the screen scale.
    setFixedHeight(int(sizeHint().height() * m_scale));
}
