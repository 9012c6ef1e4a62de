/*
 * Turns interface-mode settings edited in a table into receiver commands. Each cell has the
 * receiver's value under the display role and the user's under the edit role, and a difference
 * between the two is a pending change. An editor's commit passes through onEditorDataChanged to
 * updateChangedState, which signals whether changes are pending, and buildCommands later
 * translates the changed rows. It yields nothing before setModel has run, and singles out the
 * connection's own port only once setConnectedPortName has named it.
 */
#include "CInterfaceModeFullViewPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>

#include "CHeldButtonRelease.h"
#include "CInterfaceModeDataHelper.h"
#include "CInterfaceModeDelegate.h"
#include "CInterfaceModeModel.h"
#include "CInterfacemodeTableView.h"
#include "CMessageBoxService.h"
#include "CommandEncoders.h"
#include "PortTableStyle.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "PortTableEdits.h"

namespace {

constexpr int kModeQuestionFontPx = 14;          // not scaled
constexpr double kModeTableFontPx = 14.0;        // at 96 DPI
constexpr double kModeHeaderFontPx = 16.0;       // at 96 DPI
constexpr double kMinimumTableWidthPx = 480.0;
constexpr double kNarrowColumnWidthPx = 85.0;
constexpr int kColumnGapPx = 20;
constexpr double kModeWideScreenScale = 1.5;
constexpr int kModeWideScreenTableStretch = 8;
constexpr int kModeTableIndexInLayout = 1;

const char* const kModeTableBinaryKeyword = "ORVANEBINARY";
const char* const kModeDictionaryBinaryKeyword = "ORVANE_BINARY";
const char* const kNoModeKeyword = "NONE";
const char* const kModePlaceholderText = "NA";

enum ModeQuestionAnswer { kModeAnswerYes = 0, kModeAnswerNo = 1 };

// Turns the table's spelling, in any letter case, back into the dictionary's; other texts pass
// through unchanged. CInterfaceModeRow makes the opposite change when it stores a mode.
QString dictionaryKeyword(const QString& mode)
{
    return mode.toUpper() == QLatin1String(kModeTableBinaryKeyword) ? QString::fromLatin1(kModeDictionaryBinaryKeyword)
                                                                : mode;
}

// Whether the interface-mode dictionary holds the keyword: its look-up
// answers NONE's value for every unknown text as well.
bool isKnownMode(const QString& keyword)
{
    const QString upper = keyword.toUpper();
    if (upper == QLatin1String(kNoModeKeyword))
        return true;
    // Round trip: a text the dictionary lacks becomes NONE's value and comes back as NONE's text,
    // which differs from the input, so the result is false.
    return CInterfaceModeDataHelper::interfaceModeToText(CInterfaceModeDataHelper::interfaceModeFromText(keyword))
               .toUpper()
           == upper;
}

} // namespace

CInterfaceModeFullViewPage::CInterfaceModeFullViewPage(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    CHeldButtonRelease::install(this);
    m_scale = screenDpi() / kReferenceDpi;
    // Holds at exactly 1.5, which is 144 DPI; the stretch factors from setupUi then go from 1:3:1
    // to 1:8:1, giving the table more of the width.
    if (m_scale == kModeWideScreenScale)
        m_horizontalLayout->setStretch(kModeTableIndexInLayout, kModeWideScreenTableStretch);

    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    QFont tableFont(defaultFontFamily());
    // The cast drops the fraction: at scale 1.25, 14 px becomes 17.5 and then 17.
    tableFont.setPixelSize(int(kModeTableFontPx * m_scale));
    m_tableView->setFont(tableFont);
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStyleSheet(portHeaderStyleSheet(m_scale));
    QFont headerFont(defaultFontFamily());
    headerFont.setBold(true);
    headerFont.setCapitalization(QFont::AllUppercase);
    headerFont.setUnderline(true);
    headerFont.setPixelSize(int(kModeHeaderFontPx * m_scale));
    m_tableView->horizontalHeader()->setFont(headerFont);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setStyleSheet(portTableStyleSheet());
    m_tableView->setMinimumWidth(int(kMinimumTableWidthPx * m_scale));

    // Exists before any model does, so setReceiverCapabilities can fill its keyword lists first.
    // The page owns it as its parent.
    m_delegate = new CInterfaceModeDelegate(this);
    m_connectedPortName.clear();
}

CInterfaceModeFullViewPage::~CInterfaceModeFullViewPage() = default;

