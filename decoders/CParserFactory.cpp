#include "CParserFactory.h"

#include <QHash>

namespace {

// Created on first use so that registrations from any translation unit find it,
// whatever the order of static initialisation; never destroyed.
QHash<quint16, CParserFactory*>& registry()
{
    static auto* factories = new QHash<quint16, CParserFactory*>();
    return *factories;
}

} // namespace

void CParserFactory::registerFactory(CParserFactory* factory)
{
    if (factory)
        registry().insert(factory->messageId(), factory);
}

QObject* CParserFactory::createParser(quint16 messageId)
{
    CParserFactory* factory = registry().value(messageId, nullptr);
    return factory ? factory->create() : nullptr;
}
