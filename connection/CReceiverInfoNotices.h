#pragma once

#include <QObject>

// What a connection's hidden receiver-information widget tells the
// connection. The widget owns one and forwards its own signals to it, so that
// the connection, which cannot name the widget's class, connects to members.
class CReceiverInfoNotices : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The VERSION components (and the INS configuration) are known.
    void received();
    // A LOG response said the receiver takes no more logs.
    void maxLogCountReached();
};
