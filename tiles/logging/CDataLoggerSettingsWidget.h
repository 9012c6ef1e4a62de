#pragma once

#include <QButtonGroup>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "CCustomTitleBar.h"

class CDataLoggerSettings;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The title bar of the data logger settings dialog: "Settings" with Close only.
class CDataLoggerSettingsTitleBar : public CCustomTitleBar
{
    Q_OBJECT

public:
    explicit CDataLoggerSettingsTitleBar(QWidget* parent = nullptr);
};

// The logging panel's frameless dialog over its data logger settings record
// (folder, file name, hold type, file splitting). Save stores the form in the
// record and emits generateNewFile(), on which the panel starts a new file;
// Cancel and Close leave the record as it was. Like a pop-up, it also closes
// as Cancel does on Escape and on a press anywhere outside it and its own
// message boxes and file dialog. Owns the record. GUI thread only.
class CDataLoggerSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFixedHeight = 274;   // px at scale 1
    static constexpr double kMinimumValue = 0.01;

    explicit CDataLoggerSettingsWidget(QWidget* parent = nullptr);
    ~CDataLoggerSettingsWidget() override;

    CDataLoggerSettings* settings() const { return m_settings; }
    void loadFromSettings();

    QLineEdit* filePathField() const { return m_filePath; }
    QLineEdit* fileNameField() const { return m_fileName; }
    QLineEdit* timeField() const { return m_time; }
    QLineEdit* sizeField() const { return m_size; }
    QCheckBox* autoFileNameBox() const { return m_autoFileName; }
    QCheckBox* splitBox() const { return m_enableSplit; }
    QRadioButton* timeButton() const { return m_timeButton; }
    QRadioButton* sizeButton() const { return m_sizeButton; }
    QRadioButton* holdYesButton() const { return m_holdYes; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* browseButton() const { return m_browse; }
    // The widget that opens the dialog: a press on it while the dialog is
    // open only closes the dialog, so that the press does not open it again.
    void setOpener(QWidget* opener) { m_opener = opener; }

signals:
    void generateNewFile();

public slots:
    void onTitleBarButtonClicked(int id);
    void onBrowseLogFilePath();
    void onAutoFileStateChanged(int state);
    void onEnableFileSplitStateChanged(int state);
    void onSave();
    void onCancel();
    void onLogFileNameEditingFinished();
    void onFileSizeChanged();
    void onTimeChanged();
    void onHoldTypeChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildForm();
    void raiseToMinimum(QLineEdit* field);
    // Whether `widget` is in the dialog or in a window the dialog opened.
    bool isOwnWidget(const QWidget* widget) const;

    CDataLoggerSettings* m_settings = nullptr;
    CDataLoggerSettingsTitleBar* m_titleBar = nullptr;
    QLineEdit* m_filePath = nullptr;
    QPushButton* m_browse = nullptr;
    QCheckBox* m_autoFileName = nullptr;
    QLineEdit* m_fileName = nullptr;
    QRadioButton* m_holdYes = nullptr;
    QRadioButton* m_holdNo = nullptr;
    QCheckBox* m_enableSplit = nullptr;
    QRadioButton* m_timeButton = nullptr;
    QLineEdit* m_time = nullptr;
    QRadioButton* m_sizeButton = nullptr;
    QLineEdit* m_size = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QButtonGroup m_holdGroup;
    QButtonGroup m_splitGroup;
    QPointer<QWidget> m_opener;
    QPoint m_pressPosition;
    bool m_dragging = false;
    double m_scale = 1.0;
};
