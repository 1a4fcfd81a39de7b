#pragma once

// Where the benchmarks that start windows or read the settings run: windows
// drawn offscreen, and a settings store of their own (the user's file and the
// system-wide fallback in a fresh folder), so that a run neither reads nor
// changes the user's settings.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace bench {

class Environment {
public:
    // Make it before the application object. The folder is
    // bench-<name>-XXXXXX in the working folder, and goes at the end; when it
    // cannot be made, isValid() is false and the reason has been printed.
    explicit Environment(const char* name)
        : m_root(QDir::currentPath() + QStringLiteral("/bench-%1-XXXXXX").arg(QLatin1String(name)))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!m_root.isValid()) {
            std::fprintf(stderr, "cannot make a temporary folder in %s\n", qPrintable(QDir::currentPath()));
            return;
        }
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root.path() + QLatin1String("/config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_root.path() + QLatin1String("/system")));
        // Qt wants a runtime folder; a session without one gets this one.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_root.path()));
    }

    bool isValid() const { return m_root.isValid(); }
    QString path() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

} // namespace bench
