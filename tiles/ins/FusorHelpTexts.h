#pragma once

#include <QString>
#include <QStringList>

// The help texts of the INS configuration wizard: rich text for the help
// balloons of the command editors and the review page (one paragraph per
// line, 10 points, the topic word in bold), keyed by the owner's class name;
// empty for an owner without one.
QString fusorHelpText(const QString& owner);

// The alignment-mode page's one-line descriptions, in the order the
// alignment-mode help lists the methods.
QStringList fusorAlignmentModeDescriptions();
