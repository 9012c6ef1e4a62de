#pragma once

#include <QPlainTextEdit>
#include <QString>

class QPushButton;
class QTimer;

// The console's output pane. Received text and the console's echo collect in
// a buffer that is appended to the view as one paragraph every 100 ms, so a
// fast stream of logs costs at most ten view updates a second; the view keeps
// at most 10000 paragraphs. The pane follows new text unless the user holds
// the view somewhere (the lock button then offers to follow again). GUI
// thread only.
class CConsoleSliderDataWidget : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int kFlushIntervalMs = 100;
    static constexpr int kMaximumParagraphs = 10000;
    static constexpr int kNoNewDataMs = 1000;
    static constexpr int kFontPixelSize = 13;   // at scale 1

    explicit CConsoleSliderDataWidget(QWidget* parent = nullptr);
    ~CConsoleSliderDataWidget() override;

    void startNoNewDataTimer();
    void placeLockButton();
    QPushButton* lockButton() const { return m_lockButton; }
    // -1 while following new text, else the scroll bar value held.
    int heldPosition() const { return m_heldPosition; }
    // Received text not flushed to the view yet.
    QString pendingText() const { return m_buffer; }

public slots:
    void putData(QByteArray data);
    void updateData();
    void notifyTextChange();
    void disableScrollLock();
    void enableScrollLock();
    void onCopyAvailable();
    void onSliderMoved(int position);
    void onSliderActionTriggered(int action);
    void onValueChanged(int value);
    void setScrollPosition();
    void onNoNewDataTimeout();

signals:
    void notifyFirstBlock();
    void okResponseReceived();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showLockButtonWhenHidden();
    void followOrHold(int position);

    QPushButton* m_lockButton = nullptr;
    int m_heldPosition = -1;
    QTimer* m_flushTimer = nullptr;
    QString m_buffer;
    double m_scale = 1.0;
    QTimer* m_noNewDataTimer = nullptr;
    bool m_hasText = false;
};
