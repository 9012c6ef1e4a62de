/*
 * Runs the serial port table as an editing form: it spreads ALL-row choices over the ports, tracks
 * pending edits and turns them into commands. The delegate's applyChangesToAll signal leads to
 * applychangesToAll, which keeps row 0 and the port rows in step; its commitData signal leads to
 * updateChangedState, which announces whether edits are pending. A pending edit is a cell whose
 * display and edit roles differ, and buildCommands works from that same difference. It returns
 * nothing until setModel has run. The answer to the reconnect question stays in members for the
 * caller to read after buildCommands.
 */
#include "CSerialConfigFullViewPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CHeldButtonRelease.h"
#include "CInterfaceModeDataHelper.h"
#include "CMessageBoxService.h"
#include "CPortConfigDecoders.h"
#include "CSerialConfigDataHelper.h"
#include "CSerialConfigDelegate.h"
#include "CSerialConfigModel.h"
#include "CSerialConfigTableView.h"
#include "CommandEncoders.h"
#include "PortTableStyle.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "PortTableEdits.h"

namespace {

constexpr int kCheckedState = 2;   // Qt::Checked
constexpr int kFirstPortRow = 1;
// Has to equal the model's column count: buildCommands looks for edits in this many columns and
// resizeEvent divides the table width by it.
constexpr int kSerialPageColumnCount = 8;
constexpr int kSerialQuestionFontPx = 14;
constexpr double kSerialTableFontPx = 14.0;   // at 96 DPI
constexpr int kSerialMinimumHeaderFontPx = 11;   // at 96 DPI
constexpr int kSerialMaximumHeaderFontPx = 16;   // at 96 DPI
constexpr int kSerialHeaderFontWidthDivisor = 80;

const char* const kEchoKeyPrefix = "Echo";
const char* const kSerialSaveConfigKey = "Saveconfig";

// Answers of the connected port's question, in button order.
enum SerialQuestionAnswer { kSerialAnswerCancel = 0, kSerialAnswerSubmit = 1, kSerialAnswerSubmitAndReconnect = 2 };

// The edit-role values of one port row, read for its commands.
struct SerialRowValues {
    QString port;
    int baudRate = 0;
    QChar parity;
    int dataBits = 0;
    int stopBits = 0;
    QString handshake;
    bool echo = false;
    bool breakDetection = false;
};

// An unreadable number comes out as 0 and an empty parity as a null QChar; buildCommands checks
// for these before it builds a SERIALCONFIG command.
SerialRowValues readEditedRow(const QAbstractItemModel* model, int row)
{
    auto edited = [&](int column) { return model->index(row, column).data(Qt::EditRole); };
    SerialRowValues values;
    values.port = edited(CSerialConfigModel::kPortColumn).toString();
    values.baudRate = edited(CSerialConfigModel::kBaudRateColumn).toInt();
    const QString parity = edited(CSerialConfigModel::kParityColumn).toString();
    values.parity = parity.isEmpty() ? QChar() : parity.at(0);
    values.dataBits = edited(CSerialConfigModel::kDataBitsColumn).toInt();
    values.stopBits = edited(CSerialConfigModel::kStopBitsColumn).toInt();
    values.handshake = edited(CSerialConfigModel::kHandshakeColumn).toString();
    values.echo = edited(CSerialConfigModel::kEchoColumn).toBool();
    values.breakDetection = edited(CSerialConfigModel::kBreakColumn).toInt() != 0;
    return values;
}

} // namespace

CSerialConfigFullViewPage::CSerialConfigFullViewPage(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    CHeldButtonRelease::install(this);
    m_scale = screenDpi() / kReferenceDpi;

    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStyleSheet(portHeaderStyleSheet(m_scale));
    // A header under a style sheet takes later font changes (the resize's)
    // only when it had a font of its own before it was first polished.
    QFont headerFont(defaultFontFamily());
    headerFont.setCapitalization(QFont::AllUppercase);
    m_tableView->horizontalHeader()->setFont(headerFont);
    m_tableView->setStyleSheet(portTableStyleSheet());
    m_tableView->setAlternatingRowColors(true);

    // Has to exist before the slot call below, which stores the editable flag in it. No model is
    // set at that point, so the call touches no rows.
    m_delegate = new CSerialConfigDelegate(this);
    connect(m_delegate, &CSerialConfigDelegate::applyChangesToAll, this,
            &CSerialConfigFullViewPage::applychangesToAll);

    // Baud Rate editing is always on; the switch itself stays hidden.
    on_m_bChkBoxAdvnanceConfig_stateChanged(kCheckedState);
    m_bChkBoxAdvnanceConfig->hide();

    // The columns whose change calls for a SERIALCONFIG command. Echo is left out because it has a
    // command of its own.
    m_serialConfigColumns = {CSerialConfigModel::kBaudRateColumn, CSerialConfigModel::kParityColumn,
                             CSerialConfigModel::kDataBitsColumn, CSerialConfigModel::kStopBitsColumn,
                             CSerialConfigModel::kHandshakeColumn, CSerialConfigModel::kBreakColumn};
}

