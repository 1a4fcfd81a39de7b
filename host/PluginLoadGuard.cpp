#include "host/PluginLoadGuard.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace host {
namespace {

// One library as a line: size, time of last change in milliseconds, path. The
// path comes last, so it may hold any character but a line break.
QString identityLine(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile()) return {};
    return QStringLiteral("%1 %2 %3").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch()).arg(path);
}

QString pathOfLine(const QString& line)
{
    const QStringList parts = line.split(QLatin1Char(' '));
    return parts.size() < 3 ? QString() : line.section(QLatin1Char(' '), 2);
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    // A note is a few hundred bytes; anything larger is not ours.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Whole or not at all: a start that dies while writing leaves the old list.
void writeLines(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    file.commit();
}

} // namespace

PluginLoadGuard::PluginLoadGuard(const QString& folder) : m_folder(folder) {}

PluginLoadGuard::~PluginLoadGuard()
{
    End();
}

QString PluginLoadGuard::DefaultFolder()
{
    QString state = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::homePath() + QLatin1String("/.local/state");
    return state + QLatin1String("/Halvik/QIR");
}

QString PluginLoadGuard::notePath() const
{
    return m_folder + QLatin1String("/plugin-being-tried");
}

QString PluginLoadGuard::skipListPath() const
{
    return m_folder + QLatin1String("/plugins-skipped");
}

QString PluginLoadGuard::RecoverFromLastStart()
{
    const QStringList note = readLines(notePath());
    QStringList skipped = readLines(skipListPath());
    // Libraries that were replaced or removed since are forgotten.
    QStringList kept;
    for (const QString& line : qAsConst(skipped))
        if (identityLine(pathOfLine(line)) == line) kept << line;

    QString culprit;
    if (!note.isEmpty()) {
        const QString line = note.constFirst();
        if (identityLine(pathOfLine(line)) == line && !kept.contains(line)) {
            kept << line;
            culprit = pathOfLine(line);
        }
    }
    if (kept != skipped) {
        if (kept.isEmpty())
            QFile::remove(skipListPath());
        else
            writeLines(skipListPath(), kept);
    }
    QFile::remove(notePath());
    return culprit;
}

bool PluginLoadGuard::IsSkipped(const QString& libraryPath) const
{
    const QString line = identityLine(libraryPath);
    return !line.isEmpty() && readLines(skipListPath()).contains(line);
}

void PluginLoadGuard::Begin(const QString& libraryPath)
{
    const QString line = identityLine(libraryPath);
    if (line.isEmpty() || libraryPath.contains(QLatin1Char('\n'))) return;
    QDir().mkpath(m_folder);
    // Not synced to the disk: the note has to outlive the process, not the
    // machine, and a start should not wait on the disk for each library.
    QFile file(notePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    m_noted = file.write(line.toUtf8() + '\n') > 0;
}

void PluginLoadGuard::End()
{
    if (!m_noted) return;
    m_noted = false;
    QFile::remove(notePath());
}

} // namespace host
