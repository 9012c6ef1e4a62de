/*
 * Shows the ICOM table, reports after each commit whether edits are pending, and turns the changed
 * rows into commands. The view and this page both listen to the delegate's commitData: the view
 * stores the value, then the page compares the model's display and edit roles. buildCommands makes
 * the same comparison row by row, so it needs setModel to have run. A question about the
 * connection's own port leaves its answer in the reconnect and close members, which are there for
 * the caller to read after buildCommands.
 */
#include "CIcomConfigFullViewPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>

#include "CHeldButtonRelease.h"
#include "CIcomConfigDelegate.h"
#include "CIcomConfigModel.h"
#include "CIcomConfigTableView.h"
#include "CMessageBoxService.h"
#include "CPortConfigDecoders.h"
#include "CommandEncoders.h"
#include "PortTableStyle.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "PortTableEdits.h"

namespace {

constexpr double kFontPx = 14.0;             // at 96 DPI
constexpr double kHeaderFontPx = 16.0;       // at 96 DPI
constexpr int kColumnCount = 3;
constexpr int kMinimumHeaderFontPx = 11;       // at 96 DPI
constexpr int kMaximumHeaderFontPx = 16;       // at 96 DPI
constexpr int kHeaderFontWidthDivisor = 30;
constexpr double kWideScreenScale = 1.5;
constexpr int kWideScreenTableStretch = 8;
// setupUi adds a spacer, the table and another spacer, which puts the table at index 1; this must
// follow a change of that order.
constexpr int kTableIndexInLayout = 1;

const char* const kSaveConfigKey = "Saveconfig";
const char* const kDisabledProtocol = "DISABLED";
const char* const kEndpointPrefix = ":";
const char* const kPlaceholderText = "NA";

// The values are the positions of the buttons in the request that confirmConnectedPortChange
// fills, so both orders must stay the same.
enum QuestionAnswer { kAnswerCancel = 0, kAnswerSubmitAndClose = 1, kAnswerSubmitAndReconnect = 2 };

// The port number as the receiver's endpoint needs it, or 0.
int validPortNumber(const QString& text)
{
    // Zero can mark failure because it lies outside the accepted range: " 6002 " gives 6002, while
    // an empty text, "abc", "0" and "65536" all give 0.
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < kMinimumIcomPortNumber || number > kMaximumIcomPortNumber)
        return 0;
    return number;
}

} // namespace

CIcomConfigFullViewPage::CIcomConfigFullViewPage(QWidget* parent)
    : QWidget(parent)
{
    // Creates the layout and the table view that the rest of the constructor dereferences, so it
    // comes first.
    setupUi();
    CHeldButtonRelease::install(this);
    setStyleSheet(QStringLiteral("border:none"));
    m_scale = screenDpi() / kReferenceDpi;
    // An exact comparison works because 1.5 has an exact binary form; a scale of 1.25 or 2.0
    // leaves the stretch alone.
    if (m_scale == kWideScreenScale)
        m_horizontalLayout->setStretch(kTableIndexInLayout, kWideScreenTableStretch);

    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    QFont tableFont(defaultFontFamily());
    tableFont.setPixelSize(int(kFontPx * m_scale));
    m_tableView->setFont(tableFont);
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStyleSheet(portHeaderStyleSheet(m_scale));
    QFont headerFont(defaultFontFamily());
    headerFont.setBold(true);
    headerFont.setCapitalization(QFont::AllUppercase);
    headerFont.setUnderline(true);
    headerFont.setPixelSize(int(kHeaderFontPx * m_scale));
    m_tableView->horizontalHeader()->setFont(headerFont);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setStyleSheet(portTableStyleSheet());

    // Parented to the page because a view does not take ownership of its delegate.
    m_delegate = new CIcomConfigDelegate(this);
}

CIcomConfigFullViewPage::~CIcomConfigFullViewPage() = default;