void CInterfaceModeFullViewPage::setupUi()
{
    setObjectName(QStringLiteral("CInterfaceModeFullViewPage"));
    resize(516, 404);
    setWindowTitle(tr("Form"));

    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    QMargins margins = m_horizontalLayout->contentsMargins();
    m_horizontalLayout->setContentsMargins(0, 30, 0, margins.bottom());
    m_horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_tableView = new CInterfacemodeTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    QFont font;
    font.setPointSize(14);
    font.setBold(true);
    font.setWeight(75);
    m_tableView->setFont(font);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setFrameShadow(QFrame::Plain);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setShowGrid(false);
    m_tableView->setGridStyle(Qt::NoPen);
    m_tableView->setWordWrap(false);
    m_tableView->setCornerButtonEnabled(false);
    m_tableView->horizontalHeader()->setMinimumSectionSize(51);
    m_horizontalLayout->addWidget(m_tableView);

    m_horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_horizontalLayout->setStretch(0, 1);
    m_horizontalLayout->setStretch(1, 3);
    m_horizontalLayout->setStretch(2, 1);
}

void CInterfaceModeFullViewPage::setReceiverCapabilities(int familyCode, bool insSupported)
{
    if (m_delegate)
        m_delegate->setModeKeywords(familyCode, insSupported);
}

// The name must equal the Port cell's text exactly, because buildCommands compares the two to
// decide which row needs a question.
void CInterfaceModeFullViewPage::setConnectedPortName(const QString& name)
{
    m_connectedPortName = name;
}

// The model goes in before the delegate, because setEditorDelegate opens editors on the model the
// view holds at that moment. Row heights are set only for rows present now.
void CInterfaceModeFullViewPage::setModel(QAbstractItemModel* model)
{
    m_model = model;
    m_tableView->setModel(model);
    const int rowHeight = int(kRowHeightPx * m_scale);
    for (int row = 0; model && row < model->rowCount(); ++row)
        m_tableView->setRowHeight(row, rowHeight);
    m_tableView->setEditorDelegate(m_delegate);
    // Connected after the view has taken the delegate, so the view's own commitData slot stores
    // the value in the model before the page compares the roles. UniqueConnection keeps repeated
    // setModel calls from reporting one commit several times.
    connect(m_delegate, &QAbstractItemDelegate::commitData, this,
            &CInterfaceModeFullViewPage::onEditorDataChanged, Qt::UniqueConnection);
}

void CInterfaceModeFullViewPage::onEditorDataChanged(QWidget* editor)
{
    Q_UNUSED(editor);
    updateChangedState();
}

// An empty optional sends no signal, whereas false is a real answer, no edits pending, and is
// emitted just as true is.
void CInterfaceModeFullViewPage::updateChangedState()
{
    // The placeholder row: nothing to report yet.
    if (const std::optional<bool> pending =
            PortTableEdits::pendingIgnoringCase(m_tableView->model(), QLatin1String(kModePlaceholderText)))
        emit dataChangedinUI(*pending);
}

void CInterfaceModeFullViewPage::discardChanges()
{
    PortTableEdits::discard(m_tableView->model());
}

