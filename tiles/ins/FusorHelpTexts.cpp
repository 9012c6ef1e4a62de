/*
 * Builds the wizard's help wording on each call and keeps no state. fusorHelpText tests the owner
 * string against fixed class names, one after another, and joins the paragraphs of the match. Each
 * phrase goes through tr first and through paragraph second, so it is the translated text that
 * gets escaped and wrapped in markup. fusorAlignmentModeDescriptions skips the markup step and
 * returns plain translated lines.
 */
#include "FusorHelpTexts.h"

#include <QCoreApplication>
#include <QMap>

namespace {

// Gives these free functions a translation lookup under one fixed context. The English source text
// is the lookup key, so changing a literal, even by one space, detaches it from its existing
// translations and the English shows instead.
QString tr(const char* text)
{
    return QCoreApplication::translate("FusorHelpTexts", text);
}

// One paragraph: the topic in bold, then its explanation.
QString paragraph(const QString& topic, const QString& text)
{
    // Both arguments must be plain text: they are escaped here, so a "<" or "&" in a translation
    // shows as typed and cannot break the markup, and any tags passed in would show as characters.
    QString html = QStringLiteral("<p style=\"font-size:10pt\">");
    // Without a topic the bold part and its trailing space are left out, which suits introductory
    // and closing paragraphs.
    if (!topic.isEmpty())
        html += QStringLiteral("<b>") + topic.toHtmlEscaped() + QStringLiteral("</b> ");
    return html + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// Shared by the antenna offset and the INS translation help, so that both explain the secondary
// antenna in the same words.
QString dualAntennaParagraph()
{
    return paragraph(tr("Dual Antenna"),
                     tr("The lever arm from the IMU to the secondary antenna. The primary antenna stands behind "
                        "and the secondary antenna ahead along the IMU forward axis."));
}

} // namespace

QString fusorHelpText(const QString& owner)
{
    // The match is exact and case-sensitive. A class renamed without its literal here falls
    // through to the empty result at the end, with no warning.
    if (owner == QLatin1String("CAlignmentModeWidget")) {
        // The standard deviation paragraph is returned with %1 and %2 still in it, because the
        // limits are not known here; the code that shows the help has to fill them in, and a
        // translation has to keep both markers.
        return paragraph(QString(), tr("Set the alignment method used by the Fusor system."))
               + paragraph(tr("UNAIDED"), tr("Static coarse alignment or kinematic alignment, without aiding."))
               + paragraph(tr("AIDED_TRANSFER"), tr("Seed the full attitude from a Hedra solution."))
               + paragraph(tr("AUTOMATIC"), tr("Whichever alignment method is possible first."))
               + paragraph(tr("AIDED_STATIC"),
                           tr("Seed the static coarse alignment with an initial azimuth from the Hedra solution."))
               + paragraph(tr("STATIC"), tr("Static coarse alignment method only."))
               + paragraph(tr("KINEMATIC"), tr("Kinematic alignment method only."))
               + paragraph(tr("INITIAL AZIMUTH"), tr("Set the initial azimuth and its standard deviation."))
               + paragraph(tr("AZIMUTH ANGLE"), tr("-360 to +360 degrees."))
               + paragraph(tr("AZIMUTH STD DEV"), tr("%1 to %2 degrees."))
               + paragraph(QString(), tr("0.0002778 degrees is equal to 1 arc second."));
    }
    if (owner == QLatin1String("CConnectImuDataWidget"))
        return paragraph(tr("IMU Type"), tr("Type of the IMU Connected to the receiver."))
               + paragraph(tr("IMU Port"), tr("Port to which IMU is connected."));
    if (owner == QLatin1String("CHeaveFilterWidget"))
        return paragraph(QString(), tr("Enable or Disable the filter used for heave processing."))
               + paragraph(tr("Averaging Period"),
                           tr("The period over which the heave is averaged; it sets how the heave follows the "
                              "long-term level surface."));
    if (owner == QLatin1String("CSetImuOrientationWidget"))
        return paragraph(tr("Switch"), tr("IMU axis aligned with gravity."));
    if (owner == QLatin1String("CSetImuToAntOffsetWidget"))
        return paragraph(tr("IMU To ANT Offset"),
                         tr("Measure the offsets from the IMU to the antenna as accurately as possible: any error "
                            "goes straight into the INS position."))
               + dualAntennaParagraph();
    if (owner == QLatin1String("CSetInsTranslationWidget"))
        return paragraph(tr("INS Translation"),
                         tr("The translational offsets from the IMU to the antennas or to the output frame, in the "
                            "IMU body frame or the vehicle frame; offsets in the vehicle frame are rotated with the "
                            "best IMU body to vehicle rotation."))
               + dualAntennaParagraph();
    if (owner == QLatin1String("CSetInsRotationWidget"))
        return paragraph(tr("INS Rotation"),
                         tr("The rotation from the IMU body frame to the frame of interest, in the order Z, X, Y; "
                            "all rotations are right-handed."));
    if (owner == QLatin1String("CVehicleBodyRotationWidget"))
        return paragraph(tr("Vehicle Body Rotation"),
                         tr("The angular offsets between the vehicle frame and the Fusor body frame."));
    if (owner == QLatin1String("CApplyVehicleBodyRotationWidget"))
        return paragraph(tr("Apply Vehicle Body Rotation"),
                         tr("Rotate the body-frame attitude output of the INS attitude logs to the vehicle frame."));
    // Here the owner is the review page itself, not one of its command editors, and the text
    // covers the INS offset alone.
    if (owner == QLatin1String("CFusorReviewSummaryWizardPage"))
        return paragraph(tr("INS Offset"),
                         tr("Shifts the position and velocity of the INS output logs, in metres, along the IMU "
                            "enclosure axes."));
    // A null string, for which isEmpty() is true, so a caller can test for help before showing a
    // balloon.
    return QString();
}

QStringList fusorAlignmentModeDescriptions()
{
    // Positions in this list are not FUSOR_ALIGNMENT_MODE values: index 0 describes aided static
    // (value 1), index 3 the initial azimuth (value 6) and index 6 unaided (value 0). A mode has
    // to be mapped to its position before its line is picked, and reordering the list means
    // changing that mapping too.
    return {tr("Seed the static coarse alignment with an initial azimuth from the Hedra solution"),
            tr("Seed the full attitude from an Hedra solution"),
            tr("Seed the full attitude from the Hedra solution, perform a regular static coarse alignment or  \n "
               "perform a kinematic alignment, whichever is possible first"),
            tr("Set Initial Azimuth and Standard Deviation"),
            tr("Kinematic alignment method only"),
            tr("Static coarse alignment method only"),
            tr("Static coarse alignment or kinematic alignment methods are available")};
}
