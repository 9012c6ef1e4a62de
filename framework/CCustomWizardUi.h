/*
 * Builds the wizard's widget tree in one setupUi call and keeps pointers to its parts for the code
 * that drives them. The tree is built from the outside in, so that widgets and layouts end up
 * below the wizard, and the last step connects the wizard's slots to the finished widgets by
 * object name. Those names therefore matter as much as the pointers. Nothing is hidden or disabled
 * here: both title frames and all five buttons exist at once, and the form's user chooses which of
 * them show.
 */
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include "CStateIndicator.h"
#include "CSummaryTabBar.h"

// The wizard shell's form: title area (summary tab bar or step indicator), the
// scrolled page area and the footer with check boxes and buttons.
class Ui_CCustomWizard
{
public:
    // In pixels. Five buttons of this width need 1500, and with the row's margins (40) and the
    // footer's (12) 1552 of the initial 1590, before the spacing between them.
    static constexpr int kButtonMinimumWidthPx = 300;

    // The pointers are null until setupUi has run. They do not own what they point to: Qt's
    // parent-child tree deletes the widgets and layouts with the wizard, so they must not be
    // deleted through this class or used after the wizard is gone.
    QVBoxLayout* wizardLayout = nullptr;
    QFrame* m_outerFrame = nullptr;
    QVBoxLayout* outerLayout = nullptr;
    QFrame* m_titleFrame = nullptr;
    QHBoxLayout* titleLayout = nullptr;
    QFrame* m_summaryConfigTitleFrame = nullptr;
    QVBoxLayout* summaryTitleLayout = nullptr;
    QHBoxLayout* summaryTitleRow = nullptr;
    CSummaryTabBar* m_tabBar = nullptr;
    QCheckBox* m_chkBoxAdvSummaryConfig = nullptr;
    QPushButton* m_btnShowAsWizard = nullptr;
    QFrame* line = nullptr;
    QFrame* m_wizardConfigTitleFrame = nullptr;
    QHBoxLayout* wizardTitleLayout = nullptr;
    CStateIndicator* m_stateIndicator = nullptr;
    QVBoxLayout* wizardTitleColumn = nullptr;
    QPushButton* m_btnShowAsSummary = nullptr;
    QCheckBox* m_chkBoxAdvWizardConfig = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QGridLayout* contentsGrid = nullptr;
    QFrame* m_contentFrame = nullptr;
    // Left empty by setupUi; it is the place inside the scrolled area for page content.
    QVBoxLayout* m_contentLayout = nullptr;
    QFrame* m_footerFrame = nullptr;
    QVBoxLayout* footerLayout = nullptr;
    QHBoxLayout* checkBoxRow = nullptr;
    QCheckBox* m_chkBoxShowAsWizard = nullptr;
    QCheckBox* m_chkBoxSaveConfig = nullptr;
    QHBoxLayout* buttonRow = nullptr;
    QPushButton* m_btnBack = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnNext = nullptr;
    QPushButton* m_btnSubmit = nullptr;
    QPushButton* m_btnDisable = nullptr;