void CIcomConfigFullViewPage::setupUi()
{
    setObjectName(QStringLiteral("CIcomConfigFullViewPage"));
    resize(532, 385);
    setWindowTitle(tr("Form"));

    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->addItem(new QSpacerItem(120, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_tableView = new CIcomConfigTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setStyleSheet(QStringLiteral("border:none"));
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setShowGrid(false);
    m_horizontalLayout->addWidget(m_tableView);
    m_horizontalLayout->addItem(new QSpacerItem(120, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void CIcomConfigFullViewPage::setConnectedPortName(const QString& name)
{
    m_connectedPortName = name;
}

void CIcomConfigFullViewPage::setModel(QAbstractItemModel* model)
{
    // Remembered so that buildCommands can tell this model from the view's placeholder.
    m_model = model;
    m_tableView->setModel(model);
    const int rowHeight = int(kRowHeightPx * m_scale);
    // Heights are set, and editors opened below, just for the rows present now; rows the model
    // gains later need another setModel call.
    for (int row = 0; model && row < model->rowCount(); ++row)
        m_tableView->setRowHeight(row, rowHeight);
    m_tableView->setEditorDelegate(m_delegate);
    // Connected after the view has taken the delegate: slots run in connection order, so the model
    // already holds the new value when the page looks at it. The unique connection keeps a
    // repeated setModel from doubling the report.
    connect(m_delegate, &QAbstractItemDelegate::commitData, this, &CIcomConfigFullViewPage::onEditorDataChanged,
            Qt::UniqueConnection);
}

void CIcomConfigFullViewPage::onEditorDataChanged(QWidget* editor)
{
    Q_UNUSED(editor);
    updateChangedState();
}

// Emits false as well as true, so a listener also learns when the last edit has been taken back.
void CIcomConfigFullViewPage::updateChangedState()
{
    // The placeholder row: nothing to report yet.
    if (const std::optional<bool> pending =
            PortTableEdits::pendingIgnoringCase(m_tableView->model(), QLatin1String(kPlaceholderText)))
        emit dataChangedinUI(*pending);
}

void CIcomConfigFullViewPage::discardChanges()
{
    PortTableEdits::discard(m_tableView->model());
}

QHash<QString, QString> CIcomConfigFullViewPage::buildCommands(bool saveConfig)
{
    m_closeSelected = false;
    QHash<QString, QString> commands;
    QAbstractItemModel* model = m_tableView->model();
    // Before setModel the view shows its placeholder while m_model is null; the two differ and the
    // result is empty.
    if (!model || model != m_model)
        return commands;

    // Rows are gathered before any is handled because the question's Cancel label depends on how
    // many changed.
    QList<int> changedRows;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            const QModelIndex cell = model->index(row, column);
            // Case does not count, so "tcp" against "TCP" is no change; a row with two edited
            // cells is still listed once.
            if (cell.data(Qt::DisplayRole).toString().toUpper() != cell.data(Qt::EditRole).toString().toUpper()
                && !changedRows.contains(row))
                changedRows << row;
        }
    }

    QStringList refusals;
    for (int row : changedRows) {
        // Reads the edit role for unchanged cells too, since a command carries the whole row:
        // changing just the protocol still sends the port number.
        auto edited = [&](int column) { return model->index(row, column).data(Qt::EditRole).toString(); };
        const QString portText = edited(CIcomConfigModel::kPortColumn);
        const QString portNumber = edited(CIcomConfigModel::kPortNumberColumn);
        const QString protocolText = edited(CIcomConfigModel::kProtocolColumn);
        const int port = CIcomConfig::icomPortFromText(portText);
        const int protocol = CIcomConfig::icomProtocolFromText(protocolText);

        // Port 0, protocol -1 or an endpoint without a usable number would
        // rewrite the port's settings with something the user never chose.
        QStringList faults;
        if (port == 0)
            faults << tr("the receiver knows no ICOM port of that name");
        if (protocol < 0)
            faults << tr("the Protocol \"%1\" is not a value the receiver accepts").arg(protocolText);
        const int number = validPortNumber(portNumber);
        if (number == 0)
            faults << tr("the Port Number \"%1\" is not a number from %2 to %3")
                          .arg(portNumber)
                          .arg(kMinimumIcomPortNumber)
                          .arg(kMaximumIcomPortNumber);
        if (!faults.isEmpty()) {
            // Giving both texts to one arg call fills them in a single pass, so a "%1" inside the
            // faults is not taken for a placeholder. The loop then goes on with the other rows.
            refusals << tr("ICOMCONFIG of %1 not sent: %2.").arg(portText, faults.join(QStringLiteral("; ")));
            continue;
        }

        // Asked after validation, so the user is not questioned about a row that would be refused
        // anyway. Cancel drops this row's command and leaves the others.
        if (portText == m_connectedPortName
            && !confirmConnectedPortChange(portNumber, protocolText, changedRows.size()))
            continue;

        // The endpoint is built from the parsed number, not the typed text: "06002" becomes
        // ":6002".
        commands.insert(portText, buildIcomConfigCommand(port, protocol,
                                                         QLatin1String(kEndpointPrefix) + QString::number(number)));
    }

    // With every row refused or cancelled there is nothing to save, so no save command goes out
    // alone.
    if (saveConfig && !commands.isEmpty())
        commands.insert(QLatin1String(kSaveConfigKey), buildSaveConfigCommand());

    // Shown once after the loop, with one line per refused row.
    if (!refusals.isEmpty())
        CMessageBoxService::warning(nullptr, tr("Warning"), refusals.join(QLatin1Char('\n')), QMessageBox::Ok,
                                    QMessageBox::NoButton, this);
    return commands;
}

bool CIcomConfigFullViewPage::confirmConnectedPortChange(const QString& portNumber, const QString& protocol,
                                                         int changedRowCount)
{
    // Kept whatever the answer; read only after a change of the own port.
    m_reconnectSettings = {{eNetworkPort, portNumber}, {eProtocol, protocol}};
    m_reconnectSelected = false;
    m_closeSelected = false;

    CMessageBoxService::ChoiceRequest request;
    request.icon = QMessageBox::Warning;
    request.title = tr("Change settings");
    request.text = tr("Connection will be lost as current connected port settings are changed.\r\n"
                      "Select below to continue");
    request.fontFamily = defaultFontFamily();
    request.fontPixelSize = int(kFontPx);
    request.textFormat = Qt::RichText;
    // With several changed rows Cancel holds back just the connected port's change, and the longer
    // label says so.
    request.buttons << CMessageBoxService::CustomButton{
        changedRowCount > 1 ? tr("Cancel\r\n Current port Settings") : tr("Cancel"), QMessageBox::RejectRole};
    // The optional reconnect button comes last, so leaving it out does not shift the positions of
    // the other two.
    request.buttons << CMessageBoxService::CustomButton{tr("Submit and Close"), QMessageBox::AcceptRole};
    // A disabled port cannot be reconnected to.
    if (protocol != QLatin1String(kDisabledProtocol))
        request.buttons << CMessageBoxService::CustomButton{tr("Submit and Reconnect"), QMessageBox::AcceptRole};
    // Enter keeps the connection.
    request.defaultIndex = 0;
    request.owner = this;

    switch (CMessageBoxService::choose(request)) {
    case kAnswerSubmitAndClose:
        m_closeSelected = true;
        return true;
    case kAnswerSubmitAndReconnect:
        m_reconnectSelected = true;
        return true;
    // Any other answer counts as Cancel, with both flags still false from above.
    default:
        return false;
    }
}

void CIcomConfigFullViewPage::resizeEvent(QResizeEvent* event)
{
    const int tableWidth = m_tableView->width();
    // Integer division drops up to two pixels, which the stretched last section takes up: a width
    // of 532 gives 177 per column and one left over.
    for (int column = 0; column < kColumnCount; ++column)
        m_tableView->setColumnWidth(column, tableWidth / kColumnCount);
    QWidget::resizeEvent(event);

    // At scale 1 a table 390 wide gives 13, one 600 wide gives 20 and is capped at 16, and one 240
    // wide gives 8 and is raised to 11.
    const int headerPx = qBound(int(kMinimumHeaderFontPx * m_scale), tableWidth / kHeaderFontWidthDivisor,
                                int(kMaximumHeaderFontPx * m_scale));
    QFont tableFont(defaultFontFamily());
    tableFont.setBold(true);
    // Cells follow the header's size but stop at their own limit: a header of 16 leaves them at 14
    // at scale 1.
    tableFont.setPixelSize(qMin(headerPx, int(kFontPx * m_scale)));
    m_tableView->setFont(tableFont);
    QFont headerFont(defaultFontFamily());
    headerFont.setBold(true);
    headerFont.setCapitalization(QFont::AllUppercase);
    headerFont.setUnderline(true);
    headerFont.setPixelSize(headerPx);
    m_tableView->horizontalHeader()->setFont(headerFont);
}
