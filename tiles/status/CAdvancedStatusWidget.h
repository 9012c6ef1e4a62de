/*
 * Joins four framework interfaces to a table model, a filter model, an agent and three views of
 * different size. Q_INTERFACES lets code that holds only a QObject pointer reach each interface
 * through qobject_cast. The inline title, size and identity overrides just read or store members,
 * so calling them neither builds nor lays out anything; changeSize(), setConfiguration() and
 * setReceiverStatusList() are the separate entry points for a new size, connection or parameter
 * list. The model, view, agent and list pointers all start out null.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "IPersistenceSettings.h"
#include "TileInterfaces.h"

// Forward declarations are enough because the header holds these types only as pointers; code that
// calls through tableModel(), footer() or the view getters must include the header of that type
// itself.
class CAdvancedStatusFilterModel;
class CAdvancedStatusModel;
class CAdvancedStatusViewAgent;
class CDetailedFullViewAdvancedStatusWidget;
class CDetailedLargeSizeAdvancedStatusWidget;
class CDetailedMediumSizeAdvancedStatusWidget;
class CFooter;
class CWidgetNotices;
class QVBoxLayout;

// The advanced status tile of the Status view: receiver health and solution
// parameters rated "Good", "Warning" or "NA", paged in sizes 1 and 2, the
// whole table in size 3 and the full view, with the count of good and warning
// parameters. The user's choice of shown parameters is the connection's
// receiver status list and is kept per connection in
// "AdvancedStatusWindow.orv". GUI thread only.
class CAdvancedStatusWidget : public QWidget,
                              public IAbstractWidget,
                              public IAbstractTile,
                              public IAbstractReceiverStatus,
                              public IPersistenceSettings
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile IAbstractReceiverStatus IPersistenceSettings)

public:
    explicit CAdvancedStatusWidget(QWidget* parent = nullptr);
    // Saves the settings file.
    ~CAdvancedStatusWidget() override;

    QString caption() override { return QString(); }
    QString titleText() override { return tr("Adv Status"); }
    QPixmap titleIcon() override;
    // The title getters return copies of cached members, so a change to the text or a colour
    // reaches a caller only when it asks again.
    QString titleStatus() override { return m_statusText; }
    QColor titleBackgroundColor() override { return m_titleBackground; }
    QColor titleTextColor() override { return m_titleTextColour; }
    QColor titleStatusTextColor() override { return m_titleStatusTextColour; }
    void reserved8() override {}
    void requestLogs() override;
    void cancelLogs() override;
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    // A default QSize is -1 by -1 and its isValid() is false, so callers get "no previous size"
    // rather than a size of zero.
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* config) override;
    QString widgetId() override { return m_widgetId; }
    void setWidgetId(QString id) override { m_widgetId = id; }
    QList<quint16> requiredLogs() override;
    int widgetCategory() override { return eStatusTileCategory; }

    GRIDSquaredTileSize tileSize() override { return m_tileSize; }
    // Only records the value, without comparing it with m_supportedSizes or touching a view.
    void setTileSize(GRIDSquaredTileSize size) override { m_tileSize = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return m_supportedSizes; }
    int tileKind() override { return m_tileKind; }
    void setTileKind(int kind) override { m_tileKind = kind; }
    // Kept as a plain pointer, which unlike a QPointer does not turn null by itself when the
    // placeholder is deleted.
    void setDragPlaceholder(QWidget* placeholder) override { m_dragPlaceholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_dragPlaceholder; }
    void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) override;
    QString tileName() override { return tr("Advance Status Tile"); }

    void setReceiverStatusList(CReceiverStatusList* list) override;
    CReceiverStatusList* receiverStatusList() override { return m_statusList; }

    void loadPersistenceSettings() override;
    void savePersistenceSettings() override;

    // Recounts the shown rows while the size-3 or full view is visible.
    void updateCounts();

    // For tests and the full-view dock.
    CAdvancedStatusViewAgent* agent() const { return m_agent; }
    // These getters return the member as it stands at the call, which can be null; a caller that
    // keeps the pointer does not notice when the member changes.
    CAdvancedStatusModel* tableModel() const { return m_tableModel; }
    CAdvancedStatusFilterModel* filterModel() const { return m_filterModel; }
    CDetailedMediumSizeAdvancedStatusWidget* smallView() const { return m_smallView; }
    CDetailedLargeSizeAdvancedStatusWidget* mediumView() const { return m_mediumView; }
    CDetailedFullViewAdvancedStatusWidget* fullView() const { return m_fullView; }
    CFooter* footer() const { return m_footer; }
    // Returned by value: editing the list a caller receives leaves the widget's own selection as
    // it was.
    QStringList selectedParameters() const { return m_selected; }
    QStringList unselectedParameters() const { return m_unselected; }

signals:
    // The spelling is part of the interface: a connect() with SIGNAL() strings matches it at run
    // time, so a rename that misses one still compiles.
    void lstUnselectedAtrributesChanged(QStringList unselected);

public slots:
    void UpdateData();
    void updateParamaterListOnDelete(QString name);
    void updateParameterListOnAdd(QString name);
    // The parameters have the shape of Qt's rowsInserted(), where both ends are inclusive: first 2
    // and last 4 mean three rows.
    void onNewRowsAddedToView(QModelIndex parent, int first, int last);
    void onRowsDeletedFromView(QModelIndex parent, int first, int last);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The widget paints nothing of its own; its child widgets still get their own paint events.
    void paintEvent(QPaintEvent*) override {}
    // Qt creates the event as accepted and nothing here ignores it, so a close request still goes
    // through.
    void closeEvent(QCloseEvent*) override {}

private:
    void rebuildModels();
    void selectionChanged();
    QStringList namesOfIndices(const QString& text) const;
    QString indicesOfNames(const QStringList& names) const;
    void forwardMouseEvent(QMouseEvent* event);

    QVBoxLayout* m_contentLayout = nullptr;
    CAdvancedStatusViewAgent* m_agent = nullptr;
    CAdvancedStatusModel* m_tableModel = nullptr;
    CAdvancedStatusFilterModel* m_filterModel = nullptr;
    CReceiverStatusList* m_statusList = nullptr;
    CDetailedMediumSizeAdvancedStatusWidget* m_smallView = nullptr;
    CDetailedLargeSizeAdvancedStatusWidget* m_mediumView = nullptr;
    CDetailedFullViewAdvancedStatusWidget* m_fullView = nullptr;
    QWidget* m_dragPlaceholder = nullptr;
    CFooter* m_footer = nullptr;
    int m_tileKind = kSingleTileKind;
    // Not one of m_supportedSizes, so a tile that has not been sized can be told from a small,
    // medium or large one.
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    // Has no initial colour: a default QColor is invalid until one is assigned.
    QColor m_titleBackground;
    QColor m_titleTextColour = QColor(255, 255, 255, 255);
    // The same opaque white as m_titleTextColour, since QColor's alpha defaults to 255.
    QColor m_titleStatusTextColour = QColor(255, 255, 255);
    QList<GRIDSquaredTileSize> m_supportedSizes{eSmallTile, eMediumTile, eLargeTile};
    QStringList m_allParameters;
    QStringList m_selected;
    QStringList m_unselected;
    QString m_widgetId;
    QString m_statusText;
    // Not owned. It turns null by itself when the configuration is destroyed, so test it before
    // each use.
    QPointer<CConfig> m_config;
    double m_scale = 1.0;
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