    // Call it once, on a non-null widget that has no layout yet. A second call would overwrite the
    // pointers with a second set of widgets, and Qt refuses a second layout on the same widget.
    void setupUi(QWidget* wizard)
    {
        // A name given earlier is kept, so style sheet rules or lookups that use it go on working.
        if (wizard->objectName().isEmpty())
            wizard->setObjectName(QStringLiteral("CCustomWizard"));
        wizard->setWindowTitle(QStringLiteral("Form"));
        // A starting size only: once the wizard sits in a parent's layout, that layout decides its
        // size.
        wizard->resize(1590, 420);

        wizardLayout = new QVBoxLayout(wizard);
        wizardLayout->setSpacing(0);
        wizardLayout->setContentsMargins(0, 0, 0, 0);

        m_outerFrame = new QFrame(wizard);
        m_outerFrame->setObjectName(QStringLiteral("m_outerFrame"));
        m_outerFrame->setFrameShape(QFrame::StyledPanel);
        m_outerFrame->setFrameShadow(QFrame::Plain);
        m_outerFrame->setStyleSheet(QString());
        outerLayout = new QVBoxLayout(m_outerFrame);
        outerLayout->setSpacing(0);
        outerLayout->setContentsMargins(0, 0, 0, 0);
        wizardLayout->addWidget(m_outerFrame);

        m_titleFrame = new QFrame(m_outerFrame);
        m_titleFrame->setObjectName(QStringLiteral("m_titleFrame"));
        // At least 58 pixels, and as high as the step bar needs for captions
        // that wrap or stand in a larger font; never more.
        m_titleFrame->setMinimumHeight(58);
        // Fixed makes the height follow the size hint of the frame's layout, with the minimum
        // above as the floor: a hint of 40 gives 58, a hint of 90 gives 90.
        m_titleFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        m_titleFrame->setFrameShape(QFrame::NoFrame);
        titleLayout = new QHBoxLayout(m_titleFrame);
        titleLayout->setSpacing(0);
        titleLayout->setContentsMargins(0, 0, 0, 0);

        m_summaryConfigTitleFrame = new QFrame(m_titleFrame);
        m_summaryConfigTitleFrame->setObjectName(QStringLiteral("m_summaryConfigTitleFrame"));
        summaryTitleLayout = new QVBoxLayout(m_summaryConfigTitleFrame);
        summaryTitleLayout->setContentsMargins(0, 0, 0, 0);
        // Created without a parent; addLayout below hands it to summaryTitleLayout, which then
        // owns it. The widgets in the row are children of the frame, not of the layout.
        summaryTitleRow = new QHBoxLayout();
        summaryTitleRow->setSpacing(10);
        summaryTitleRow->setContentsMargins(20, 10, 20, 0);
        m_tabBar = new CSummaryTabBar(m_summaryConfigTitleFrame);
        m_tabBar->setObjectName(QStringLiteral("m_tabBar"));
        summaryTitleRow->addWidget(m_tabBar);
        // The expanding spacer takes the spare width, keeping the tabs at the left and the check
        // box and button at the right.
        summaryTitleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        m_chkBoxAdvSummaryConfig = new QCheckBox(QStringLiteral("Advanced Configuration"), m_summaryConfigTitleFrame);
        m_chkBoxAdvSummaryConfig->setObjectName(QStringLiteral("m_chkBoxAdvSummaryConfig"));
        summaryTitleRow->addWidget(m_chkBoxAdvSummaryConfig);
        m_btnShowAsWizard = new QPushButton(QStringLiteral("Show as Wizard Config Screen"), m_summaryConfigTitleFrame);
        m_btnShowAsWizard->setObjectName(QStringLiteral("m_btnShowAsWizard"));
        summaryTitleRow->addWidget(m_btnShowAsWizard);
        summaryTitleLayout->addLayout(summaryTitleRow);
        line = new QFrame(m_summaryConfigTitleFrame);
        line->setObjectName(QStringLiteral("line"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        summaryTitleLayout->addWidget(line);
        titleLayout->addWidget(m_summaryConfigTitleFrame);

        // Shares titleLayout with the summary frame, so the two stand side by side while both are
        // visible; a hidden one gives up its space.
        m_wizardConfigTitleFrame = new QFrame(m_titleFrame);
        m_wizardConfigTitleFrame->setObjectName(QStringLiteral("m_wizardConfigTitleFrame"));
        wizardTitleLayout = new QHBoxLayout(m_wizardConfigTitleFrame);
        wizardTitleLayout->setSpacing(0);
        wizardTitleLayout->setContentsMargins(20, 0, 20, 0);
        m_stateIndicator = new CStateIndicator(m_wizardConfigTitleFrame, 0, Qt::FramelessWindowHint);
        m_stateIndicator->setObjectName(QStringLiteral("m_stateIndicator"));
        // The column beside it has stretch 0, so extra width goes to the step indicator.
        wizardTitleLayout->addWidget(m_stateIndicator, 2);
        wizardTitleColumn = new QVBoxLayout();
        m_btnShowAsSummary = new QPushButton(QStringLiteral("Show as Summary Config Screen"), m_wizardConfigTitleFrame);
        m_btnShowAsSummary->setObjectName(QStringLiteral("m_btnShowAsSummary"));
        wizardTitleColumn->addWidget(m_btnShowAsSummary);
        m_chkBoxAdvWizardConfig = new QCheckBox(QStringLiteral("Advanced Configuration"), m_wizardConfigTitleFrame);
        m_chkBoxAdvWizardConfig->setObjectName(QStringLiteral("m_chkBoxAdvWizardConfig"));
        wizardTitleColumn->addWidget(m_chkBoxAdvWizardConfig);
        wizardTitleLayout->addLayout(wizardTitleColumn);
        titleLayout->addWidget(m_wizardConfigTitleFrame);
        // The stretch of 15 cannot make this frame higher than its fixed size policy allows, so
        // the height left over goes to the scroll area.
        outerLayout->addWidget(m_titleFrame, 15);

        scrollArea = new QScrollArea(m_outerFrame);
        scrollArea->setObjectName(QStringLiteral("scrollArea"));
        // The scroll area resizes its contents to the viewport, and scroll bars appear only when
        // the contents' minimum size is larger. The geometry set below is thus just a starting
        // value.
        scrollArea->setWidgetResizable(true);
        // Has no parent at first; setWidget below makes the scroll area its owner.
        scrollAreaWidgetContents = new QWidget();
        scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
        scrollAreaWidgetContents->setGeometry(0, 0, 1584, 279);
        contentsGrid = new QGridLayout(scrollAreaWidgetContents);
        m_contentFrame = new QFrame(scrollAreaWidgetContents);
        m_contentFrame->setObjectName(QStringLiteral("m_contentFrame"));
        m_contentFrame->setFrameShape(QFrame::StyledPanel);
        m_contentFrame->setFrameShadow(QFrame::Plain);
        m_contentFrame->setLineWidth(0);
        m_contentLayout = new QVBoxLayout(m_contentFrame);
        m_contentLayout->setSpacing(0);
        m_contentLayout->setContentsMargins(0, 0, 0, 0);
        contentsGrid->addWidget(m_contentFrame, 0, 0);
        // Must come after the contents have their layout: Qt does not show contents whose layout
        // is added after setWidget.
        scrollArea->setWidget(scrollAreaWidgetContents);
        outerLayout->addWidget(scrollArea, 70);

        m_footerFrame = new QFrame(m_outerFrame);
        m_footerFrame->setObjectName(QStringLiteral("m_footerFrame"));
        m_footerFrame->setFrameShape(QFrame::NoFrame);
        footerLayout = new QVBoxLayout(m_footerFrame);
        footerLayout->setSpacing(10);
        footerLayout->setContentsMargins(6, 10, 6, 10);

        checkBoxRow = new QHBoxLayout();
        // -1 means the default margin, which is 0 for a layout nested in another, so the vertical
        // gaps come from footerLayout alone.
        checkBoxRow->setContentsMargins(20, -1, 20, -1);
        m_chkBoxShowAsWizard = new QCheckBox(QStringLiteral("Show as wizard next time"), m_footerFrame);
        m_chkBoxShowAsWizard->setObjectName(QStringLiteral("m_chkBoxShowAsWizard"));
        checkBoxRow->addWidget(m_chkBoxShowAsWizard);
        checkBoxRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        m_chkBoxSaveConfig = new QCheckBox(QStringLiteral("Save Config"), m_footerFrame);
        m_chkBoxSaveConfig->setObjectName(QStringLiteral("m_chkBoxSaveConfig"));
        // Done before the slots are connected, so this first change does not run
        // on_m_chkBoxSaveConfig_stateChanged. The wizard's own m_saveConfigBoxState also starts as
        // true; keep the two in step.
        m_chkBoxSaveConfig->setChecked(true);
        checkBoxRow->addWidget(m_chkBoxSaveConfig);
        // With a spacer on each side, Save Config stands near the middle, and exactly there when
        // the first check box is hidden.
        checkBoxRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        footerLayout->addLayout(checkBoxRow);

        buttonRow = new QHBoxLayout();
        buttonRow->setContentsMargins(20, -1, 20, -1);
        buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        // Takes the pointer by reference so that the field itself is set. The name passed must
        // equal the one in the wizard's on_..._clicked slot, or the button will not be connected.
        // The order of the calls is the order from left to right and the default tab order.
        const auto addButton = [&](QPushButton*& button, const char* name, const char* text) {
            button = new QPushButton(QString::fromLatin1(text), m_footerFrame);
            button->setObjectName(QString::fromLatin1(name));
            button->setMinimumWidth(kButtonMinimumWidthPx);
            buttonRow->addWidget(button);
        };
        addButton(m_btnBack, "m_btnBack", "Previous");
        addButton(m_btnCancel, "m_btnCancel", "Cancel");
        addButton(m_btnNext, "m_btnNext", "Next");
        addButton(m_btnSubmit, "m_btnSubmit", "Submit");
        addButton(m_btnDisable, "m_btnDisable", "Disable");
        buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        footerLayout->addLayout(buttonRow);
        outerLayout->addWidget(m_footerFrame);

        // Must stay last, because it looks only at children that exist and are named by now. It
        // joins, for example, the clicked signal of m_btnNext to on_m_btnNext_clicked; connecting
        // such a pair by hand as well would run the slot twice. Run from a constructor, it finds
        // the slots of that class and its bases, not those of a subclass.
        QMetaObject::connectSlotsByName(wizard);
    }
};
