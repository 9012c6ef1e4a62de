/*
 * Builds a page with an animated spinner above one line of status text, and an empty status bar at
 * the bottom. The constructor does all the building and starts the animation at once; after that
 * only the text changes, through updateConnectionStatus. The label itself holds the current
 * status, and statusText reads it back from there.
 */
#include "CConnectionWindowLoaderWidget.h"

#include <QFrame>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include "CCustomLoader.h"
#include "SharedWidgets.h"

namespace {
constexpr int kLabelPointSize = 16;
}

CConnectionWindowLoaderWidget::CConnectionWindowLoaderWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CConnectionWindowLoaderWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(841, 556);
    auto* layout3 = new QVBoxLayout(this);
    layout3->setObjectName(QStringLiteral("verticalLayout_3"));
    layout3->setSpacing(0);
    layout3->setContentsMargins(0, 0, 0, 0);
    auto* loaderFrame = new QFrame(this);
    loaderFrame->setObjectName(QStringLiteral("loaderFrame"));
    loaderFrame->setFrameShape(QFrame::StyledPanel);
    loaderFrame->setFrameShadow(QFrame::Plain);
    auto* statusFrame = new QFrame(this);
    statusFrame->setObjectName(QStringLiteral("statusFrame"));
    statusFrame->setFrameShape(QFrame::StyledPanel);
    statusFrame->setFrameShadow(QFrame::Plain);
    layout3->addWidget(loaderFrame, 1);
    layout3->addWidget(statusFrame);

    auto* layout2 = new QVBoxLayout(loaderFrame);
    layout2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_frame = new QFrame(loaderFrame);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_label = new QLabel(QStringLiteral("TextLabel"), loaderFrame);
    m_label->setObjectName(QStringLiteral("label"));
    // Stretch 4 to 1: of 500 px to share out, the spinner frame gets about 400 and the label about
    // 100.
    layout2->addWidget(m_frame, 4);
    layout2->addWidget(m_label, 1);

    auto* statusLayout = new QVBoxLayout(statusFrame);
    statusLayout->setObjectName(QStringLiteral("verticalLayout"));
    statusLayout->setSpacing(0);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(new QStatusBar(statusFrame));

    auto* spinnerLayout = new QVBoxLayout(m_frame);
    m_spinner = new CCustomLoader(m_frame);
    m_spinner->setColor(QColor(255, 255, 255, 255));
    spinnerLayout->addWidget(m_spinner);
    m_spinner->setGeometry(m_frame->geometry());
    m_spinner->startAnimation();

    m_label->setStyleSheet(QStringLiteral("text-align: center;color:white;"));
    // With no vertical flag the text sits at the top of the label, close under the spinner,
    // instead of being centred vertically.
    m_label->setAlignment(Qt::AlignHCenter);
    // Replaces the "TextLabel" text from above, so statusText returns "Connecting..." until the
    // first update.
    m_label->setText(QStringLiteral("Connecting..."));
    QFont font(defaultFontFamily(), kLabelPointSize);
    font.setBold(true);
    m_label->setFont(font);
    // Set on the page, the sheet also reaches its children: it removes the borders of the styled
    // panels and gives them all one background. The label's own sheet adds the white text.
    setStyleSheet(QStringLiteral("border:0px;background-color:") + QStringLiteral("#6d6969") + QStringLiteral(";"));
}

QString CConnectionWindowLoaderWidget::statusText() const
{
    return m_label->text();
}

// Replaces the previous text; no history is kept.
void CConnectionWindowLoaderWidget::updateConnectionStatus(QString text)
{
    m_label->setText(text);
}

void CConnectionWindowLoaderWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_spinner->setGeometry(m_frame->geometry());
}
