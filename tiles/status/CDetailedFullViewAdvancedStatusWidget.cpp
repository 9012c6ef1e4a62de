/*
 * Lays out a parameter table, a hint for the empty table, an "Add Parameter" button with a
 * drop-down list and a label for the counts, and turns clicks into signals. A click never adds or
 * removes a row here: the widget emits a name through addParamater or removeParameter, and the
 * owner hands back the names still hidden through updateList. setModels connects the table to its
 * data and sets the full view look. setTileMode overwrites the frame style, the row height and the
 * label visibility that setModels set, so it has to be called after it.
 */
#include "CDetailedFullViewAdvancedStatusWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "CAdvancedStatusFilterModel.h"
#include "CAdvancedStatusModel.h"
#include "CAdvancedStatusResources.h"
#include "CAdvancedStatusTableView.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {
const QSize kDetailedFormSize(618, 510);
const QSize kAddButtonMinimum(130, 40);
const QSize kAddIconSize(29, 28);
// The menu, list and row sizes are multiplied by m_scale and cut to whole pixels where they are
// used. The menu is 5 pixels larger than its list in each direction.
constexpr int kMenuWidth = 205;
constexpr int kMenuHeight = 105;
constexpr int kListWidth = 200;
constexpr int kListHeight = 100;
constexpr int kTableRowHeight = 30;
constexpr int kTileRowHeight = 22;
// Passed as the width of the table frame's minimum size, not of a maximum, and not multiplied by
// m_scale.
constexpr int kMaxTableFrameWidth = 350;
constexpr int kMinTableFrameHeight = 200;

// The arg() call binds to the first literal alone, so the font family is appended after the
// substitution and its text is not searched for place markers. The empty menu-indicator image
// removes the arrow that a button with a menu would show.
QString addButtonStyle(bool enabled)
{
    const QString colour = enabled ? QStringLiteral("white") : QStringLiteral("rgb(128,128,128)");
    return QStringLiteral("QPushButton{color: %1;border:none;background-color:#21345e;font-family:").arg(colour)
           + defaultFontFamily() + QStringLiteral(";}QPushButton::menu-indicator{image: url();}");
}
} // namespace

