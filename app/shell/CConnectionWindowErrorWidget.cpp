/*
 * Shows one connection-error page at a time inside a frame above an empty status bar. A caller
 * first hands over what the page will quote (log texts, open error, refused command, passive baud
 * rate), then calls setErrorPage, which clears the layout, has makePage build the page for the
 * kind and fills it. The setters only store their values, so calling one afterwards leaves the
 * page already shown as it is. Pages are children of the holder, and the layout holds only the
 * current one.
 */
#include "CConnectionWindowErrorWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "CWidgetMaker.h"
#include "ConnectionErrorPages.h"

namespace {
const QString kLogLimitClass = QStringLiteral("CMaxLogCountReachedErrorWidget");
}

// The receiver's log limit when its own page is not available: a heading,
// the active logs handed over, and Close.
class CPlainLogLimitErrorWidget : public CConnectionErrorWidget
{
public:
    explicit CPlainLogLimitErrorWidget(QWidget* parent)
        : CConnectionErrorWidget(parent)
    {
        // The same name as the registered class, so a lookup by object name finds either form of
        // the page.
        setObjectName(QStringLiteral("CMaxLogCountReachedErrorWidget"));
        auto* layout = new QVBoxLayout(this);
        auto* heading = new QLabel(QStringLiteral("Maximum log count for the receiver has been reached"), this);
        QFont font;
        font.setPointSize(13);
        heading->setFont(font);
        layout->addWidget(heading);
        m_logs = new QLabel(this);
        layout->addWidget(m_logs);
        auto* close = new QPushButton(QStringLiteral("Close"), this);
        // Close goes through the base class's emitClose, so a listener needs no special case for
        // this plain page.
        connect(close, &QPushButton::clicked, this, &CConnectionErrorWidget::emitClose);
        layout->addWidget(close, 0, Qt::AlignLeft);
        layout->addStretch(1);
    }
    // Writes one log per line; setErrorPage runs it after setTextList, as the label is empty until
    // then.
    void refreshPage() override { m_logs->setText(m_textList.join(QLatin1Char('\n'))); }

private:
    QLabel* m_logs = nullptr;
};

CConnectionWindowErrorWidget::CConnectionWindowErrorWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CConnectionWindowErrorWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(659, 355);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* errorFrame = new QFrame(this);
    errorFrame->setObjectName(QStringLiteral("errorFrame"));
    errorFrame->setFrameShape(QFrame::StyledPanel);
    errorFrame->setFrameShadow(QFrame::Plain);
    m_errorLayout = new QHBoxLayout(errorFrame);
    m_errorLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto* statusFrame = new QFrame(this);
    statusFrame->setObjectName(QStringLiteral("statusFrame"));
    statusFrame->setFrameShape(QFrame::StyledPanel);
    statusFrame->setFrameShadow(QFrame::Plain);
    auto* statusLayout = new QVBoxLayout(statusFrame);
    statusLayout->setObjectName(QStringLiteral("verticalLayout"));
    statusLayout->setSpacing(0);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(new QStatusBar(statusFrame));
    // Stretch 1 gives the error frame all spare height; the status frame keeps the height it asks
    // for.
    layout->addWidget(errorFrame, 1);
    layout->addWidget(statusFrame);
}

// Returns a new page owned by this widget, or null for an unknown kind. It neither lays out nor
// shows the page; setErrorPage does both.
CConnectionErrorWidget* CConnectionWindowErrorWidget::makePage(int kind)
{
    switch (kind) {
    case 0:
        return new CSerialActiveConnectionErrorWidget(this);
    case 1:
        return new CSerialActiveAutoBaudrateConnectionErrorWidget(this);
    case 2: {
        auto* page = new CSerialPassiveConnectionErrorWidget(this);
        // 0 means no rate was given, so the page keeps its own default selection.
        if (m_passiveBaudRate > 0)
            page->setBaudRate(m_passiveBaudRate);
        return page;
    }
    case 3:
        return new CNetworkConnectionErrorWidget(this);
    case 4:
        return new CPlaybackConnectionErrorWidget(this);
    case kLogLimitPage: {
        QWidget* made = createRegisteredWidget(kLogLimitClass);
        // The cast gives null both for a null result and for a widget of another type. Deleting
        // null does nothing, so both cases fall through to the plain page.
        if (auto* page = qobject_cast<CConnectionErrorWidget*>(made)) {
            // Takes ownership. setParent also hides a widget, which is why setErrorPage must call
            // show() afterwards.
            page->setParent(this);
            return page;
        }
        delete made;
        return new CPlainLogLimitErrorWidget(this);
    }
    default:
        return nullptr;
    }
}

void CConnectionWindowErrorWidget::setErrorPage(int kind)
{
    // The previous page stays a child of the holder; it goes with the holder.
    while (QLayoutItem* item = m_errorLayout->takeAt(0)) {
        // takeAt removes only the layout item, so the old page would stay visible under the new
        // one if it were not hidden.
        if (item->widget())
            item->widget()->hide();
        delete item;
    }
    CConnectionErrorWidget* page = makePage(kind);
    if (!page)
        return;
    m_errorLayout->addWidget(page);
    page->show();
    // Kind 2 gets both the open error and the refusal, kind 3 only the refusal, kind 4 neither.
    if (kind >= 0 && kind <= 3) {
        if (auto* linkPage = qobject_cast<CConnectionErrorPage*>(page)) {
            if (kind <= 2)
                linkPage->showOpenError(m_openError);
            linkPage->showRefusal(m_refusedCommand, m_refusal);
        }
    }
    if (kind == kLogLimitPage) {
        page->setTextList(m_logList);
        page->refreshPage();
    }
}

// Searches the layout rather than the children, since earlier pages remain children after being
// replaced. Null when the last kind was unknown or no page was set.
CConnectionErrorWidget* CConnectionWindowErrorWidget::currentErrorPage() const
{
    for (int i = 0; i < m_errorLayout->count(); ++i) {
        if (auto* page = qobject_cast<CConnectionErrorWidget*>(m_errorLayout->itemAt(i)->widget()))
            return page;
    }
    return nullptr;
}

void CConnectionWindowErrorWidget::enterEvent(QEvent* event)
{
    // A child without a cursor of its own shows its parent's, so setting the arrow here also
    // covers the page.
    setCursor(Qt::ArrowCursor);
    QWidget::enterEvent(event);
}
