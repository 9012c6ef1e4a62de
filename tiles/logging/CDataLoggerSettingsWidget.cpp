/*
 * Shows the data logger's settings in a frameless dialog and writes them back on Save.
 * loadFromSettings copies the settings object into the fields each time the dialog is shown,
 * cancelled or saved; the edit slots tidy what was typed and enable Save; onSave checks the name,
 * stores the values and emits generateNewFile. Much of the order here matters because setting a
 * check box from code also runs its slot, which may change other fields or enable Save. While the
 * dialog is visible, an application-wide event filter closes it on a mouse press outside it.
 */
#include "CDataLoggerSettingsWidget.h"

#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include "CDataLoggerSettings.h"
#include "CLoggingFileDialogs.h"
#include "CMessageBoxService.h"
#include "CustomDoubleValidator.h"
#include "DataFolders.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {
const QSize kSettingsInitialSize(801, 274);
const int kTitlePointSize = 12;
const int kFormPointSize = 10;
const int kNumberPointSize = 12;
const int kDecimals = 2;
// These serve both as button ids in the hold group and as the values given to setHoldType, so
// loading can find the button by the stored value.
const int kHoldNo = 0;
const int kHoldYes = 1;
const char kFieldStyle[] = "border:2px solid gray;border-radius:5px;";
const char kButtonStyle[] =
    "QPushButton{border:1px solid gray;border-radius:5px;color:#000000;"
    "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #fdfdfd,stop:1 #dcdcdc);padding:3px 12px;}"
    "QPushButton:disabled{color:#4a4848;}";

// QString::number writes a dot as decimal separator whatever the system locale, which matches the
// C locale used when the fields are read back. 1.5 becomes "1.50".
QString twoDecimals(double value)
{
    return QString::number(value, 'f', kDecimals);
}

CustomDoubleValidator* numberValidator(double top, QObject* parent)
{
    auto* validator = new CustomDoubleValidator(CDataLoggerSettingsWidget::kMinimumValue, top, kDecimals, parent);
    // The C locale keeps the accepted separator a dot, the same as twoDecimals writes and onSave
    // parses.
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::StandardNotation);
    return validator;
}
} // namespace

CDataLoggerSettingsTitleBar::CDataLoggerSettingsTitleBar(QWidget* parent)
    : CCustomTitleBar(tr("Settings"), eClose, parent)
{
    QFont font = titleFont();
    font.setPointSize(kTitlePointSize);
    setTitleFont(font);
}

CDataLoggerSettingsWidget::CDataLoggerSettingsWidget(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_scale(screenScale())
{
    m_settings = new CDataLoggerSettings(this);
    buildForm();
    setFixedHeight(int(kFixedHeight * m_scale));

    // The connections come before the initial states are set below, so those setChecked calls
    // already run the slots.
    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CDataLoggerSettingsWidget::onTitleBarButtonClicked);
    connect(m_browse, &QPushButton::clicked, this, &CDataLoggerSettingsWidget::onBrowseLogFilePath);
    connect(m_autoFileName, &QCheckBox::stateChanged, this, &CDataLoggerSettingsWidget::onAutoFileStateChanged);
    connect(m_enableSplit, &QCheckBox::stateChanged, this, &CDataLoggerSettingsWidget::onEnableFileSplitStateChanged);
    connect(m_save, &QPushButton::clicked, this, &CDataLoggerSettingsWidget::onSave);
    connect(m_cancel, &QPushButton::clicked, this, &CDataLoggerSettingsWidget::onCancel);
    connect(m_fileName, &QLineEdit::editingFinished, this, &CDataLoggerSettingsWidget::onLogFileNameEditingFinished);
    connect(m_size, &QLineEdit::editingFinished, this, &CDataLoggerSettingsWidget::onFileSizeChanged);
    connect(m_time, &QLineEdit::editingFinished, this, &CDataLoggerSettingsWidget::onTimeChanged);
    connect(m_holdNo, &QRadioButton::clicked, this, &CDataLoggerSettingsWidget::onHoldTypeChanged);
    connect(m_holdYes, &QRadioButton::clicked, this, &CDataLoggerSettingsWidget::onHoldTypeChanged);

    // The box starts unchecked, so this emits stateChanged: onAutoFileStateChanged fills in the
    // default pattern, makes the name read-only and enables Save. The load at the end of the
    // constructor disables Save again.
    m_autoFileName->setChecked(true);
    m_holdGroup.addButton(m_holdNo, kHoldNo);
    m_holdGroup.addButton(m_holdYes, kHoldYes);
    m_holdGroup.setExclusive(true);
    m_holdNo->setChecked(true);
    m_enableSplit->setChecked(false);
    // Unchecking a box that is already unchecked emits nothing, so the slot is called by hand to
    // disable the split fields.
    onEnableFileSplitStateChanged(Qt::Unchecked);
    // The ids are the split kinds themselves, which lets checkedId() be stored and button() find
    // the choice again without a translation.
    m_splitGroup.addButton(m_timeButton, CDataLoggerSettings::eSplitByTime);
    m_splitGroup.addButton(m_sizeButton, CDataLoggerSettings::eSplitBySize);
    m_splitGroup.setExclusive(true);
    // The path is never typed: it changes through Browse or by loading the settings.
    m_filePath->setEnabled(false);

    // The largest double as the top means that the time has no practical upper limit.
    m_time->setValidator(numberValidator(std::numeric_limits<double>::max(), m_time));
    // The free space of the record's volume, measured once.
    const QString folder = m_settings->getFolder().isEmpty() ? dataLoggerFolder() : m_settings->getFolder();
    m_size->setValidator(numberValidator(freeSpaceInMB(folder), m_size));

    // This has to come last: the button groups must have their ids before stored choices can be
    // looked up, and the slots run above have left Save enabled.
    loadFromSettings();
}

