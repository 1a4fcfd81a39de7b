/*
 * Exercises the host main window through Qt Test by starting a real host and reading its menus,
 * tabs, labels and dialogs. Each test calls startHost, which stores the language, points the host
 * at a plug-in folder built from the given library names, resets the host globals, starts the host
 * and runs queued events before returning. The helpers find menu actions by object name under the
 * menu bar and flatten the Plug-in submenu into "name=text" strings, so a whole menu can be
 * checked with one comparison. init wipes settings and the plug-in guard folder, and cleanup puts
 * Qt's own translations back to English, so no test inherits another's language or stored choices.
 * Tests that watch outside calls or dialogs create ScriptedServices or replace the modal runner
 * before acting.
 */
#include "host/HostPictures.h"
#include "host/globals.h"
#include "host/hostassets.h"
#include "host/modPlugin.h"
#include "host/PluginLoadGuard.h"
#include "platform/coollist.h"
#include "platform/linklabel.h"
#include "platform/makerlinks.h"
#include "platform/qttranslations.h"
#include "platform/settings.h"
#include "platform/uiservices.h"
#include "tests/host/hoststartup.h"
#include "tests/host/pluginfolder.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

namespace {

using Captions = QList<QPair<QString, QString>>;

// A started host whose first activation has run.
std::unique_ptr<qirtest::HostStartup> startHost(const QString& language, const QStringList& libraries = {})
{
    // Settings, plug-in folder and a fresh HostGlobals are all in place before start(), so the
    // host comes up in the given language, sees only the given libraries and keeps no globals left
    // by an earlier test.
    qir::SettingsChange().setLanguage(language).store();
    host::SetPluginFolder(qirtest::MakePluginFolder(QStringLiteral("plugin"), libraries));
    host::Globals() = host::HostGlobals();
    auto s = std::make_unique<qirtest::HostStartup>();
    s->start();
    // Runs queued events once, so work posted during start has happened before any test inspects
    // the window.
    QCoreApplication::processEvents();
    return s;
}

QAction* item(const host::frmMain& main, const QString& key)
{
    // findChild searches all descendants of the menu bar by object name, so actions inside
    // submenus are found too; the result is null when no action has that name.
    return main.menuBar()->findChild<QAction*>(key);
}

QString caption(const host::frmMain& main, const QString& key)
{
    const QAction* a = item(main, key);
    // A missing item yields a readable marker such as "<no item mnuAsoIco>" instead of a null
    // dereference, so a failed comparison names the absent key.
    return a ? a->text() : QStringLiteral("<no item %1>").arg(key);
}

QStringList tabTexts(const host::frmMain& main)
{
    // Precondition: the window has a QTabWidget named SSTab1, since the pointer is used without a
    // check.
    const auto* tabs = main.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    return texts;
}

QString windowText(const host::frmMain& main, const char* name)
{
    // Precondition: a QLabel with the given object name exists, since findChild's result is used
    // directly.
    return main.findChild<QLabel*>(QLatin1String(name))->text();
}

// The Plug-in submenu's items as the user sees them.
QStringList pluginItems(const host::frmMain& main)
{
    QStringList items;
    for (const QAction* a : item(main, QStringLiteral("mnuOpenWithIco"))->menu()->actions())
        items << a->objectName() + QLatin1Char('=') + a->text() + (a->isEnabled() ? "" : " (disabled)");
    return items;
}

Captions menuCaptions(const QString& file, const QString& settings, const QString& exit, const QString& tools,
                      const QString& language, const QString& association, const QString& help,
                      const QString& about)
{
    // Only the arguments vary by language; the explorer, Plug-in and the three language-name items
    // carry the same caption in every row.
    return {{"mnuSouborTOP", file},       {"mnuNastaveniIco", settings}, {"mnuMobilExplorerIco", "Ruzed Uvavuvav"},
            {"mnuKonecIco", exit},        {"mnuToolsTOP", tools},        {"mnuLanguageIco", language},
            {"mnuAsoIco", association},   {"mnuNapovedaTOP", help},      {"mnuNapovedaIco", help},
            {"mnuAboutIco", about},       {"mnuOpenWithIco", "Plug-in"}, {"mnuCzechIco", QStringLiteral("Čeština")},
            {"mnuEnglishIco", "English"}, {"mnuDeutschIco", "Deutsch"}};
}

} // namespace

