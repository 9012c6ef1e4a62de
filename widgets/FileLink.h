#pragma once

#include <QString>
#include <QUrl>

class QLabel;

// A link to a local file shown in a label. The href is the file's URL and the
// shown name is escaped, so that no character of the path can change the
// label's rich text. The label never opens links itself: a click opens the
// file with the desktop's handler when it is a known data file, and its
// folder otherwise, so that a link can never start a program.
// `shownText`: the link's text, the file's name when empty.
QString fileLinkHtml(const QString& filePath, const QString& shownText = QString());
QUrl fileLinkTarget(const QString& filePath);
// Shows the link in the label and opens it on a click (see above).
void setLabelFileLink(QLabel* label, const QString& filePath, const QString& shownText = QString());
