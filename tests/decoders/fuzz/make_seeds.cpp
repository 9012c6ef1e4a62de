// Writes one valid frame of every registered decoder id into the folder given
// as the first argument: the fuzz target's seed corpus.
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "SampleFrames.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: fuzz_decoders_seeds <folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder))
        return 1;
    for (const SampleFrames::Sample& sample : SampleFrames::all()) {
        QFile file(QDir(folder).filePath(QString("id_%1.bin").arg(sample.messageId)));
        if (!file.open(QIODevice::WriteOnly) || file.write(sample.frame) != sample.frame.size())
            return 1;
    }
    return 0;
}
