// One start of the host as tst_protectedsettings makes it, run as another
// user: the first-run question answered with Deutsch, the scheme named on
// the command line opened in its editor (the real plug-in, with its own copy
// of the settings store). Prints each message the user was shown, one a line
// as "message: " and the text with its line breaks as "\n", then
// "editor: " and the editor window's title once it came up.
//
// Usage: qirprotectedstart <config folder> <scheme>

#include "host/modPlugin.h"
#include "tests/host/hoststartup.h"
#include "tests/host/pluginfolder.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMainWindow>

#include <cstdio>

namespace {

QMainWindow* editorWindow(const QWidget* host)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != host && w->isVisible() && qobject_cast<QMainWindow*>(w)) return static_cast<QMainWindow*>(w);
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    qirtest::PrepareEnvironment();
    qputenv("XDG_CONFIG_HOME", argv[1]);
    QApplication app(argc, argv);
    qirtest::ScriptedServices services;
    host::SetPluginFolder(qirtest::MakePluginFolder(QStringLiteral("plugin"), {"Orvo"}));
    qirtest::HostStartup start;
    start.button = QStringLiteral("cmdDeutsch");
    start.main.setCommandLine(QString::fromLocal8Bit(argv[2]), QDir::currentPath());
    start.start();

    QMainWindow* editor = nullptr;
    const QDeadlineTimer deadline(60000);
    while (!(editor = editorWindow(&start.main)) && !deadline.hasExpired()) QTest::qWait(20);
    // Messages come when the event loop is free.
    QTest::qWait(200);
    for (const auto& message : services.messages())
        std::printf("message: %s\n",
                    QString(message.text).replace(QLatin1Char('\n'), QLatin1String("\\n")).toUtf8().constData());
    if (editor) {
        std::printf("editor: %s\n", editor->windowTitle().toUtf8().constData());
        editor->close();
        QCoreApplication::processEvents();
    }
    return editor ? 0 : 1;
}
