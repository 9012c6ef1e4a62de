/*
 * Wraps the general file logger for one recording at a time. The base name is only stored until
 * open, which splits it, fills in the logger's settings and starts the file; write then passes
 * bytes through, and close or the destructor ends the file. The logger's signals are forwarded
 * under the same names.
 */
#include "CITKFileDataLogger.h"

#include "CDataLoggerSettings.h"
#include "DataFolders.h"

namespace {

const char kDefaultExtension[] = "gps";

// Replaces each character outside the ASCII set one for one, so the length stays the same and path
// separators become '_'. Dots pass only when the caller allows them.
QString safeText(const QString& text, bool allowDots)
{
    QString safe = text;
    for (QChar& c : safe) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '-' || c == '_' || (allowDots && c == '.');
        if (!allowed)
            c = '_';
    }
    return safe;
}

} // namespace

CITKFileDataLogger::CITKFileDataLogger(QObject* parent, const QString& folder)
    : QObject(parent)
{
    m_settings = new CITKDataLoggerSettings(folder.isEmpty() ? dataLoggerFolder() : folder, this);
    m_logger = new CFileDataLogger(nullptr, this);
    // The file logger announces a name once it tried to open it; only an open
    // file is a recording.
    connect(m_logger, &CFileDataLogger::updateLogFileName, this, [this](QString name) {
        if (m_logger->isOpen())
            emit updateLogFileName(name);
    });
    connect(m_logger, &CFileDataLogger::updateLogFileSize, this, &CITKFileDataLogger::updateLogFileSize);
    connect(m_logger, &CFileDataLogger::logFileError, this, &CITKFileDataLogger::logFileError);
}

CITKFileDataLogger::~CITKFileDataLogger()
{
    m_logger->closeLog();
}

void CITKFileDataLogger::setBaseName(const QString& baseName)
{
    m_settings->setBaseName(baseName);
}

void CITKFileDataLogger::splitBaseName(const QString& baseName, QString& name, QString& extension)
{
    // "AB 12.x/y.z" splits at the first dot into "AB_12" and "x_y.z". Both "AB12" and "AB12."
    // leave the extension empty and get the default one.
    const int dot = baseName.indexOf('.');
    name = safeText(dot < 0 ? baseName : baseName.left(dot), false);
    extension = safeText(dot < 0 ? QString() : baseName.mid(dot + 1), true);
    if (extension.isEmpty())
        extension = QString::fromLatin1(kDefaultExtension);
}

bool CITKFileDataLogger::open(int mode)
{
    // An open file is kept as it is: the mode and a base name set since then have no effect until
    // the file is closed and opened again.
    if (m_logger->isOpen())
        return true;
    QString name;
    QString extension;
    splitBaseName(m_settings->baseName(), name, extension);
    CDataLoggerSettings settings;
    settings.setAutoFileName(true);
    settings.setSplitEnabled(false);
    settings.setFolder(m_settings->folder());
    settings.setFileName(name + '.' + extension);
    m_logger->setSettings(&settings);
    // A mode that is neither append nor overwrite opens a new file.
    const int loggerMode = mode == eOpenAppend ? CFileDataLogger::eOpenAppend
                         : mode == eOpenOverwrite ? CFileDataLogger::eOpenOverwrite
                                                  : CFileDataLogger::eOpenNew;
    return m_logger->openLog(loggerMode);
}

bool CITKFileDataLogger::close()
{
    return m_logger->closeLog();
}

void CITKFileDataLogger::write(const QByteArray& data)
{
    if (m_logger->isOpen())
        m_logger->writeData(data);
}

bool CITKFileDataLogger::isOpen() const
{
    return m_logger->isOpen();
}

QString CITKFileDataLogger::fileName() const
{
    return m_logger->isOpen() ? m_logger->fileName() : QString();
}

void CITKFileDataLogger::setWallClock(CFileDataLogger::WallClock clock)
{
    // The second clock is fixed at zero; only the wall clock comes from the caller.
    m_logger->setClocks(std::move(clock), [] { return qint64(0); });
}
