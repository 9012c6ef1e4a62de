#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// One message definition of the catalogue. A QObject so that its `style`
// property can be set from a style key name through the meta-object system.
class Message : public QObject
{
    Q_OBJECT
    Q_PROPERTY(msgStyle style READ style WRITE setStyle)

public:
    enum msgStyle {
        ZNR4_MESSAGE_STYLE = 0,
        ZNR3_NOTIME_MESSAGE_STYLE = 1,
        ZNR3_TIME_MESSAGE_STYLE = 2,
        RTCA_STYLE = 3,
        RTCM_STYLE = 4,
        ZNR4_COMPRESSED_STYLE = 5,
        ORVANEX_MESSAGE_STYLE = 6
    };
    Q_ENUM(msgStyle)

    explicit Message(QObject* parent = nullptr) : QObject(parent) {}

    msgStyle style() const { return m_style; }
    void setStyle(msgStyle style) { m_style = style; }

    quint16 id = 0;
    QString name;
    QString etherType;          // log type word, key of the trigger table
    bool hidden = false;
    quint16 noOfParams = 0;
    quint16 msgDefCrc = 0;
    QString styleText;
    QMap<QString, QString> styleByName;

private:
    msgStyle m_style = ZNR4_MESSAGE_STYLE;
};

enum eStorageType {
    eStorageUnknown = 0,
    eStorageSimple = 1,
    eStorageFixedArray = 2,
    eStorageVarArray = 3,
    eStorageEnum = 4,
    eStorageClass = 5,
    eStorageClassArray = 6,
    eStorageString = 7,
    eStorageIndexOf = 8
};

// One parameter definition of a message, kept as read from the file.
struct MessageParam
{
    quint32 messageId = 0;
    quint32 classId = 0;
    quint32 elemId = 0;
    quint32 typeId = 0;
    quint32 length = 0;
    quint32 arrayLength = 0;
    qint32 blockValue = 0;
    char conversion[10] = {};   // at most 9 bytes and the terminator
    eStorageType storageType = eStorageUnknown;
    QMap<qint32, QString> enumeration;
    QMap<quint32, quint32> baseTypes;   // type id -> base type id
};
