/*
 * Builds the page that lets the user free a port's logs and retry the connection. Filling the
 * combo box in refreshPage() already triggers the slot that writes the chosen port to m_settings,
 * so a choice is stored before the user touches anything. The two buttons just pass on to the base
 * class. The slots are bound by object name, which ties the names given in setupForm() to the slot
 * names.
 */
#include "CMaxLogCountReachedErrorWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CWidgetMaker.h"

namespace {

// Built during static initialisation, so the class name is known before a window asks for it. The
// string has to stay equal to the name the window uses.
const CWidgetRegistration<CMaxLogCountReachedErrorWidget> registration("CMaxLogCountReachedErrorWidget");

constexpr int kFormWidth = 402;
constexpr int kFormHeight = 267;
constexpr int kColumnSpacing = 8;
constexpr int kColumnTopMargin = 30;
constexpr int kStepsSpacing = 10;
constexpr int kStepsIndent = 20;
constexpr int kGridHorizontalSpacing = 40;
constexpr int kGridVerticalSpacing = 10;
constexpr int kHeadingPointSize = 13;
constexpr int kSubheadingPointSize = 10;

// Makes a label owned by the parent. A pointSize of 0 keeps the font the label already has.
QLabel* label(const char* objectName, const QString& text, QWidget* parent, int pointSize = 0)
{
    auto* item = new QLabel(text, parent);
    item->setObjectName(QLatin1String(objectName));
    if (pointSize > 0) {
        QFont font = item->font();
        font.setPointSize(pointSize);
        item->setFont(font);
    }
    return item;
}

} // namespace

CMaxLogCountReachedErrorWidget::CMaxLogCountReachedErrorWidget(QWidget* parent)
    : CConnectionErrorWidget(parent)
{
    // The form comes first: connectSlotsByName() looks through the existing children, so a widget
    // made or named later would stay unconnected.
    setupForm();
    // The slots follow the on_<object>_<signal> naming.
    QMetaObject::connectSlotsByName(this);
}

void CMaxLogCountReachedErrorWidget::setupForm()
{
    resize(kFormWidth, kFormHeight);
    setWindowTitle(tr("Form"));

    auto* outer = new QHBoxLayout(this);
    // This spacer and its twin at the end of the row share the spare width and keep the column
    // centred.
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* column = new QVBoxLayout();
    column->setSpacing(kColumnSpacing);
    column->setContentsMargins(0, kColumnTopMargin, 0, 0);

    column->addWidget(label("label_2", tr("Maximum log count limit is reached "), this, kHeadingPointSize));
    column->addWidget(label("label_3", tr("     To establish a connection again"), this, kSubheadingPointSize));

    auto* steps = new QVBoxLayout();
    steps->setSpacing(kStepsSpacing);
    steps->setContentsMargins(kStepsIndent, 0, 0, 0);
    steps->addWidget(label("label_4", tr("1. Select the port from the list to unlog the logs on the port"), this));
    steps->addWidget(label("label_5", tr("2. Click Unlog & Retry "), this));
    // The quoted word has to match kAllItem, the entry the user sees in the list.
    steps->addWidget(label("label_6", tr("* Select \"ALL\" to unlog logs from all ports"), this));
    column->addLayout(steps);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(kGridHorizontalSpacing);
    grid->setVerticalSpacing(kGridVerticalSpacing);
    QLabel* unlog = label("label", tr("Unlog"), this);
    unlog->setAlignment(Qt::AlignCenter);
    grid->addWidget(unlog, 0, 0);
    m_portCombo = new QComboBox(this);
    // Must match the middle part of on_portCombo_currentIndexChanged; the same holds for the two
    // button names below.
    m_portCombo->setObjectName(QStringLiteral("portCombo"));
    grid->addWidget(m_portCombo, 0, 1);
    m_closeButton = new QPushButton(tr("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    grid->addWidget(m_closeButton, 1, 0);
    // A button reads a single ampersand as a shortcut mark, so it is doubled to show one.
    m_retryButton = new QPushButton(tr("Unlog && Retry"), this);
    m_retryButton->setObjectName(QStringLiteral("retryButton"));
    grid->addWidget(m_retryButton, 1, 1);
    column->addLayout(grid);
    // Takes the spare height, so the texts and buttons stay together at the top.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    outer->addLayout(column);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void CMaxLogCountReachedErrorWidget::refreshPage()
{
    for (const QString& port : qAsConst(m_textList))
        m_portCombo->addItem(port);
    // With an empty text list this is the first item, so it becomes current and "ALL" is the
    // preset choice.
    m_portCombo->addItem(QLatin1String(kAllItem), QVariant());
}

void CMaxLogCountReachedErrorWidget::on_portCombo_currentIndexChanged(const QString& text)
{
    // Drops the earlier choice, so the map holds the port of the current item and nothing else.
    m_settings.clear();
    QString port = text;
    // Cuts the log count off the item text: in "COM1(5 Log(s) )" the first bracket is at index 4,
    // which leaves "COM1". "ALL" has no bracket and stays whole.
    const int bracket = port.indexOf(QLatin1Char('('));
    if (bracket >= 0)
        port = port.left(bracket);
    if (port == QLatin1String(kAllItem))
        port = QLatin1String(kAllPorts);
    m_settings.insert(eUnlogPort, port);
}

void CMaxLogCountReachedErrorWidget::on_retryButton_clicked()
{
    // The port is already in m_settings from the last change of the combo box, so nothing is
    // collected here.
    retry();
}

void CMaxLogCountReachedErrorWidget::on_closeButton_clicked()
{
    emitClose();
}
