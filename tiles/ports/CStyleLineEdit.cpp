/*
 * Builds the framed line edit used as a cell editor, with the pictures registered before the style
 * sheet refers to them. The edit sits between two equal gaps, and its frame follows a dynamic
 * property that other code sets on it.
 */
#include "CStyleLineEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "PortTableStyle.h"

namespace {

constexpr int kEditSpacerWidth = 40;
constexpr int kEditSpacerHeight = 20;
constexpr int kEditInnerSpacing = 10;

// Ends with the last rule's brace: a stray ";}" after it would make Qt drop
// the whole sheet, and with it the yellow frame.
const char* const kLineEditStyleSheet =
    "QLineEdit{margin:5px;border:1px solid gray;padding: 1px 1px 1px 2px;"
    "border-image: url(:/new/prefix1/images/frame.png)4;border-width:2;}"
    "QLineEdit:on{border-image: url(:/new/prefix1/images/blue_frame.png)4;border-width:2;}"
    "QLineEdit:on[textchanged=true]{border-image: url(:/new/prefix1/images/blue_frame.png)4;border-width:2;}"
    "QLineEdit[textchanged=true]{border-image: url(:/new/prefix1/images/yellow_frame.png)4;border-width:2;}";

} // namespace

CStyleLineEdit::CStyleLineEdit(QWidget* parent)
    : QWidget(parent)
{
    ensurePortTileResources();
    m_outerLayout = new QVBoxLayout(this);
    m_outerLayout->setSpacing(0);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    m_innerLayout = new QHBoxLayout();
    m_innerLayout->setSpacing(kEditInnerSpacing);
    m_innerLayout->setContentsMargins(0, 0, 0, 0);
    m_outerLayout->addLayout(m_innerLayout);

    m_lineEdit = new QLineEdit(this);
    // A line edit's own horizontal policy is Expanding too, so it shares spare width with the gaps
    // instead of staying at its preferred size.
    m_innerLayout->addItem(new QSpacerItem(kEditSpacerWidth, kEditSpacerHeight, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_innerLayout->addWidget(m_lineEdit);
    m_innerLayout->addItem(new QSpacerItem(kEditSpacerWidth, kEditSpacerHeight, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // The sheet's pixel sizes are fixed, so no DPI scaling takes place here.
    m_lineEdit->setStyleSheet(QLatin1String(kLineEditStyleSheet));
    m_lineEdit->setEnabled(true);
}
