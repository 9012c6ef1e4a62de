#pragma once

#include <QMap>
#include <QString>

class CDataLoggerSettings;

// One connection's entry of "LoggingControlSlider.orv", found by the
// connection's name and type: the data logger settings the Settings box
// edits, the file of the connection's own profile, and whether the panel
// was left open.
class CLoggingControlSliderSettings
{
public:
    CLoggingControlSliderSettings(const QString& connectionName, int connectionType);

    // Fills `record` from the entry and gives the stored profile file in
    // `profilePath` (left as it is when none is stored). False, and nothing
    // changed, when the file holds no entry for the connection.
    bool load(CDataLoggerSettings& record, QString& profilePath) const;
    // Writes the entry; a null `record` writes the panel's visibility alone.
    // A file that holds something unreadable is left alone, and one whose
    // entry says the same already is not written again.
    void save(const CDataLoggerSettings* record, const QString& profilePath, bool leftOpen) const;

private:
    QMap<QString, QString> m_attributes;
};
