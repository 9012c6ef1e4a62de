/*
 * Lets the user set up a notch or band-pass filter for a signal, checks the entry against the
 * ranges in m_filterBank and emits the command that switches the filter on. Setters load the
 * signals, band widths, bank and filter states; edits then run the check of the chosen kind, which
 * decides whether Apply is enabled. Apply builds a command and records its kind in
 * m_pendingCommand, so that one command waits at a time. The answer comes back through
 * showErrorMessage or showBandPassErrorMessage, and either closes the dialog or appears as red
 * text. Callers load the data first and then call selectFilterType to show one form.
 */
#include "CApplyFilterDialog.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CAcceptableFilterRanges.h"
#include "CWheelGuard.h"
#include "CommandEncoders.h"
#include "InterferenceConstants.h"
#include "InterferenceStyles.h"
#include "ScreenDpi.h"
#include "TilesInterferenceLogCategory.h"

namespace {
// Sizes at 96 DPI, multiplied by m_dpiScale where they are used: at 144 DPI the scale is 1.5, so 8
// pt becomes 12 pt and 10 pt becomes 15 pt.
constexpr double kFormPointSize = 8.0;
constexpr double kChoicePointSize = 10.0;

const char* const kDialogStyle =
    "QComboBox{min-width:30px;border:1px solid gray;padding: 1px 1px 1px 5px;border-image: "
    "url(:/new/prefix1/images/frame.png)4;border-width:2;}QComboBox:on{border-image: "
    "url(:/new/prefix1/images/blue_frame.png)4;border-width:2;}QComboBox:on[indexchanged=true]{border-image: "
    "url(:/new/prefix1/images/blue_frame.png)4;border-width:2;}QComboBox[indexchanged=true]{border-image: "
    "url(:/new/prefix1/images/yellow_frame.png)4;border-width:3;}QComboBox::down-arrow{background-color:white;"
    "margin:-3px;image:url(:new/prefix1/images/down_arrow.png);}QComboBox::down-arrow:disabled{background-color:"
    "white;margin:-3px;image:url(:new/prefix1/images/down_arrow_disable.png);}";

// QStandardItemModel, the default model of a QComboBox, keeps an item's flags under this role, so
// writing the role through setData changes whether a row can be chosen.
constexpr int kItemFlagsRole = Qt::UserRole - 1;
constexpr int kItemEnabled = Qt::ItemIsSelectable | Qt::ItemIsEnabled;   // 33

// Greys a row out or brings it back without removing it, so row numbers stay stable. A row outside
// the list is ignored. The current index is not touched; callers move it themselves.
void setRowSelectable(QComboBox* box, int row, bool on)
{
    if (row < 0 || row >= box->count())
        return;
    QAbstractItemModel* model = box->model();
    model->setData(model->index(row, 0), on ? kItemEnabled : 0, kItemFlagsRole);
}

// Returns the first row whose user data equals the value, or -1 when there is none. Float data is
// compared by value, so a band width must be looked up with the same float that was stored, not
// with its rounded text.
int findData(QComboBox* box, const QVariant& data)
{
    return box->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}


// Turns "2.5MHz" into "2.5". The unit has to go before toFloat, which gives 0 for text that is not
// wholly a number. The argument is a copy, so the caller's string keeps its unit.
QString withoutUnit(QString text)
{
    return text.remove(QStringLiteral("MHz"), Qt::CaseSensitive);
}
}

CApplyFilterDialogTitleBar::CApplyFilterDialogTitleBar(QWidget* parent)
    : CCustomTitleBar(tr("Apply Filter"), CCustomTitleBar::eClose, parent, 1, false,
                      CCustomTitleBar::kCentredAlignment)
{
}

