#include "CFusorCommandWidget.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "CCommandHelpDialog.h"
#include "FusorConfigTypes.h"
#include "FusorEditorTypes.h"
#include "ScreenDpi.h"

namespace {

// The help icon, drawn here: a "?" in a ring.
QIcon helpIcon()
{
    QPixmap pixmap(25, 25);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 147, 143), 2));
    painter.drawEllipse(QRectF(2, 2, 21, 21));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(15);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 25, 25), Qt::AlignCenter, QStringLiteral("?"));
    painter.end();
    return QIcon(pixmap);
}

} // namespace

void registerFusorEditorTypes()
{
    registerFusorConfigTypes();
    qRegisterMetaType<CConnectIMUData>("CConnectIMUData");
    qRegisterMetaType<CSetInitAzimuthLogData>("CSetInitAzimuthLogData");
    qRegisterMetaType<CSetIMUToAntOffsetData>("CSetIMUToAntOffsetData");
    qRegisterMetaType<CSetIMUToAntOffset2Data>("CSetIMUToAntOffset2Data");
    qRegisterMetaType<CSetInsOffsetData>("CSetInsOffsetData");
    qRegisterMetaType<CSetInsRotationLogData>("CSetInsRotationLogData");
    qRegisterMetaType<CVehicleBodyRotationLogData>("CVehicleBodyRotationLogData");
    qRegisterMetaType<CSetInsTranslationLogData>("CSetInsTranslationLogData");
    qRegisterMetaType<QToolButton*>();
    qRegisterMetaType<CCommandHelpDialog*>();
}

double fusorRoundedToTwoDecimals(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}

CFusorCommandWidget::CFusorCommandWidget(short commandId, QWidget* parent)
    : QWidget(parent)
    , m_commandId(commandId)
{
    registerFusorEditorTypes();
    setStyleSheet(QStringLiteral("QToolButton:checked{background-color: white;border: none;}"));
    m_scale = screenScale();
    m_helpDialog = new CCommandHelpDialog(nullptr);
}

CFusorCommandWidget::~CFusorCommandWidget()
{
    delete m_helpDialog;
}

QToolButton* CFusorCommandWidget::createHelpButton(const QString& objectName)
{
    m_helpButton = new QToolButton(this);
    m_helpButton->setObjectName(objectName);
    m_helpButton->setText(QStringLiteral("..."));
    m_helpButton->setAutoRaise(true);
    m_helpButton->setIcon(helpIcon());
    m_helpButton->setIconSize(QSize(25, 25));
    m_helpButton->setCheckable(true);
    return m_helpButton;
}

QGroupBox* CFusorCommandWidget::createGroupBox(const QString& objectName, const QString& title,
                                               const QString& rightOffset)
{
    auto* box = new QGroupBox(title, this);
    box->setObjectName(objectName);
    QFont font = box->font();
    font.setPointSize(14);
    box->setFont(font);
    box->setStyleSheet(QStringLiteral("QGroupBox{border: 1px solid grey;border-radius: 5px;margin-top: 4ex;}"
                                      "QGroupBox::title{subcontrol-origin: margin;subcontrol-position: top center;"
                                      "right:%1;}")
                           .arg(rightOffset));
    box->setMinimumWidth(int(600 * m_scale));
    return box;
}

void CFusorCommandWidget::showHelp(bool checked, const QString& sampleLine, double widthFactor, int lines,
                                   const QString& text)
{
    const QFontMetrics metrics(m_helpDialog->font());
    m_helpDialog->setFixedWidth(int(metrics.horizontalAdvance(sampleLine) * widthFactor));
    m_helpDialog->setFixedHeight(int(metrics.height() * lines));
    m_helpDialog->setText(text);
    if (checked)
        emit toShowHelpDialogBesideButton(m_helpButton, m_helpDialog);
    else
        m_helpDialog->hide();
}

void CFusorCommandWidget::closeHelp()
{
    m_helpDialog->hide();
    if (m_helpButton)
        m_helpButton->setChecked(false);
}

void CFusorCommandWidget::focusOutEvent(QFocusEvent* event)
{
    event->accept();
    closeHelp();
    QWidget::focusOutEvent(event);
}

void CFusorCommandWidget::hideEvent(QHideEvent* event)
{
    event->accept();
    closeHelp();
    QWidget::hideEvent(event);
}

void CFusorCommandWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    closeHelp();
    QWidget::mousePressEvent(event);
}

void CFusorCommandWidget::wheelEvent(QWheelEvent* event)
{
    event->accept();
    closeHelp();
    QWidget::wheelEvent(event);
}

QLabel* createFusorCaption(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setStyleSheet(QStringLiteral("color:rgb(61, 61, 61)"));
    return label;
}
