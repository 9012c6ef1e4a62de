#include <QtTest>

#include <QRegularExpression>

#include "ProductSources.h"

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
        // The window keeps the lost-link box and the kept update outcome
        // (their texts change while they are up) and opens them through
        // CMessageBoxService::open, which nests no loop; the application
        // runs its own loop.
        const QMap<QString, QStringList> allowed = {
            {QStringLiteral("app/shell/CConnectionSubWindow.cpp"),
             {QStringLiteral("m_lostBox = new QMessageBox(this);"),
              QStringLiteral("m_outcomeBox = new QMessageBox(this);")}},
            {QStringLiteral("app/main.cpp"), {QStringLiteral("return application.exec();")}},
        };
        // widgets/ holds the services themselves.
        QStringList folders = ProductSources::folders();
        folders.removeAll(QStringLiteral("widgets"));
        QStringList unreadable;
        const QList<ProductSources::File> files = ProductSources::read(folders, &unreadable);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char(' '))));
        QStringList found;
        for (const ProductSources::File& file : files) {
            ProductSources::forEachCodeLine(file.text, [&](int number, const QString& line) {
                if (allowed.value(file.path).contains(line))
                    return;
                for (const QRegularExpression& way : ways) {
                    if (way.match(line).hasMatch()) {
                        found << QStringLiteral("%1:%2: %3").arg(file.path).arg(number).arg(line);
                        return;
                    }
                }
            });
        }
        QVERIFY2(files.size() > 100, "the product's sources are found");
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("boxes shown past the services:\n")
                                             + found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestBoxesThroughServices)
#include "tst_boxesthroughservices.moc"
