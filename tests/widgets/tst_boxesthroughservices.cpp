#include <QtTest>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

// Product code outside widgets/ shows its boxes, dialogs and file choosers
// only through CMessageBoxService and CFileChooserService: those keep a tile
// that a reconnect retires alive while its box is open, and answer for it as
// if the user had cancelled. Any other way brings back the freed tile under
// an open box.
class TestBoxesThroughServices : public QObject
{
    Q_OBJECT

private slots:
    void noOtherWayToShowABox()
    {
        const QDir root(QStringLiteral(TARVIK_SOURCE_DIR));
        const QList<QRegularExpression> ways = {
            QRegularExpression(QStringLiteral(
                "\\bQMessageBox\\s*::\\s*(question|warning|critical|information|about|aboutQt)\\s*\\(")),
            QRegularExpression(QStringLiteral("\\bQ(File|Input|Color|Font)Dialog\\s*::\\s*get\\w*\\s*\\(")),
            QRegularExpression(QStringLiteral("\\bnew\\s+Q(MessageBox|FileDialog|InputDialog|ColorDialog|FontDialog)\\b")),
            QRegularExpression(QStringLiteral(
                "\\bQ(MessageBox|FileDialog|InputDialog|ColorDialog|FontDialog|Dialog)\\s+\\w+\\s*[({;]")),
            // exec() with no arguments runs a dialog (or a bare event loop)
            // modally: menus and drags take arguments.
            QRegularExpression(QStringLiteral("\\bexec\\s*\\(\\s*\\)")),
        };
        // Nests no loop: the lost-link box and the kept update outcome are
        // shown with open()/show() and answered through their signals, and
        // the application runs its own loop.
        const QMap<QString, QStringList> allowed = {
            {QStringLiteral("app/shell/CConnectionSubWindow.cpp"),
             {QStringLiteral("m_lostBox = new QMessageBox(this);"),
              QStringLiteral("m_outcomeBox = new QMessageBox(this);")}},
            {QStringLiteral("app/main.cpp"), {QStringLiteral("return application.exec();")}},
        };
        const QStringList folders = {QStringLiteral("app"),      QStringLiteral("connection"),
                                     QStringLiteral("connections_ui"), QStringLiteral("decoders"),
                                     QStringLiteral("framework"), QStringLiteral("protocol"),
                                     QStringLiteral("tiles"),    QStringLiteral("update"),
                                     QStringLiteral("tools")};
        QStringList found;
        int files = 0;
        for (const QString& folder : folders) {
            QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString relative = root.relativeFilePath(path);
                QFile file(path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(relative));
                ++files;
                int lineNumber = 0;
                for (const QByteArray& raw : file.readAll().split('\n')) {
                    ++lineNumber;
                    const QString line = QString::fromUtf8(raw).trimmed();
                    if (line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1Char('*')))
                        continue;
                    if (allowed.value(relative).contains(line))
                        continue;
                    for (const QRegularExpression& way : ways) {
                        if (way.match(line).hasMatch()) {
                            found << QStringLiteral("%1:%2: %3").arg(relative).arg(lineNumber).arg(line);
                            break;
                        }
                    }
                }
            }
        }
        QVERIFY2(files > 100, "the product's sources are found");
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("boxes shown past the services:\n")
                                             + found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestBoxesThroughServices)
#include "tst_boxesthroughservices.moc"