CDetailedFullViewAdvancedStatusWidget::CDetailedFullViewAdvancedStatusWidget(QWidget* parent)
    : QWidget(parent)
{
    initAdvancedStatusResources();
    // Set before any size below is worked out, because the margins, menu, list, fonts and header
    // styles are all multiplied by it.
    m_scale = screenDpi() / kReferenceDpi;
    setWindowTitle(QStringLiteral("Form"));
    resize(kDetailedFormSize);
    setStyleSheet(QStringLiteral("border-style:none;"));

    auto* main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout_3"));
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 0, 0);
    m_outerFrame = new QFrame(this);
    m_outerFrame->setObjectName(QStringLiteral("frame_2"));
    m_outerFrame->setFrameShape(QFrame::StyledPanel);
    m_outerFrame->setFrameShadow(QFrame::Raised);
    main->addWidget(m_outerFrame);
    // The outer layout stacks the table frame above the row with the status label, so hiding the
    // label leaves its room to the table.
    auto* outerLayout = new QVBoxLayout(m_outerFrame);
    outerLayout->setObjectName(QStringLiteral("verticalLayout_2"));

    auto* tableFrame = new QFrame(m_outerFrame);
    tableFrame->setObjectName(QStringLiteral("frame"));
    tableFrame->setMinimumSize(kMaxTableFrameWidth, kMinTableFrameHeight);
    tableFrame->setFrameShape(QFrame::StyledPanel);
    tableFrame->setFrameShadow(QFrame::Raised);
    outerLayout->addWidget(tableFrame);
    auto* countsLayout = new QHBoxLayout;
    countsLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    // Until the tile first publishes its counts the label says what it waits for.
    m_statusLabel = new QLabel(tr("Waiting for data..."), m_outerFrame);
    m_statusLabel->setObjectName(QStringLiteral("goodBadStatusLabel"));
    countsLayout->addWidget(m_statusLabel);
    outerLayout->addLayout(countsLayout);

    auto* tableLayout = new QVBoxLayout(tableFrame);
    tableLayout->setObjectName(QStringLiteral("verticalLayout"));
    tableLayout->setSpacing(0);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* tableRow = new QHBoxLayout;
    tableRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_table = new CAdvanceStatusWidgetCustomTableView(tableFrame);
    m_table->setObjectName(QStringLiteral("tableView"));
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_table->setAcceptDrops(true);
    // Drops land on the viewport.
    m_table->viewport()->setAcceptDrops(true);
    m_table->setDragEnabled(true);
    m_table->setAutoFillBackground(true);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(true);
    m_table->setGridStyle(Qt::SolidLine);
    // With the view's own sorting on, a header click would sort the model set on the view, which
    // is the filter model. It stays off because onHorizontalSectionClicked sorts the table model
    // instead.
    m_table->setSortingEnabled(false);
    m_table->setCornerButtonEnabled(false);
    tableRow->addWidget(m_table);
    tableLayout->addLayout(tableRow);

    m_emptyHint = new QLabel(tableFrame);
    m_emptyHint->setObjectName(QStringLiteral("TableViewInfo"));
    m_emptyHint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont hintFont = m_emptyHint->font();
    hintFont.setPointSize(11);
    m_emptyHint->setFont(hintFont);
    m_emptyHint->setStyleSheet(QStringLiteral("background-color:white;\ncolor: #21345e;"));
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setText(tr("No Parameters added, Click \"Add Parameter\" to select parameter"));
    tableLayout->addWidget(m_emptyHint);

    auto* buttonOuter = new QHBoxLayout;
    buttonOuter->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_addButton = new QPushButton(QStringLiteral("Add Parameter  "), tableFrame);
    m_addButton->setObjectName(QStringLiteral("pushButton"));
    m_addButton->setMinimumSize(kAddButtonMinimum);
    QFont bold = m_addButton->font();
    bold.setBold(true);
    m_addButton->setFont(bold);
    // The icon carries one picture for each state, so setEnabled switches to the grey one without
    // further code. The text colour does not follow by itself and is set in setAddButtonEnabled.
    QIcon addIcon;
    addIcon.addFile(QStringLiteral(":/new/prefix1/images/add_white.png"), QSize(), QIcon::Normal);
    addIcon.addFile(QStringLiteral(":/new/prefix1/images/add_whitegrey.png"), QSize(), QIcon::Disabled);
    m_addButton->setIcon(addIcon);
    m_addButton->setIconSize(kAddIconSize);
    // Equal expanding spacers on both sides keep the button centred. The layout takes ownership of
    // them.
    buttonRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(m_addButton);
    buttonRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonOuter->addLayout(buttonRow);
    tableLayout->addLayout(buttonOuter);

    // The margins come from the style, so they are read first and then scaled. At a scale of 1.5 a
    // margin of 9 becomes int(13.5), which is 13.
    const QMargins margins = outerLayout->contentsMargins();
    outerLayout->setContentsMargins(int(margins.left() * m_scale), int(margins.top() * m_scale),
                                    int(margins.right() * m_scale), int(margins.bottom() * m_scale));

    // The "Add Parameter" menu: the hidden parameters in a list.
    m_menu = new QMenu;
    m_menu->setMaximumSize(int(kMenuWidth * m_scale), int(kMenuHeight * m_scale));
    m_menu->setStyleSheet(QStringLiteral("QMenu{border:0px;font-family:") + defaultFontFamily()
                          + QStringLiteral(";}"));
    m_list = new QListWidget;
    m_list->setMaximumSize(int(kListWidth * m_scale), int(kListHeight * m_scale));
    m_list->setFrameShape(QFrame::Box);
    m_list->setFrameShadow(QFrame::Plain);
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setAlternatingRowColors(true);
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(m_list);   // the action owns the list from here on
    m_menu->addAction(action);
    // setMenu does not take ownership, and the menu was made without a parent, which is why the
    // destructor deletes it.
    m_addButton->setMenu(m_menu);
    m_addButton->setStyleSheet(addButtonStyle(true));

    // Direct: a queued item pointer could outlive the item (the list is refilled on every show).
    connect(m_list, &QListWidget::itemClicked, this, &CDetailedFullViewAdvancedStatusWidget::onItemClicked);
    // Serves the keyboard: the list gets the focus when the menu opens, so Enter on the current
    // entry arrives here. Being queued, the slot runs after the list has finished handling the
    // event.
    connect(m_list, &QListWidget::activated, this, &CDetailedFullViewAdvancedStatusWidget::buttonClicked,
            Qt::QueuedConnection);
    // Queued, so the list is refilled when control returns to the event loop, not while the menu
    // is still emitting aboutToShow.
    connect(m_menu, &QMenu::aboutToShow, this, &CDetailedFullViewAdvancedStatusWidget::onListAboutToShow,
            Qt::QueuedConnection);
    // Without the focus on the list, key presses would stay with the menu and the arrow keys would
    // not move through the names. The list is the context object, so the connection ends with it.
    connect(m_menu, &QMenu::aboutToShow, m_list, [this]() { m_list->setFocus(Qt::PopupFocusReason); });
    // A receiver of removeParameter may take the clicked row away. Queueing lets the header finish
    // its own mouse handling before that happens.
    connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, this,
            &CDetailedFullViewAdvancedStatusWidget::onSectionClicked, Qt::QueuedConnection);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CDetailedFullViewAdvancedStatusWidget::onHorizontalSectionClicked);

    const QString family = defaultFontFamily();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The arrow has to be switched on by hand because the view's sorting is off. The header still
    // flips the order on each click, and onHorizontalSectionClicked reads it from there.
    m_table->horizontalHeader()->setSortIndicatorShown(true);
    // Kept in a member because updateEmptyHint and onItemClicked replace the whole style sheet and
    // must start again from this section rule. The sizes are not cut to whole numbers: at a scale
    // of 1.25 the font size is written as 17.5px.
    m_headerStyle = QStringLiteral("QHeaderView::section {font-family:") + family
                    + QStringLiteral(";color: black;font: normal %1px;border-style: none;border-right:1px solid "
                                     "#a3a3a3; height: %2px;background:#ddd;padding-top:7px;border-bottom:1px "
                                     "solid #a3a3a3;}")
                          .arg(14 * m_scale)
                          .arg(24 * m_scale);
    m_table->horizontalHeader()->setStyleSheet(m_headerStyle);
    // Fixed rows take their height from the default section size, which setModels and setTileMode
    // set, and the user cannot drag them.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section {font-family:") + family
        + QStringLiteral(";color: rgb(228, 28, 69);font: bold %1px;border-style: none;width: %2px;padding-left: "
                         "%3px;background-color:#ddd;border-bottom:1px solid #a3a3a3;border-right:1px solid "
                         "#a3a3a3;}")
              .arg(12 * m_scale)
              .arg(20 * m_scale)
              .arg(8 * m_scale));

    m_outerFrame->setStyleSheet(QStringLiteral("border: none"));
    // Without selection and focus, a click in the table leaves no highlighted cell behind.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    QFont tableFont(family);
    // A font needs a point size above zero. At a scale of 0.1, int(0.9) would give 0, and qMax
    // lifts it to 1.
    tableFont.setPointSize(qMax(1, int(9 * m_scale)));
    tableFont.setBold(false);
    m_table->setFont(tableFont);
    // There is nothing to add until setModels or updateList brings hidden names. This also
    // replaces the enabled style given to the button above.
    setAddButtonEnabled(false);
    QFont countsFont(family);
    countsFont.setPointSize(qMax(1, int(12 * m_scale)));
    countsFont.setBold(true);
    m_statusLabel->setFont(countsFont);
    m_statusLabel->setStyleSheet(QStringLiteral("color:white;"));
    m_emptyHint->hide();
}

