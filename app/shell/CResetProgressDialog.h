#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress shown while a receiver resets. Cancel and the close button
// ask (closeResetProgress) for the connection window to be closed; neither is
// a default button, and Escape leaves the progress on show.
class CResetProgressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CResetProgressDialog(QWidget* parent = nullptr);

    void setProgress(int percent);
    int progress() const;

    QProgressBar* progressBar() const { return m_progressBar; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* closeButton() const { return m_closeButton; }

signals:
    void closeResetProgress();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void ResetProgresscancelbtnClk();

private:
    double m_scale = 1.0;
    QLabel* m_heading = nullptr;
    QLabel* m_label2 = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
