/*
 * Shows a row of page dots between two arrows and reports the chosen page through pageRequested. A
 * new page count rebuilds the whole row; arrow and dot clicks alike end in
 * on_pagenavigationbutton_clicked, which alone moves the current page and updates icons and
 * arrows. Button size is read while the row is built, so setButtonSize has to come before
 * setPageCount.
 */
#include "CPageNavigator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "PortTableStyle.h"

namespace {

constexpr int kFrameMaximumHeightPx = 40;
constexpr int kSpacerWidth = 40;
constexpr int kSpacerHeight = 20;

const char* const kPreviousImage = ":/new/prefix1/images/previous.png";
const char* const kPreviousDisabledImage = ":/new/prefix1/images/previous_disabled.png";
const char* const kNextImage = ":/new/prefix1/images/next.png";
const char* const kNextDisabledImage = ":/new/prefix1/images/next_disabled.png";
const char* const kDotImage = ":/new/prefix1/images/navButton.png";
const char* const kCurrentDotImage = ":/new/prefix1/images/bluedot.png";

QIcon arrowIcon(const char* enabledImage, const char* disabledImage)
{
    QIcon icon;
    icon.addFile(QLatin1String(enabledImage), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QLatin1String(disabledImage), QSize(), QIcon::Disabled, QIcon::Off);
    return icon;
}

} // namespace

CPageNavigator::CPageNavigator(QWidget* parent)
    : QWidget(parent)
{
    ensurePortTileResources();
}

void CPageNavigator::setButtonSize(const QSize& size)
{
    m_buttonSize = size;
}

// An unchanged count returns early: the row and the current page stay, and pageRequested is not
// emitted.
void CPageNavigator::setPageCount(int count)
{
    if (count == m_pageCount)
        return;
    m_pageCount = count;
    buildRow();
}

// Needs m_frame to exist, as it becomes the button's parent; deleting the frame therefore deletes
// the buttons too.
QPushButton* CPageNavigator::makeButton(const QIcon& icon)
{
    auto* button = new QPushButton(m_frame);
    button->setFlat(true);
    button->setMaximumSize(m_buttonSize);
    button->setIcon(icon);
    return button;
}

void CPageNavigator::buildRow()
{
    // The old row goes whole: frame, arrows and dots, and the top layout.
    if (m_frame) {
        for (QAbstractButton* dot : m_buttonGroup.buttons())
            m_buttonGroup.removeButton(dot);
        delete m_frame;
        m_frame = nullptr;
        m_previousButton = nullptr;
        m_nextButton = nullptr;
        // A widget takes only one layout at a time, so the old one has to go before a new one can
        // be installed on it.
        delete m_topLayout;
        m_topLayout = nullptr;
        // After a rebuild the navigator starts again at the first page.
        m_currentPage = 0;
    }

    m_topLayout = new QVBoxLayout(this);
    m_topLayout->setObjectName(QStringLiteral("topVerticalLayout"));
    m_topLayout->setContentsMargins(0, 0, 0, 0);

    m_frame = new QFrame(this);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setMaximumHeight(kFrameMaximumHeightPx);
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addItem(new QSpacerItem(kSpacerWidth, kSpacerHeight, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_previousButton = makeButton(arrowIcon(kPreviousImage, kPreviousDisabledImage));
    row->addWidget(m_previousButton);
    for (int page = 0; page < m_pageCount; ++page) {
        QPushButton* dot = makeButton(QIcon(QLatin1String(kDotImage)));
        // A new button is 100 x 30 until laid out and setMaximumSize shrinks
        // it, so the icon is the button size capped at 100 x 30.
        dot->setIconSize(dot->size());
        // The page number serves as the button's id, so idClicked delivers the page directly.
        m_buttonGroup.addButton(dot, page);
        row->addWidget(dot);
    }
    m_nextButton = makeButton(arrowIcon(kNextImage, kNextDisabledImage));
    row->addWidget(m_nextButton);
    row->addItem(new QSpacerItem(kSpacerWidth, kSpacerHeight, QSizePolicy::Expanding, QSizePolicy::Minimum));

    frameLayout->addLayout(row);
    m_topLayout->addWidget(m_frame);

    connect(m_previousButton, &QPushButton::clicked, this, &CPageNavigator::on_leftnavigationbutton_clicked);
    connect(m_nextButton, &QPushButton::clicked, this, &CPageNavigator::on_rightnavigationbutton_clicked);
    // The group outlives each rebuild, so without UniqueConnection one click would be handled once
    // per rebuild. The arrows are new each time and need no such guard.
    connect(&m_buttonGroup, &QButtonGroup::idClicked, this,
            &CPageNavigator::on_pagenavigationbutton_clicked, Qt::UniqueConnection);

    // Runs the click path to set the first icons and arrow states, and emits pageRequested as
    // well.
    on_pagenavigationbutton_clicked(m_currentPage);
}

// The old dot is reset before the new one is marked; in the other order, clicking the current dot
// would leave it unmarked. With three pages, page 0 disables the left arrow and page 2 the right
// one, since 2 < 2 is false.
void CPageNavigator::on_pagenavigationbutton_clicked(int id)
{
    m_previousPage = m_currentPage;
    m_currentPage = id;
    if (QAbstractButton* old = m_buttonGroup.button(m_previousPage))
        old->setIcon(QIcon(QLatin1String(kDotImage)));
    if (QAbstractButton* current = m_buttonGroup.button(m_currentPage))
        current->setIcon(QIcon(QLatin1String(kCurrentDotImage)));
    if (m_previousButton)
        m_previousButton->setEnabled(m_currentPage > 0);
    if (m_nextButton)
        m_nextButton->setEnabled(m_currentPage < m_pageCount - 1);
    emit pageRequested(m_currentPage);
}

void CPageNavigator::on_leftnavigationbutton_clicked()
{
    if (m_currentPage > 0)
        on_pagenavigationbutton_clicked(m_currentPage - 1);
}

// The group holds one button per page, so its size is the page count and the last page is not
// passed.
void CPageNavigator::on_rightnavigationbutton_clicked()
{
    if (m_currentPage + 1 < m_buttonGroup.buttons().size())
        on_pagenavigationbutton_clicked(m_currentPage + 1);
}
