#pragma once

#include <QFont>
#include <QGraphicsScene>
#include <QList>
#include <QMap>
#include <QString>

class QGraphicsSimpleTextItem;
class QPushButton;

// The drawing of the receiver information panel: one section per VERSION
// component the receiver reported plus the Features section, laid out on a
// grid, and the COPY button that fetches the receiver's text version report.
// Built once by drawSections(). GUI thread only.
class CReceiverInfoGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    static const QString& placeholderText();
    // Component types in drawing order.
    static const QList<int>& drawingOrder();

    explicit CReceiverInfoGraphicsScene(QObject* parent = nullptr);
    ~CReceiverInfoGraphicsScene() override;

    void setVersionComponents(const QMap<int, QMap<QString, QString>>& components) { m_components = components; }
    void setFeatures(const QMap<QString, QString>& features) { m_features = features; }
    // Lays every section out; returns the height the panel needs (unscaled
    // grid rows), the COPY button included.
    quint32 drawSections();
    void setPlaybackMode(bool playback);
    // Moves the COPY button into `rect` when its place from the layout lies
    // outside (wide texts move that place beyond the panel's scene).
    void keepCopyButtonInside(const QRectF& rect);
    // Keeps the reply to "log version"; on the clipboard too while the scene has the focus.
    void setVersionText(const QString& text);
    QString versionText() const { return m_versionText; }
    bool hasSceneFocus() const { return m_focus; }

    QPushButton* copyButton() const { return m_copyButton; }
    QGraphicsSimpleTextItem* placeholder() const { return m_placeholder; }

public slots:
    void copyVersionDataToClipBoard();

signals:
    void requestLogVersionAbbv();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    using Grid = QMap<int, QMap<QString, int>>;
    struct Row
    {
        const char* label;
        const char* key;
    };

    void drawSection(int x, int y, const QString& title, const QList<Row>& rows,
                     const QMap<QString, QString>& values, bool features);
    void fillGrids();

    QPushButton* m_copyButton = nullptr;
    QGraphicsSimpleTextItem* m_placeholder = nullptr;   // owned once taken off the scene
    QString m_versionText;
    QMap<int, QMap<QString, QString>> m_components;
    QMap<QString, QString> m_features;
    QList<int> m_componentTypes;
    QList<int> m_drawingOrder;
    Grid m_largeGrid;
    Grid m_smallGrid;
    QFont m_titleFont;
    QFont m_valueFont;
    bool m_focus = false;
    double m_scale = 1.0;
    // Layout lengths at 96 DPI, multiplied by the scale.
    double m_featuresExtra = 155;
    double m_secondCardExtra = 115;
    double m_commonExtra = 95;
    double m_rowStep = 20;
    double m_labelIndent = 50;
    double m_firstRowOffset = 30;
    double m_valueColumnOffset = 130;
};
