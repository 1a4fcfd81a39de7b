#pragma once

// One start of the host, as the program makes it, with scripted machine
// facts: processor, display depth, and the answer to the first-run language
// dialog (the named button is pressed).

#include "host/frmLanguage.h"
#include "host/frmMain.h"
#include "host/frmSplash.h"

#include <QToolButton>

#include <memory>

namespace qirtest {

struct HostStartup {
    HostStartup() = default;
    // The main window's explorer over the shell, which must outlive the start.
    explicit HostStartup(const host::ExplorerShell& shell)
        : main(shell)
    {
    }

    host::frmMain main;
    std::unique_ptr<host::frmSplash> splash;
    QString button = QStringLiteral("cmdEnglish");
    int depth = 32;
    QString cpuinfo = QStringLiteral("processor\t: 0\ncpu family\t: 6\nmodel\t\t: 10\nstepping\t: 7\ncpu MHz\t\t: 2893.2\n");
    qint16 platform = 1;
    // What was on screen when the language dialog came.
    int dialogs = 0;
    QString statusAtDialog;
    bool mainLoadedAtDialog = false;
    bool mainVisibleAtDialog = false;

    void start()
    {
        host::StartupSources sources;
        sources.cpu.cpuinfo = cpuinfo;
        sources.cpu.platform = platform;
        sources.displayDepth = [this] { return depth; };
        sources.runModal = [this](QDialog& dialog) {
            ++dialogs;
            statusAtDialog = splash->infoText();
            mainLoadedAtDialog = main.isLoaded();
            mainVisibleAtDialog = main.isVisible();
            if (auto* language = qobject_cast<host::frmLanguage*>(&dialog))
                if (auto* b = language->findChild<QToolButton*>(button)) b->click();
            return dialog.result();
        };
        splash = std::make_unique<host::frmSplash>(main, sources);
        splash->Start();
    }
};

} // namespace qirtest
