/*
 * Gives each test run one temporary folder, made on first use and removed when the program exits,
 * and points the platform plugin, the XDG folders and QSettings' INI stores into it.
 * PrepareEnvironment has to run before QApplication exists, and IsolateSettings after it.
 * ClearSettings deletes the store's file and resets the settings code's memory of it.
 */
#include "tests/support/testmain.h"

#include "platform/settings.h"
#include "tests/support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>

namespace qirtest {
namespace {

QTemporaryDir& tempDir()
{
    // A function-local static is built on the first call only, so every caller gets the same
    // folder for the whole run.
    static QTemporaryDir dir(QDir::tempPath() + QLatin1String("/qir-test-XXXXXX"));
    return dir;
}

} // namespace

QString TempRoot()
{
    return tempDir().path();
}

void PrepareEnvironment()
{
    // The last argument 0 keeps a platform that the caller's environment already chose.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const QByteArray root = TempRoot().toLocal8Bit();
    QDir(TempRoot()).mkpath(QStringLiteral("config"));
    QDir(TempRoot()).mkpath(QStringLiteral("data"));
    QDir(TempRoot()).mkpath(QStringLiteral("system"));
    QDir(TempRoot()).mkpath(QStringLiteral("state"));
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_CONFIG_DIRS", (root + "/system").constData(), 1);
    setenv("XDG_STATE_HOME", (root + "/state").constData(), 1);
}

void IsolateSettings()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, TempRoot() + QLatin1String("/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, TempRoot() + QLatin1String("/system"));
}

void GuardAgainstModalWindows()
{
    static ScriptedServices unscripted;
}

void ClearSettings()
{
    QFile::remove(TempRoot() + QLatin1String("/config/Halvik/QIR.ini"));
    qir::ForgetSettingsRunForTesting();
}

} // namespace qirtest