CDetailedFullViewAdvancedStatusWidget::~CDetailedFullViewAdvancedStatusWidget()
{
    // Takes the widget action with it, and through the action the list.
    delete m_menu;
}

// Stores plain pointers and does not delete the models. The click slots and updateEmptyHint go on
// using them, so both must live as long as this widget can receive clicks or be given new ones
// here. A repeated call brings back the full view look, including the hidden status label.
void CDetailedFullViewAdvancedStatusWidget::setModels(CAdvancedStatusModel* tableModel,
                                                      CAdvancedStatusFilterModel* filterModel,
                                                      const QStringList& unselectedNames)
{
    m_tableModel = tableModel;
    m_filterModel = filterModel;
    m_unselected = unselectedNames;
    m_table->setModel(filterModel);
    m_table->setTableModel(tableModel);
    m_table->horizontalHeader()->setStretchLastSection(true);
    setAddButtonEnabled(!unselectedNames.isEmpty());
    m_outerFrame->setStyleSheet(QStringLiteral("border:1px solid gray;background-color:white;"));
    m_table->verticalHeader()->setDefaultSectionSize(int(kTableRowHeight * m_scale));
    m_statusLabel->hide();
    // Comes after m_filterModel is stored, since the hint depends on the row count of that model.
    updateEmptyHint();
}

// Closes both ways of changing the choice: the add button disappears, and the row headers stop
// reporting clicks, so onSectionClicked is no longer reached by the mouse. The column headers are
// left alone and still sort.
void CDetailedFullViewAdvancedStatusWidget::setPlaybackMode()
{
    m_addButton->hide();
    m_table->verticalHeader()->setStyleSheet(QStringLiteral("color: gray"));
    m_table->verticalHeader()->setSectionsClickable(false);
}

