#include "host/CommandLine.h"
#include "host/HostPictures.h"
#include "host/frmMain.h"
#include "host/frmSplash.h"
#include "platform/windowlook.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qir::UseWindowFont();
    // The windows' icon; the desktop finds the same picture as the menu entry's icon.
    app.setWindowIcon(QIcon(QPixmap::fromImage(host::ProgramIcon())));
    QGuiApplication::setDesktopFileName(QStringLiteral("QIR"));
    host::frmMain mainWindow;
    mainWindow.setCommandLine(host::CommandLineText(QCoreApplication::arguments()), QDir::currentPath());
    host::frmSplash splash(mainWindow, host::SystemStartupSources());
    QObject::connect(&splash, &host::frmSplash::refused, &app, [](int exitCode) { QCoreApplication::exit(exitCode); });
    splash.show();
    return app.exec();
}
