#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "Message.h"

class QDomElement;

// The receiver's message catalogue, read once from Database.xml at start-up.
// The catalogue lives in process-wide tables so that every lookup is a static
// call; it is filled on the GUI thread before any connection exists and is
// read-only (and lock-free) afterwards.
class CMessageDatabase
{
public:
    CMessageDatabase();
    ~CMessageDatabase();

    void load(const QString& path);
    void clear();

    // Ids and names; names compare ignoring case, the first message in load order answers.
    static quint16 messageIdByName(const QString& name);
    static QString messageNameById(quint16 id);
    static QStringList allMessageNames();

    // Ports, from the LOG command's port parameter.
    static int portValueByName(const QString& portName);
    static QString portNameByValue(int portCode);

    // Triggers.
    static QStringList triggersFor(const QString& messageName);
    static QString defaultTriggerFor(const QString& messageName);

    // Categories.
    static QString categoryOfMessage(const QString& messageName, const QString& skippedCategory);
    static QString messageCategory(const QString& messageName);
    static QMap<QString, QStringList> messageCategories();

    // Access and visibility.
    static bool isPublicMessage(const QString& messageName);
    static QStringList publicMessageNames();
    static QStringList messagesWithAccess(const QString& accessWord);
    static bool isHiddenMessage(const QString& messageName);

    // Sets the message's style from its style text; true for the compressed style.
    static bool applyMessageStyle(const QString& messageName);

    // The parameter definitions read for one message id (kept, rarely read).
    QList<MessageParam> parametersOf(quint16 messageId) const;

private:
    void readDefinitions();
    void readParam(const QDomElement& paramElement, quint32 messageId);
    void readEnumsList(MessageParam& param, const QDomElement& enumsList);
    void registerMessage(Message* message);
    void extractPortEnumeration();
    void buildPublicNameList();

    QString m_path;
    QString m_currentName;
    quint32 m_currentTypeId = 0;
    QMap<quint32, QList<MessageParam>> m_parameters;
};

eStorageType storageTypeFromString(const QString& word);
