#pragma once

#include <QStringList>
#include <QWidget>

class CInterfaceModeDelegate;
class CInterfacemodeTableView;
class QAbstractItemModel;
class QHBoxLayout;

// The interface-mode tab of the port tile's full view: the table with its
// editors, the pending-edit report, Cancel, and the INTERFACEMODE commands of
// the changed rows, asking first when the connection's own port would stop
// carrying commands or responses. Sends nothing itself. GUI thread only.
class CInterfaceModeFullViewPage : public QWidget
{
    Q_OBJECT

public:
    explicit CInterfaceModeFullViewPage(QWidget* parent = nullptr);
    ~CInterfaceModeFullViewPage() override;

    // familyCode: the receiver family (1 generation 6, 0 generation 7).
    void setReceiverCapabilities(int familyCode, bool insSupported);
    void setConnectedPortName(const QString& name);
    // The tile's model, not owned; opens the editors.
    void setModel(QAbstractItemModel* model);

    void updateChangedState();
    void discardChanges();
    // The tab's commands in sending order (binary, carried as Latin-1): the
    // other ports, SAVECONFIG when asked, the connected port last. Rows whose
    // values the receiver would misread are refused with a warning instead.
    void buildCommands(QStringList& commands, bool saveConfig);
    // Set when the user agreed to change the connected port's transmit mode:
    // the connection window is to close once the commands are answered.
    bool isCloseSelected() const { return m_closeSelected; }
    // Whether the last buildCommands holds a command for the connected port
    // (always the last one): its answer may never come.
    bool hasConnectedPortCommand() const { return m_connectedPortCommand; }

    CInterfacemodeTableView* tableView() const { return m_tableView; }
    CInterfaceModeDelegate* delegate() const { return m_delegate; }

signals:
    void dataChangedinUI(bool pending);

public slots:
    void onEditorDataChanged(QWidget* editor);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    // The connected port's question; false drops its command.
    bool confirmConnectedPortChange(bool receiveChanged, bool transmitChanged, bool responsesOff);

    QHBoxLayout* m_horizontalLayout = nullptr;
    CInterfacemodeTableView* m_tableView = nullptr;
    CInterfaceModeDelegate* m_delegate = nullptr;
    QAbstractItemModel* m_model = nullptr;
    QString m_connectedPortName;
    bool m_closeSelected = false;
    bool m_connectedPortCommand = false;
    double m_scale = 1.0;
};
