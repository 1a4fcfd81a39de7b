// The settings store's reads with a large settings file, as a user whose
// QIR.ini has grown (other keys, long lists) meets them. Prints:
//   first read ms N              one read of a file that changed on disk
//   reads per second N           reads of the language, one after another
//   one write ms N               the write of one value (read again first)
//   start-like sequence ms N     the reads and the one write of a start that
//                                opens a scheme: language twice, Hover, the
//                                host's Recent list, the editor's language and
//                                list, the editor's write of both lists, the
//                                host's list again
//   small file first read ms N   the same two with a file that holds only
//   small file start-like sequence ms N   the program's own values
// Each figure is a median of several runs, each run beginning with a file
// that changed on disk. All of it runs in one copy of the store; in the
// program the host and each plug-in carry their own copy, and each copy's
// first read costs one "first read" more.
//
// Usage: bench_settings [megabytes] [runs]   (defaults 20 and 7)

#include "bench/benchenv.h"
#include "bench/median.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The program's own values, then filler values in a group of their own until
// the file has the size.
bool writeLargeFile(const QString& path, qint64 bytes)
{
    QByteArray text = "[Software]\n"
                      "Halvik\\QIR\\Settings\\Language=English\n"
                      "Halvik\\QIR\\Settings\\Hover=True\n";
    for (int n = 1; n <= qir::kHostRecentCount; ++n)
        text += "Halvik\\QIR\\Recent\\File" + QByteArray::number(n) + "=/home/eva/schemes/recent-"
                + QByteArray::number(n) + ".col\n";
    for (int n = 1; n <= qir::kPluginRecentCount; ++n)
        text += "Halvik\\QIR\\Plug-in\\Orvo\\Recent\\File" + QByteArray::number(n) + "=/home/eva/schemes/orvo-"
                + QByteArray::number(n) + ".col\n";
    for (int n = 0; text.size() < bytes; ++n)
        text += "Halvik\\Other\\Filler\\Value" + QByteArray::number(n)
                + "=/home/eva/some/long/path/that/another/program/kept/file-" + QByteArray::number(n) + ".dat\n";
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Another time of change, as a later write by another program would give it.
void changeOnDisk(const QString& path)
{
    static long step = 0;
    struct timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = 1000000000 + ++step;
    times[1].tv_nsec = 0;
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

void startLikeSequence()
{
    qir::StoredLanguage();
    qir::StoredLanguage();
    qir::StoredHover();
    qir::StoredHostRecentFiles();
    qir::StoredLanguage();
    QStringList editorList = qir::StoredPluginRecentFiles(QStringLiteral("Orvo"));
    editorList.prepend(QStringLiteral("/home/eva/schemes/opened.col"));
    editorList.resize(qir::kPluginRecentCount);
    QStringList hostList = qir::StoredHostRecentFiles();
    hostList.prepend(editorList.constFirst());
    hostList.resize(qir::kHostRecentCount);
    qir::SettingsChange().setPluginRecentFiles(QStringLiteral("Orvo"), editorList).setHostRecentFiles(hostList).store();
    qir::StoredHostRecentFiles();
}

// One read of a file that changed on disk.
double firstRead(const QString& file)
{
    changeOnDisk(file);
    QElapsedTimer timer;
    timer.start();
    qir::StoredLanguage();
    return msSince(timer);
}

double startLike(const QString& file)
{
    changeOnDisk(file);
    QElapsedTimer timer;
    timer.start();
    startLikeSequence();
    return msSince(timer);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Environment root("settings");
    if (!root.isValid()) return 1;
    QCoreApplication app(argc, argv);
    const double megabytes = argc > 1 ? std::max(0.01, std::atof(argv[1])) : 20.0;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const QString file = root.path() + QLatin1String("/config/Halvik/QIR.ini");
    if (!writeLargeFile(file, qint64(megabytes * 1024 * 1024))) return 1;
    if (qir::StoredLanguage() != std::optional<QString>(QStringLiteral("English"))) {
        std::fprintf(stderr, "the store does not read %s\n", qPrintable(file));
        return 1;
    }

    std::vector<double> firsts;
    std::vector<double> rates;
    std::vector<double> writes;
    std::vector<double> sequences;
    for (int run = 0; run < runs; ++run) {
        firsts.push_back(firstRead(file));
        QElapsedTimer timer;

        // As many reads as fit into about a second, three at least.
        changeOnDisk(file);
        timer.start();
        int reads = 0;
        while (reads < 3 || (timer.elapsed() < 1000 && reads < 1000000)) {
            qir::StoredLanguage();
            ++reads;
        }
        rates.push_back(reads / (msSince(timer) / 1000.0));

        changeOnDisk(file);
        timer.restart();
        qir::SettingsChange().setHover(run % 2 == 0).store();
        writes.push_back(msSince(timer));

        sequences.push_back(startLike(file));
    }
    const double megabytesRead = double(QFileInfo(file).size()) / (1024 * 1024);

    if (!writeLargeFile(file, 0)) return 1;
    std::vector<double> smallFirsts;
    std::vector<double> smallSequences;
    for (int run = 0; run < runs; ++run) {
        smallFirsts.push_back(firstRead(file));
        smallSequences.push_back(startLike(file));
    }
    std::printf("settings file %.1f MB, %d runs\n", megabytesRead, runs);
    std::printf("first read ms %.1f\n", bench::Median(firsts));
    std::printf("reads per second %.1f\n", bench::Median(rates));
    std::printf("one write ms %.1f\n", bench::Median(writes));
    std::printf("start-like sequence ms %.1f\n", bench::Median(sequences));
    std::printf("small file first read ms %.2f\n", bench::Median(smallFirsts));
    std::printf("small file start-like sequence ms %.2f\n", bench::Median(smallSequences));
    return 0;
}