// Registers Captions with the meta-type system so that it can be used as a QTest::addColumn type
// and read back with QFETCH.
Q_DECLARE_METATYPE(Captions)

class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A fresh settings store and an empty plug-in guard folder per test keep a language or
        // hover choice stored by one test out of the next.
        qirtest::ClearSettings();
        QDir(host::PluginLoadGuard::DefaultFolder()).removeRecursively();
    }
    // Switching language changes Qt's own translations for the whole process, as the Yes button
    // check shows, so every test ends back on English.
    void cleanup() { qir::UseQtTranslations(QStringLiteral("English")); }

    void shouldKeepItsSizeAndWidenTheTabsOnlyForTheExistingList()
    {
        const auto s = startHost(QStringLiteral("English"));
        host::frmMain& main = s->main;
        // The size is fixed: asking for 900 by 700 leaves the window at 693 by 555.
        QCOMPARE(main.size(), QSize(693, 555));
        main.resize(900, 700);
        QCOMPARE(main.size(), QSize(693, 555));

        auto* tabs = main.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        const auto* web = main.findChild<QLabel*>(QStringLiteral("lblWeb"));
        QCOMPARE(tabs->geometry().topLeft(), QPoint(8, 8));
        QCOMPARE(tabs->width(), 337);
        QVERIFY(!tabs->geometry().intersects(web->geometry()));
        // Tab 1 widens the tab widget to 663 and any other tab brings it back to 337; visiting tab
        // 1 twice shows the widening is undone and redone on each switch.
        for (const auto& [tab, width] : QList<QPair<int, int>>{{1, 663}, {2, 337}, {1, 663}, {0, 337}}) {
            tabs->setCurrentIndex(tab);
            QCOMPARE(tabs->width(), width);
        }
        // Wide, it lies over the link panel.
        tabs->setCurrentIndex(1);
        // Containment alone would hold even if the label were drawn on top, so childAt at the
        // label's centre must also land inside the tabs.
        QVERIFY(tabs->geometry().contains(web->geometry()));
        QVERIFY(tabs->isAncestorOf(main.centralWidget()->childAt(web->geometry().center())));
        // The places of the explorer and of the scheme list lie side by side on it.
        QVERIFY(main.explorerPlace()->isVisible() && main.existingListPlace()->isVisible());
        // The explorer place lies strictly left of the existing-list place, with no overlap
        // between them.
        QVERIFY(main.explorerPlace()->geometry().right() < main.existingListPlace()->geometry().left());
    }

    void shouldSpeakTheLanguageInForce_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("plugLabel");
        QTest::addColumn<Captions>("menu");
        // Each row gives the stored language, the expected title, the three tab captions, the
        // lblPlug text and the menu captions.
        QTest::newRow("Czech") << "Czech" << QStringLiteral("QIR Tamrel - Editor barevného schéma v2.0")
                               << QStringList{QStringLiteral("Nový projekt"), QStringLiteral("Existující"),
                                              QStringLiteral("Poslední")}
                               << QStringLiteral("Nové Plug-iny:")
                               << menuCaptions("Soubor", QStringLiteral("Nastavení"), "Konec",
                                               QStringLiteral("Nástroje"), "Jazyk", "Asociace souboru",
                                               QStringLiteral("Nápověda"), "O programu");
        QTest::newRow("English") << "English" << "QIR Tamrel - Colour Scheme Editor v2.0"
                                 << QStringList{"New project", "Existing", "Recent"} << "New Plug-ins:"
                                 << menuCaptions("File", "Settings", "Exit", "Tools", "Language", "File Association",
                                                 "Help", "About");
        QTest::newRow("Deutsch") << "Deutsch" << "QIR Tamrel - Editor farbig schema v2.0"
                                 << QStringList{"Neu projekt", "Existier", "Rezent"} << "Neu Plug-ins:"
                                 << menuCaptions("Datei", "Einstellen", "Beenden", "Werkzeuge", "Sprache",
                                                 "Datei Assoziation", "Hilfe", "Applikation");
        // Any other language keeps the texts the window is built with.
        QTest::newRow("other language") << "Polski" << QStringLiteral("QIR Tamrel - Editor barevného schéma")
                                        << QStringList{QStringLiteral("Nový projekt"), QStringLiteral("Existující"),
                                                       QStringLiteral("Poslední")}
                                        << QStringLiteral("Nové Plug-iny:")
                                        << menuCaptions("Soubor", QStringLiteral("Nastavení"), "Konec",
                                                        QStringLiteral("Nástroje"), "Jazyk", "Asociace *.col",
                                                        QStringLiteral("Nápověda"), "O programu");
    }
    void shouldSpeakTheLanguageInForce()
    {
        QFETCH(QString, language);
        QFETCH(Captions, menu);
        const auto s = startHost(language);
        QTEST(s->main.windowTitle(), "title");
        QTEST(tabTexts(s->main), "tabs");
        QTEST(windowText(s->main, "lblPlug"), "plugLabel");
        // Every key in the row is checked, so an item missing from the window fails with the
        // marker text from caption().
        for (const auto& [key, text] : menu) QCOMPARE(caption(s->main, key), text);
    }

    void shouldSwitchLanguageAtOnceAndKeepIt_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("yes"); // Qt's own button texts follow
        // from is the starting language, command the menu item that switches, and language the
        // value both the globals and the stored setting must then hold.
        QTest::newRow("to English") << "Czech" << "mnuEnglishIco" << "English"
                                    << "QIR Tamrel - Colour Scheme Editor v2.0" << "File" << "Yes";
        QTest::newRow("to German") << "English" << "mnuDeutschIco" << "Deutsch"
                                   << "QIR Tamrel - Editor farbig schema v2.0" << "Datei" << "Ja";
        // Starting in Polski checks a switch away from a language the window has no texts for.
        QTest::newRow("to Czech from another language")
            << "Polski" << "mnuCzechIco" << "Czech" << QStringLiteral("QIR Tamrel - Editor barevného schéma v2.0")
            << "Soubor" << "Ano";
    }
    void shouldSwitchLanguageAtOnceAndKeepIt()
    {
        QFETCH(QString, from);
        QFETCH(QString, command);
        QFETCH(QString, language);
        QFETCH(QString, yes);
        {
            // The block scope destroys this host before the second start below.
            const auto s = startHost(from);
            // The switch takes effect with no restart: globals, stored setting, title and menu
            // captions must all reflect it at once.
            item(s->main, command)->trigger();
            QCOMPARE(host::Globals().CurrentLanguage, language);
            QCOMPARE(qir::StoredLanguage(), std::optional<QString>(language));
            QTEST(s->main.windowTitle(), "title");
            QTEST(caption(s->main, QStringLiteral("mnuSouborTOP")), "file");
            // A message box made after the switch shows Qt's standard buttons in the new language;
            // ampersands are removed before comparing, so "&Yes" becomes "Yes".
            const auto box = qir::MakeMessageBox(&s->main, QStringLiteral("?"), QString(), qir::MsgButtons::YesNo,
                                                 qir::MsgIcon::Question);
            QCOMPARE(box->button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), yes);
        }
        // The next start comes up in it.
        host::Globals() = host::HostGlobals();
        // Only the globals are reset, while the stored settings from the block above remain; the
        // start must raise no dialog and use the stored language.
        qirtest::HostStartup next;
        next.start();
        QCOMPARE(next.dialogs, 0);
        QTEST(next.main.windowTitle(), "title");
        QTEST(caption(next.main, QStringLiteral("mnuSouborTOP")), "file");
    }

    void shouldOfferEachPluginOnceInThePluginMenu()
    {
        // The messages checked below are recorded by this ScriptedServices instance instead of
        // being shown.
        qirtest::ScriptedServices services;
        const auto s = startHost(QStringLiteral("English"), {"Painted", "Quiet", "Twin"});
        // Items are numbered from mnuPlug0 in the order the libraries were given, and each is
        // captioned with the fixed prefix word and the library name.
        const QStringList expected{"mnuPlug0=Siemens Painted", "mnuPlug1=Siemens Quiet", "mnuPlug2=Siemens Twin"};
        QCOMPARE(pluginItems(s->main), expected);
        // The expected image sits one index past mnuOpenWithIco's position in HostIconKeys().
        const QImage pluginIcon = host::HostMenuIcons().image(host::HostIconKeys().indexOf("mnuOpenWithIco") + 1);
        for (const char* key : {"mnuPlug0", "mnuPlug1", "mnuPlug2"}) {
            const QIcon icon = item(s->main, QLatin1String(key))->icon();
            // The item icon is rendered at 16 by 16 and converted to ARGB32 before it is compared
            // with the stored image.
            QCOMPARE(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32), pluginIcon);
        }
        // Activating the window again adds nothing.
        s->main.Activate();
        s->main.Activate();
        // Two more activations after the one in startHost still leave exactly three entries.
        QCOMPARE(pluginItems(s->main), expected);

        // Picked in the menu bar after the start: a new scheme in that plug-in,
        // which here answers with a message.
        item(s->main, QStringLiteral("mnuPlug2"))->trigger();
        item(s->main, QStringLiteral("mnuPlug0"))->trigger();
        // Messages are recorded in trigger order, Twin before Painted, and no plug-in identifier
        // is left picked because neither trigger opened an editor.
        QCOMPARE(services.messages().size(), 2);
        QCOMPARE(services.messages().at(0).text, QStringLiteral("Twin has no editor."));
        QCOMPARE(services.messages().at(1).text, QStringLiteral("Painted has no editor."));
        QVERIFY(s->main.pickedProgId().isEmpty());
    }

    void shouldBuildThePluginMenuFromTheAcceptedIdentifiers()
    {
        const auto s = startHost(QStringLiteral("English"));
        // With no libraries the submenu still holds one placeholder item, which is disabled and
        // has empty text.
        QCOMPARE(pluginItems(s->main), QStringList{"mnuPlug0= (disabled)"});
        // The identifiers alone decide, whatever the New list holds.
        host::Globals().PluginProgIDs = QStringList{"Alpha.clsPluginInterface", "Beta.clsPluginInterface"};
        // The New list is empty, yet the rebuild below lists both identifiers.
        QCOMPARE(s->main.newProjectList().count(), 0);
        s->main.BuildPluginMenu();
        // The part of each identifier before the dot becomes the name shown after the prefix word,
        // so "Alpha.clsPluginInterface" ends in Alpha.
        QCOMPARE(pluginItems(s->main), (QStringList{"mnuPlug0=Siemens Alpha", "mnuPlug1=Siemens Beta"}));
    }

    // The model word is the plug-in library's file name; an "&" in it is no
    // shortcut mark.
    void shouldShowPluginNamesAsTheyStand()
    {
        const auto s = startHost(QStringLiteral("English"));
        host::Globals().PluginProgIDs = QStringList{"Rock&Roll.clsPluginInterface", "Plain.clsPluginInterface"};
        s->main.BuildPluginMenu();
        const QAction* first = item(s->main, QStringLiteral("mnuPlug0"));
        QCOMPARE(first->iconText(), QStringLiteral("Siemens Rock&Roll")); // the text as the menu draws it
        // text() carries the ampersand in a form that defines no mnemonic, so the name cannot act
        // as an Alt shortcut.
        QVERIFY(QKeySequence::mnemonic(first->text()).isEmpty());
        QCOMPARE(item(s->main, QStringLiteral("mnuPlug1"))->iconText(), QStringLiteral("Siemens Plain"));
    }

    void shouldShowTheIconsAndShortcutsOfItsMenu()
    {
        const auto s = startHost(QStringLiteral("English"));
        const QList<QAction*> all = s->main.menuBar()->findChildren<QAction*>();
        int withIcon = 0;
        for (const QAction* a : all) {
            const QString key = a->objectName();
            // Top-level entries, whose names contain TOP, are skipped, and every other action
            // named with Ico must have an icon.
            if (!key.contains(QLatin1String("Ico")) || key.contains(QLatin1String("TOP"))) continue;
            QVERIFY2(!a->icon().isNull(), qPrintable(key));
            ++withIcon;
        }
        // Exactly 11 actions pass the filter, so adding or renaming an Ico item changes this
        // count.
        QCOMPARE(withIcon, 11);
        const auto shortcut = [&s](const char* key) { return item(s->main, QLatin1String(key))->shortcut(); };
        QCOMPARE(shortcut("mnuMobilExplorerIco"), QKeySequence(QStringLiteral("Ctrl+E")));
        QCOMPARE(shortcut("mnuKonecIco"), QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(shortcut("mnuNapovedaIco"), QKeySequence(Qt::Key_F1));
    }

    void shouldOpenTheMakersPages_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("target");
        QTest::newRow("web") << "lblWeb" << "https://www.example.org/qir" << "https://www.example.org/qir";
        // Only this row differs between address and target: the tooltip shows the bare address,
        // while the opened target gets a mailto: prefix.
        QTest::newRow("e-mail") << "lblMail" << "qir@example.org" << "mailto:qir@example.org";
        QTest::newRow("download") << "Label3" << "https://www.example.org/qir/download"
                                  << "https://www.example.org/qir/download";
    }
    void shouldOpenTheMakersPages()
    {
        QFETCH(QString, label);
        QFETCH(QString, address);
        qirtest::ScriptedServices services;
        const auto s = startHost(QStringLiteral("English"), {"Quiet"});
        auto* link = s->main.findChild<qir::LinkLabel*>(label);
        QCOMPARE(link->toolTip(), address);
        // Each link is drawn as a hyperlink, with pure blue text, an underline and the
        // pointing-hand cursor.
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(link->font().underline());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton);
        // A single left click must make exactly one outside call, of kind document, with the row's
        // target.
        QCOMPARE(services.calls.size(), 1);
        QCOMPARE(services.calls.constFirst().kind, QStringLiteral("document"));
        QTEST(services.calls.constFirst().text, "target");
    }

    void shouldOpenHelpAndStartNoPhoneExplorer()
    {
        qirtest::ScriptedServices services;
        const auto s = startHost(QStringLiteral("English"), {"Quiet"});
        // The phone explorer item makes no outside call at all.
        item(s->main, QStringLiteral("mnuMobilExplorerIco"))->trigger();
        QVERIFY(services.calls.isEmpty());
        services.documentResult = false; // no viewer: nothing to say
        item(s->main, QStringLiteral("mnuNapovedaIco"))->trigger();
        // Even though the viewer fails, exactly one document call is made, for qir.chm in the help
        // folder under the application directory.
        QCOMPARE(services.calls.size(), 1);
        QCOMPARE(services.calls.constFirst().kind, QStringLiteral("document"));
        QCOMPARE(services.calls.constFirst().text,
                 QCoreApplication::applicationDirPath() + QLatin1String("/help/qir.chm"));
    }

    void shouldRunItsOwnDialogsModallyAndThenOnlyReactivate_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("settings") << "mnuNastaveniIco" << "frmSettings";
        QTest::newRow("association") << "mnuAsoIco" << "frmAssociation";
        QTest::newRow("About") << "mnuAboutIco" << "frmAbout";
    }
    void shouldRunItsOwnDialogsModallyAndThenOnlyReactivate()
    {
        QFETCH(QString, command);
        const auto s = startHost(QStringLiteral("English"), {"Painted"});
        QStringList shown;
        bool flaggedFirst = false;
        // The runner stands in for running the dialog modally: it records the dialog's name and
        // whether the window already reported a modal as shown, then returns Rejected.
        s->main.setModalRunner([&](QDialog& dialog) {
            shown << dialog.objectName();
            flaggedFirst = s->main.modalShown();
            return int(QDialog::Rejected);
        });
        item(s->main, command)->trigger();
        QTEST(shown.join(QLatin1Char(' ')), "dialog");
        // modalShown() is already true while the dialog runs, not only after it.
        QVERIFY(flaggedFirst);
        // After the dialog closes, the plug-in menu still holds its single item once, so coming
        // back from the dialog adds no duplicates.
        QCOMPARE(pluginItems(s->main), QStringList{"mnuPlug0=Siemens Painted"});
    }

    void shouldStopSelectingOnHoverOnceTheSettingsSaySo()
    {
        const auto s = startHost(QStringLiteral("English"), {"Painted", "Quiet"});
        qir::CoolList* list = &s->main.newProjectList();
        list->setSelectedRow(0);
        QTest::mouseMove(list->viewport(), list->rowRect(1).center());
        // QTRY_COMPARE retries until timeout because the hover selection may only change after
        // events are processed.
        QTRY_COMPARE(list->selectedRow(), 1);

        // The dialog is shown, optHover1 is checked and the dialog is left with Escape; the stored
        // hover flag below still becomes false, so the choice is stored even on Escape.
        s->main.setModalRunner([](QDialog& dialog) {
            dialog.show();
            dialog.findChild<QRadioButton*>(QStringLiteral("optHover1"))->setChecked(true);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result();
        });
        item(s->main, QStringLiteral("mnuNastaveniIco"))->trigger();
        QCOMPARE(qir::StoredHover(), std::optional<bool>(false));
        list->setSelectedRow(0);
        // The point is offset by 2 pixels so the mouse really moves; after 50 ms the selection
        // must still be row 0.
        QTest::mouseMove(list->viewport(), list->rowRect(1).center() + QPoint(2, 2));
        QTest::qWait(50);
        QCOMPARE(list->selectedRow(), 0);
    }

    void shouldShowAboutInTheLanguageSwitchedTo()
    {
        qirtest::ScriptedServices services;
        const auto s = startHost(QStringLiteral("English"));
        // The switch to German comes first, so the About dialog opened afterwards is built in
        // German.
        item(s->main, QStringLiteral("mnuDeutschIco"))->trigger();
        QString title;
        s->main.setModalRunner([&title](QDialog& dialog) {
            dialog.show();
            title = dialog.windowTitle();
            // Clicking lblCopy in the About dialog must make one document call with
            // MakerWebAddress().
            QTest::mouseClick(dialog.findChild<qir::LinkLabel*>(QStringLiteral("lblCopy")), Qt::LeftButton);
            QTest::keyClick(&dialog, Qt::Key_Return);
            return dialog.result();
        });
        item(s->main, QStringLiteral("mnuAboutIco"))->trigger();
        QCOMPARE(title, QStringLiteral("Applikation (QIR Tamrel - Editor farbig Schema)"));
        QCOMPARE(services.callsOf(QStringLiteral("document")).size(), 1);
        QCOMPARE(services.callsOf(QStringLiteral("document")).constFirst().text, qir::MakerWebAddress());
    }

    void shouldEndWithExit()
    {
        const auto s = startHost(QStringLiteral("English"));
        QVERIFY(s->main.isVisible());
        item(s->main, QStringLiteral("mnuKonecIco"))->trigger();
        // After Exit the main window is no longer visible; this is all the test checks.
        QVERIFY(!s->main.isVisible());
    }
};

// Provides the test program's main for this class; the moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QIR_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
