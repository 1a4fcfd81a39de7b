#include "host/frmMain.h"
#include "host/modPlugin.h"
#include "platform/uiservices.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    host::frmMain window;
    window.show();

    QString error;
    auto plugin = host::CreatePluginObject(QStringLiteral("Orvo.clsPluginInterface"), &error);
    if (plugin) {
        QObject* form = &window;
        QString path;
        error = plugin->Run(form, path);
        plugin.reset();
    }
    if (!error.isEmpty())
        qir::services().messageBox(&window, error, QStringLiteral("QIR"), qir::MsgButtons::Ok, qir::MsgIcon::Critical);
    return app.exec();
}
