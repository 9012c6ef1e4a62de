#pragma once

#include <QMultiMap>
#include <QString>
#include <QStringList>

// The NMEA 0183 sentences the receiver can log. The names are built in, not
// read from Database.xml; each table is filled once on first use (thread-safe
// static initialisation) and never changes afterwards.

// Sentence types, in the order the log names are built: "MLA", "ALM", "GGA", ...
const QStringList& nmeaSentenceTypes();
// Sentence type to talker identifier; values(type) lists them newest first.
const QMultiMap<QString, QString>& nmeaTalkersBySentence();
// Proprietary sentence names that take no talker prefix.
const QStringList& proprietaryNmeaNames();
// Every NMEA log name (talker + sentence type, then the proprietary names).
// Membership is meant to be tested case-sensitively.
const QStringList& nmeaLogNames();
