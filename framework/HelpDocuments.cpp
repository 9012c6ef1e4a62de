/*
 * Builds a help balloon's rich text from a table of lines, one HTML paragraph per line, with terms
 * padded so that descriptions start at a common column. The finished HTML as a whole is then the
 * source text looked up for translation.
 */
#include "HelpDocuments.h"

#include <QCoreApplication>

namespace {

constexpr int kTermColumnWidth = 28;

} // namespace

QString HelpDocuments::document(const char* context, std::initializer_list<Line> lines)
{
    QString html = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
        "<body style=\" font-family:'MS Shell Dlg 2'; font-size:8pt; font-weight:400; font-style:normal;\">\n");
    const QString paragraph = QStringLiteral(
        "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px;"
        " -qt-block-indent:0; text-indent:0px;\">%1</p>\n");
    for (const Line& line : lines) {
        const QString term = QString::fromLatin1(line.term);
        const QString description = QString::fromLatin1(line.description);
        // An empty line still needs a non-breaking space, since a paragraph without content could
        // lose its height.
        if (term.isEmpty() && description.isEmpty()) {
            html += paragraph.arg(QStringLiteral("<span style=\" font-size:10pt;\">&nbsp;</span>"));
            continue;
        }
        QString text;
        if (!term.isEmpty()) {
            // Both values go into one arg call, so a "%1" inside a term is not taken for a
            // placeholder.
            text += QStringLiteral("<span style=\" font-size:10pt;%1\">%2</span>")
                        .arg(line.heading ? QStringLiteral(" font-weight:600;") : QString(), term.toHtmlEscaped());
        }
        // Counted on the unescaped term, so "&" counts as one character. "Latitude" has 8
        // characters and gets 20 spaces; a term of 28 or more still gets one.
        const int padding = description.isEmpty() ? 0 : qMax(1, kTermColumnWidth - term.size());
        // A line without a term is indented by the full 28 spaces, which continues the description
        // above it.
        text += QStringLiteral("<span style=\" font-size:10pt;\">%1%2</span>")
                    .arg(QStringLiteral("&nbsp;").repeated(term.isEmpty() ? kTermColumnWidth : padding),
                         description.toHtmlEscaped());
        html += paragraph.arg(text);
    }
    html += QStringLiteral("</body></html>");
    // The key is the complete HTML, so changing a word, the padding or the markup requires a
    // matching translation entry; without one the source text is returned.
    return QCoreApplication::translate(context, html.toUtf8().constData());
}

QString HelpDocuments::fixPosition()
{
    // The context name is part of the translation key, so it stays the same for every caller of
    // this text.
    return document("CRTKSummaryPage", {
        {"Fix", "Set a reference position for generating differential corrections.", true},
        {"Latitude", "Range is -90 to +90 degrees where as '-' denotes south and '+' denotes north.", false},
        {"Longitude", "Range is -360 to 360 degrees where as '-' denotes west and '+' denotes east.", false},
        {"Altitude", "Mean Sea Level Height.", false},
        {"", "Range is - 1000 meters to 20000000 meters.", false},
        {"", "", false},
        {"AutoSurvey", "Implements base station position averaging for generating differential", true},
        {"", "corrections.", false},
        {"Max. Time", "Maximum amount of time that positions are to", false},
        {"", "be averaged.", false},
        {"", "Range is 0.01 to 6000 minutes.", false},
        {"Max. Horz. Std. Deviation", "Desired horizontal standard deviation.", false},
        {"", "Range is 0 to 100 meters.", false},
        {"Max. Vert. Std. Deviation", "", false},
        {"", "Range is 0 to 100 meters.", false},
    });
}
