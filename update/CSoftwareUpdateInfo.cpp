/*
 * Turns the receiver's numeric soft-load status into text for display. A constant table is copied
 * once into a hash, softloadStatusName() looks the number up there, and softloadStatusText() puts
 * the error prefix before that name.
 */
#include "CSoftwareUpdateInfo.h"

#include <QCoreApplication>
#include <QHash>

namespace {

struct StatusName
{
    int status;
    const char* name;
};

constexpr StatusName kStatusNames[] = {
    {1, "Not Started"}, {2, "Ready For Setup"}, {3, "Ready For Data"}, {4, "Data Verified"},
    {5, "Writing Flash"}, {6, "Wrote Flash"}, {8, "Complete"}, {9, "Verifying Data"},
    {16, "Error"}, {17, "Reset Error"}, {18, "Bad SRecord"}, {19, "Bad Platform"},
    {20, "Bad Module"}, {22, "Not Ready For Setup"}, {23, "No Module"}, {24, "No Platform"},
    {25, "Not Ready For Setup"}, {26, "Module Mismatch"}, {27, "Out Of Memory"},
    {28, "Data Overlap"}, {29, "Bad Image CRC"}, {30, "Image Oversize"},
    {32, "Bad Flash Erase"}, {33, "Bad Flash Write"}, {34, "Time Out"},
};

constexpr int kFirstNamedError = 17;

const QHash<int, QString>& buildSoftloadStatusNames()
{
    // Filled on the first call and kept for later ones; C++ runs this initialisation once even if
    // threads race.
    static const QHash<int, QString> names = [] {
        QHash<int, QString> table;
        for (const StatusName& entry : kStatusNames)
            table.insert(entry.status, QString::fromLatin1(entry.name));
        return table;
    }();
    return names;
}

} // namespace

QString softloadStatusName(int status)
{
    return buildSoftloadStatusNames().value(status, QStringLiteral("UNKNOWN"));
}

// The number alone decides on the prefix: 16 gives "Error", 17 gives "Error: Reset Error", and 21,
// which has no row, gives "Error: UNKNOWN".
QString softloadStatusText(int status)
{
    if (status < kFirstNamedError)
        return softloadStatusName(status);
    return QCoreApplication::translate("CSoftwareUpdateInfo", "Error: %1").arg(softloadStatusName(status));
}
