#include "host/CommandLine.h"
#include "host/HostPictures.h"
#include "host/frmMain.h"
#include "host/frmSplash.h"
#include "platform/filenames.h"
#include "platform/windowlook.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // Read while the application object connects to the display.
    qir::FontConfigurationPreload fonts;
    // The menu kit draws every menu bar itself, the editors' too. Offered the
    // desktop's own bar, a window would ask the session bus for it while it is
    // made, and show its own bar only once the kit takes over.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    fonts.wait();
    qir::UseWindowFont();
    // The windows' icon; the desktop finds the same picture as the menu entry's icon.
    app.setWindowIcon(QIcon(QPixmap::fromImage(host::ProgramIcon())));
    QGuiApplication::setDesktopFileName(QStringLiteral("QIR"));
    host::frmMain mainWindow;
    // The arguments as they came, bytes and all; Qt's own list of them turns
    // the bytes of a name that are not UTF-8 into replacement marks. The
    // application object has taken its own options out of argv already.
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QByteArray(argv[i]));
    mainWindow.setCommandLine(host::CommandLineText(arguments), qir::WorkingFolder());
    host::frmSplash splash(mainWindow, host::SystemStartupSources());
    QObject::connect(&splash, &host::frmSplash::refused, &app, [](int exitCode) { QCoreApplication::exit(exitCode); });
    splash.show();
    return app.exec();
}
