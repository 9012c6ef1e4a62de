#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "TileInterfaces.h"

class CReceiverInfoGraphicsScene;
class CReceiverInfoViewAgent;
class QGraphicsView;
class QVBoxLayout;

// The receiver information drop-down of a connection window (registered as
// "CReceiverInfoWidget"; not a grid tile). Shows one section per VERSION
// component and the receiver's features, built once from the first VERSION;
// COPY puts the receiver's own reply to "log version" on the clipboard, or
// says what the receiver answered instead, or that it did not answer. It
// emits clickedOutSide() once it lost the focus, so that the window hides it.
// GUI thread only.
class CReceiverInfoWidget : public QWidget, public IAbstractWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget)

public:
    static constexpr quint16 kVersionMessageId = 37;
    static constexpr int kSceneWidth = 1366;   // at 96 DPI

    explicit CReceiverInfoWidget(QWidget* parent = nullptr);
    ~CReceiverInfoWidget() override;

    QString caption() override { return QString(); }
    QString titleText() override { return QStringLiteral("RECEIVER INFO"); }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return m_titleStatus; }
    QColor titleBackgroundColor() override { return m_titleBackgroundColor; }
    QColor titleTextColor() override { return m_titleTextColor; }
    QColor titleStatusTextColor() override { return m_titleStatusTextColor; }
    void reserved8() override {}
    void requestLogs() override;
    void cancelLogs() override;
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* configuration) override;
    QString widgetId() override { return m_widgetId; }
    void setWidgetId(QString id) override { m_widgetId = id; }
    QList<quint16> requiredLogs() override { return {kVersionMessageId}; }
    int widgetCategory() override { return eStatusTileCategory; }

    CReceiverInfoGraphicsScene* scene() const { return m_scene; }
    CReceiverInfoViewAgent* agent() const { return m_agent; }
    QGraphicsView* graphicsView() const { return m_graphicsView; }
    quint32 sceneHeight() const { return m_sceneHeight; }
    bool isBuilt() const { return m_built; }

public slots:
    void sendLogVersionAbbReq();
    // COPY: asks for the report, and says so when none comes.
    void copyVersionReport();
    void updateData();
    void onVersionDataReceive(QString text);

signals:
    void clickedOutSide();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEvent* event) override;

private:
    void setupForm();
    IWidgetAgent* agentInterface() const;

    bool m_playback = false;
    QVBoxLayout* m_verticalLayout = nullptr;
    QGraphicsView* m_graphicsView = nullptr;
    CReceiverInfoViewAgent* m_agent = nullptr;      // owned (Qt child)
    CReceiverInfoGraphicsScene* m_scene = nullptr;  // owned
    bool m_built = false;
    bool m_focusLost = true;
    bool m_sceneHadFocus = false;
    QColor m_titleBackgroundColor;
    QColor m_titleTextColor{255, 255, 255, 255};
    QColor m_titleStatusTextColor{255, 255, 255, 255};
    quint32 m_sceneHeight = 0;
    QString m_widgetId;
    QString m_titleStatus;
    double m_scale = 1.0;
};
