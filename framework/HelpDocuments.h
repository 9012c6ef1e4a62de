#pragma once

#include <initializer_list>

#include <QString>

// The help balloons' rich-text documents shared by the configuration wizards.
namespace HelpDocuments {

// One line of a help document: a bold heading or a plain term, then its
// description lined up in a column with non-breaking spaces; a line with
// neither is an empty line.
struct Line
{
    const char* term;
    const char* description;
    bool heading;
};

// The document of `lines`, translated in `context`.
QString document(const char* context, std::initializer_list<Line> lines);

// The fixed position and auto survey help of a base: the RTK review page's
// and the heading wizard's.
QString fixPosition();

} // namespace HelpDocuments
