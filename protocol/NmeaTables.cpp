/*
 * Builds the list of NMEA log names by joining talker prefixes to sentence types. The sentence
 * types fix the outer order, the talker map supplies the prefixes for one type at a time, and the
 * proprietary names follow without a prefix. nmeaLogNames() may be called first: it pulls in the
 * other three tables, each a function-local static that is filled when first asked for.
 */
#include "NmeaTables.h"

namespace {

struct TalkerRow
{
    // Has to match an entry of nmeaSentenceTypes() exactly; a row under another word would be
    // stored but never reach the log names.
    const char* sentenceType;
    QStringList talkers;   // in the order they are added
};

} // namespace

const QStringList& nmeaSentenceTypes()
{
    static const QStringList types = {"MLA", "ALM", "GGA", "GLL", "GRS", "GSA", "GST",
                                      "GSV", "RMB", "RMC", "VTG", "ZDA", "HDT", "GNS"};
    return types;
}

const QMultiMap<QString, QString>& nmeaTalkersBySentence()
{
    static const QMultiMap<QString, QString> talkers = [] {
        // Talkers of the satellite-specific sentences: GPS, GLONASS, Galileo,
        // combined, BeiDou (two prefixes), NavIC, QZSS and the inertial solution.
        // Satellites in view (GSV) have no combined talker.
        const QStringList kAllTalkers = {"GP", "GL", "GA", "GN", "GB", "BD", "GI", "GQ", "IN"};
        const QStringList kSatelliteViewTalkers = {"GP", "GL", "GA", "GB", "BD", "GI", "GQ", "IN"};
        const TalkerRow rows[] = {
            {"MLA", {"GL", "IN"}},
            {"ALM", {"GP", "IN"}},
            {"GGA", {"GP", "IN"}},
            {"GLL", kAllTalkers},
            {"GRS", kAllTalkers},
            {"GSA", kAllTalkers},
            {"GST", kAllTalkers},
            {"GSV", kSatelliteViewTalkers},
            {"RMB", kAllTalkers},
            {"RMC", kAllTalkers},
            {"VTG", kAllTalkers},
            {"ZDA", {"GP", "IN"}},
            {"HDT", {"GP", "GL", "GA", "GN", "IN"}},
            {"GNS", kAllTalkers},
        };
        QMultiMap<QString, QString> table;
        for (const TalkerRow& row : rows) {
            for (const QString& talker : row.talkers)
                table.insert(QString::fromLatin1(row.sentenceType), talker);
        }
        return table;
    }();
    return talkers;
}

const QStringList& proprietaryNmeaNames()
{
    static const QStringList names = {"GPGGALONG", "GPGGARTK", "PASHR", "TSS1",
                                      "GPHDTDUALANTENNA"};
    return names;
}

const QStringList& nmeaLogNames()
{
    static const QStringList names = [] {
        QStringList list;
        // A type without a row in the talker map yields an empty list here and so adds no name.
        // For "MLA", inserted as GL then IN, the result is "INMLA" followed by "GLMLA".
        for (const QString& type : nmeaSentenceTypes()) {
            // QMultiMap::values lists a key's entries most recently added first.
            for (const QString& talker : nmeaTalkersBySentence().values(type))
                list.append(talker + type);
        }
        list.append(proprietaryNmeaNames());
        return list;
    }();
    return names;
}