// The order matters: the scale comes first because buildForm uses it, and the form comes before
// everything that touches its widgets. Several slots are connected before the button group exists,
// which is why the checks test m_filterKindGroup for null.
CApplyFilterDialog::CApplyFilterDialog(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Ratio to the 96 DPI the layout numbers are written for. At 144 DPI it is 1.5, making the
    // dialog 750 wide and at least 495 high.
    m_dpiScale = screenDpi() / 96.0;
    buildForm();
    CWheelGuard::install(this);

    // buildForm sets these maximum widths unscaled, so they are read back and multiplied here, for
    // example 56 to 84 at a scale of 1.5. Running this twice would scale them twice.
    m_bandPassId->setMaximumWidth(int(m_bandPassId->maximumWidth() * m_dpiScale));
    m_notchId->setMaximumWidth(int(m_notchId->maximumWidth() * m_dpiScale));
    m_acceptableFilterRangeFrame->setFixedHeight(int(90 * m_dpiScale));
    // The width is fixed; the height grows from 330 when a red text needs
    // lines of its own, so that no box of the form is squeezed.
    setFixedWidth(int(500 * m_dpiScale));
    // This minimum is the floor fitHeight returns to when no red text is shown; the ceiling is the
    // maximum height of 420, scaled, from buildForm.
    setMinimumHeight(int(330 * m_dpiScale));
    resize(width(), minimumHeight());

    m_bandpassErrorLabel->hide();
    m_notchErrorLabel->hide();
    // The form's texts are sized for 96 DPI and grow with the screen's scale
    // as the rest of the dialog does.
    m_notchFilterFrame->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(kFormPointSize * m_dpiScale));
    m_bandpassFilter->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(kFormPointSize * m_dpiScale));
    m_selectFilterFrame->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(kChoicePointSize * m_dpiScale));
    // The bounds written under the range bar grow alike.
    scaleFormFonts(m_acceptableRangeWidget, m_dpiScale);

    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CApplyFilterDialog::onTitleBarButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &CApplyFilterDialog::onCancelButtonClick);
    connect(m_applyButton, &QPushButton::clicked, this, &CApplyFilterDialog::onApplyButtonClick);
    // textChanged also fires when the program sets the text, so setFrequencyText runs the check
    // just as typing does.
    connect(m_notchCenterFreq, &QLineEdit::textChanged, this, &CApplyFilterDialog::onNotchCenterFreqChanged);
    connect(m_notchSignalFreq, &QComboBox::currentTextChanged, this, &CApplyFilterDialog::onNotchCenterFreqChanged);
    // A new band width only redraws the bar. Connecting it to the notch check would undo the
    // user's choice, because that check resets the band width and selects one itself.
    connect(m_notchBandWidth, &QComboBox::currentTextChanged, this,
            &CApplyFilterDialog::updateAcceptedFilterRangeWidget);

    // The ids 0 for notch and 1 for band-pass are what checkedId() is compared with throughout,
    // and what selectFilterType and selectButtonChecked take.
    m_filterKindGroup = new QButtonGroup(this);
    m_filterKindGroup->setExclusive(true);
    m_filterKindGroup->addButton(m_notch, 0);
    m_filterKindGroup->addButton(m_bandPass, 1);
    // setChecked does not emit idClicked, so selectButtonChecked does not run here and both forms
    // stay unhidden until selectFilterType is called or a button is clicked.
    m_bandPass->setChecked(true);
    connect(m_filterKindGroup, &QButtonGroup::idClicked, this,
            &CApplyFilterDialog::selectButtonChecked);

    // Blocks input to the application's other windows while the dialog is shown, but not the code
    // that shows it; results are therefore reported by signals. Modality has to be set before the
    // window is shown to take effect.
    setWindowModality(Qt::ApplicationModal);
    fillFilterIds();
    for (QComboBox* box : {m_bandPassId, m_bandPassSignalFreq, m_notchId, m_notchSignalFreq, m_notchBandWidth})
        box->view()->setStyleSheet(QString::fromLatin1(kComboListStyle));

    connect(m_bandPassCutoffFreq, &QLineEdit::textChanged, this, &CApplyFilterDialog::onBandPassCenterFreqChanged);
    connect(m_bandPassSignalFreq, &QComboBox::currentTextChanged, this,
            &CApplyFilterDialog::onBandPassSignalFreqChanged);
}

