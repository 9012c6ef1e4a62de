#pragma once

#include <QString>
#include <QStringList>

// What the software update knows of the receiver: the last soft-load status,
// the last answer to each soft-load command and to RESET, and the receiver's
// identity. Owned by the update agent; the panel and the engines read it
// through pointers and never keep it beyond the agent's life. GUI thread only.
struct CSoftwareUpdateInfo
{
    static constexpr int kNoResponse = -1;
    static constexpr int kNotStarted = 1;
    static constexpr int kWritingFlash = 5;
    static constexpr int kWroteFlash = 6;

    int m_softloadStatus = kNotStarted;
    int m_setupResponse = kNoResponse;
    int m_dataResponse = kNoResponse;
    int m_srecResponse = kNoResponse;
    int m_resetResponse = kNoResponse;
    int m_softloadResetResponse = kNoResponse;
    int m_commitResponse = kNoResponse;
    QStringList m_webContentModels{QStringLiteral("ZNR7KFD"), QStringLiteral("ZNR7KD"),
                                   QStringLiteral("ZNR7KDR"), QStringLiteral("ZNR7KBA"),
                                   QStringLiteral("ZNR7KBC"), QStringLiteral("ZNR7KEA"),
                                   QStringLiteral("ZNR6KA"), QStringLiteral("ZNR6KAV")};
    QString m_receiverModel;
    QString m_serialNumber;
    QString m_firmwareVersion;
    QString m_webUiVersion;
    QString m_platform;
    bool m_webPortListed = false;

    // Forgets the status and every answer, so that a new load moves only on its own.
    void clearSoftloadState()
    {
        m_softloadStatus = kNotStarted;
        m_setupResponse = m_dataResponse = m_srecResponse = kNoResponse;
        m_resetResponse = m_softloadResetResponse = m_commitResponse = kNoResponse;
    }
};

// The name of a soft-load status ("Ready For Setup", "Bad SRecord" ...);
// "UNKNOWN" for a value without one.
QString softloadStatusName(int status);
// The status as the panel shows it: its name below 17, "Error: <name>" from 17 up.
QString softloadStatusText(int status);
