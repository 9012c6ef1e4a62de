/*
 * Builds the progress dialog in code and keeps its widgets in step with what the caller reports.
 * The setters write the text, percentage or visibility straight into the child widgets, and the
 * getters answer from a kept copy or from the widget itself. The dialog runs no timer and follows
 * no load on its own: it changes when a setter is called, and closes itself on Okay.
 */
#include "CSoftwareUpdateStatusWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {
constexpr int kFontPixelSize = 18;
constexpr int kButtonHeight = 30;
const char kProgressStyle[] =
    "QProgressBar::chunk:horizontal {background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
    "stop:0 rgba(6,118,181, 255), stop:0.55 rgba(53,150,96,255), stop:0.98 rgba(96, 173, 35, 255), "
    "stop:1 rgba(118,184,0, 255)); margin: 1px; }QProgressBar {border: 1px solid gray;border-radius: 4px;"
    "background:none;}";
const char kOkayStyle[] = "border-image: url(:/softwareupdate/images/submit.png);\ncolor:white;\n"
                          "border-left:10px;\nborder-right:10px";

// Sized in pixels, so the text stays at 18 whatever the screen; in this dialog only the button
// height follows m_scale.
QFont labelFont(bool bold)
{
    QFont font(defaultFontFamily());
    font.setPixelSize(kFontPixelSize);
    font.setBold(bold);
    return font;
}
} // namespace

CSoftwareUpdateStatusWidget::CSoftwareUpdateStatusWidget(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenDpi() / 96.0)
{
    setObjectName(QStringLiteral("CSoftwareUpdateStatusWidget"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAutoFillBackground(false);
    // A sheet without a selector applies to the child widgets too, so the labels get the white
    // background as well.
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_2"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);

    m_headingLabel = new QLabel(tr("Web Content Updating..."), frame);
    m_headingLabel->setObjectName(QStringLiteral("label_heading"));
    m_resetLabel = new QLabel(runningWarning(), frame);
    m_resetLabel->setObjectName(QStringLiteral("label_reset"));
    auto* barFrame = new QFrame(frame);
    barFrame->setObjectName(QStringLiteral("frame"));
    barFrame->setFrameShape(QFrame::StyledPanel);
    barFrame->setFrameShadow(QFrame::Raised);
    auto* barLayout = new QHBoxLayout(barFrame);
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(0, 0, 0, 0);
    m_progressBar = new QProgressBar(barFrame);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setStyleSheet(QLatin1String(kProgressStyle));
    // The bar's own text is off because m_percentLabel shows the number beside it.
    m_progressBar->setTextVisible(false);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_percentLabel = new QLabel(QStringLiteral("0%"), barFrame);
    m_percentLabel->setObjectName(QStringLiteral("label"));
    barLayout->addWidget(m_progressBar);
    barLayout->addWidget(m_percentLabel);
    m_statusLabel = new QLabel(tr("Not Started"), frame);
    m_statusLabel->setObjectName(QStringLiteral("label_updateStatus"));
    m_statusLabel->setWordWrap(true);
    for (QLabel* label : {m_headingLabel, m_resetLabel, m_statusLabel})
        label->setAlignment(Qt::AlignCenter);

    m_okayButton = new QPushButton(tr("Okay"), frame);
    m_okayButton->setObjectName(QStringLiteral("okayButton"));
    m_okayButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_okayButton->setFlat(false);
    m_okayButton->setStyleSheet(QLatin1String(kOkayStyle));
    // At 96 dpi m_scale is 1.0 and the minimum is 30 pixels; at 144 dpi it is 1.5 and the minimum
    // is 45.
    m_okayButton->setMinimumHeight(int(kButtonHeight * m_scale));
    // An explicit hide() keeps the button out of sight when the dialog itself is shown, until
    // setOkayVisible(true).
    m_okayButton->hide();
    // The slot's name fits Qt's connectSlotsByName(), but that is not called here, so this line
    // makes the connection. Adding the call would run the slot twice for a click.
    connect(m_okayButton, &QPushButton::clicked, this, &CSoftwareUpdateStatusWidget::on_okayButton_clicked);
    // Created without a parent: addLayout() below hands it to the frame's layout, which then owns
    // it. The equal stretches on both sides centre the button.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_okayButton);
    buttonRow->addStretch(1);

    layout->addWidget(m_headingLabel);
    layout->addWidget(m_resetLabel);
    layout->addWidget(barFrame);
    layout->addWidget(m_statusLabel);
    layout->addLayout(buttonRow);

    m_headingLabel->setFont(labelFont(true));
    m_resetLabel->setFont(labelFont(false));
    m_statusLabel->setFont(labelFont(false));
    m_percentLabel->setFont(labelFont(false));
}

// heading() answers from the kept copy, which is empty until the first call here, while the label
// starts with the constructor's text.
void CSoftwareUpdateStatusWidget::setHeading(const QString& text)
{
    m_heading = text;
    m_headingLabel->setText(text);
}

// The percentage must lie in 0 to 100. QProgressBar ignores a value outside its range, so 120
// would leave the bar where it was while the label read "120%".
void CSoftwareUpdateStatusWidget::setProgress(int percent)
{
    m_progress = percent;
    m_progressBar->setValue(percent);
    m_percentLabel->setText(QString::number(percent) + QLatin1Char('%'));
}

void CSoftwareUpdateStatusWidget::setStatusText(const QString& text)
{
    m_statusText = text;
    m_statusLabel->setText(text);
}

void CSoftwareUpdateStatusWidget::setOkayVisible(bool visible)
{
    m_okayButton->setVisible(visible);
}

QString CSoftwareUpdateStatusWidget::percentText() const
{
    return m_percentLabel->text();
}

// Static, so that the update panel can add the same words to an outcome it keeps without having a
// dialog at hand.
QString CSoftwareUpdateStatusWidget::runningWarning()
{
    return tr("DO NOT reset or, power off the device");
}

void CSoftwareUpdateStatusWidget::setWarning(const QString& text)
{
    m_resetLabel->setText(text);
    m_resetLabel->setVisible(!text.isEmpty());
}

QString CSoftwareUpdateStatusWidget::warningText() const
{
    return m_resetLabel->isHidden() ? QString() : m_resetLabel->text();
}

// isHidden() tells whether the label itself was hidden. isVisible() would also be false whenever
// the dialog is not on screen.
bool CSoftwareUpdateStatusWidget::isWarningVisible() const
{
    return !m_resetLabel->isHidden();
}

bool CSoftwareUpdateStatusWidget::isOkayVisible() const
{
    return !m_okayButton->isHidden();
}

// close() hides the dialog. The constructor does not set WA_DeleteOnClose, so the object stays and
// can be shown again.
void CSoftwareUpdateStatusWidget::on_okayButton_clicked()
{
    close();
}
