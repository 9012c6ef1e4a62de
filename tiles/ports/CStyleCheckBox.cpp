/*
 * Builds a cell widget that keeps its check box centred between two equal gaps, with the port
 * pictures registered beforehand for the style sheet it is given later.
 */
#include "CStyleCheckBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "PortTableStyle.h"

namespace {
constexpr int kCheckSpacerWidth = 40;
constexpr int kCheckSpacerHeight = 20;
} // namespace

CStyleCheckBox::CStyleCheckBox(QWidget* parent)
    : QWidget(parent)
{
    ensurePortTileResources();
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    // The inner row keeps the style's own margins and spacing.
    auto* inner = new QHBoxLayout();
    outer->addLayout(inner);

    m_checkBox = new QCheckBox(this);
    // The gap prefers 40 px but can shrink to nothing in a narrow cell.
    inner->addItem(new QSpacerItem(kCheckSpacerWidth, kCheckSpacerHeight, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addWidget(m_checkBox);
    inner->addItem(new QSpacerItem(kCheckSpacerWidth, kCheckSpacerHeight, QSizePolicy::Expanding, QSizePolicy::Minimum));
}