// Creates the widgets and nests the layouts; it connects nothing and fills no list. The widgets
// are owned through their Qt parents, so none is deleted by hand. The maximum widths given here
// are unscaled, and the constructor scales those of the two ID boxes afterwards.
void CApplyFilterDialog::buildForm()
{
    setWindowTitle(tr("Form"));
    setMaximumSize(int(800 * m_dpiScale), int(420 * m_dpiScale));
    QFont f = font();
    f.setPointSizeF(kFormPointSize * m_dpiScale);
    setFont(f);
    setStyleSheet(QString::fromLatin1(kDialogStyle));

    auto* outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    m_frameOuter = new QFrame(this);
    m_frameOuter->setObjectName(QStringLiteral("frameOuter"));
    m_frameOuter->setFrameShape(QFrame::StyledPanel);
    m_frameOuter->setFrameShadow(QFrame::Plain);
    outerLayout->addWidget(m_frameOuter);
    auto* layout = new QVBoxLayout(m_frameOuter);

    auto* titleFrame = new QFrame(m_frameOuter);
    titleFrame->setObjectName(QStringLiteral("frameTitleBar"));
    titleFrame->setMaximumHeight(50);
    auto* titleLayout = new QVBoxLayout(titleFrame);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_titleBar = new CApplyFilterDialogTitleBar(titleFrame);
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    titleLayout->addWidget(m_titleBar);
    layout->addWidget(titleFrame);

    m_acceptableFilterRangeFrame = new QFrame(m_frameOuter);
    m_acceptableFilterRangeFrame->setObjectName(QStringLiteral("acceptableFilterRangeFrame"));
    m_acceptableFilterRangeFrame->setFrameShape(QFrame::StyledPanel);
    m_acceptableFilterRangeFrame->setFrameShadow(QFrame::Raised);
    auto* rangeLayout = new QVBoxLayout(m_acceptableFilterRangeFrame);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    m_acceptableRangeWidget = new CAcceptableFilterRanges(m_acceptableFilterRangeFrame);
    m_acceptableRangeWidget->setObjectName(QStringLiteral("acceptableRangeWidget"));
    rangeLayout->addWidget(m_acceptableRangeWidget);
    layout->addWidget(m_acceptableFilterRangeFrame);

    m_selectFilterFrame = new QFrame(m_frameOuter);
    m_selectFilterFrame->setObjectName(QStringLiteral("selectFilterFrame"));
    auto* selectLayout = new QHBoxLayout(m_selectFilterFrame);
    selectLayout->setContentsMargins(11, 0, 0, 0);
    // An expanding spacer on each side of the radio buttons shares the spare width and keeps the
    // pair near the middle.
    selectLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_notch = new QRadioButton(tr("Notch Filter"), m_selectFilterFrame);
    m_notch->setObjectName(QStringLiteral("notch"));
    m_bandPass = new QRadioButton(tr("Band pass Filter"), m_selectFilterFrame);
    m_bandPass->setObjectName(QStringLiteral("bandPass"));
    for (QRadioButton* button : {m_notch, m_bandPass}) {
        QFont bf = button->font();
        bf.setPointSizeF(kChoicePointSize * m_dpiScale);
        button->setFont(bf);
        button->setStyleSheet(QStringLiteral("border:none;"));
        selectLayout->addWidget(button);
    }
    selectLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_selectFilterFrame);

    // A disabled edit that shows the unit beside a number field. Keeping the unit out of the
    // number field lets its text go straight to toFloat.
    auto unitEdit = [](QWidget* parent) {
        auto* edit = new QLineEdit(QStringLiteral("MHz"), parent);
        edit->setEnabled(false);
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        edit->setStyleSheet(QStringLiteral("border:1px solid gray;"));
        return edit;
    };

    // Band-pass frame.
    m_bandpassFilter = new QFrame(m_frameOuter);
    m_bandpassFilter->setObjectName(QStringLiteral("bandpassFilter"));
    auto* bandPassLayout = new QVBoxLayout(m_bandpassFilter);
    auto* bandPassGrid = new QGridLayout;
    bandPassGrid->setVerticalSpacing(10);
    bandPassGrid->setContentsMargins(0, 0, 20, 0);
    m_bandPassIdLabel = new QLabel(tr("ID"), m_bandpassFilter);
    m_bandPassIdLabel->setObjectName(QStringLiteral("bandPassIdLabel"));
    m_bandPassIdLabel->setMaximumWidth(41);
    m_bandPassId = new QComboBox(m_bandpassFilter);
    m_bandPassId->setObjectName(QStringLiteral("bandPassId"));
    m_bandPassId->setMaximumWidth(56);
    m_bandPassId->setDuplicatesEnabled(false);
    bandPassGrid->addWidget(m_bandPassIdLabel, 0, 0);
    bandPassGrid->addWidget(m_bandPassId, 0, 1);
    bandPassGrid->addWidget(new QLabel(tr("Frequency"), m_bandpassFilter), 1, 0);
    m_bandPassSignalFreq = new QComboBox(m_bandpassFilter);
    m_bandPassSignalFreq->setObjectName(QStringLiteral("bandPassSignalFreq"));
    bandPassGrid->addWidget(m_bandPassSignalFreq, 1, 1);
    auto* cutOffLabel = new QLabel(tr("Cut-Off Frequency       "), m_bandpassFilter);
    cutOffLabel->setStyleSheet(QStringLiteral("border:none;"));
    bandPassGrid->addWidget(cutOffLabel, 2, 0);
    auto* cutOffRow = new QHBoxLayout;
    m_bandPassCutoffFreq = new QLineEdit(m_bandpassFilter);
    m_bandPassCutoffFreq->setObjectName(QStringLiteral("bandPassCutoffFreq"));
    m_bandPassCutoffFreq->setStyleSheet(QStringLiteral("border:1px solid gray;"));
    cutOffRow->addWidget(m_bandPassCutoffFreq, 2);
    cutOffRow->addWidget(unitEdit(m_bandpassFilter), 1);
    bandPassGrid->addLayout(cutOffRow, 2, 1);
    bandPassLayout->addLayout(bandPassGrid);
    m_bandpassErrorLabel = new QLabel(m_bandpassFilter);
    m_bandpassErrorLabel->setObjectName(QStringLiteral("bandpassErrorLabel"));
    m_bandpassErrorLabel->setStyleSheet(QStringLiteral("color:red;"));
    m_bandpassErrorLabel->setAlignment(Qt::AlignCenter);
    // Wrapping makes the label's height depend on its width, which is why fitHeight asks the
    // layout for a height for a given width.
    m_bandpassErrorLabel->setWordWrap(true);
    bandPassLayout->addWidget(m_bandpassErrorLabel);
    layout->addWidget(m_bandpassFilter);

    // Notch frame.
    m_notchFilterFrame = new QFrame(m_frameOuter);
    m_notchFilterFrame->setObjectName(QStringLiteral("notchFilterFrame"));
    auto* notchLayout = new QVBoxLayout(m_notchFilterFrame);
    auto* notchGrid = new QGridLayout;
    notchGrid->setHorizontalSpacing(5);
    notchGrid->setVerticalSpacing(10);
    notchGrid->setContentsMargins(0, 0, 20, 0);
    notchGrid->addWidget(new QLabel(tr("ID"), m_notchFilterFrame), 0, 0);
    m_notchId = new QComboBox(m_notchFilterFrame);
    m_notchId->setObjectName(QStringLiteral("notchId"));
    m_notchId->setMaximumWidth(56);
    m_notchId->setDuplicatesEnabled(false);
    notchGrid->addWidget(m_notchId, 0, 1);
    notchGrid->addWidget(new QLabel(tr("Signal frequency"), m_notchFilterFrame), 1, 0);
    m_notchSignalFreq = new QComboBox(m_notchFilterFrame);
    m_notchSignalFreq->setObjectName(QStringLiteral("notchSignalFreq"));
    notchGrid->addWidget(m_notchSignalFreq, 1, 1);
    notchGrid->addWidget(new QLabel(tr("Center frequency           "), m_notchFilterFrame), 2, 0);
    auto* centreRow = new QHBoxLayout;
    m_notchCenterFreq = new QLineEdit(m_notchFilterFrame);
    m_notchCenterFreq->setObjectName(QStringLiteral("notchCenterFreq"));
    m_notchCenterFreq->setStyleSheet(QStringLiteral("border:1px solid gray"));
    centreRow->addWidget(m_notchCenterFreq, 2);
    centreRow->addWidget(unitEdit(m_notchFilterFrame), 1);
    notchGrid->addLayout(centreRow, 2, 1);
    notchGrid->addWidget(new QLabel(tr("Bandwidth"), m_notchFilterFrame), 3, 0);
    m_notchBandWidth = new QComboBox(m_notchFilterFrame);
    m_notchBandWidth->setObjectName(QStringLiteral("notchBandWidth"));
    notchGrid->addWidget(m_notchBandWidth, 3, 1);
    notchLayout->addLayout(notchGrid);
    m_notchErrorLabel = new QLabel(m_notchFilterFrame);
    m_notchErrorLabel->setObjectName(QStringLiteral("notchErrorLabel"));
    m_notchErrorLabel->setStyleSheet(QStringLiteral("color:red;"));
    m_notchErrorLabel->setAlignment(Qt::AlignCenter);
    m_notchErrorLabel->setWordWrap(true);
    notchLayout->addWidget(m_notchErrorLabel);
    layout->addWidget(m_notchFilterFrame);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(20);
    buttonRow->setContentsMargins(0, 0, 20, 0);
    buttonRow->addItem(new QSpacerItem(148, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_cancelButton = new QPushButton(tr("Cancel"), m_frameOuter);
    m_cancelButton->setObjectName(QStringLiteral("cancelbutton"));
    m_applyButton = new QPushButton(tr("Apply"), m_frameOuter);
    m_applyButton->setObjectName(QStringLiteral("applyButton"));
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addWidget(m_applyButton);
    layout->addLayout(buttonRow);
}

// Each item's row equals its id: PF0 is row 0 and PF1 is row 1. disableFilterIdItem and
// enableFilterIdItem use the id as a row, so an item inserted or reordered here would make them
// grey out the wrong filter. The integer stored with the item is the id that goes into the
// command.
void CApplyFilterDialog::fillFilterIds()
{
    for (QComboBox* box : {m_notchId, m_bandPassId}) {
        box->addItem(QStringLiteral("PF0"), 0);
        box->addItem(QStringLiteral("PF1"), 1);
    }
}

void CApplyFilterDialog::onTitleBarButtonClicked(int id)
{
    // Closing hides the window, and hideEvent then gives up a command that is still waiting.
    // Cancel takes the same route.
    if (id == CCustomTitleBar::eClose)
        close();
}

void CApplyFilterDialog::onCancelButtonClick()
{
    close();
}

// Hides both forms, then shows the one for the id and runs its check. An id other than 0 or 1
// leaves both hidden. The button group must already have the matching button checked, because the
// checks return at once for the kind that is not chosen.
void CApplyFilterDialog::selectButtonChecked(int id)
{
    m_notchFilterFrame->hide();
    m_bandpassFilter->hide();
    if (id == 1) {
        m_bandpassFilter->move(10, 80);
        // The form must be shown before its check runs: while the frame is hidden,
        // isVisibleTo(this) is false for the ID box, and the check would then not ask for a filter
        // id.
        m_bandpassFilter->show();
        onBandPassCenterFreqChanged();
    } else if (id == 0) {
        m_notchFilterFrame->move(10, 80);
        m_notchFilterFrame->show();
        onNotchCenterFreqChanged();
    }
    fitHeight();
}

// Runs the check of the chosen filter kind; each check leaves Apply enabled
// only for a valid entry and otherwise says why in that kind's red text.
void CApplyFilterDialog::validate()
{
    if (!m_filterKindGroup)
        return;
    if (m_filterKindGroup->checkedId() == 1)
        onBandPassCenterFreqChanged();
    else if (m_filterKindGroup->checkedId() == 0)
        onNotchCenterFreqChanged();
}

// Puts the reason in the given kind's red label and switches Apply off. The height is fitted again
// because a long reason may wrap onto more lines. Callers must not enable Apply afterwards in the
// same pass.
void CApplyFilterDialog::refuseApply(QLabel* label, const QString& reason)
{
    label->setText(reason);
    label->show();
    m_applyButton->setEnabled(false);
    fitHeight();
}

// Makes the dialog as high as its visible content needs. The visible form gets a minimum height
// that holds its rows and red text, then the window takes the largest of its own minimum, the
// layout's minimum and the size hint. At scale 1, content needing 352 gives 352, and once the text
// is gone the height falls back to 330.
void CApplyFilterDialog::fitHeight()
{
    QLayout* outer = layout();
    if (!outer)
        return;
    // A kind's frame keeps the room its rows and its wrapped red text need;
    // the word-wrapped text alone would let the layout squeeze the boxes.
    for (QFrame* frame : {m_bandpassFilter, m_notchFilterFrame}) {
        // The old minimum is dropped first; otherwise a form that once held a long text would stay
        // that tall. A hidden form keeps 0 and so asks for no room.
        frame->setMinimumHeight(0);
        if (frame->isHidden() || !frame->layout())
            continue;
        // Layouts cache their size hints; without this the height could be worked out from the
        // previous text.
        frame->layout()->invalidate();
        const int w = frame->width() > 0 ? frame->width() : width();
        const int needed = frame->layout()->hasHeightForWidth() ? frame->layout()->totalHeightForWidth(w)
                                                                : frame->sizeHint().height();
        frame->setMinimumHeight(std::max(needed, frame->sizeHint().height()));
    }
    outer->invalidate();
    // Applies the new minimums now, so that the sizes read next include them.
    outer->activate();
    const int wanted = std::max({minimumHeight(), outer->totalMinimumSize().height(), sizeHint().height()});
    if (wanted != height())
        resize(width(), wanted);
}

QString CApplyFilterDialog::allFiltersUsedText(const QString& signal) const
{
    return tr("All the Programmable filters are used. No more filters can be applied on selected signal type(%1)")
        .arg(signal);
}

// Selects a kind from code. Checking a button does not emit idClicked, so the form is switched by
// a direct call. Pass 0 or 1: another number would check band-pass but leave both forms hidden.
void CApplyFilterDialog::selectFilterType(int kind)
{
    if (kind == 0)
        m_notch->setChecked(true);
    else
        m_bandPass->setChecked(true);
    selectButtonChecked(kind);
}

// A filter is free when its switch is eDisable. With an empty map the answer is false, so nothing
// counts as free until a status has been set.
bool CApplyFilterDialog::hasFreeProgrammableFilter() const
{
    for (auto it = m_programmableFilterStatus.cbegin(); it != m_programmableFilterStatus.cend(); ++it) {
        if (it.value() == CGPSDataHelper::eDisable)
            return true;
    }
    return false;
}

// Replaces the band widths on offer. Adding the first item makes it current, whatever the ranges
// say; the next notch check resets the selection and picks a row that fits the centre.
void CApplyFilterDialog::setBandWidths(const QList<float>& widths)
{
    m_notchBandWidth->clear();
    // The text carries six significant digits, while the item's data keeps the float itself.
    // updateAcceptedFilterRangeWidget parses the text back and compares it with an entry's band
    // width, which works for widths of up to six significant digits, such as 2.5.
    for (float w : widths)
        m_notchBandWidth->addItem(QString::number(w, 'g', 6) + QStringLiteral("MHz"), w);
}

// Fills both boxes in the same order, so that a row number means the same signal in each;
// selectSignalType relies on this. The checks turn the shown name back into a type with
// frequencyTypeFromName, so the two name functions must agree.
void CApplyFilterDialog::setSignalTypes(const QList<CGPSDataHelper::eITBFrequencyType>& types)
{
    m_notchSignalFreq->clear();
    m_bandPassSignalFreq->clear();
    for (CGPSDataHelper::eITBFrequencyType t : types) {
        m_notchSignalFreq->addItem(frequencyTypeName(t), int(t));
        m_bandPassSignalFreq->addItem(frequencyTypeName(t), int(t));
    }
}

// Looks the type up in the notch box and uses that row for both boxes. An unknown type leaves the
// selection as it was.
void CApplyFilterDialog::selectSignalType(int frequencyType)
{
    const int row = findData(m_notchSignalFreq, frequencyType);
    if (row < 0)
        return;
    m_notchSignalFreq->setCurrentIndex(row);
    m_bandPassSignalFreq->setCurrentIndex(row);
}

// Writes the same whole number of MHz to both forms. Each changed text triggers its own check, and
// the check of the kind not chosen returns at once.
void CApplyFilterDialog::setFrequencyText(int frequencyMHz)
{
    m_bandPassCutoffFreq->setText(QString::number(frequencyMHz));
    m_notchCenterFreq->setText(QString::number(frequencyMHz));
}

// Only redraws the bar. Set the bank before the filter status or the filter kind, since those
// calls run the check that reads it.
void CApplyFilterDialog::setItProgFiltBankData(ProgFilterBank bank)
{
    m_filterBank = bank;
    updateAcceptedFilterRangeWidget();
}

// Notch needs a free programmable filter, so its button is enabled only when this status holds one
// switched off. Band-pass stays available because some signals take it without a filter id. Ids
// missing from the status keep the state they had.
void CApplyFilterDialog::setFilterStatus(
    QMap<CGPSDataHelper::eITBProgFilterID, CGPSDataHelper::eITBFilterSwitch> status)
{
    m_notch->setEnabled(false);
    for (auto it = status.cbegin(); it != status.cend(); ++it) {
        if (it.value() == CGPSDataHelper::eDisable)
            m_notch->setEnabled(true);
        m_programmableFilterStatus[it.key()] = it.value();
        updateFilterId(it.key(), it.value());
    }
}

// An enabled filter is in use, so its id cannot be chosen. After each change both ID boxes move to
// the first free filter, which replaces an id the user had picked.
void CApplyFilterDialog::updateFilterId(CGPSDataHelper::eITBProgFilterID id, CGPSDataHelper::eITBFilterSwitch state)
{
    m_programmableFilterStatus[id] = state;
    if (state == CGPSDataHelper::eEnable)
        disableFilterIdItem(int(id));
    else
        enableFilterIdItem(int(id));

    // The map is walked in ascending id order: with PF0 in use and PF1 free the row is 1, and with
    // both in use it stays -1, which leaves the boxes without a selection.
    int row = -1;
    for (auto it = m_programmableFilterStatus.cbegin(); it != m_programmableFilterStatus.cend(); ++it) {
        if (it.value() == CGPSDataHelper::eDisable) {
            row = findData(m_notchId, int(it.key()));
            break;
        }
    }
    m_notchId->setCurrentIndex(row);
    m_bandPassId->setCurrentIndex(row);
    // Whether Apply may be used depends on the whole entry, not only on a free id.
    validate();
}

void CApplyFilterDialog::disableFilterIdItem(int id)
{
    setRowSelectable(m_notchId, id, false);
    setRowSelectable(m_bandPassId, id, false);
}

void CApplyFilterDialog::enableFilterIdItem(int id)
{
    setRowSelectable(m_notchId, id, true);
    setRowSelectable(m_bandPassId, id, true);
}

// Signals for which isBandPassConfigFrequency holds take no filter id, so the ID row is hidden for
// them. This must happen before the check, because both the check and sendBandPassCommand read the
// row's visibility to tell the two cases apart.
void CApplyFilterDialog::onBandPassSignalFreqChanged(const QString& text)
{
    const auto t = CGPSDataHelper::eITBFrequencyType(frequencyTypeFromName(text));
    const bool fixed = isBandPassConfigFrequency(t);
    m_bandPassId->setVisible(!fixed);
    m_bandPassIdLabel->setVisible(!fixed);
    onBandPassCenterFreqChanged();
    // The check can return before it draws, for instance when notch is chosen or no filter is
    // free, so the bar is brought up to date here.
    updateAcceptedFilterRangeWidget();
}

// Refuses in order: no signal, no free filter, no range reported, then a cut-off outside the
// ranges or a missing id. The order decides which reason the user sees when several apply.
void CApplyFilterDialog::onBandPassCenterFreqChanged()
{
    // Only the chosen kind's entry decides Apply: the notch form may be the one shown.
    if (!m_filterKindGroup || m_filterKindGroup->checkedId() != 1)
        return;
    const auto t = CGPSDataHelper::eITBFrequencyType(frequencyTypeFromName(m_bandPassSignalFreq->currentText()));
    // value() gives an empty list for a signal or kind the bank lacks, without inserting anything,
    // and the empty case is refused below.
    const QList<CProgrammableFilter> entries = m_filterBank.value(t).value(CGPSDataHelper::eBandPassFilter);
    // isVisibleTo: the dialog itself need not be shown for the row's state to count.
    const bool idShown = m_bandPassId->isVisibleTo(this);
    if (m_bandPassSignalFreq->currentIndex() < 0) {
        refuseApply(m_bandpassErrorLabel, tr("Choose the signal to filter."));
        return;
    }
    // A signal that takes no filter id can be filtered even while each programmable filter is in
    // use.
    if (!isBandPassConfigFrequency(t) && !hasFreeProgrammableFilter()) {
        refuseApply(m_bandpassErrorLabel, allFiltersUsedText(m_bandPassSignalFreq->currentText()));
        return;
    }
    if (entries.isEmpty()) {
        refuseApply(m_bandpassErrorLabel,
                    tr("The receiver reports no acceptable band-pass range for the selected signal."));
        updateAcceptedFilterRangeWidget();
        return;
    }
    // Empty or unreadable text gives 0, and that 0 goes through the range test like another
    // number. toFloat expects a decimal point whatever the system's locale, so "1575,42" also
    // gives 0.
    const float v = m_bandPassCutoffFreq->text().toFloat();
    // Runs from last to first, so the verdict that stays is that of entry 0, the entry the bar
    // also draws for band-pass.
    for (int i = entries.size() - 1; i >= 0; --i) {
        const CProgrammableFilter& e = entries.at(i);
        if (progFilterAccepts(e, double(v))) {
            if (idShown && m_bandPassId->currentIndex() < 0) {
                refuseApply(m_bandpassErrorLabel, tr("Choose a free programmable filter (ID)."));
            } else {
                // One command at a time: the next waits for this one's answer.
                m_applyButton->setEnabled(m_pendingCommand == PendingCommand::None);
                m_bandpassErrorLabel->hide();
            }
        } else {
            refuseApply(m_bandpassErrorLabel,
                        tr("Filter Cut-Off Frequency is outside the acceptable range for the selected signal."));
        }
    }
    fitHeight();
    updateAcceptedFilterRangeWidget();
}

// Checks the centre against each notch entry of the signal and, along the way, decides which band
// widths can be chosen. The band width is therefore a result of this check, not an input to it.
void CApplyFilterDialog::onNotchCenterFreqChanged()
{
    // Only the chosen kind's entry decides Apply: the band-pass form may be the one shown.
    if (!m_filterKindGroup || m_filterKindGroup->checkedId() != 0)
        return;
    m_applyButton->setEnabled(false);
    const auto t = CGPSDataHelper::eITBFrequencyType(frequencyTypeFromName(m_notchSignalFreq->currentText()));
    const QList<CProgrammableFilter> entries = m_filterBank.value(t).value(CGPSDataHelper::eNotchFilter);
    // Clears the old choice so that a band width accepted for an earlier centre cannot survive;
    // the loop selects one again. Editing the centre thus discards the width the user had picked.
    m_notchBandWidth->setCurrentIndex(-1);
    if (m_notchSignalFreq->currentIndex() < 0) {
        refuseApply(m_notchErrorLabel, tr("Choose the signal to filter."));
        return;
    }
    if (!hasFreeProgrammableFilter() || m_notchId->currentIndex() < 0) {
        refuseApply(m_notchErrorLabel, allFiltersUsedText(m_notchSignalFreq->currentText()));
        return;
    }
    if (entries.isEmpty()) {
        refuseApply(m_notchErrorLabel, tr("The receiver reports no acceptable notch range for the selected signal."));
        updateAcceptedFilterRangeWidget();
        return;
    }
    const float v = m_notchCenterFreq->text().toFloat();
    bool accepted = false;
    // Each accepting entry selects its width, so the lowest accepting index wins. Take entries of
    // 5 and 10 MHz: if both accept, 10 is selected first and then 5, and both stay selectable; if
    // only the second accepts, 10 is selected and 5 is greyed out.
    for (int i = entries.size() - 1; i >= 0; --i) {
        const CProgrammableFilter& e = entries.at(i);
        const float w = progFilterBandWidth(e);
        if (progFilterAccepts(e, double(v))) {
            setBandWidthItemEnabled(w, true);
            accepted = true;
            m_notchErrorLabel->hide();
        } else {
            m_notchErrorLabel->setText(
                tr("Filter center Frequency is outside the acceptable range for the selected signal."));
            m_notchErrorLabel->show();
            setBandWidthItemEnabled(w, false);
        }
    }
    // A centre one entry accepts is not outside the range, whichever entry was visited last.
    if (accepted)
        m_notchErrorLabel->hide();
    // A selectable band width must exist: an empty band-width list never enables Apply.
    if (accepted && m_notchBandWidth->currentIndex() < 0)
        refuseApply(m_notchErrorLabel, tr("No band width offered fits the acceptable ranges for this centre."));
    else
        m_applyButton->setEnabled(accepted && m_pendingCommand == PendingCommand::None);
    fitHeight();
    updateAcceptedFilterRangeWidget();
}

// Finds the row by the stored float. A width the list does not offer is ignored, so when no
// accepting entry has its width on offer the selection stays at -1 and the notch check refuses
// Apply.
void CApplyFilterDialog::setBandWidthItemEnabled(float width, bool on)
{
    const int row = findData(m_notchBandWidth, width);
    if (row < 0)
        return;
    setRowSelectable(m_notchBandWidth, row, on);
    if (on)
        m_notchBandWidth->setCurrentIndex(row);
}

// Hands the bar one bank entry, the frequency typed and the band width for the chosen kind. With
// an empty bank it returns early and the bar keeps what it last showed.
void CApplyFilterDialog::updateAcceptedFilterRangeWidget()
{
    if (m_filterBank.isEmpty()) {
        qCDebug(lcTilesInterference) << "\t\t----------empty------------";
        return;
    }
    auto mode = CGPSDataHelper::eNotchFilter;
    float width = 0.0f;
    CProgrammableFilter entry;
    // The mode stays -1 when the bank has no entry for this signal and kind, which marks the
    // record as not taken from the bank.
    entry.mode = -1;
    float v = 0.0f;
    if (m_filterKindGroup && m_filterKindGroup->checkedId() == 1) {
        mode = CGPSDataHelper::eBandPassFilter;
        const auto t = CGPSDataHelper::eITBFrequencyType(frequencyTypeFromName(m_bandPassSignalFreq->currentText()));
        const auto entries = m_filterBank.value(t).value(CGPSDataHelper::eBandPassFilter);
        if (!entries.isEmpty())
            entry = entries.first();
        v = m_bandPassCutoffFreq->text().toFloat();
    } else {
        const auto t = CGPSDataHelper::eITBFrequencyType(frequencyTypeFromName(m_notchSignalFreq->currentText()));
        const auto entries = m_filterBank.value(t).value(CGPSDataHelper::eNotchFilter);
        if (!entries.isEmpty())
            entry = entries.first();
        v = m_notchCenterFreq->text().toFloat();
        // No band width selected gives empty text; the width then stays 0 and the first entry is
        // used. Otherwise the entry with the chosen width replaces it, since each width can have
        // ranges of its own.
        const QString b = withoutUnit(m_notchBandWidth->currentText());
        if (!b.isEmpty()) {
            width = b.toFloat();
            for (const CProgrammableFilter& e : entries) {
                if (progFilterBandWidth(e) == width) {
                    entry = e;
                    break;
                }
            }
        }
    }
    m_acceptableRangeWidget->updateData(entry, v, mode, width);
}

void CApplyFilterDialog::onApplyButtonClick()
{
    if (m_filterKindGroup->checkedId() != 0) {
        m_bandpassErrorLabel->hide();
        sendBandPassCommand();
    } else {
        m_notchErrorLabel->hide();
        sendNotchCommand();
    }
    fitHeight();
}

// A visible ID row means a programmable filter, addressed by id; a hidden one means a signal whose
// band-pass is configured without an id. This must match the test in onBandPassSignalFreqChanged,
// or the signal would get the wrong command.
void CApplyFilterDialog::sendBandPassCommand()
{
    const int signal = m_bandPassSignalFreq->currentData(Qt::UserRole).toInt();
    const float cutOff = QVariant(m_bandPassCutoffFreq->text()).toFloat();
    if (m_bandPassId->isVisibleTo(this)) {
        emitCommand(buildItProgFiltConfigCommand(signal, m_bandPassId->currentData(Qt::UserRole).toInt(),
                                                 CGPSDataHelper::eEnable, CGPSDataHelper::eBandPassFilter, cutOff,
                                                 0.0f),
                    PendingCommand::ProgFiltConfig);
    } else {
        emitCommand(buildItBandPassConfigCommand(signal, CGPSDataHelper::eEnable, cutOff),
                    PendingCommand::BandPassConfig);
    }
}

// Relies on the notch check to enable Apply once an id and a band width are selected. With no
// selection toInt() would give 0, which is also the id of PF0.
void CApplyFilterDialog::sendNotchCommand()
{
    const int signal = m_notchSignalFreq->currentData(Qt::UserRole).toInt();
    const float centre = QVariant(m_notchCenterFreq->text()).toFloat();
    const float width = QVariant(withoutUnit(m_notchBandWidth->currentText())).toFloat();
    emitCommand(buildItProgFiltConfigCommand(signal, m_notchId->currentData(Qt::UserRole).toInt(),
                                             CGPSDataHelper::eEnable, CGPSDataHelper::eNotchFilter, centre, width),
                PendingCommand::ProgFiltConfig);
}

void CApplyFilterDialog::emitCommand(QString command, PendingCommand kind)
{
    // Recorded before the signal goes out: a receiver that answered during the emit would
    // otherwise find no command waiting, and onAnswer would drop its answer.
    m_pendingCommand = kind;
    m_applyButton->setEnabled(false);
    emit sendCommand(command);
}

// Closed (Cancel, Close, or the view hiding it) while a command waits: the
// user has left that command, and an entry made after the dialog is opened
// again must not take its answer.
void CApplyFilterDialog::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_pendingCommand == PendingCommand::None)
        return;
    const bool notch = m_filterKindGroup->checkedId() == 0;
    const QString signal = (notch ? m_notchSignalFreq : m_bandPassSignalFreq)->currentText();
    // Cleared before the signal, so a late answer is ignored and a slot that reacts to the signal
    // finds the dialog idle. Apply stays disabled until a check runs again.
    m_pendingCommand = PendingCommand::None;
    emit esStoppedWaiting(notch ? tr("Apply notch filter on %1").arg(signal)
                                : tr("Apply band-pass filter on %1").arg(signal));
}

