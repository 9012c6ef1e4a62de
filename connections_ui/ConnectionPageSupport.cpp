#include "ConnectionPageSupport.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>

namespace ConnectionPage {

void disableConnectButton(QPushButton* button)
{
    button->setEnabled(false);
    button->setStyleSheet(QStringLiteral("background-color: rgba(0, 147, 143, 75);color:white;font-size: 18pt;"
                                         "font-weight: bold;border: 2px solid %1;border-radius:8px;")
                              .arg(QLatin1String(kPageBackground)));
}

void enableConnectButton(QPushButton* button)
{
    button->setEnabled(true);
    button->setStyleSheet(QStringLiteral("background-color:%1;color:white;font-size: 18pt;font-weight: bold;"
                                         "border: 2px solid %2;border-radius:8px;")
                              .arg(QLatin1String(kTeal), QLatin1String(kPageBackground)));
}

QPushButton* makeConnectButton(QFrame* frame, double scale, const QString& buttonName)
{
    const int width = int(kConnectButtonWidthPx * scale);
    const int height = int(kConnectButtonHeightPx * scale);
    frame->resize(width, height);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("border-radius:8px"));
    auto* button = new QPushButton(QObject::tr("Connect"), frame);
    button->setObjectName(buttonName);
    button->resize(width, height);
    disableConnectButton(button);
    return button;
}

} // namespace ConnectionPage

CConnectionPageGraphicsView::CConnectionPageGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setStyleSheet(QStringLiteral("border-width: 0px; border-style: solid"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CConnectionPageGraphicsView::mousePressEvent(QMouseEvent* event)
{
    QGraphicsView::mousePressEvent(event);
    event->ignore();
}

void CConnectionPageGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
    event->ignore();
}