CDataLoggerSettingsWidget::~CDataLoggerSettingsWidget()
{
    // A field that has the focus reports its editing finished when the box
    // closes in QWidget's destructor: by then this box is gone, so it is not
    // told.
    for (QLineEdit* field : {m_filePath, m_fileName, m_size, m_time})
        disconnect(field, nullptr, this, nullptr);
}

void CDataLoggerSettingsWidget::buildForm()
{
    // Only the width of this size lasts, since the constructor fixes the height right after the
    // form is built.
    resize(kSettingsInitialSize * m_scale);
    QFont formFont(defaultFontFamily());
    formFont.setPointSize(kFormPointSize);
    QFont numberFont(defaultFontFamily());
    numberFont.setPointSize(kNumberPointSize);
    setFont(formFont);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_titleBar = new CDataLoggerSettingsTitleBar(this);
    // The dialog's style sheet below selects the title bar by this name, so the two must change
    // together.
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    outer->addWidget(m_titleBar);

    auto* grid = new QGridLayout();
    grid->setContentsMargins(12, 8, 12, 8);
    outer->addLayout(grid, 1);

    grid->addWidget(new QLabel(tr("File Path"), this), 0, 0);
    m_filePath = new QLineEdit(this);
    m_filePath->setObjectName(QStringLiteral("lineEditFilePath"));
    // A widget's own style sheet wins over the one inherited from the dialog, so the path and name
    // fields keep this thicker border while the number fields take the dialog's.
    m_filePath->setStyleSheet(QLatin1String(kFieldStyle));
    grid->addWidget(m_filePath, 0, 1, 1, 4);
    m_browse = new QPushButton(tr("Browse"), this);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    grid->addWidget(m_browse, 0, 5);

    grid->addWidget(new QLabel(tr("File Name"), this), 1, 0);
    m_autoFileName = new QCheckBox(tr("Auto"), this);
    m_autoFileName->setObjectName(QStringLiteral("chBoxAutoFileName"));
    grid->addWidget(m_autoFileName, 1, 1);
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("lineEditFileName"));
    m_fileName->setStyleSheet(QLatin1String(kFieldStyle));
    grid->addWidget(m_fileName, 1, 2, 1, 3);

    grid->addWidget(new QLabel(tr("Hold Type"), this), 2, 0);
    m_holdYes = new QRadioButton(tr("Yes"), this);
    m_holdYes->setObjectName(QStringLiteral("radioBtnHoldYes"));
    m_holdNo = new QRadioButton(tr("No"), this);
    m_holdNo->setObjectName(QStringLiteral("radioBtnHoldNo"));
    grid->addWidget(m_holdYes, 2, 1);
    grid->addWidget(m_holdNo, 2, 2);

    grid->addWidget(new QLabel(tr("FileSplit"), this), 3, 0);
    m_enableSplit = new QCheckBox(tr("Enable"), this);
    m_enableSplit->setObjectName(QStringLiteral("chBoxEnableFileSplit"));
    grid->addWidget(m_enableSplit, 3, 1);

    // Time and size share one row layout with their units, placed as a single cell across columns
    // 1 to 5, so their widths don't disturb the columns of the rows above.
    auto* splitRow = new QHBoxLayout();
    m_timeButton = new QRadioButton(tr("Time"), this);
    m_timeButton->setObjectName(QStringLiteral("radioBtnTime"));
    m_time = new QLineEdit(this);
    m_time->setObjectName(QStringLiteral("editTime"));
    m_time->setFont(numberFont);
    m_sizeButton = new QRadioButton(tr("Size"), this);
    m_sizeButton->setObjectName(QStringLiteral("radioBtnSize"));
    m_size = new QLineEdit(this);
    m_size->setObjectName(QStringLiteral("editFileSize"));
    m_size->setFont(numberFont);
    splitRow->addWidget(m_timeButton);
    splitRow->addWidget(m_time);
    splitRow->addWidget(new QLabel(tr("Hour"), this));
    splitRow->addSpacing(20);
    splitRow->addWidget(m_sizeButton);
    splitRow->addWidget(m_size);
    splitRow->addWidget(new QLabel(tr("MB"), this));
    splitRow->addStretch(1);
    grid->addLayout(splitRow, 4, 1, 1, 5);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_save = new QPushButton(tr("Save"), this);
    m_save->setObjectName(QStringLiteral("btnSave"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    // The rows keep their own height; the room the fixed height leaves goes
    // above the buttons, not into the rows.
    grid->setRowStretch(5, 1);
    grid->addLayout(buttons, 6, 0, 1, 6);

    for (QPushButton* button : {m_browse, m_cancel, m_save})
        button->setStyleSheet(QLatin1String(kButtonStyle));
    // The dialog is a child of the logging panel, inside the connection
    // window, which gives every widget in it a grey background and no border:
    // labels, choices and number fields would be grey boxes (the "Hour" and
    // "MB" labels bars as tall as their row) on the white dialog.
    setStyleSheet(QStringLiteral("CDataLoggerSettingsWidget{background-color:white;border:1px solid gray;}"
                                 "QLabel, QCheckBox, QRadioButton{background-color:white;color:black;}"
                                 "QLineEdit{background-color:white;color:black;border:1px solid gray;"
                                 "border-radius:3px;}"
                                 "QLineEdit:disabled{color:#808080;}"
                                 "QWidget#titleBar, QWidget#titleBar QWidget{background-color:white;}"));
    // Built at 96-DPI sizes; every text of the box takes the screen's scale.
    scaleFormFonts(this, m_scale);
}

void CDataLoggerSettingsWidget::loadFromSettings()
{
    m_filePath->setText(m_settings->getFolder());
    // Without the blocker, a change to manual naming would run onAutoFileStateChanged, which
    // clears the name and takes the focus. The read-only state is therefore set by hand on the
    // next lines.
    const QSignalBlocker autoBlocker(m_autoFileName);
    m_autoFileName->setChecked(m_settings->isAutoFileName());
    m_fileName->setReadOnly(m_settings->isAutoFileName());
    if (m_settings->isAutoFileName())
        m_fileName->setText(CDataLoggerSettings::defaultFileNamePattern());
    else if (!m_settings->getFileName().isEmpty())
        m_fileName->setText(m_settings->getFileName());
    // A stored value with no matching button leaves the present choice as it is.
    if (QAbstractButton* hold = m_holdGroup.button(m_settings->getHoldType()))
        hold->setChecked(true);
    m_enableSplit->setChecked(m_settings->isSplitEnabled());
    // setChecked emits only when the state changes, so the slot is called directly to bring the
    // enabled states in line in either case. With splitting enabled it also selects Size, which is
    // why the stored split kind is restored after it and not before.
    onEnableFileSplitStateChanged(m_settings->isSplitEnabled() ? Qt::Checked : Qt::Unchecked);
    if (QAbstractButton* kind = m_splitGroup.button(m_settings->getSplitKind())) {
        kind->setChecked(true);
    } else if (QAbstractButton* checked = m_splitGroup.checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for a moment. This shows a stored kind that has no button as no choice at all.
        m_splitGroup.setExclusive(false);
        checked->setChecked(false);
        m_splitGroup.setExclusive(true);
    }
    m_size->setText(twoDecimals(m_settings->getSplitSize()));
    m_time->setText(twoDecimals(m_settings->getSplitTime()));
    // Save is disabled last because the split slot above enables it. After a load the form equals
    // the settings, so there is nothing to save yet.
    m_save->setEnabled(false);
}

void CDataLoggerSettingsWidget::showEvent(QShowEvent* event)
{
    // Closing by the title bar does not reset the fields, so edits left over from the last time
    // are dropped here.
    loadFromSettings();
    // Presses anywhere in the program are watched while the dialog is open.
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

void CDataLoggerSettingsWidget::hideEvent(QHideEvent* event)
{
    // Pairs with the installation in showEvent, so that the program's events pass through
    // eventFilter only while the dialog is shown.
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void CDataLoggerSettingsWidget::keyPressEvent(QKeyEvent* event)
{
    // The platform's cancel key, usually Escape, must go through onCancel so that the fields are
    // reset as well. QWidget's own handling would not do that.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        onCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Walks up the parent chain, which crosses window borders, so a press in a child window does not
// count as one outside the dialog.
bool CDataLoggerSettingsWidget::isOwnWidget(const QWidget* widget) const
{
    // A message box or file dialog opened by the dialog has it as an ancestor.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

bool CDataLoggerSettingsWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application sees the events of every object in the GUI thread, including
    // ones that are not widgets. The isWidgetType test is what makes the cast below valid.
    if (event->type() != QEvent::MouseButtonPress || !isVisible() || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (isOwnWidget(widget))
        return QWidget::eventFilter(watched, event);
    // The box is left as it is, as by Cancel. A press on the widget that
    // opens the dialog ends there; elsewhere it goes on to its widget.
    bool onOpener = false;
    // The press may land on a child of the opener, so its ancestors are compared too. If m_opener
    // is null nothing matches, and the press goes on to its widget.
    for (const QWidget* w = widget; w && !onOpener; w = w->parentWidget())
        onOpener = w == m_opener;
    onCancel();
    // Returning true swallows the press. Otherwise the opener would receive it just after the
    // dialog closed and could open it again with the same click.
    return onOpener;
}

void CDataLoggerSettingsWidget::onTitleBarButtonClicked(int id)
{
    if (id == CCustomTitleBar::eClose)
        close();
}

void CDataLoggerSettingsWidget::onBrowseLogFilePath()
{
    const QString start = m_settings->getFolder().isEmpty() ? dataLoggerFolder() : m_settings->getFolder();
    const QString folder = CLoggingFileDialogs::getExistingDirectory(this, tr("Open Log File Directory"), start);
    // An empty path means that the choice was cancelled, and nothing changes.
    if (folder.isEmpty())
        return;
    m_settings->setFolder(folder);
    m_filePath->setText(folder);
    m_save->setEnabled(true);
}

void CDataLoggerSettingsWidget::onAutoFileStateChanged(int state)
{
    const bool automatic = state == Qt::Checked;
    m_fileName->setReadOnly(automatic);
    if (automatic) {
        m_fileName->setText(CDataLoggerSettings::defaultFileNamePattern());
        m_save->setEnabled(true);
    } else {
        // The placeholder shows only in an empty field, so the pattern of automatic naming is
        // removed first. Save is not enabled here; that happens once editing of a non-empty name
        // is finished.
        m_fileName->clear();
        m_fileName->setPlaceholderText(tr("Filename.gps (.gps, .txt, pdc, .bin)"));
        m_fileName->setFocus();
    }
}

// Switching on always starts with Size selected, so a caller that wants another kind must set it
// afterwards, as loadFromSettings does. Switching off disables the choices and numbers but keeps
// their contents.
void CDataLoggerSettingsWidget::onEnableFileSplitStateChanged(int state)
{
    const bool enabled = state == Qt::Checked;
    if (enabled)
        m_sizeButton->setChecked(true);
    m_timeButton->setEnabled(enabled);
    m_sizeButton->setEnabled(enabled);
    m_time->setEnabled(enabled);
    m_size->setEnabled(enabled);
    m_save->setEnabled(true);
}

void CDataLoggerSettingsWidget::onLogFileNameEditingFinished()
{
    const QString name = m_fileName->text();
    if (name.isEmpty() || m_autoFileName->isChecked())
        return;
    // Any dot counts as an extension: "run1" becomes "run1.gps", while "run1.txt" stays as typed.
    // setText does not emit editingFinished, so this slot is not entered again.
    if (!name.contains(QLatin1Char('.'))) {
        const QString completed = QStringLiteral("%1.gps").arg(name);
        m_fileName->setText(completed);
        // A name that cannot be a file ("CON.gps") waits for Save, which
        // refuses it with the reason.
        if (CDataLoggerSettings::fileNameError(completed).isEmpty())
            m_settings->setFileName(completed);
    }
    m_save->setEnabled(true);
}

// Text that is not a number and numbers below the minimum both become the minimum; others are only
// rewritten with two decimals, so "2.5" becomes "2.50".
void CDataLoggerSettingsWidget::raiseToMinimum(QLineEdit* field)
{
    bool ok = false;
    double value = QLocale::c().toDouble(field->text(), &ok);
    if (!ok || value < kMinimumValue)
        value = kMinimumValue;
    field->setText(twoDecimals(value));
    m_save->setEnabled(true);
}

void CDataLoggerSettingsWidget::onFileSizeChanged()
{
    raiseToMinimum(m_size);
}

void CDataLoggerSettingsWidget::onTimeChanged()
{
    raiseToMinimum(m_time);
}

// Connected to clicked, which setChecked does not emit, so loading the stored hold type does not
// enable Save.
void CDataLoggerSettingsWidget::onHoldTypeChanged()
{
    m_save->setEnabled(true);
}

void CDataLoggerSettingsWidget::onCancel()
{
    // Resets the fields before the dialog closes, which also disables Save.
    loadFromSettings();
    close();
}

// The name is checked before anything is stored, so a refused name leaves the settings untouched
// and the dialog open for correction.
void CDataLoggerSettingsWidget::onSave()
{
    QString folder = m_filePath->text();
    // A folder that is empty or no longer exists is replaced by the default data logger folder,
    // without a message.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = dataLoggerFolder();
    const bool automatic = m_autoFileName->isChecked();
    if (!automatic) {
        // Trimming makes a name of blanks alone count as empty. The trimmed form is what gets
        // checked and stored.
        const QString name = m_fileName->text().trimmed();
        if (name.isEmpty()) {
            CMessageBoxService::warning(this, tr("User Log File"), tr("Please provide a file name."),
                                        QMessageBox::Ok);
            return;
        }
        const QString error = CDataLoggerSettings::fileNameError(name);
        if (!error.isEmpty()) {
            CMessageBoxService::warning(this, tr("User Log File"), error, QMessageBox::Ok);
            return;
        }
        m_settings->setFileName(name);
    }
    m_settings->setFolder(folder);
    m_settings->setAutoFileName(automatic);
    // checkedId() is -1 when no button is checked, and that is stored as "No".
    m_settings->setHoldType(m_holdGroup.checkedId() < 0 ? kHoldNo : m_holdGroup.checkedId());
    m_settings->setSplitEnabled(m_enableSplit->isChecked());
    m_settings->setSplitKind(m_splitGroup.checkedId());
    bool ok = false;
    if (!m_size->text().isEmpty()) {
        const double size = QLocale::c().toDouble(m_size->text(), &ok);
        // Text that does not parse leaves the stored size alone, and a non-finite number puts the
        // current size back. Any other number is raised to the minimum if it lies below it. The
        // time is treated the same way.
        if (ok)
            m_settings->setSplitSize(std::isfinite(size) ? qMax(size, kMinimumValue) : m_settings->getSplitSize());
    }
    if (!m_time->text().isEmpty()) {
        const double time = QLocale::c().toDouble(m_time->text(), &ok);
        if (ok)
            m_settings->setSplitTime(std::isfinite(time) ? qMax(time, kMinimumValue) : m_settings->getSplitTime());
    }
    // Reading the settings back shows what was really stored, such as a replaced folder or a
    // raised number.
    loadFromSettings();
    // Emitted only after all values are stored, so a receiver that reads the settings finds the
    // new ones.
    emit generateNewFile();
    close();
}

void CDataLoggerSettingsWidget::mousePressEvent(QMouseEvent* event)
{
    // Each press decides anew whether a drag starts, so a press outside the title bar also ends an
    // earlier drag.
    m_dragging = m_titleBar->geometry().contains(event->pos());
    if (m_dragging)
        m_pressPosition = event->pos();
    QWidget::mousePressEvent(event);
}

void CDataLoggerSettingsWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The dialog is a frameless window, so its position is the pointer's screen position minus the
    // press point inside it. Pressed at (40, 10) and moved to (500, 300) on the screen, it goes to
    // (460, 290).
    if (m_dragging)
        move(event->globalPos() - m_pressPosition);
    QWidget::mouseMoveEvent(event);
}
