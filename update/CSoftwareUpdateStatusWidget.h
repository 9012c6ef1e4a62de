#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress dialog a page lays over its form while an upload runs: the
// heading, the warning not to reset the receiver, the progress with its
// percentage, the status text, and an Okay button shown once a load has
// ended. The heading and the warning follow the load: the warning shows only
// while the receiver must not be disturbed.
class CSoftwareUpdateStatusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CSoftwareUpdateStatusWidget(QWidget* parent = nullptr);

    void setHeading(const QString& text);
    void setProgress(int percent);
    void setStatusText(const QString& text);
    void setOkayVisible(bool visible);
    // An empty text hides the warning.
    void setWarning(const QString& text);
    static QString runningWarning();

    QString heading() const { return m_heading; }
    QString statusText() const { return m_statusText; }
    int progress() const { return m_progress; }
    QString percentText() const;
    QString warningText() const;
    bool isWarningVisible() const;
    bool isOkayVisible() const;
    QPushButton* okayButton() const { return m_okayButton; }

public slots:
    void on_okayButton_clicked();

private:
    QString m_heading;
    QString m_statusText;
    int m_progress = 0;
    double m_scale = 1.0;
    QLabel* m_headingLabel = nullptr;
    QLabel* m_resetLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_percentLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_okayButton = nullptr;
};