// Collects the changed rows, translates and checks each, then puts the commands in sending order.
// The model is only read, so a refused or declined row stays pending in the table.
void CInterfaceModeFullViewPage::buildCommands(QStringList& commands, bool saveConfig)
{
    // Reset ahead of the early return, so an agreement from an earlier call does not carry over.
    m_closeSelected = false;
    commands.clear();
    QString connectedPortCommand;
    QAbstractItemModel* model = m_tableView->model();
    // Until setModel has run, the view shows its own placeholder model while m_model is null, so
    // the list comes back empty.
    if (!model || model != m_model)
        return;

    QList<int> changedRows;
    QHash<int, QList<int>> changedColumns;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            if (cell.data(Qt::DisplayRole) != cell.data(Qt::EditRole)) {
                // New Receive and Response values in row 2 give changedColumns[2] = {1, 3} but a
                // single 2 in changedRows, which keeps table order.
                changedColumns[row] << column;
                if (!changedRows.contains(row))
                    changedRows << row;
            }
        }
    }

    QStringList refusals;
    for (int row : changedRows) {
        // Unchanged cells are read too, since one command carries the port's receive, transmit and
        // response values together; there the edit role equals the receiver's value.
        auto edited = [&](int column) { return model->index(row, column).data(Qt::EditRole).toString(); };
        const QString portText = edited(CInterfaceModeModel::kPortColumn);
        const QString receiveText = dictionaryKeyword(edited(CInterfaceModeModel::kReceiveColumn));
        const QString transmitText = dictionaryKeyword(edited(CInterfaceModeModel::kTransmitColumn));
        const QString responsesText = edited(CInterfaceModeModel::kResponsesColumn);

        const int port = CInterfaceModeDataHelper::portFromText(portText);
        const int receive = CInterfaceModeDataHelper::interfaceModeFromText(receiveText);
        const int transmit = CInterfaceModeDataHelper::interfaceModeFromText(transmitText);
        const int responses = CInterfaceModeDataHelper::onOffFromText(responsesText);

        // A value the dictionaries cannot translate would go out as NONE,
        // port -1 or responses -1 and rewrite a setting the user did not
        // touch: the row is refused instead.
        QStringList faults;
        if (port < 0)
            faults << tr("the receiver knows no port of that name");
        if (!isKnownMode(receiveText))
            faults << tr("the Receive mode \"%1\" is not a value the receiver accepts").arg(receiveText);
        if (!isKnownMode(transmitText))
            faults << tr("the Transmit mode \"%1\" is not a value the receiver accepts").arg(transmitText);
        if (responses < 0)
            faults << tr("the Response setting \"%1\" is not a value the receiver accepts").arg(responsesText);
        if (!faults.isEmpty()) {
            refusals << tr("INTERFACEMODE of %1 not sent: %2.").arg(portText, faults.join(QStringLiteral("; ")));
            continue;
        }

        const QString command = buildInterfaceModeCommand(port, receive, transmit, responses);
        if (portText != m_connectedPortName) {
            commands << command;
            continue;
        }
        const QList<int>& columns = changedColumns.value(row);
        const bool receiveChanged = columns.contains(CInterfaceModeModel::kReceiveColumn);
        const bool transmitChanged = columns.contains(CInterfaceModeModel::kTransmitColumn);
        // Tests the resulting value, not whether it changed: a row edited only to switch responses
        // on needs no question.
        const bool responsesOff = responses == 0;
        if (receiveChanged || transmitChanged || responsesOff) {
            if (!confirmConnectedPortChange(receiveChanged, transmitChanged, responsesOff))
                continue;
            // Only an agreed transmit change raises the flag; a receive or response change alone
            // leaves it down.
            if (transmitChanged)
                m_closeSelected = true;
        }
        // Held back instead of appended, because commands sent after it might no longer get
        // through.
        connectedPortCommand = command;
    }

    // SAVECONFIG is never sent alone. With two other ports and the connected one changed, the
    // order is those two, SAVECONFIG, then the connected port's command.
    if (saveConfig && (!commands.isEmpty() || !connectedPortCommand.isEmpty()))
        commands << buildSaveConfigCommand();
    m_connectedPortCommand = !connectedPortCommand.isEmpty();
    if (m_connectedPortCommand)
        commands << connectedPortCommand;

    if (!refusals.isEmpty())
        CMessageBoxService::warning(nullptr, tr("Warning"), refusals.join(QLatin1Char('\n')), QMessageBox::Ok,
                                    QMessageBox::NoButton, this);
}

// The mode changes are tested before the response one, so with Receive changed and responses off
// only the receive text appears. The caller passes at least one true flag, or the text would stay
// empty. The answer is a position in the button list, so the buttons must keep the order of
// ModeQuestionAnswer; any result but Yes counts as a refusal.
bool CInterfaceModeFullViewPage::confirmConnectedPortChange(bool receiveChanged, bool transmitChanged,
                                                            bool responsesOff)
{
    CMessageBoxService::ChoiceRequest request;
    request.icon = QMessageBox::Warning;
    request.title = tr("Change settings");
    if (transmitChanged && receiveChanged)
        request.text = tr("Connection will be lost as current connected port transmit and receive types are "
                          "changed.\r\nDo you wish to continue?");
    else if (transmitChanged)
        request.text = tr("Connection will be lost as current connected port transmit type is changed.\r\n"
                          "Do you wish to continue?");
    else if (receiveChanged)
        request.text = tr("Tarvik cannot send commands as current connected port receive type is changed.\r\n"
                          "Do you wish to continue?");
    else if (responsesOff)
        request.text = tr("Tarvik cannot receive command responses as response generation of current "
                          "connected port will be Off.\r\nDo you wish to continue?");
    request.fontFamily = defaultFontFamily();
    request.fontPixelSize = kModeQuestionFontPx;
    request.textFormat = Qt::RichText;
    request.buttons << CMessageBoxService::CustomButton{tr("Yes"), QMessageBox::YesRole}
                    << CMessageBoxService::CustomButton{tr("No"), QMessageBox::NoRole};
    // Enter keeps the connection.
    request.defaultIndex = 1;
    request.owner = this;
    return CMessageBoxService::choose(request) == kModeAnswerYes;
}

// Port and Response get a fixed scaled width and the two mode columns share the rest. At scale 1
// with a table 600 px wide, each mode column gets (600 - 170 - 20) / 2 = 205. The gap of 20 is not
// scaled.
void CInterfaceModeFullViewPage::resizeEvent(QResizeEvent* event)
{
    const int narrow = int(kNarrowColumnWidthPx * m_scale);
    const int wide = (m_tableView->width() - 2 * narrow - kColumnGapPx) / 2;
    m_tableView->setColumnWidth(CInterfaceModeModel::kPortColumn, narrow);
    m_tableView->setColumnWidth(CInterfaceModeModel::kResponsesColumn, narrow);
    m_tableView->setColumnWidth(CInterfaceModeModel::kReceiveColumn, wide);
    m_tableView->setColumnWidth(CInterfaceModeModel::kTransmitColumn, wide);
    QWidget::resizeEvent(event);
}
