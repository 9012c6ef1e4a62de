/*
 * Builds the framed combo box used as a cell editor. The constructor registers the pictures before
 * the style sheet that names them is set, centres the box between two equal gaps, and works out
 * the minimum width once from the screen's DPI.
 */
#include "CStyleComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "PortTableStyle.h"
#include "ScreenDpi.h"

namespace {

constexpr int kComboSpacerWidth = 40;
constexpr int kComboSpacerHeight = 20;
constexpr int kComboInnerSpacing = 10;

// A changed box matches both the :on and the [indexchanged=true] rule while open, and of two
// equally specific rules the later, yellow one wins. The combined rule is more specific than
// either and keeps an open box blue.
QString comboStyleSheet(int minimumWidthPx)
{
    return QStringLiteral(
               "QComboBox{min-width:%1px;border:1px solid gray;padding: 1px 1px 1px 2px;"
               "border-image: url(:/new/prefix1/images/frame.png)4;border-width:2;}"
               "QComboBox:on{border-image: url(:/new/prefix1/images/blue_frame.png)4;border-width:2;}"
               "QComboBox:on[indexchanged=true]{border-image: url(:/new/prefix1/images/blue_frame.png)4;"
               "border-width:2;}"
               "QComboBox[indexchanged=true]{border-image: url(:/new/prefix1/images/yellow_frame.png)4;"
               "border-width:2;}"
               "QComboBox::down-arrow{background-color:white;margin:-3px;"
               "image:url(:new/prefix1/images/down_arrow.png);}"
               "QComboBox::down-arrow:disabled{background-color:white;margin:-3px;"
               "image:url(:new/prefix1/images/down_arrow_disable.png);}")
        .arg(minimumWidthPx);
}

} // namespace

CStyleComboBox::CStyleComboBox(QWidget* parent, int minimumWidth)
    : QWidget(parent)
{
    ensurePortTileResources();
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QHBoxLayout();
    inner->setSpacing(kComboInnerSpacing);
    inner->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(inner);

    m_comboBox = new QComboBox(this);
    inner->addItem(new QSpacerItem(kComboSpacerWidth, kComboSpacerHeight, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addWidget(m_comboBox);
    inner->addItem(new QSpacerItem(kComboSpacerWidth, kComboSpacerHeight, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // With a reference of 96 DPI, a width of 80 on a 120 DPI screen gives 100 px; fractions are
    // cut off.
    const int scaledWidth = int(minimumWidth * screenDpi() / kReferenceDpi);
    m_comboBox->setStyleSheet(comboStyleSheet(scaledWidth));
    m_comboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Long entries in the popup are not shortened with dots.
    m_comboBox->view()->setTextElideMode(Qt::ElideNone);
}