CSerialConfigFullViewPage::~CSerialConfigFullViewPage() = default;

void CSerialConfigFullViewPage::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CSerialConfigFullViewPage"));
    resize(400, 300);
    setWindowTitle(tr("Form"));

    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->addItem(new QSpacerItem(37, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_verticalLayout = new QVBoxLayout();
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    m_horizontalLayout2 = new QHBoxLayout();
    m_horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    QMargins margins = m_horizontalLayout2->contentsMargins();
    margins.setRight(10);
    m_horizontalLayout2->setContentsMargins(margins);
    m_horizontalLayout2->addItem(new QSpacerItem(168, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_bChkBoxAdvnanceConfig = new QCheckBox(this);
    m_bChkBoxAdvnanceConfig->setObjectName(QStringLiteral("m_bChkBoxAdvnanceConfig"));
    m_bChkBoxAdvnanceConfig->setText(tr("Advanced configuration"));
    QFont checkFont = m_bChkBoxAdvnanceConfig->font();
    checkFont.setPointSize(12);
    m_bChkBoxAdvnanceConfig->setFont(checkFont);
    m_bChkBoxAdvnanceConfig->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator {width: 25px;height: 25px;}"
        "QCheckBox::indicator:unchecked{image: url(:/new/prefix1/images/checkbox_unchecked.png);}"
        "QCheckBox::indicator:checked{image: url(:/new/prefix1/images/checkbox_checked.png);}"));
    m_horizontalLayout2->addWidget(m_bChkBoxAdvnanceConfig);
    m_verticalLayout->addLayout(m_horizontalLayout2);

    m_tableView = new CSerialConfigTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setFrameShadow(QFrame::Plain);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setShowGrid(false);
    m_tableView->setGridStyle(Qt::NoPen);
    m_tableView->setWordWrap(false);
    m_tableView->setCornerButtonEnabled(false);
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_verticalLayout->addWidget(m_tableView);

    m_horizontalLayout->addLayout(m_verticalLayout, 1);
    m_horizontalLayout->addItem(new QSpacerItem(37, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    connect(m_bChkBoxAdvnanceConfig, &QCheckBox::stateChanged, this,
            &CSerialConfigFullViewPage::on_m_bChkBoxAdvnanceConfig_stateChanged);
}

void CSerialConfigFullViewPage::setConnectedPortName(const QString& name)
{
    m_connectedPortName = name;
}

void CSerialConfigFullViewPage::setModel(CSerialConfigModel* model)
{
    // Set before the table gets its delegate: opening editors loads their values, which can
    // already send applyChangesToAll, and applychangesToAll returns early without m_model.
    m_model = model;
    m_tableView->setModel(model);
    m_tableView->setEditorDelegate(m_delegate);
    // Qt calls slots in the order they were connected, so this follows the hand-over of the
    // delegate: the view's commit handling can then store the value before updateChangedState
    // reads it. UniqueConnection keeps a second setModel call from making the slot run twice per
    // commit.
    connect(m_delegate, &QAbstractItemDelegate::commitData, this,
            &CSerialConfigFullViewPage::onEditorDataChanged, Qt::UniqueConnection);
}

// A write makes the model emit dataChanged, the view reloads the cell's editor, and the widget's
// change signal would come back as another applyChangesToAll. commitData stays connected, so the
// pending state is still refreshed.
void CSerialConfigFullViewPage::setWithoutReports(const QModelIndex& index, const QVariant& value)
{
    // Only this page's own connection is cut: other listeners keep theirs.
    disconnect(m_delegate, &CSerialConfigDelegate::applyChangesToAll, this,
               &CSerialConfigFullViewPage::applychangesToAll);
    m_model->setData(index, value, Qt::EditRole);
    connect(m_delegate, &CSerialConfigDelegate::applyChangesToAll, this,
            &CSerialConfigFullViewPage::applychangesToAll);
}

// Works in two directions: a change in the ALL row is copied to each port row, and a change in a
// port row makes the ALL cell of that column be worked out again.
void CSerialConfigFullViewPage::applychangesToAll(bool isAllRow, int iColumn, QVariant varData)
{
    if (!m_model)
        return;
    m_delegate->setApplyingToAll(true);
    const int rows = m_model->rowCount();

    // An unticked ALL check box gives the text "false", which is not empty, so it passes the test
    // below and is spread.
    if (isAllRow) {
        // A combo box without selection gives nothing to spread.
        if (varData.toString().isEmpty()) {
            m_delegate->setApplyingToAll(false);
            return;
        }
        // Without the cut, the first port written would report itself while the others still hold
        // old values. With three ports going from 9600 to 115200, row 1 alone would make the
        // column look mixed, and the ALL cell would be set to 0 in the middle of the loop.
        disconnect(m_delegate, &CSerialConfigDelegate::applyChangesToAll, this,
                   &CSerialConfigFullViewPage::applychangesToAll);
        for (int row = kFirstPortRow; row < rows; ++row)
            m_model->setData(m_model->index(row, iColumn), varData, Qt::EditRole);
        connect(m_delegate, &CSerialConfigDelegate::applyChangesToAll, this,
                &CSerialConfigFullViewPage::applychangesToAll);
        m_delegate->setApplyingToAll(false);
        return;
    }

    // The ALL row shows a column's value exactly when every port shares it,
    // otherwise a value no editor offers (no selection, unticked).
    const QModelIndex allCell = m_model->index(0, iColumn);
    if (rows > kFirstPortRow) {
        // The first port is the reference and values are compared as text. A table with one port
        // skips the loop and counts as shared.
        const QString first = m_model->index(kFirstPortRow, iColumn).data(Qt::EditRole).toString();
        bool shared = true;
        for (int row = kFirstPortRow + 1; row < rows; ++row) {
            if (m_model->index(row, iColumn).data(Qt::EditRole).toString() != first) {
                shared = false;
                break;
            }
        }
        // Ports at 9600, 9600, 9600 put 9600 in the ALL cell; 9600, 9600, 19200 put 0 there, which
        // the baud rate list does not contain. A check box shows the 0 as unticked.
        setWithoutReports(allCell, shared ? m_model->index(kFirstPortRow, iColumn).data(Qt::EditRole)
                                          : QVariant(0));
    }
    m_delegate->setApplyingToAll(false);
}

void CSerialConfigFullViewPage::onEditorDataChanged(QWidget* editor)
{
    Q_UNUSED(editor);
    updateChangedState();
}

// The scan does not stop at the first difference, because each port cell also gets a dataChanged
// that lets the view reload its editor and changed mark. A reload leads back here only when it
// alters what a widget shows, so the recursion comes to an end.
void CSerialConfigFullViewPage::updateChangedState()
{
    const QAbstractItemModel* model = m_tableView->model();
    bool changed = false;
    for (int row = kFirstPortRow; model && row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            if (cell.data(Qt::DisplayRole) != cell.data(Qt::EditRole))
                changed = true;
            if (m_model)
                emit m_model->dataChanged(cell, cell, {Qt::EditRole});
        }
    }
    emit dataChangedinUI(changed);
}

void CSerialConfigFullViewPage::discardChanges()
{
    PortTableEdits::discard(m_tableView->model(), kFirstPortRow);
}

// Only the checked state allows baud rate editing. The delegate gets the flag first, because each
// setData below can make the view reload an editor, and setEditorData then reads the flag from the
// delegate.
void CSerialConfigFullViewPage::on_m_bChkBoxAdvnanceConfig_stateChanged(int state)
{
    const bool editable = state == kCheckedState;
    m_delegate->setBaudRateEditable(editable);
    if (!m_model)
        return;
    for (int row = kFirstPortRow; row < m_model->rowCount(); ++row)
        m_model->setData(m_model->index(row, CSerialConfigModel::kBaudRateColumn), editable,
                         kBaudRateEditableRole);
}

// Works in two passes: the first collects the changed rows and columns, the second checks each row
// and adds its commands. Echo and line settings are separate commands under separate keys, so one
// can be refused or cancelled while the other stays.
QHash<QString, QString> CSerialConfigFullViewPage::buildCommands(bool saveConfig)
{
    m_dataBitsChanged = false;
    QHash<QString, QString> commands;
    const QAbstractItemModel* model = m_tableView->model();
    if (!m_model || model != m_model)
        return commands;

    // Changed rows and their changed columns, in order.
    QList<int> changedRows;
    // QHash has no fixed order, so changedRows keeps the table order for the warning text.
    QHash<int, QList<int>> changedColumns;
    for (int row = kFirstPortRow; row < m_model->rowCount(); ++row) {
        for (int column = 0; column < kSerialPageColumnCount; ++column) {
            const QModelIndex cell = m_model->index(row, column);
            if (cell.data(Qt::EditRole).toString() != cell.data(Qt::DisplayRole).toString())
                changedColumns[row] << column;
        }
        if (changedColumns.contains(row))
            changedRows << row;
    }

    QStringList refusals;
    for (int row : changedRows) {
        const QList<int>& columns = changedColumns.value(row);
        const SerialRowValues values = readEditedRow(m_model, row);

        // Comes before the SERIALCONFIG checks, so an echo command stays in the result even if the
        // row's line settings are refused or the user cancels. A port text of COM1 gives the key
        // EchoCOM1 next to the key COM1.
        if (columns.contains(CSerialConfigModel::kEchoColumn)) {
            const int echoPort = CInterfaceModeDataHelper::portFromText(values.port);
            if (echoPort < 0) {
                refusals << tr("ECHO of %1 not sent: the receiver knows no port of that name.").arg(values.port);
            } else {
                const int state = CEcho::echoSwitchFromText(values.echo ? QStringLiteral("ON")
                                                                        : QStringLiteral("OFF"));
                commands.insert(QLatin1String(kEchoKeyPrefix) + values.port, buildEchoCommand(echoPort, state));
            }
        }

        // A row where only Echo changed stops here and needs no SERIALCONFIG.
        bool lineSettingsChanged = false;
        for (int column : columns)
            lineSettingsChanged = lineSettingsChanged || m_serialConfigColumns.contains(column);
        if (!lineSettingsChanged)
            continue;

        // A value the receiver would read otherwise than shown (an unknown
        // port or keyword, an editor left without selection) is never sent:
        // it would rewrite settings the user did not touch.
        QStringList faults;
        // SERIALCONFIG carries all of the port's line settings, so values the user did not change
        // are checked as well. The checks do not stop at the first fault, so one warning names
        // them all.
        const int port = CSerialConfigDataHelper::portFromText(values.port);
        if (port < 0)
            faults << tr("the receiver knows no serial port of that name");
        if (values.baudRate <= 0)
            faults << tr("the Baud Rate holds no value");
        if (values.parity != QLatin1Char('N') && values.parity != QLatin1Char('E')
            && values.parity != QLatin1Char('O'))
            faults << tr("the Parity holds no valid value");
        if (values.dataBits != 7 && values.dataBits != 8)
            faults << tr("the Data Bits hold no valid value");
        if (values.stopBits != 1 && values.stopBits != 2)
            faults << tr("the Stop Bits hold no valid value");
        // The keyword is converted to the receiver's value and back; one that does not come back
        // as the same text is refused. The row's text is upper-cased for the comparison.
        if (values.handshake.isEmpty()
            || CSerialConfigDataHelper::handshakeToText(CSerialConfigDataHelper::handshakeFromText(values.handshake))
                   != values.handshake.toUpper())
            faults << tr("the HandShake \"%1\" is not a value the receiver accepts").arg(values.handshake);
        if (!faults.isEmpty()) {
            refusals << tr("SERIALCONFIG of %1 not sent: %2.").arg(values.port, faults.join(QStringLiteral("; ")));
            continue;
        }

        // Asked only once the values have passed the checks, so the user is not questioned about a
        // command that would be refused. Cancel drops this port's SERIALCONFIG and the loop goes
        // on with the next row.
        if (values.port == m_connectedPortName) {
            // A reconnect while the question is up retires the page's tile:
            // the answer is then Cancel.
            if (!askAboutConnectedPort(row, columns, changedRows.size()))
                continue;
        }

        commands.insert(values.port,
                        buildSerialConfigCommand(port, uint(values.baudRate),
                                                 CSerialConfigDataHelper::parityFromChar(values.parity),
                                                 uint(values.dataBits), uint(values.stopBits),
                                                 CSerialConfigDataHelper::handshakeFromText(values.handshake),
                                                 CSerialConfigDataHelper::breakValue(values.breakDetection)));
    }

    // An echo command alone is enough for the save; if everything was refused or cancelled, no
    // save command is added.
    if (saveConfig && !commands.isEmpty())
        commands.insert(QLatin1String(kSerialSaveConfigKey), buildSaveConfigCommand());

    if (!refusals.isEmpty())
        CMessageBoxService::warning(nullptr, tr("Warning"), refusals.join(QLatin1Char('\n')), QMessageBox::Ok,
                                    QMessageBox::NoButton, this);
    return commands;
}

// Stores the new settings before asking, so reconnectSettings holds them whatever the answer is.
// Both flags start at false and at most one is set: Submit sets m_closeSelected, Submit and
// Reconnect sets m_reconnectSelected, and Cancel leaves both false.
bool CSerialConfigFullViewPage::askAboutConnectedPort(int row, const QList<int>& changedColumns,
                                                      int changedRowCount)
{
    const SerialRowValues values = readEditedRow(m_model, row);
    m_reconnectSettings.clear();
    m_reconnectSettings.insert(eBaudRate, uint(values.baudRate));
    m_reconnectSettings.insert(eParity, values.parity);
    m_reconnectSettings.insert(eDataBits, uint(values.dataBits));
    m_reconnectSettings.insert(eStopBits, uint(values.stopBits));
    m_reconnectSettings.insert(eFlowControl, values.handshake);

    m_dataBitsChanged = changedColumns.contains(CSerialConfigModel::kDataBitsColumn);
    m_reconnectSelected = false;
    m_closeSelected = false;

    CMessageBoxService::ChoiceRequest request;
    request.title = tr("Change settings");
    request.text = tr("Connection will be lost as current connected port settings are changed.\r\n"
                      "Select below to continue");
    request.fontFamily = defaultFontFamily();
    request.fontPixelSize = kSerialQuestionFontPx;
    request.textFormat = Qt::RichText;
    // The order has to match SerialQuestionAnswer, because the answer is the button's position.
    // Submit and Reconnect comes last, so leaving it out does not shift the others. With more than
    // one changed port the first button says that only the current port's settings are cancelled.
    request.buttons << CMessageBoxService::CustomButton{
        changedRowCount > 1 ? tr("Cancel\r\n Current port Settings") : tr("Cancel"), QMessageBox::RejectRole};
    request.buttons << CMessageBoxService::CustomButton{tr("Submit"), QMessageBox::AcceptRole};
    // A data-bits change cannot be followed by a reconnect.
    if (!m_dataBitsChanged)
        request.buttons << CMessageBoxService::CustomButton{tr("Submit and Reconnect"), QMessageBox::AcceptRole};
    // Enter keeps the connection.
    request.defaultIndex = 0;
    request.owner = this;

    switch (CMessageBoxService::choose(request)) {
    case kSerialAnswerSubmit:
        m_closeSelected = true;
        return true;
    case kSerialAnswerSubmitAndReconnect:
        m_reconnectSelected = true;
        return true;
    default:
        return false;
    }
}

void CSerialConfigFullViewPage::resizeEvent(QResizeEvent* event)
{
    const int tableWidth = m_tableView->width();
    // Whole-number division: at 1003 px each column gets 125 and 3 px remain, which the stretched
    // last section takes.
    for (int column = 0; column < kSerialPageColumnCount; ++column)
        m_tableView->setColumnWidth(column, tableWidth / kSerialPageColumnCount);
    QWidget::resizeEvent(event);

    // With a scale of 1.0 the limits are 11 and 16: a width of 1200 gives 15, 800 gives 10 and is
    // raised to 11, 1600 gives 20 and is cut to 16. The table font follows the header size but
    // stops at 14.
    const int headerPx = qBound(int(kSerialMinimumHeaderFontPx * m_scale), tableWidth / kSerialHeaderFontWidthDivisor,
                                int(kSerialMaximumHeaderFontPx * m_scale));
    QFont tableFont(defaultFontFamily());
    tableFont.setBold(true);
    tableFont.setPixelSize(qMin(int(kSerialTableFontPx * m_scale), headerPx));
    m_tableView->setFont(tableFont);
    QFont headerFont(defaultFontFamily());
    headerFont.setBold(true);
    headerFont.setCapitalization(QFont::AllUppercase);
    headerFont.setUnderline(true);
    headerFont.setPixelSize(headerPx);
    m_tableView->horizontalHeader()->setFont(headerFont);
}
