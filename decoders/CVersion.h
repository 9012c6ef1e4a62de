#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// One VERSION component, kept byte for byte as the receiver sent it (108 bytes).
// Texts are NUL-padded ASCII.
struct CVersionComponent
{
    quint32 type = 0;          // receiver card 1, enclosure 3, second receiver card 13
    char model[16] = {};       // option code of the receiver card
    char serialNumber[16] = {};
    char hardwareVersion[16] = {};
    char softwareVersion[16] = {};
    char bootVersion[16] = {};
    char compileDate[12] = {};
    char compileTime[12] = {};
};
static_assert(sizeof(CVersionComponent) == 108, "VERSION component record is 108 bytes");

// VERSION (37): the receiver's hardware and firmware components by type.
class CVersion : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 37;

    explicit CVersion(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    QMap<int, CVersionComponent> getComponents() const { return m_components; }
    QList<int> getComponentTypes() const { return m_components.keys(); }
    // All-zero record when the last VERSION had no component of that type.
    CVersionComponent getComponent(int type) const { return m_components.value(type); }
    QString getSerialNumber(int type) const;
    bool hasComponent(int type) const { return m_components.contains(type); }

private:
    QMap<int, CVersionComponent> m_components;
    quint32 m_componentCount = 0;
};

class CVersionFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CVersionFactory() { registerFactory(this); }
    QObject* create() override { return new CVersion(); }
    quint16 messageId() override { return CVersion::kMessageId; }
};
