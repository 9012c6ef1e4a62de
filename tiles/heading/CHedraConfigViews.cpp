/*
 * Builds the three size views of the tile from one layout table and redraws them from a tile
 * record. Each view has two parts, a configured one with value and caption labels and a "not
 * configured" notice, of which one is visible at a time. The labels are kept by object name, so
 * updateView can write a text without knowing whether that size has the label. updateView settles
 * the colour first, then picks texts and the visible part by dual card, dual antenna, or master
 * and rover, in that order. The factory makes one view per tile size and deletes them.
 */
#include "CHedraConfigViews.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "CHedraConfigFullView.h"
#include "CInterfaceModeDataHelper.h"
#include "CTheme.h"
#include "GridTypes.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {

const QColor kError(228, 28, 69);
constexpr int kOneCellWidthPx = 75;
constexpr int kOneCellMarginPx = 15;

// Sizes and font heights are unscaled pixels; only the font heights are multiplied by the screen
// scale.
struct ViewLayout
{
    const char* objectName;
    QSize size;
    QSize minimumSize;
    int captionPx;
    int valuePx;
    int lines; // system; system and port; system, port and type
};

// Indexed by the Size enum, so the rows must stay in the order eOneCell, eTwoByTwo, eFourByFour.
const ViewLayout kLayouts[] = {
    {"CHedraConfigSmallTileWidget", {75, 89}, {75, 55}, 11, 13, 1},
    {"CHedraConfigMediumTileWidget", {400, 300}, {0, 0}, 12, 16, 2},
    {"CHedraConfigLargeTileWidget", {360, 337}, {0, 0}, 14, 28, 3},
};

// Scaling truncates to int, and Qt rejects a pixel size of zero or less, hence the lower bound of
// 1.
QFont pixelFont(int pixels, bool bold)
{
    QFont font(defaultFontFamily());
    font.setPixelSize(qMax(1, pixels));
    font.setBold(bold);
    return font;
}

} // namespace

