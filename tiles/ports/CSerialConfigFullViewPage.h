#pragma once

#include <QHash>
#include <QMap>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include "ConnectionConfigurationType.h"

class CSerialConfigDelegate;
class CSerialConfigModel;
class CSerialConfigTableView;
class QCheckBox;
class QHBoxLayout;
class QVBoxLayout;

// The serial tab of the port tile's full view: the serial port table with
// its editors. Keeps the ALL row consistent, reports pending edits, drops
// them on Cancel and turns changed rows into SERIALCONFIG, ECHO and
// SAVECONFIG commands, asking first when the connection's own port would
// change. Sends nothing itself. GUI thread only.
class CSerialConfigFullViewPage : public QWidget
{
    Q_OBJECT

public:
    explicit CSerialConfigFullViewPage(QWidget* parent = nullptr);
    ~CSerialConfigFullViewPage() override;

    void setConnectedPortName(const QString& name);

    // Puts the tile's model on the table and opens the editors: the model
    // becomes the page's model (not owned), the delegate's commitData reaches
    // onEditorDataChanged.
    void setModel(CSerialConfigModel* model);

    // Entry key (port text, "Echo" + port text, "Saveconfig") to binary
    // command carried as Latin-1. May ask the user; rows whose values the
    // receiver would misread are refused with a warning instead.
    QHash<QString, QString> buildCommands(bool saveConfig);

    bool isReconnectSelected() const { return m_reconnectSelected; }
    bool isCloseSelected() const { return m_closeSelected; }
    QMap<eConnectionConfigurationType, QVariant> reconnectSettings() const { return m_reconnectSettings; }

    void discardChanges();
    void updateChangedState();

    CSerialConfigTableView* tableView() const { return m_tableView; }
    CSerialConfigDelegate* delegate() const { return m_delegate; }

signals:
    // Whether any port cell holds a pending edit.
    void dataChangedinUI(bool changed);

public slots:
    void applychangesToAll(bool isAllRow, int iColumn, QVariant varData);
    void onEditorDataChanged(QWidget* editor);
    void on_m_bChkBoxAdvnanceConfig_stateChanged(int state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    // The answer to the connected port's question: false to drop its
    // SERIALCONFIG.
    bool askAboutConnectedPort(int row, const QList<int>& changedColumns, int changedRowCount);
    // Writes an ALL-row or port value without the change reports it causes
    // coming back here.
    void setWithoutReports(const QModelIndex& index, const QVariant& value);

    QHBoxLayout* m_horizontalLayout = nullptr;
    QVBoxLayout* m_verticalLayout = nullptr;
    QHBoxLayout* m_horizontalLayout2 = nullptr;
    QCheckBox* m_bChkBoxAdvnanceConfig = nullptr;
    CSerialConfigTableView* m_tableView = nullptr;

    CSerialConfigDelegate* m_delegate = nullptr;
    CSerialConfigModel* m_model = nullptr;
    QSet<int> m_serialConfigColumns;
    QString m_connectedPortName;
    QMap<eConnectionConfigurationType, QVariant> m_reconnectSettings;
    bool m_dataBitsChanged = false;
    bool m_reconnectSelected = false;
    bool m_closeSelected = false;
    double m_scale = 1.0;
};
