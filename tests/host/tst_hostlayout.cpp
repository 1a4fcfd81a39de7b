/*
 * Checks that the host's windows show every text without clipping or overlap, in Czech, English
 * and German, using the window font. Each main-window and menu-dialog row stores the language in
 * fresh settings, points the host at a plug-in folder holding Orvo and Pelk, resets the host
 * globals and starts the host through HostStartup. Before each test, init clears the settings and
 * the plug-in guard's default folder; after each test, cleanup puts Qt's translations back to
 * English. Dialogs opened from the menu are caught by a modal runner, checked while shown, and
 * rejected so the test never blocks.
 */
#include "host/PluginLoadGuard.h"
#include "host/frmLanguage.h"
#include "host/frmOpenWith.h"
#include "host/globals.h"
#include "host/modPlugin.h"
#include "platform/qttranslations.h"
#include "platform/settings.h"
#include "platform/windowlook.h"
#include "tests/host/hoststartup.h"
#include "tests/host/pluginfolder.h"
#include "tests/support/layoutcheck.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QDialog>
#include <QFontInfo>
#include <QMenuBar>
#include <QTabWidget>

#include <memory>

namespace {

// Joins the faults one per line, so QVERIFY2 prints them all in a single message.
QString faultText(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

// A started host in the stored language, with both real plug-ins.
std::unique_ptr<qirtest::HostStartup> startHost(const QString& language)
{
    // Written to the settings that init cleared, so the host reads this language when it starts.
    qir::SettingsChange().setLanguage(language).store();
    host::SetPluginFolder(qirtest::MakePluginFolder(QStringLiteral("plugin"), {"Orvo", "Pelk"}));
    // Resets the host's shared state from any earlier row, so each start begins from defaults.
    host::Globals() = host::HostGlobals();
    auto s = std::make_unique<qirtest::HostStartup>();
    s->start();
    // Lets queued start-up events run before the caller measures the window.
    QCoreApplication::processEvents();
    return s;
}

// The faults of a window once it is shown and painted.
QStringList shownFaults(QWidget& window)
{
    window.show();
    // A window that is never exposed comes back as a fault named after its object name, so the
    // caller's QVERIFY2 reports it like any other fault.
    if (!QTest::qWaitForWindowExposed(&window)) return {QStringLiteral("%1 was never shown").arg(window.objectName())};
    // Runs the pending events after exposure, so painting and layout have settled before
    // LayoutFaults measures the controls.
    QCoreApplication::processEvents();
    return qirtest::LayoutFaults(window);
}

} // namespace

// Every text of the host's windows fits its control and keeps clear of its
// neighbours, in every language, with the type the program lays its windows
// out in.
class HostLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(qir::UseWindowFont(), "install the window font (scripts/deps.sh test)"); }
    void init()
    {
        qirtest::ClearSettings();
        // Removes the plug-in guard's state folder, so nothing from an earlier run carries into
        // this start.
        QDir(host::PluginLoadGuard::DefaultFolder()).removeRecursively();
    }
    // Puts Qt's own translations back to English after each row, whatever language the row started
    // in.
    void cleanup() { qir::UseQtTranslations(QStringLiteral("English")); }

    void shouldFitEveryTextOfTheMainWindow_data()
    {
        QTest::addColumn<QString>("language");
        // For German, the row tag and the stored value differ: the language is stored under the
        // name Deutsch.
        QTest::newRow("Czech") << "Czech";
        QTest::newRow("English") << "English";
        QTest::newRow("German") << "Deutsch";
    }
    void shouldFitEveryTextOfTheMainWindow()
    {
        QFETCH(QString, language);
        const auto s = startHost(language);
        host::frmMain& main = s->main;
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Confirms that the host really uses the window font, so the faults found are those of the
        // intended type.
        QCOMPARE(QFontInfo(main.font()).family(), QString::fromLatin1(qir::kWindowFontFamily));
        auto* tabs = main.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        QStringList faults;
        // Each tab is made current in turn and checked on its own; every fault is tagged with that
        // tab's caption.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            for (const QString& fault : qirtest::LayoutFaults(main))
                faults << QStringLiteral("[%1] %2").arg(tabs->tabText(tab), fault);
        }
        // Controls outside the tab widget are checked once per tab, so the same fault would
        // otherwise repeat for every tab.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
    }

    void shouldFitEveryTextOfItsDialogs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("command");
        // Nine rows: each of the three languages with each of the three menu actions that open a
        // dialog, found by object name.
        for (const char* language : {"Czech", "English", "Deutsch"})
            for (const char* command : {"mnuNastaveniIco", "mnuAsoIco", "mnuAboutIco"})
                QTest::addRow("%s %s", language, command) << language << command;
    }
    void shouldFitEveryTextOfItsDialogs()
    {
        QFETCH(QString, language);
        QFETCH(QString, command);
        const auto s = startHost(language);
        QStringList faults;
        bool shown = false;
        // Replaces the modal run: the dialog is checked while shown and then rejected at once. The
        // shown flag proves that the command really opened a dialog.
        s->main.setModalRunner([&](QDialog& dialog) {
            shown = true;
            faults = shownFaults(dialog);
            return int(QDialog::Rejected);
        });
        s->main.menuBar()->findChild<QAction*>(command)->trigger();
        QVERIFY(shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
    }

    // Reuses the three language rows of the main-window case.
    void shouldFitEveryTextOfTheOpenWithDialog_data() { shouldFitEveryTextOfTheMainWindow_data(); }
    void shouldFitEveryTextOfTheOpenWithDialog()
    {
        QFETCH(QString, language);
        // Built directly with the two plug-in interface names as its choices, without starting the
        // host.
        host::frmOpenWith dialog({QStringLiteral("Orvo.clsPluginInterface"), QStringLiteral("Pelk.clsPluginInterface")},
                                 language);
        const QStringList faults = shownFaults(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
    }

    // Its three buttons serve all languages at once.
    void shouldFitEveryTextOfTheLanguageDialog()
    {
        host::frmLanguage dialog;
        const QStringList faults = shownFaults(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
    }
};

QIR_TEST_MAIN(HostLayoutTest)
#include "tst_hostlayout.moc"