CHedraConfigSizeViewBase::CHedraConfigSizeViewBase(Size size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
    , m_scale(screenScale())
{
    const ViewLayout& layout = kLayouts[size];
    setObjectName(QString::fromLatin1(layout.objectName));
    setWindowTitle(QStringLiteral("Form"));
    resize(layout.size);
    setMinimumSize(layout.minimumSize);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QString::fromLatin1(size == eFourByFour ? "verticalLayout_6" : "verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    // The 4x4 view puts its parts straight into the outer layout; the smaller ones use a nested
    // layout, from which showPart takes the hidden part.
    m_partLayout = size == eFourByFour ? outer : new QVBoxLayout();
    if (size != eFourByFour) {
        m_partLayout->setObjectName(QStringLiteral("contentLayout"));
        outer->addLayout(m_partLayout);
    }

    const bool large = size == eFourByFour;
    m_configured = large ? static_cast<QWidget*>(new QFrame(this)) : new QWidget(this);
    m_configured->setObjectName(QString::fromLatin1(large ? "configuredFrame" : "configuredWidget"));
    m_notConfigured = large ? static_cast<QWidget*>(new QFrame(this)) : new QWidget(this);
    m_notConfigured->setObjectName(QString::fromLatin1(large ? "notconfiguredFrame" : "notConfiguredWidget"));

    const QFont valueFont = pixelFont(int(layout.valuePx * m_scale), true);
    const QFont captionFont = pixelFont(int(layout.captionPx * m_scale), false);
    auto* values = new QVBoxLayout(m_configured);
    const char* rows[][4] = {{"systemValue", "MASTER", "systemLabel", "System"},
                             {"portValue", "COM1", "portLabel", "Port"},
                             {"typeValue", "ORVANEX", "typeLabel", "Type"}};
    // The one-cell view stops after the first row, so it has no port or type labels at all.
    for (int i = 0; i < layout.lines; ++i) {
        QLabel* value = addLabel(rows[i][0], large ? tr(rows[i][1]) : QString(), m_configured);
        QLabel* caption = addLabel(rows[i][2], tr(rows[i][3]), m_configured);
        value->setFont(valueFont);
        value->setStyleSheet(QStringLiteral("color:#ffffff;"));
        caption->setFont(captionFont);
        values->addWidget(value);
        values->addWidget(caption);
        m_captions << caption;
    }
    if (large) {
        for (QLabel* caption : qAsConst(m_captions))
            caption->setStyleSheet(QStringLiteral("color:%1;").arg(CTheme::labelBackgroundGreen().name()));
    }

    // The stretches above and below centre the notice. At a scale of 1.5 its font is 27 pixels in
    // the 2x2 view (12 * 2.25) and 19 in the one-cell view (13 * 1.5, truncated).
    auto* notice = new QVBoxLayout(m_notConfigured);
    notice->addStretch(1);
    QList<QLabel*> noticeLabels;
    if (size == eOneCell) {
        noticeLabels << addLabel("notLabel", tr("Not"), m_notConfigured)
                     << addLabel("configuredLabel", tr("Configured"), m_notConfigured);
    } else if (size == eTwoByTwo) {
        noticeLabels << addLabel("notText", tr("Not"), m_notConfigured)
                     << addLabel("notConfiguredText", tr("Configured"), m_notConfigured);
    } else {
        noticeLabels << addLabel("notConfigured", tr("Not Configured"), m_notConfigured);
    }
    // The 2x2 view's notice is scaled twice, as the tile always drew it.
    const int noticePx = size == eTwoByTwo ? int(12 * m_scale * m_scale) : int(layout.valuePx * m_scale);
    for (QLabel* label : qAsConst(noticeLabels)) {
        label->setFont(pixelFont(noticePx, true));
        label->setAlignment(Qt::AlignCenter);
        if (size != eOneCell)
            label->setStyleSheet(QStringLiteral("color:#000000;"));
        notice->addWidget(label);
    }
    notice->addStretch(1);

    m_partLayout->addWidget(m_configured);
    m_partLayout->addWidget(m_notConfigured);
    m_configured->hide();
    // Same state as after showPart(false): the view starts as not configured, and removing the
    // part from the layout leaves it alive as a child of this view.
    if (size != eFourByFour)
        m_partLayout->removeWidget(m_configured);
    m_configured->setGeometry(0, 0, 0, 0);
}

QLabel* CHedraConfigSizeViewBase::addLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    m_labels.insert(label->objectName(), label);
    return label;
}

// Swaps the visible part. In the smaller views the hidden part also leaves the layout, and the
// indexOf test keeps a part that is shown twice in a row from being added twice.
void CHedraConfigSizeViewBase::showPart(bool configured)
{
    QWidget* shown = configured ? m_configured : m_notConfigured;
    QWidget* hidden = configured ? m_notConfigured : m_configured;
    hidden->hide();
    hidden->setGeometry(0, 0, 0, 0);
    if (m_size != eFourByFour) {
        m_partLayout->removeWidget(hidden);
        if (m_partLayout->indexOf(shown) < 0)
            m_partLayout->addWidget(shown);
    }
    shown->show();
}

// Only the one-cell view shortens its text. At a scale of 1 it leaves 75 - 2 * 15 = 45 pixels,
// measured in the value label's own font.
QString CHedraConfigSizeViewBase::fitted(const QString& text) const
{
    if (m_size != eOneCell)
        return text;
    const QFontMetrics metrics(m_labels.value(QStringLiteral("systemValue"))->font());
    return metrics.elidedText(text, Qt::ElideRight, int(kOneCellWidthPx - 2 * kOneCellMarginPx * m_scale));
}

void CHedraConfigSizeViewBase::updateView(const CHedraConfigTileData& data)
{
    if (data.systemType == -1)
        return;
    // The style sheet is set only on a change. m_background starts as the record's default colour,
    // so a first record with that colour sets none.
    if (data.tileColor != m_background) {
        m_background = data.tileColor;
        setStyleSheet(QStringLiteral("background-color:") + m_background.name() + QLatin1Char(';'));
        QColor caption;
        if (m_background == CTheme::tileBackground())
            caption = CTheme::labelBackgroundGreen();
        else if (m_background == kError)
            caption = CTheme::labelBackgroundRed();
        // For a colour that is neither the normal nor the error one, the captions keep the style
        // they had.
        if (caption.isValid()) {
            for (QLabel* label : qAsConst(m_captions))
                label->setStyleSheet(QStringLiteral("color:%1;").arg(caption.name()));
        }
    }

    auto set = [this](const char* name, const QString& text) {
        if (QLabel* label = m_labels.value(QString::fromLatin1(name)))
            label->setText(text);
    };
    if (data.dualCardSystem) {
        // These texts do not depend on the record, so they are written once. The flag is shared
        // with the dual-antenna branch: whichever runs first sets it.
        if (!m_textsFixed) {
            m_textsFixed = true;
            set("systemValue", fitted(tr("Dual Card")));
            for (const char* name : {"portLabel", "portValue", "typeLabel", "typeValue"})
                set(name, QString());
        }
        // Dual-card hardware alone is not enough: any type but 4 shows the notice.
        showPart(data.systemType == 4);
    } else if (data.dualAntennaSupported) {
        if (!m_textsFixed) {
            m_textsFixed = true;
            set("systemValue", fitted(tr("Dual Antenna")));
            set("portLabel", tr("Observation Rate"));
            set("typeLabel", tr("Position Rate"));
        }
        // The switch decides here, not systemType. Both 0 and the initial -1 lead to the notice,
        // so rates of -1 from an unreported receiver are not shown while it is off.
        if (data.dualAntennaSwitch == 1) {
            showPart(true);
            set("portValue", QString::number(data.dualAntennaObsRate) + QStringLiteral(" Hz"));
            set("typeValue", QString::number(data.dualAntennaPosRate) + QStringLiteral(" Hz"));
        } else {
            showPart(false);
        }
    } else if (data.systemType != 0) {
        // Type 1 reads MASTER and every other nonzero type ROVER, which is why -1 has to be turned
        // away at the top.
        showPart(true);
        set("systemValue", data.systemType == 1 ? QStringLiteral("MASTER") : QStringLiteral("ROVER"));
        set("portValue", CInterfaceModeDataHelper::portToText(data.port));
        set("typeValue", CInterfaceModeDataHelper::interfaceModeToText(data.correctionsType));
    } else {
        showPart(false);
    }
}

CHedraConfigWidgetFactory::CHedraConfigWidgetFactory(QObject* parent)
    : QObject(parent)
{
    // The grid's size names are one step off the view names: a medium tile takes the large view, a
    // small tile the medium one. The views start without a parent, and a size missing here yields
    // null from view().
    m_views.insert(eMediumTile, new CHedraConfigLargeTileWidget());
    m_views.insert(eSmallTile, new CHedraConfigMediumTileWidget());
    m_views.insert(eOneCellTile, new CHedraConfigSmallTileWidget());
    m_views.insert(eFullViewTile, new CHedraConfigFullViewWidget());
}

CHedraConfigWidgetFactory::~CHedraConfigWidgetFactory()
{
    qDeleteAll(m_views);
    m_views.clear();
}
