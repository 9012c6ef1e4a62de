#pragma once

#include <QObject>

class QLabel;
class QTimer;

// The result line of a position-mode summary page: a success shows in the
// tile's colour for a while and goes; a failure shows in red and stays until
// the user edits or submits again. A child of the label it shows on (so it
// lives as long as the label); GUI thread.
class CSummaryStatusLine : public QObject {
    Q_OBJECT

public:
    CSummaryStatusLine(QLabel* label, int successShownMs);

    // Shows the text; a success goes after the time given at construction.
    void show(const QString& text, bool success);
    // Hides the line at once; a failure is still taken as on show.
    void hide();
    // A new submission: the last result says nothing about it and goes.
    void startOver();
    bool isFailureOnShow() const { return m_failureOnShow; }
    // A success is on show and its time is still running.
    bool isSuccessTiming() const;

private:
    QLabel* m_label = nullptr;
    QTimer* m_timer = nullptr;
    int m_successShownMs = 0;
    bool m_failureOnShow = false;
};