// Takes the answer to the programmable-filter command, which covers notch filters and also
// band-pass filters that have an id. showBandPassErrorMessage covers only the band-pass command
// sent without one.
void CApplyFilterDialog::showErrorMessage(const QString& message)
{
    onAnswer(PendingCommand::ProgFiltConfig, message);
}

void CApplyFilterDialog::showBandPassErrorMessage(const QString& message)
{
    onAnswer(PendingCommand::BandPassConfig, message);
}

// Only the answer to the command this dialog sent acts; a stale answer, or the
// answer to another command, changes nothing.
void CApplyFilterDialog::onAnswer(PendingCommand kind, const QString& message)
{
    if (m_pendingCommand == PendingCommand::None || m_pendingCommand != kind)
        return;
    // Cleared before close(), because hideEvent would otherwise report a command that has just
    // been answered as abandoned.
    m_pendingCommand = PendingCommand::None;
    // Only the exact text "OK" counts as success. Other text, even an empty one, keeps the dialog
    // open as an error.
    if (message == QLatin1String("OK")) {
        close();
        return;
    }
    const bool notch = m_filterKindGroup->checkedId() == 0;
    QLabel* label = notch ? m_notchErrorLabel : m_bandpassErrorLabel;
    QComboBox* signal = notch ? m_notchSignalFreq : m_bandPassSignalFreq;
    label->show();
    label->setText(errorText(message, signal->currentText()));
    // The refused entry cannot be sent again as it stands; Apply comes back when a later check
    // passes, such as after an edit.
    m_applyButton->setEnabled(false);
    fitHeight();
}

// Adds advice and the signal's name to the response text for code 213, and passes other messages
// through unchanged. The match is on the whole text, so the message must arrive exactly as
// commandResponseText gives it.
QString CApplyFilterDialog::errorText(const QString& message, const QString& signal) const
{
    if (message == CGPSDataHelper::commandResponseText(213))
        return message + QLatin1Char(' ') + QStringLiteral("Please Edit or Remove the Existing Filter on ") + signal
            + QLatin1Char('.');
    return message;
}
