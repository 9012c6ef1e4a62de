#include "NameRules.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kShownNameLength = 60;

// Characters that change the direction of the text around them: the name
// "abc\u202Etxt.exe" shows as "abcexe.txt".
bool isDirectionControl(QChar c)
{
    const ushort u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E)
        || (u >= 0x2066 && u <= 0x2069);
}

// Characters that show nothing although they are no format character: the
// combining grapheme joiner, the Hangul fillers, the Khmer inherent vowels
// and the Mongolian variation selectors.
struct CodeRange
{
    ushort first;
    ushort last;
};
const CodeRange kInvisibleLetters[] = {
    {0x034F, 0x034F}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x3164, 0x3164}, {0xFFA0, 0xFFA0},
};

// Control characters, the invisible format characters (byte order mark,
// soft hyphen, zero-width space, the direction marks), the invisible letters
// above and the line and paragraph separators: a name holding one looks like
// another name. The zero-width joiner and non-joiner stay: scripts and emoji
// sequences need them (as emoji need the variation selectors U+FE0E/U+FE0F).
bool isHiddenCharacter(QChar c)
{
    if (c.unicode() == 0x200C || c.unicode() == 0x200D)
        return false;
    const ushort u = c.unicode();
    if (std::any_of(std::begin(kInvisibleLetters), std::end(kInvisibleLetters),
                    [u](const CodeRange& range) { return u >= range.first && u <= range.last; }))
        return true;
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return isDirectionControl(c);
    }
}

// A space other than the plain blank (no-break, ideographic, em space...):
// it looks like a blank, yet the name differs from the one with a blank.
bool isLookalikeSpace(QChar c)
{
    return c.category() == QChar::Separator_Space && c != QLatin1Char(' ');
}

// Device names Windows reserves in every folder, with or without an
// extension: "CON.txt" opens the console, not a file.
bool isReservedDeviceName(const QString& name)
{
    static const QStringList plain {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                    QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    // Windows drops trailing blanks before it looks: "CON .txt" is CON too.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    if (plain.contains(stem))
        return true;
    if (stem.size() != 4 || !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar digit = stem.at(3);
    // COM1-COM9 and LPT1-LPT9, and the superscript digits Windows also counts.
    return (digit >= QLatin1Char('1') && digit <= QLatin1Char('9')) || digit == QChar(0x00B9)
        || digit == QChar(0x00B2) || digit == QChar(0x00B3);
}

} // namespace

QString nameRuleBreach(const QString& name, int addedBytes)
{
    const int bytes = name.toUtf8().size() + addedBytes;
    if (bytes > kMaxFileNameBytes)
        return QStringLiteral("the file name it gives takes %1 bytes, and a file name may take at most %2 "
                              "(a letter outside plain English takes two to four)")
            .arg(bytes)
            .arg(kMaxFileNameBytes);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        return QStringLiteral("a name must not hold \"/\", \"\\\" or \"..\"");
    if (std::any_of(name.cbegin(), name.cend(), isHiddenCharacter))
        return QStringLiteral("a name must not hold control characters, invisible characters, line "
                              "separators or characters that change the direction of the text");
    if (std::any_of(name.cbegin(), name.cend(), isLookalikeSpace))
        return QStringLiteral("a name must not hold a space other than the plain blank (such as a no-break or "
                              "ideographic space), which looks like a blank but gives another name");
    static const QString forbidden = QStringLiteral("<>:\"|?*");
    if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return forbidden.contains(c); }))
        return QStringLiteral("a name must not hold any of < > : \" | ? *");
    if (isReservedDeviceName(name))
        return QStringLiteral("\"%1\" is a device name that Windows reserves")
            .arg(name.section(QLatin1Char('.'), 0, 0).trimmed());
    // A leading blank is easily missed, and many programs drop it.
    if (name.startsWith(QLatin1Char(' ')))
        return QStringLiteral("a name must not begin with a blank");
    // Windows drops a trailing dot or blank, so the file would get another name.
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return QStringLiteral("a name must not end in a dot or a blank");
    return QString();
}

QString shownName(const QString& name)
{
    QString shown = name;
    for (QChar& c : shown) {
        if (isHiddenCharacter(c))
            c = QLatin1Char('?');
    }
    if (shown.size() > kShownNameLength)
        shown = shown.left(kShownNameLength) + QStringLiteral("...");
    return shown;
}
