/*
 * Builds the widget tree of the main window in one pass and leaves pointers to its parts in public
 * fields, for the owner to fill and wire up. The outer vertical layout receives a top strip, a
 * central frame holding the MDI area and a bottom frame holding the label and tabs, and that order
 * is what the final stretch setting relies on. The fields are null until setupUi has run, so it
 * must be called before they are used. Qt's parent-child ownership frees the widgets with the
 * window; this class deletes nothing, so the pointers must not be used after the window is gone.
 */
#pragma once

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QSpacerItem>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWidget>

#include "CConnectionsTabBar.h"

// The main window's form: menu bar strip, MDI area, and the dark bottom bar
// with the "Connections" label and the connection tab bar.
class Ui_CMainWindow
{
public:
    QVBoxLayout* verticalLayout_7 = nullptr;
    QFrame* frame_3 = nullptr;
    QVBoxLayout* menuBar_Vbox = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QMdiArea* mdiArea = nullptr;
    QFrame* frame_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frmTaskBarOnClick = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* lblConnectionsOnClick = nullptr;
    CConnectionsTabBar* tabBarConnections = nullptr;

    void setupUi(QWidget* window)
    {
        // A name set by the caller beforehand is kept, so style sheet selectors or lookups that
        // use it still match.
        if (window->objectName().isEmpty())
            window->setObjectName(QStringLiteral("CMainWindow"));
        // Only a starting size: it sets no minimum, and a later resize or geometry change replaces
        // it.
        window->resize(810, 575);

        verticalLayout_7 = new QVBoxLayout(window);
        verticalLayout_7->setSpacing(0);
        verticalLayout_7->setContentsMargins(0, 0, 0, 0);

        frame_3 = new QFrame(window);
        frame_3->setObjectName(QStringLiteral("frame_3"));
        frame_3->setFrameShape(QFrame::Box);
        frame_3->setFrameShadow(QFrame::Plain);
        frame_3->setLineWidth(0);
        frame_3->setMinimumSize(0, 0);
        // Stays empty here; with zero margins and spacing, whatever is added later fills the strip
        // edge to edge.
        menuBar_Vbox = new QVBoxLayout(frame_3);
        menuBar_Vbox->setSpacing(0);
        menuBar_Vbox->setContentsMargins(0, 0, 0, 0);
        verticalLayout_7->addWidget(frame_3);

        frame = new QFrame(window);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::NoFrame);
        frame->setFrameShadow(QFrame::Raised);
        verticalLayout_5 = new QVBoxLayout(frame);
        verticalLayout_5->setSpacing(0);
        verticalLayout_5->setContentsMargins(0, 0, 0, 0);
        mdiArea = new QMdiArea(frame);
        mdiArea->setObjectName(QStringLiteral("mdiArea"));
        mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        mdiArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        mdiArea->setBackground(QBrush(Qt::white, Qt::SolidPattern));
        verticalLayout_5->addWidget(mdiArea);
        verticalLayout_7->addWidget(frame);

        frame_2 = new QFrame(window);
        frame_2->setObjectName(QStringLiteral("frame_2"));
        frame_2->setFrameShape(QFrame::StyledPanel);
        frame_2->setFrameShadow(QFrame::Raised);
        frame_2->setLineWidth(1);
        frame_2->setMinimumSize(0, 0);
        verticalLayout = new QVBoxLayout(frame_2);
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        frmTaskBarOnClick = new QFrame(frame_2);
        frmTaskBarOnClick->setObjectName(QStringLiteral("frmTaskBarOnClick"));
        frmTaskBarOnClick->setFrameShape(QFrame::StyledPanel);
        frmTaskBarOnClick->setFrameShadow(QFrame::Plain);
        horizontalLayout_4 = new QHBoxLayout(frmTaskBarOnClick);
        horizontalLayout_4->setSpacing(0);
        horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
        // Created without a parent; the addLayout call below hands it to horizontalLayout_4, which
        // then owns it.
        horizontalLayout_3 = new QHBoxLayout();
        horizontalLayout_3->setSpacing(0);
        int left = 0, top = 0, right = 0, bottom = 0;
        // setContentsMargins takes all four sides at once, so the current values are read first:
        // top and bottom are passed back as they were, while left becomes 2 and right 12.
        horizontalLayout_3->getContentsMargins(&left, &top, &right, &bottom);
        horizontalLayout_3->setContentsMargins(2, top, 12, bottom);
        lblConnectionsOnClick = new QLabel(frmTaskBarOnClick);
        lblConnectionsOnClick->setObjectName(QStringLiteral("lblConnectionsOnClick"));
        lblConnectionsOnClick->setText(QStringLiteral("Connections"));
        horizontalLayout_3->addWidget(lblConnectionsOnClick);
        horizontalLayout_4->addLayout(horizontalLayout_3);
        tabBarConnections = new CConnectionsTabBar(frmTaskBarOnClick);
        tabBarConnections->setObjectName(QStringLiteral("tabBarConnections"));
        tabBarConnections->setCursor(Qt::ArrowCursor);
        horizontalLayout_4->addWidget(tabBarConnections);
        // Takes up spare width to the right of the tabs, keeping the label and tabs towards the
        // left. The layout owns the spacer.
        horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addWidget(frmTaskBarOnClick);
        verticalLayout_7->addWidget(frame_2);

        // Index 1 is the central frame, the second widget added. The other two keep stretch 0, so
        // extra height goes to the MDI area; adding a widget before it would shift the index.
        verticalLayout_7->setStretch(1, 1);
    }
};
