/*
 * Turns a label into a clickable link to a local file. The HTML supplies what the user sees, while
 * a click opens the target worked out by fileLinkTarget(): the file itself for listed data types,
 * otherwise its folder.
 */
#include "FileLink.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QStringList>

namespace {
// Files a link may open directly; anything else (programs, scripts, shortcuts)
// opens its containing folder instead.
const QStringList& knownDataFileSuffixes()
{
    static const QStringList suffixes{QStringLiteral("gps"), QStringLiteral("txt"), QStringLiteral("esl"),
                                      QStringLiteral("orv"), QStringLiteral("log"), QStringLiteral("csv")};
    return suffixes;
}
} // namespace

QString fileLinkHtml(const QString& filePath, const QString& shownText)
{
    const QString target = QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded);
    const QString name = shownText.isEmpty() ? QFileInfo(filePath).fileName() : shownText;
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), name.toHtmlEscaped());
}

QUrl fileLinkTarget(const QString& filePath)
{
    const QFileInfo info(filePath);
    // The suffix is the part after the last dot, in any case: "run.LOG" opens directly, while
    // "run.log.exe" or a name without a suffix leads to the folder.
    if (knownDataFileSuffixes().contains(info.suffix(), Qt::CaseInsensitive))
        return QUrl::fromLocalFile(info.absoluteFilePath());
    return QUrl::fromLocalFile(info.absolutePath());
}

void setLabelFileLink(QLabel* label, const QString& filePath, const QString& shownText)
{
    label->setTextFormat(Qt::RichText);
    label->setText(fileLinkHtml(filePath, shownText));
    // Links are opened here, never handed to the desktop as they are.
    label->setOpenExternalLinks(false);
    // Drops every earlier linkActivated connection of the label, so setting a new link does not
    // leave the old file opening as well.
    QObject::disconnect(label, &QLabel::linkActivated, nullptr, nullptr);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [filePath]() { QDesktopServices::openUrl(fileLinkTarget(filePath)); });
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
}
