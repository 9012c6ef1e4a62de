#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "TileInterfaces.h"

class CSaveData;
class CSaveDataWidgetAgent;

// The hidden side-panel widget that captures all incoming data of a
// connection while the console's capture runs: requestLogs starts writing to
// the path the console gave the connection, cancelLogs stops. It has no
// visible content. GUI thread only.
class CSaveDataWidget : public QWidget, public IAbstractWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget)

public:
    explicit CSaveDataWidget(QWidget* parent = nullptr);
    ~CSaveDataWidget() override;

    QString caption() override { return QString(); }
    QString titleText() override { return QString(); }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return QString(); }
    QColor titleBackgroundColor() override { return m_titleBackground; }
    QColor titleTextColor() override { return m_titleText; }
    QColor titleStatusTextColor() override { return m_titleStatusText; }
    void reserved8() override {}
    // Starts the capture; stops it.
    void requestLogs() override;
    void cancelLogs() override;
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* config) override;
    QString widgetId() override { return m_widgetId; }
    void setWidgetId(QString id) override { m_widgetId = id; }
    QList<quint16> requiredLogs() override { return {}; }
    int widgetCategory() override { return ePanelCategory; }

    bool isSaving() const;
    QString filePath() const;
    CSaveDataWidgetAgent* agent() const { return m_agent; }

public slots:
    void updateData(const QByteArray& data);

signals:
    // The capture file did not open: nothing is saved.
    void saveDataFileOpenFailed(QString path);
    // A write to the capture file failed: the capture has stopped, the file
    // holds the messages written whole before.
    void saveDataWriteFailed(QString path, QString reason);

private:
    CSaveDataWidgetAgent* m_agent = nullptr;
    QColor m_titleBackground;
    QColor m_titleText{255, 255, 255, 255};
    QColor m_titleStatusText{255, 255, 255, 255};
    QString m_widgetId;
    QPointer<CConfig> m_config;
    CSaveData* m_writer = nullptr;
};
