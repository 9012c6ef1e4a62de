#pragma once

#include <QHash>
#include <QMap>
#include <QVariant>
#include <QWidget>

#include "ConnectionConfigurationType.h"

class CIcomConfigDelegate;
class CIcomConfigTableView;
class QAbstractItemModel;
class QHBoxLayout;

// The ICOM tab of the port tile's full view: the network ports' table with
// its editors, the pending-edit report, Cancel, and the ICOMCONFIG commands
// of the changed rows, asking first when the connection's own ICOM port
// would change. Sends nothing itself. GUI thread only.
class CIcomConfigFullViewPage : public QWidget
{
    Q_OBJECT

public:
    explicit CIcomConfigFullViewPage(QWidget* parent = nullptr);
    ~CIcomConfigFullViewPage() override;

    void setConnectedPortName(const QString& name);
    // The tile's model, not owned; opens the editors.
    void setModel(QAbstractItemModel* model);

    void updateChangedState();
    void discardChanges();
    // Port text (or "Saveconfig") to binary command carried as Latin-1. Rows
    // with a port number outside 1 to 65535 or values the receiver would
    // misread are refused with a warning instead.
    QHash<QString, QString> buildCommands(bool saveConfig);

    bool isReconnectSelected() const { return m_reconnectSelected; }
    bool isCloseSelected() const { return m_closeSelected; }
    QMap<eConnectionConfigurationType, QVariant> reconnectSettings() const { return m_reconnectSettings; }

    CIcomConfigTableView* tableView() const { return m_tableView; }

signals:
    void dataChangedinUI(bool pending);

public slots:
    void onEditorDataChanged(QWidget* editor);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    // The connected port's question; false drops its command.
    bool confirmConnectedPortChange(const QString& portNumber, const QString& protocol, int changedRowCount);

    QAbstractItemModel* m_model = nullptr;
    QHBoxLayout* m_horizontalLayout = nullptr;
    CIcomConfigTableView* m_tableView = nullptr;
    CIcomConfigDelegate* m_delegate = nullptr;
    QMap<eConnectionConfigurationType, QVariant> m_reconnectSettings;
    bool m_reconnectSelected = false;
    bool m_closeSelected = false;
    double m_scale = 1.0;
    QString m_connectedPortName;
};
