#pragma once

#include <QWidget>

class CCustomLoader;
class QFrame;
class QLabel;

// The page a connection window shows while its connection is being made: a
// spinner and "Connecting...", replaced by each status text the connection reports.
class CConnectionWindowLoaderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CConnectionWindowLoaderWidget(QWidget* parent = nullptr);

    QString statusText() const;
    CCustomLoader* spinner() const { return m_spinner; }

public slots:
    void updateConnectionStatus(QString text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* m_frame = nullptr;
    QLabel* m_label = nullptr;
    CCustomLoader* m_spinner = nullptr;
};
