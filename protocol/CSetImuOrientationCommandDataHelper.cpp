/*
 * Names IMU orientations and axes, and finds the rotation belonging to an up axis and a forward
 * axis. Each axis number is turned into its text through its own table, and the two texts joined
 * form the key into the rotation table. The display methods read the same axis tables but
 * translate the result, which is why the tables hold source texts.
 */
#include "CSetImuOrientationCommandDataHelper.h"

#include "CValueDictionary.h"

namespace {

// The macro only marks a text for the translation tools; translatedText translates it at each
// call. The context string must stay equal to the class name, because tr() searches under that
// name.
const CValueDictionary& orientations()
{
    static const CValueDictionary table = {
        {0, QT_TRANSLATE_NOOP("CSetImuOrientationCommandDataHelper", "Automatic")},
        {1, QT_TRANSLATE_NOOP("CSetImuOrientationCommandDataHelper", "X Axis Up")},
        {2, QT_TRANSLATE_NOOP("CSetImuOrientationCommandDataHelper", "X Axis Down")},
        {3, QT_TRANSLATE_NOOP("CSetImuOrientationCommandDataHelper", "Y Axis Up")},
        {4, QT_TRANSLATE_NOOP("CSetImuOrientationCommandDataHelper", "Y Axis Down")},
        {5, QT_TRANSLATE_NOOP("CSetImuOrientationCommandDataHelper", "Z Axis Up")},
        {6, QT_TRANSLATE_NOOP("CSetImuOrientationCommandDataHelper", "Z Axis Down")},
    };
    return table;
}

// The same numbering as the orientation: 1 is X up, 2 X down ...
const CValueDictionary& upAxes()
{
    static const CValueDictionary table = {
        {0, QT_TRANSLATE_NOOP("CSetImuOrientationCommandDataHelper", "Automatic")},
        {1, "+X"}, {2, "-X"}, {3, "+Y"}, {4, "-Y"}, {5, "+Z"}, {6, "-Z"},
    };
    return table;
}

// Unlike the up axis, the three positive axes come first.
const CValueDictionary& forwardAxes()
{
    // Numbers do not carry over between the axis tables: 1 is "+X" as an up axis but "+Y" here,
    // and 0 is a real axis, not "Automatic".
    static const CValueDictionary table = {
        {0, "+X"}, {1, "+Y"}, {2, "+Z"}, {3, "-X"}, {4, "-Y"}, {5, "-Z"},
    };
    return table;
}

const char* const kAutomatic = QT_TRANSLATE_NOOP("CSetImuOrientationCommandDataHelper", "Automatic");

const QMap<QString, QList<double>>& rotations()
{
    // Up axis first, then forward axis, and the order matters: "+X+Y" is {0, 90, 0} but "+Y+X" is
    // {0, -90, -90}. Each of the six up axes has four forward axes that are not parallel to it,
    // which makes the 24 entries.
    static const QMap<QString, QList<double>> table = {
        {QStringLiteral("+X+Y"), {0, 90, 0}},     {QStringLiteral("+Y+X"), {0, -90, -90}},
        {QStringLiteral("+Z+X"), {0, 0, -90}},    {QStringLiteral("+X-Y"), {0, -90, 180}},
        {QStringLiteral("+Y-X"), {0, 90, 90}},    {QStringLiteral("+Z-X"), {0, 0, 90}},
        {QStringLiteral("+X+Z"), {90, 90, 0}},    {QStringLiteral("+Y+Z"), {90, 0, 180}},
        {QStringLiteral("+Z+Y"), {0, 0, 0}},      {QStringLiteral("+X-Z"), {-90, 90, 0}},
        {QStringLiteral("+Y-Z"), {-90, 0, 0}},    {QStringLiteral("+Z-Y"), {0, 0, 180}},
        {QStringLiteral("-X+Y"), {0, -90, 0}},    {QStringLiteral("-Y+X"), {0, 90, -90}},
        {QStringLiteral("-Z+X"), {0, 180, -90}},  {QStringLiteral("-X-Y"), {0, 90, 180}},
        {QStringLiteral("-Y-X"), {0, -90, 90}},   {QStringLiteral("-Z-X"), {0, 180, 90}},
        {QStringLiteral("-X+Z"), {90, -90, 0}},   {QStringLiteral("-Y+Z"), {90, 0, 0}},
        {QStringLiteral("-Z+Y"), {0, 180, 0}},    {QStringLiteral("-X-Z"), {-90, -90, 0}},
        {QStringLiteral("-Y-Z"), {-90, 0, 180}},  {QStringLiteral("-Z-Y"), {0, 180, 180}},
    };
    return table;
}

QString translatedText(const CValueDictionary& table, int value)
{
    // A number missing from the table falls back to "Automatic", even for the forward axes, whose
    // table has no such entry.
    const auto it = table.entries().constFind(value);
    const QString text = it == table.entries().constEnd() ? QString::fromUtf8(kAutomatic) : it.value();
    return CSetImuOrientationCommandDataHelper::tr(text.toUtf8().constData());
}

} // namespace

QString CSetImuOrientationCommandDataHelper::toText(int orientation)
{
    return translatedText(orientations(), orientation);
}

QString CSetImuOrientationCommandDataHelper::upAxisText(int upAxis)
{
    return translatedText(upAxes(), upAxis);
}

QString CSetImuOrientationCommandDataHelper::forwardAxisText(int forwardAxis)
{
    return translatedText(forwardAxes(), forwardAxis);
}

QMap<QString, QList<double>> CSetImuOrientationCommandDataHelper::rotationTable()
{
    return rotations();
}

QList<double> CSetImuOrientationCommandDataHelper::rotationFor(int upAxis, int forwardAxis)
{
    // The key is built from the untranslated axis texts, so a translation of
    // the displayed texts cannot break the lookup.
    const QString automatic = QString::fromUtf8(kAutomatic);
    // Up axis 5 and forward axis 1 give "+Z+Y" and so {0, 0, 0}. Up axis 0 gives a key starting
    // with "Automatic", and 1 with 3 gives the parallel pair "+X-X"; neither is in the table.
    const QString key = upAxes().text(upAxis, automatic) + forwardAxes().text(forwardAxis, automatic);
    // A missing key yields an empty list, so callers must check for that before reading the three
    // angles.
    return rotations().value(key);
}
