#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class CEventStatusHistoryChangeFileNameTitleBar;
class CEventStatusHistoryNewFileTitleBar;
class QLabel;
class QLineEdit;
class QPushButton;

// The dialog that chooses the folder of the next event file and warns when
// its drive is nearly full. Frameless, not modal, a child of the event
// history panel; closing only hides it. GUI thread only.
class CEventStatusHistoryNewFile : public QWidget
{
    Q_OBJECT

public:
    explicit CEventStatusHistoryNewFile(QWidget* parent);

    // The path field's folder, or the user's event folder (also written into
    // the field) when the field does not name an existing directory.
    QString folderPath();
    void setFolderPath(const QString& folder);
    // More than 100 whole MiB free on the folder's drive.
    static bool hasEnoughSpace(const QString& folder);

    QLabel* warningLabel() const { return m_warning; }
    QLineEdit* pathField() const { return m_path; }

signals:
    void createNewFileFromDialog();

public slots:
    void openFileBrowser();
    void onTitleBarButtonClicked(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CEventStatusHistoryNewFileTitleBar* m_titleBar = nullptr;
    QLineEdit* m_path = nullptr;
    QLabel* m_warning = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_save = nullptr;
    QString m_folder;
    QPoint m_dragOffset;
};

// The dialog that edits the event file-name template.
class CEventStatusHistoryChangeFileName : public QWidget
{
    Q_OBJECT

public:
    explicit CEventStatusHistoryChangeFileName(QWidget* parent);

    QString fileName() const;
    void setFileName(const QString& name);
    QLineEdit* nameField() const { return m_name; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void saveButtonClicked();

public slots:
    void onTitleBarButtonClicked(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CEventStatusHistoryChangeFileNameTitleBar* m_titleBar = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPoint m_dragOffset;
};
