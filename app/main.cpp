#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "CMessageDatabase.h"
#include "DatabaseLocation.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    CMessageDatabase database;
    loadDatabaseFromDirectory(database, QCoreApplication::applicationDirPath());

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarvik"));
    auto* placeholder = new QLabel(QStringLiteral("No connection windows yet."), &window);
    placeholder->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(placeholder);
    window.resize(1024, 700);
    window.show();

    const int status = app.exec();
    database.clear();
    return status;
}
