#include "tests/host/pluginfolder.h"

#include "host/PluginLoadGuard.h"

#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qirtest {

QString MakePluginFolder(const QString& name, const QStringList& libraries)
{
    const QString folder = TempRoot() + QLatin1Char('/') + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const QString& entry : libraries) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QString fileName = equals < 0 ? entry : entry.left(equals);
        const QString library = equals < 0 ? entry : entry.mid(equals + 1);
        const QString target = folder + QLatin1Char('/') + fileName + QLatin1String(".so");
        if (library == QLatin1String("Orvo") || library == QLatin1String("Pelk")) {
            QFile::link(QLatin1String(QIR_BUILD_BIN_DIR "/plugin/") + library + QLatin1String(".so"), target);
        } else if (library == QLatin1String("Random")) {
            QFile random(target);
            random.open(QIODevice::WriteOnly);
            QByteArray bytes(4096, 0);
            QRandomGenerator generator(7);
            for (char& b : bytes) b = char(generator.bounded(256));
            random.write(bytes);
        } else if (library == QLatin1String("Empty")) {
            QFile(target).open(QIODevice::WriteOnly);
        } else if (library == QLatin1String("Pipe")) {
            mkfifo(QFile::encodeName(target).constData(), 0600);
        } else if (library == QLatin1String("Folder")) {
            QDir().mkpath(target);
        } else {
            QFile::link(QLatin1String(QIR_FIXTURE_PLUGIN_DIR "/") + library + QLatin1String(".so"), target);
        }
    }
    return folder;
}

void DieWhileTrying(const QString& library, const QString& stateFolder)
{
    const pid_t child = fork();
    if (child == 0) {
        host::PluginLoadGuard guard(stateFolder);
        guard.Begin(library);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

} // namespace qirtest
