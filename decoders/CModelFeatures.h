#pragma once

#include <QList>
#include <QObject>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// One MODELFEATURES entry (8 bytes).
struct CModelFeatureInfo
{
    quint32 status = 0;
    quint32 feature = 0;
};

// MODELFEATURES (1329): the feature list of the receiver's model. A rejected
// message makes `getFeatures` answer empty until the next good one.
class CModelFeatures : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1329;

    explicit CModelFeatures(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    QList<CModelFeatureInfo> getFeatures() const;

private:
    bool m_valid = false;
    QList<CModelFeatureInfo> m_features;
};

class CModelFeaturesFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CModelFeaturesFactory() { registerFactory(this); }
    QObject* create() override { return new CModelFeatures(); }
    quint16 messageId() override { return CModelFeatures::kMessageId; }
};
