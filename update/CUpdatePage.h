#pragma once

#include <QString>
#include <QWidget>

#include "IAbstractUpdatePage.h"

class CSoftwareUpdateStatusWidget;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What the firmware and web-content pages share: the receiver texts, the file
// row with its error label, Choose File and Upload, the progress dialog laid
// over the blurred form, and the last folder kept in "SoftloadUpdate.orv".
class CUpdatePage : public QWidget, public IAbstractUpdatePage
{
    Q_OBJECT
    Q_INTERFACES(IAbstractUpdatePage)

public:
    ~CUpdatePage() override;

    void setProgress(int percent) override;
    void reservedOperation(int) override {}
    void setStatusText(const QString& text) override;
    void updateReceiverInfo(CSoftwareUpdateInfo* info) override;
    const QString& selectedFile() const override { return m_selectedFile; }
    bool closeStatus() override;
    void resetPage() override;
    void setCompactLayout(bool) override {}
    void showOutcome(int outcome, const QString& text) override;
    void showChecking(int percent) override;

    CSoftwareUpdateStatusWidget* statusWidget() const { return m_statusWidget; }
    QPushButton* chooseButton() const { return m_chooseButton; }
    QPushButton* uploadButton() const { return m_uploadButton; }
    QLineEdit* fileNameEdit() const { return m_fileName; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QLabel* checkingLabel() const { return m_checkingLabel; }
    QFrame* formFrame() const { return m_formFrame; }
    bool isUploadStarted() const { return m_uploadStarted; }

    // The settings key of this kind's last folder ("FirmwareDir", "WebContentDir").
    virtual QString settingsKey() const = 0;
    // The progress dialog's heading while this kind's load runs and once it
    // ended (`outcome` a CSoftwareUpdate::eOutcome).
    virtual QString headingFor(int outcome) const = 0;

signals:
    void upload();
    void fileSelected();

public slots:
    virtual void onChooseFirmwareFile() = 0;
    virtual void on_pb_upload_clicked() = 0;

protected:
    explicit CUpdatePage(QLineEdit* fileNameEdit, QWidget* parent);
    // Builds the form: the receiver columns (caption, value object name) and the file caption.
    void buildForm(const QList<QPair<QString, QString>>& receiverColumns, const QString& fileCaption,
                   int controlHeight, int fileBlockMargin);
    void setChooseEnabled(bool enabled);
    void setUploadEnabled(bool enabled);
    void setBlurred(bool blurred);
    void showStatusForUpload();
    QLabel* valueLabel(const QString& objectName) const;
    // This kind's last folder, process-wide.
    QString& lastFolder();
    void loadPersistenceSettings();
    void savePersistenceSettings();
    void resizeEvent(QResizeEvent* event) override;

    double m_scale = 1.0;
    QString m_selectedFile;
    bool m_receiverInfoShown = false;
    CSoftwareUpdateStatusWidget* m_statusWidget = nullptr;
    bool m_uploadStarted = false;
    QString m_savedFolder;
    QFrame* m_formFrame = nullptr;
    QHBoxLayout* m_receiverLayout = nullptr;
    QLineEdit* m_fileName = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLabel* m_checkingLabel = nullptr;
    QPushButton* m_chooseButton = nullptr;
    QPushButton* m_uploadButton = nullptr;
};

class CCustomLineEdit;

// The "Firmware" tab: the receiver's model, serial number and firmware version.
class CFirmwareUpdatePage : public CUpdatePage
{
    Q_OBJECT

public:
    explicit CFirmwareUpdatePage(QWidget* parent = nullptr);
    ~CFirmwareUpdatePage() override;
    void updateReceiverInfo(CSoftwareUpdateInfo* info) override;
    void setMessage(const QString& text) override;
    int updateKind() const override { return 0; }
    void setCompactLayout(bool compact) override;
    QString settingsKey() const override { return QStringLiteral("FirmwareDir"); }
    QString headingFor(int outcome) const override;
    static QString& firmwareFolder();

signals:
    void clearFileSelected();

public slots:
    void onChooseFirmwareFile() override;
    void on_pb_upload_clicked() override;
    void onClearFirmwareFile();

private:
    void applyUploadRule();
};

// The "Web UI Content" tab: the version of the receiver's web interface.
class CWebContentUpdatePage : public CUpdatePage
{
    Q_OBJECT

public:
    explicit CWebContentUpdatePage(QWidget* parent = nullptr);
    ~CWebContentUpdatePage() override;
    void updateReceiverInfo(CSoftwareUpdateInfo* info) override;
    void setMessage(const QString& text) override;
    int updateKind() const override { return 1; }
    QString settingsKey() const override { return QStringLiteral("WebContentDir"); }
    QString headingFor(int outcome) const override;
    static QString& webContentFolder();

public slots:
    void onChooseFirmwareFile() override;
    void on_pb_upload_clicked() override;
};
