#include "host/CommandLine.h"
#include "host/frmMain.h"
#include "host/frmSplash.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    host::frmMain mainWindow;
    mainWindow.setCommandLine(host::CommandLineText(QCoreApplication::arguments()), QDir::currentPath());
    host::frmSplash splash(mainWindow, host::SystemStartupSources());
    QObject::connect(&splash, &host::frmSplash::refused, &app, [](int exitCode) { QCoreApplication::exit(exitCode); });
    splash.show();
    return app.exec();
}
