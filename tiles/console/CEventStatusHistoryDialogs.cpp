/*
 * Builds two frameless dialogs in code and leaves the work behind them to the event panel. One
 * collects a folder and shows a warning when hasEnoughSpace rejects it; the other collects a
 * file-name template. The Ok and Save buttons are connected signal to signal, so the panel reacts
 * to the dialog's signal, reads the value through folderPath or fileName and closes the dialog
 * itself. Dragging works the same way in both: startsDrag stores an offset on a press and
 * mouseMoveEvent applies it while the button is held.
 */
#include "CEventStatusHistoryDialogs.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CEventStatusHistoryStorage.h"
#include "CEventStatusHistoryTitleBar.h"
#include "CEventStatusHistoryWidget.h"
#include "DataFolders.h"

namespace {

// Qt::Dialog makes the widget a window of its own although it has a parent, and the parent still
// owns it. Without a system frame there is nothing to drag or close the window by, so the title
// bars and the mouse handlers below take over both.
const Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::FramelessWindowHint;   // 0x803
const QSize kButtonMinimum(84, 30);
const QSize kNewFileSize(717, 183);
const QSize kChangeNameSize(683, 236);

const char kButtonStyle[] =
    "QPushButton{border: 2px solid #8f8f91;border-radius: 6px;"
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #f6f7fa, stop: 1 #dadbde);"
    "min-width: 80px;}";
const char kFieldStyle[] = "border: 2px solid gray;border-radius: 2px;";

QPushButton* button(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setMinimumSize(kButtonMinimum);
    b->setStyleSheet(QLatin1String(kButtonStyle));
    return b;
}

// Zero margins and spacing let the nested frames fill their parents. They also keep the title bar
// at the dialog's top-left corner, where startsDrag expects it.
QVBoxLayout* tightColumn(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// The defaults give a vertical spring that takes up spare height; callers pass Expanding and
// Minimum, in that order, for a horizontal one. The layout that receives the item owns it.
QSpacerItem* expanding(int w = 20, int h = 20, QSizePolicy::Policy horizontal = QSizePolicy::Minimum,
                       QSizePolicy::Policy vertical = QSizePolicy::Expanding)
{
    return new QSpacerItem(w, h, horizontal, vertical);
}

// A press within the title bar starts a drag; the offset is kept until the next press.
bool startsDrag(QWidget* dialog, QWidget* titleBar, QMouseEvent* event, QPoint& offset)
{
    // The press position is in dialog coordinates and is compared with the bar's size alone, so
    // the test holds only while the bar sits at the dialog's top-left corner.
    if (titleBar && event->pos().x() < titleBar->width() && event->pos().y() < titleBar->height()) {
        offset = event->pos();
        event->accept();
        return true;
    }
    // A press elsewhere resets the offset to the null point, which mouseMoveEvent reads as "no
    // drag". Without the reset the dialog would follow the pointer with the offset of an earlier
    // drag.
    Q_UNUSED(dialog)
    offset = QPoint();
    event->ignore();
    return false;
}

} // namespace

CEventStatusHistoryNewFile::CEventStatusHistoryNewFile(QWidget* parent)
    : QWidget(parent, kDialogFlags)
{
    // The panel looks for an existing dialog with findChild under this exact name. If the two
    // differed, it would build another dialog at each request.
    setObjectName(QStringLiteral("CEventStatusHistoryNewFile"));
    resize(kNewFileSize);
    auto* outer = tightColumn(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("background-color:white;"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Plain);
    outer->addWidget(frame);
    auto* column = tightColumn(frame);

    auto* titleFrame = new QFrame(frame);
    titleFrame->setStyleSheet(QStringLiteral("border:1px solid gray;"));
    auto* titleLayout = tightColumn(titleFrame);
    m_titleBar = new CEventStatusHistoryNewFileTitleBar(titleFrame);
    QFont titleFont = m_titleBar->titleFont();
    titleFont.setPointSize(12);
    m_titleBar->setTitleFont(titleFont);
    titleLayout->addWidget(m_titleBar);
    column->addWidget(titleFrame);

    m_warning = new QLabel(tr("The event File Directory has less than 100MB empty space"), frame);
    m_warning->setObjectName(QStringLiteral("warningLabel"));
    m_warning->setFont(QFont(QStringLiteral("Calibri"), 12));
    m_warning->setAlignment(Qt::AlignCenter);
    column->addWidget(m_warning);
    column->addItem(expanding());

    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(15);
    pathRow->setContentsMargins(15, 0, 20, 0);
    m_path = new QLineEdit(frame);
    m_path->setObjectName(QStringLiteral("pathLabel"));
    m_path->setStyleSheet(QLatin1String(kFieldStyle));
    m_browse = button(tr("Change"), frame);
    m_browse->setObjectName(QStringLiteral("browseButton"));
    pathRow->addWidget(m_path);
    pathRow->addWidget(m_browse);
    column->addLayout(pathRow);
    column->addItem(expanding());

    auto* okRow = new QHBoxLayout;
    okRow->setContentsMargins(0, 0, 20, 10);
    okRow->addItem(expanding(458, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_save = button(tr("Ok"), frame);
    m_save->setObjectName(QStringLiteral("saveButton"));
    okRow->addWidget(m_save);
    column->addLayout(okRow);

    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CEventStatusHistoryNewFile::onTitleBarButtonClicked);
    // These are starting values: the panel replaces the folder and the text through setFolderPath
    // right after construction.
    m_folder = eventFolder();
    m_path->setText(m_folder);
    m_path->setFixedHeight(m_browse->sizeHint().height());
    m_warning->hide();
    if (!hasEnoughSpace(m_folder))
        m_warning->show();
    connect(m_browse, &QPushButton::clicked, this, &CEventStatusHistoryNewFile::openFileBrowser);
    // Ok only announces the request. The panel answers by calling folderPath, starting the file
    // and closing the dialog.
    connect(m_save, &QPushButton::clicked, this, &CEventStatusHistoryNewFile::createNewFileFromDialog);
    // The rule names the frame by its object name because QLabel is a QFrame too and would
    // otherwise get the same border.
    setStyleSheet(QStringLiteral("QFrame#frame{border:2px solid gray;}"));
}

// The division drops the fraction and the comparison is strict: 104857600 bytes give 100 and fail,
// 105906176 bytes give 101 and pass. A negative count, which means the free space is unknown,
// fails too, so the warning is shown.
bool CEventStatusHistoryNewFile::hasEnoughSpace(const QString& folder)
{
    using namespace EventStatusHistoryStorage;
    const qint64 bytes = freeBytes(folder);
    return bytes >= 0 && bytes / kBytesPerMiB > kMinimumFreeMiB;
}

// Empty text needs a test of its own because QDir takes an empty path for the current directory,
// which exists. m_folder, where the browser starts, is left as it is.
QString CEventStatusHistoryNewFile::folderPath()
{
    const QString typed = m_path->text();
    if (!typed.isEmpty() && QDir(typed).exists())
        return typed;
    const QString fallback = eventFolder();
    m_path->setText(fallback);
    return fallback;
}

// Stores the text unchecked; folderPath tests whether the directory exists when the value is read.
void CEventStatusHistoryNewFile::setFolderPath(const QString& folder)
{
    m_folder = folder;
    m_path->setText(folder);
}

void CEventStatusHistoryNewFile::openFileBrowser()
{
    // The browser starts at the folder last set or chosen, not at text typed into the field. That
    // folder may have been deleted since, hence the second test.
    if (m_folder.isEmpty() || !QDir(m_folder).exists())
        m_folder = eventFolder();
    // A reconnect while the chooser is up retires the dialog with its panel:
    // the choice is then empty.
    const QString chosen = EventStatusHistoryStorage::chooseFolder(this, tr("Open Directory"), m_folder);
    // An empty choice has to leave before any member is used; this covers a cancel as well as the
    // case described above.
    if (chosen.isEmpty())
        return;
    m_folder = chosen;
    m_path->setText(chosen);
    m_warning->setVisible(!hasEnoughSpace(chosen));
}

void CEventStatusHistoryNewFile::onTitleBarButtonClicked(int id)
{
    if (id == CCustomTitleBar::eClose)
        close();
}

void CEventStatusHistoryNewFile::mousePressEvent(QMouseEvent* event)
{
    // The return value is not needed, since the offset alone tells mouseMoveEvent whether a drag
    // is on.
    startsDrag(this, m_titleBar, event, m_dragOffset);
    QWidget::mousePressEvent(event);
}

// Subtracting the offset keeps the pressed spot under the pointer: pressed at (40, 10), with the
// pointer now at (500, 300) on the screen, the dialog moves to (460, 290). With mouse tracking
// off, Qt's default, moves arrive only while a button is held, so an offset kept after the release
// does not move the dialog.
void CEventStatusHistoryNewFile::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragOffset.isNull())
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

// Save is passed on as the dialog's own signal, whereas Cancel goes straight to the panel, because
// the panel holds the template that has to be put back into the field.
CEventStatusHistoryChangeFileName::CEventStatusHistoryChangeFileName(QWidget* parent)
    : QWidget(parent, kDialogFlags)
{
    // The panel's findChild calls for showing, saving and cancelling depend on this name.
    setObjectName(QStringLiteral("CEventStatusHistoryChangeFileName"));
    resize(kChangeNameSize);
    auto* outer = tightColumn(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("background-color:white;"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Plain);
    outer->addWidget(frame);
    auto* column = tightColumn(frame);

    auto* titleFrame = new QFrame(frame);
    titleFrame->setLineWidth(2);
    auto* titleLayout = tightColumn(titleFrame);
    m_titleBar = new CEventStatusHistoryChangeFileNameTitleBar(titleFrame);
    m_titleBar->setStyleSheet(QStringLiteral("border:1px solid gray;"));
    titleLayout->addWidget(m_titleBar);
    column->addWidget(titleFrame);
    column->addItem(expanding(38, 50));

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(10);
    nameRow->setContentsMargins(10, 0, 10, 0);
    auto* label = new QLabel(tr("File Name"), frame);
    QFont labelFont = label->font();
    labelFont.setPointSize(10);
    labelFont.setBold(true);
    label->setFont(labelFont);
    label->setAlignment(Qt::AlignCenter);
    m_name = new QLineEdit(frame);
    m_name->setObjectName(QStringLiteral("fileNameEditBox"));
    m_name->setStyleSheet(QLatin1String(kFieldStyle));
    nameRow->addWidget(label);
    nameRow->addWidget(m_name);
    column->addLayout(nameRow);
    column->addItem(expanding());

    auto* buttonRow = new QHBoxLayout;
    m_cancel = button(tr("Cancel"), frame);
    m_save = button(tr("Save"), frame);
    // Equal springs before, between and after the buttons share the spare width, so the gaps stay
    // alike when the dialog is widened.
    buttonRow->addItem(expanding(174, 13, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(m_cancel);
    buttonRow->addItem(expanding(174, 13, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(m_save);
    buttonRow->addItem(expanding(174, 13, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(buttonRow);
    column->addItem(expanding());
    auto* line = new QFrame(frame);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    column->addWidget(line);
    column->addItem(expanding());

    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this,
            &CEventStatusHistoryChangeFileName::onTitleBarButtonClicked);
    connect(m_save, &QPushButton::clicked, this, &CEventStatusHistoryChangeFileName::saveButtonClicked);
    // With a parent of another type the cast gives null and Cancel stays unconnected.
    if (auto* panel = qobject_cast<CEventStatusHistoryWidget*>(parent))
        connect(m_cancel, &QPushButton::clicked, panel, &CEventStatusHistoryWidget::changeFileCancelButtonClick);
    setStyleSheet(QStringLiteral("QFrame#frame{border:2px solid gray;}"));
}

QString CEventStatusHistoryChangeFileName::fileName() const
{
    return m_name->text();
}

// The panel calls this with the current template when it creates the dialog and again on Cancel,
// which discards what was typed.
void CEventStatusHistoryChangeFileName::setFileName(const QString& name)
{
    m_name->setText(name);
}

void CEventStatusHistoryChangeFileName::onTitleBarButtonClicked(int id)
{
    if (id == CCustomTitleBar::eClose)
        close();
}

void CEventStatusHistoryChangeFileName::mousePressEvent(QMouseEvent* event)
{
    startsDrag(this, m_titleBar, event, m_dragOffset);
    QWidget::mousePressEvent(event);
}

// A null offset means that no drag is on, as in CEventStatusHistoryNewFile.
void CEventStatusHistoryChangeFileName::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragOffset.isNull())
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}