// Works on sizes at the current scale: at 1.5 the side margins are int(37.5), which is 37, the
// bottom margin is 22 and a row is 33 pixels high. The label hidden by setModels is shown again
// for the counts.
void CDetailedFullViewAdvancedStatusWidget::setTileMode()
{
    m_outerFrame->setStyleSheet(QStringLiteral("border:0px;background-color:") + QStringLiteral("#00938f")
                                + QStringLiteral(";"));
    if (QLayout* layout = m_outerFrame->layout())
        layout->setContentsMargins(int(25 * m_scale), int(25 * m_scale), int(25 * m_scale), int(15 * m_scale));
    m_table->verticalHeader()->setDefaultSectionSize(int(kTileRowHeight * m_scale));
    m_statusLabel->show();
}

void CDetailedFullViewAdvancedStatusWidget::setStatusText(const QString& text)
{
    m_statusLabel->setText(text);
}

// The style holds one plain text colour with no rule for the disabled state, so style and state
// must change together. Calling setEnabled on the button directly would leave the old colour.
void CDetailedFullViewAdvancedStatusWidget::setAddButtonEnabled(bool enabled)
{
    m_addButton->setStyleSheet(addButtonStyle(enabled));
    m_addButton->setEnabled(enabled);
}

// Counts the rows of the filter model, so a table model whose rows are all filtered out also
// counts as empty. Nothing here listens to the models, so code that changes the rows has to call
// this itself. Without a filter model the hint stays hidden.
void CDetailedFullViewAdvancedStatusWidget::updateEmptyHint()
{
    if (m_filterModel && m_filterModel->rowCount() == 0) {
        m_emptyHint->show();
        // The wider padding stays on the header until another style sheet is set, as onItemClicked
        // does.
        m_table->horizontalHeader()->setStyleSheet(
            m_headerStyle + QStringLiteral("QHeaderView{background:#ddd; border:none;padding-left:29px;}"));
    } else {
        m_emptyHint->hide();
    }
}

// Stores the names and leaves the visible list as it is. They appear the next time the menu opens,
// when onListAboutToShow reads them.
void CDetailedFullViewAdvancedStatusWidget::updateList(QStringList unselectedNames)
{
    m_unselected = unselectedNames;
    setAddButtonEnabled(!unselectedNames.isEmpty());
}

// Clearing first prevents duplicates from the previous opening. It also destroys the old items, so
// no item pointer may be kept across two openings.
void CDetailedFullViewAdvancedStatusWidget::onListAboutToShow()
{
    m_list->clear();
    if (!m_unselected.isEmpty())
        m_list->addItems(m_unselected);
}

// The name is emitted before the menu closes. A receiver that answers with updateList changes only
// the stored names and not the list, so the item stays valid during the call.
void CDetailedFullViewAdvancedStatusWidget::onItemClicked(QListWidgetItem* item)
{
    m_table->horizontalHeader()->setStyleSheet(m_headerStyle
                                               + QStringLiteral("QHeaderView{margin-left:0px;border:none;}"));
    if (item)
        emit addParamater(item->text());
    m_menu->hide();
}

// The index belongs to the list's own model, where the display text is the parameter name. An
// invalid index would give an empty name.
void CDetailedFullViewAdvancedStatusWidget::buttonClicked(QModelIndex index)
{
    emit addParamater(index.data(Qt::DisplayRole).toString());
    m_menu->hide();
}

void CDetailedFullViewAdvancedStatusWidget::onSectionClicked(int row)
{
    if (!m_filterModel)
        return;
    // The row counts in the filter model, because that is the model the view shows; the same
    // number in the table model can mean another parameter. Column 0 supplies the name to emit.
    // The click arrives queued, so the row may be gone by then, and an invalid index ends the
    // slot.
    const QModelIndex index = m_filterModel->index(row, 0);
    if (!index.isValid())
        return;
    updateEmptyHint();
    emit removeParameter(index.data(Qt::DisplayRole).toString());
}

// The header has already flipped its indicator when it reports the click, so the order read here
// is the new one. Before setModels there is nothing to sort and the click has no effect.
void CDetailedFullViewAdvancedStatusWidget::onHorizontalSectionClicked(int column)
{
    if (m_tableModel)
        m_tableModel->sort(column, m_table->horizontalHeader()->sortIndicatorOrder());
}
