// Writes a receiver recording the status, tracking and constellation tiles
// show (the one the tile tests play), for playing back by hand or in a
// screenshot:  make_status_recording <file> [epochs, default 600]
#include <QFile>
#include <QTextStream>

#include "StatusLogFrames.h"

int main(int argc, char** argv)
{
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: make_status_recording <file> [epochs]\n";
        return 2;
    }
    bool ok = true;
    const int epochs = argc > 2 ? QByteArray(argv[2]).toInt(&ok) : 600;
    if (!ok || epochs <= 0 || epochs > 86400) {
        err << "epochs: a whole number from 1 to 86400\n";
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err << "cannot write " << file.fileName() << ": " << file.errorString() << "\n";
        return 1;
    }
    const QByteArray bytes = StatusLogFrames::statusRecording(epochs);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        err << "cannot write " << file.fileName() << ": " << file.errorString() << "\n";
        return 1;
    }
    return 0;
}
