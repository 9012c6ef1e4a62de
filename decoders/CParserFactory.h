#pragma once

#include <QtGlobal>

class QObject;

// Creates the decoder of one receiver message id. One static factory object
// per decoder class registers itself before `main`; the registry only points
// at those static objects and never owns them.
class CParserFactory
{
public:
    virtual ~CParserFactory() = default;
    // A new decoder without parent; the caller owns it.
    virtual QObject* create() = 0;
    virtual quint16 messageId() = 0;

    // Last registration of an id wins. Called during static initialisation.
    static void registerFactory(CParserFactory* factory);
    // The decoder for `messageId`, or null when no factory is registered for it.
    static QObject* createParser(quint16 messageId);
};
