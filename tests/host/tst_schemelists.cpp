/*
 * Exercises the host's Existing and Recent scheme lists end to end. Helpers write tagged and
 * untagged scheme files and whole folders of good, damaged, foreign and non-scheme entries. They
 * start a main window whose modal dialogs and popups are answered by scripts rather than by a
 * user. The Existing list fills off the test's thread, so tests wait on filled() or
 * existingListFilled before driving rows by mouse, key or menu. They then compare rows, types,
 * paths and the messages ScriptedServices caught. The recorder plug-ins answer Run with a message,
 * which ran() predicts.
 */
#include "host/CommandLine.h"
#include "host/PluginLoadGuard.h"
#include "host/SchemeList.h"
#include "host/explorer/FolderTreeModel.h"
#include "host/explorer/ctlExplorer.h"
#include "host/frmOpenWith.h"
#include "host/globals.h"
#include "host/mDesktop.h"
#include "host/modPlugin.h"
#include "platform/coollist.h"
#include "platform/filenames.h"
#include "platform/schemefile.h"
#include "platform/settings.h"
#include "tests/host/explorer/FakeShell.h"
#include "tests/host/hoststartup.h"
#include "tests/host/pluginfolder.h"
#include "tests/host/wholefileidentification.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Orvo and Pelk as plug-ins whose Run answers with what it was to open.
const QStringList kRecorders{"Orvo=RecorderA", "Pelk=RecorderB"};

// The data lines: count values, four to a line.
QByteArray values(int count)
{
    QByteArray data;
    // Each fourth value ends its line. For example, count 5 gives "010 010 010 100\r\n010 ", with
    // indices 0 to 2 and 4 as "010 " and index 3 as "100\r\n".
    for (int i = 0; i < count; ++i) data += i % 4 == 3 ? "100\r\n" : "010 ";
    return data;
}

QByteArray tagged(const QString& name, const QString& type, const QString& author = QStringLiteral("Jana"),
                  int valueCount = qir::kSchemeValues)
{
    // The lines come in this order: header, name, version tag, TYPE. line, AUT. line, the Data
    // marker, then the values, all joined by CRLF. A value count below the default gives the
    // damaged file of the route folder.
    return "ColourScheme\r\n" + name.toUtf8() + "\r\nQIR.2.0.0\r\nTYPE." + type.toUtf8() + "\r\nAUT." + author.toUtf8()
           + "\r\nData\r\n" + values(valueCount);
}

QByteArray untagged(const QString& name)
{
    // The older layout has no version, type or author lines between the name and Data. The rows
    // show such a file as an unidentified type named by its second line.
    return "ColourScheme\r\n" + name.toUtf8() + "\r\nData\r\n" + values(qir::kSchemeValues);
}

// A fresh folder <root>/<name> with the files, name -> content.
QString makeFolder(const QString& name, const QList<QPair<QString, QByteArray>>& files,
                   const QString& root = qirtest::TempRoot())
{
    const QString folder = root + QLatin1Char('/') + name;
    // Files whose names are not UTF-8 first: QDir cannot see them.
    for (const qir::FolderEntry& entry : qir::ListFolder(folder).value_or(std::vector<qir::FolderEntry>()))
        ::unlink(qir::NameToNative(folder + QLatin1Char('/') + entry.name).constData());
    // Clearing first means every call starts from an empty folder, so a test that reuses a name
    // never sees files from an earlier test or run. A missing folder makes ListFolder give nothing
    // and the unlink loop skips.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const auto& [file, content] : files) {
        QFile out(folder + QLatin1Char('/') + file);
        out.open(QIODevice::WriteOnly);
        out.write(content);
    }
    return folder;
}

// The folder of every open-route test: a good scheme, an untagged one, a
// damaged one (239 values), one for a model without a plug-in, one whose
// type differs from a plug-in's name in letter case, and a good one with the
// extension in capitals; beside them what the list must leave out. In the
// temporary root, or in the one given.
QString routeFolder(const QString& root = qirtest::TempRoot())
{
    // The names sort to rows 0 to 5: a-good, b-untagged, c-damaged, d-foreign, e-cased, F-upper.
    // The open tests address rows by these indices. notes.txt, the hidden file, the folder and the
    // pipe are the entries left out, so the list has six rows.
    const QString folder = makeFolder(QStringLiteral("schemes"),
                                      {{"a-good.col", tagged("Blue sky", "Orvo")},
                                       {"b-untagged.col", untagged("Plain")},
                                       {"c-damaged.col", tagged("Broken", "Orvo", "Jana", 239)},
                                       {"d-foreign.col", tagged("Foreign", "Nokia")},
                                       {"e-cased.col", tagged("Cased", "orvo")},
                                       {"F-upper.COL", tagged("Upper", "Pelk", "Petr")},
                                       {"notes.txt", "ColourScheme"},
                                       {".hidden.col", tagged("Hidden", "Orvo")}},
                                      root);
    // A directory and a named pipe both carry the .col extension, so the list must test for
    // regular files rather than trust the name. The command-line tests open both to get the
    // not-a-file message.
    QDir(folder).mkdir(QStringLiteral("folder.col"));
    mkfifo(QFile::encodeName(folder + QLatin1String("/pipe.col")).constData(), 0600);
    return folder;
}

QString inFolder(const QString& folder, const QString& file)
{
    return folder + QLatin1Char('/') + file;
}

// A file by its name's bytes, which need not be UTF-8; its path as the
// program holds it.
QString writeNative(const QString& folder, const QByteArray& name, const QByteArray& content)
{
    // The file is created from its raw bytes through NameToNative, and the path returned is
    // NameFromNative of those bytes. Opening that path later must come back to the very same
    // bytes.
    const QString path = inFolder(folder, qir::NameFromNative(name));
    // Plain open(2) is used because the name may not be UTF-8; makeFolder removes such files the
    // same way, by their native bytes.
    const int fd = ::open(qir::NameToNative(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        if (::write(fd, content.constData(), size_t(content.size())) != content.size()) qWarning("cannot write %s", name.constData());
        ::close(fd);
    }
    return path;
}

// count files of every kind a list shows (good ones of four phone types,
// untagged ones with short and long names, damaged ones, no schemes, empty
// ones), named in pairs that differ only in letter case and with the
// extension in either case; beside them what the list leaves out.
QString mixedFolder(const QString& name, int count)
{
    // The last type differs from a plug-in's name only in letter case.
    const QStringList types{"Orvo", "Pelk", "Nokia", "orvo"};
    QList<QPair<QString, QByteArray>> files;
    for (int i = 0; i < count; ++i) {
        // Odd indices get a lowercase name and even ones a capital, while i/2 is shared, so
        // neighbours pair up. Every fifth index takes the capital extension. For example, i=0
        // gives "Blue 00000.COL" and i=1 gives "blue 00000.col".
        const QString file = QLatin1String(i % 2 ? "blue " : "Blue ") + QString::number(i / 2).rightJustified(5, '0')
                             + QLatin1String(i % 5 ? ".col" : ".COL");
        QByteArray content;
        // The kind of file repeats every six indices: 0 tagged, 1 untagged, 2 damaged with 239
        // values, 3 a text that is no scheme, 4 empty, 5 untagged with a name over 25 characters.
        switch (i % 6) {
        case 0: content = tagged(QStringLiteral("Sky %1").arg(i), types.at(i % 4)); break;
        case 1: content = untagged(QStringLiteral("Plain%1").arg(i)); break;
        case 2: content = tagged(QStringLiteral("Broken"), QStringLiteral("Orvo"), QStringLiteral("Jana"), 239); break;
        case 3: content = "Hello\r\n"; break;
        // No content is written, so the file is empty; a row still shows for it.
        case 4: break;
        default: content = untagged(QStringLiteral("A name of more than twenty-five characters %1").arg(i)); break;
        }
        files.append({file, content});
    }
    // The hidden file, the text file, the folder and the pipe come on top of the count files.
    // Since the list leaves them out, a count of 300 still means exactly 300 rows.
    files.append({QStringLiteral(".hidden.col"), tagged("Hidden", "Orvo")});
    files.append({QStringLiteral("notes.txt"), QByteArray("ColourScheme")});
    const QString folder = makeFolder(name, files);
    QDir(folder).mkdir(QStringLiteral("folder.col"));
    mkfifo(QFile::encodeName(folder + QLatin1String("/pipe.col")).constData(), 0600);
    return folder;
}

// Holds what a started host shares with its scripted modal and popup runners. The runners hold a
// raw pointer into this struct, so it must stay at one address, which the unique_ptr from
// startHost provides.
struct Host {
    std::unique_ptr<qirtest::HostStartup> startup;
    QList<QString> dialogRows; // the Open-with rows of each dialog shown
    // Counts every modal dialog, Open-with or any other, so a test can assert that none came up.
    int dialogs = 0;
    // How each Open-with dialog is answered: the row to double-click, or -1 to close it.
    int openWithRow = -1;
    QString lastMenu; // the popup's menu
    QString popupPick; // the key of the item a popup picks; empty: none
    QStringList popupModes; // OpenMode while each popup was up

    host::frmMain& main() { return startup->main; }
};

// shell: the explorer's, which must outlive the host; the system's without one.
std::unique_ptr<Host> startHost(const QString& language, const QStringList& libraries,
                                const QString& commandLine = QString(), const QString& workingFolder = QString(),
                                const host::ExplorerShell* shell = nullptr)
{
    // An empty language leaves whatever language the settings already store.
    if (!language.isEmpty()) qir::SettingsChange().setLanguage(language).store();
    // The plug-in folder is built again from the given libraries at each start, so an empty list
    // starts a host with no plug-ins at all.
    host::SetPluginFolder(qirtest::MakePluginFolder(QStringLiteral("plugin"), libraries));
    // The globals are reset so that nothing an earlier host in the same test process left behind
    // carries over into this one.
    host::Globals() = host::HostGlobals();
    auto h = std::make_unique<Host>();
    h->startup = shell ? std::make_unique<qirtest::HostStartup>(*shell) : std::make_unique<qirtest::HostStartup>();
    // The runners capture the raw pointer, not the unique_ptr, which is moved out to the caller on
    // return; the Host object itself does not move.
    Host* raw = h.get();
    host::frmMain& main = h->main();
    main.setCommandLine(commandLine, workingFolder);
    // Any dialog that is not Open-with is counted and rejected. An Open-with dialog records its
    // rows joined by '|'. With openWithRow below zero it is closed; otherwise the row is selected
    // and double-clicked, and the dialog's own result is returned.
    main.setModalRunner([raw](QDialog& dialog) {
        ++raw->dialogs;
        auto* openWith = qobject_cast<host::frmOpenWith*>(&dialog);
        if (!openWith) return int(QDialog::Rejected);
        QStringList rows;
        for (int r = 0; r < openWith->lstEditor->count(); ++r) rows << openWith->lstEditor->itemText(r);
        raw->dialogRows << rows.join(QLatin1Char('|'));
        if (raw->openWithRow < 0) return int(QDialog::Rejected);
        openWith->lstEditor->setSelectedRow(raw->openWithRow);
        Q_EMIT openWith->lstEditor->rowDoubleClicked(raw->openWithRow);
        return openWith->result();
    });
    // Records the menu's object name and the open mode while the popup is up, then triggers the
    // action whose object name equals popupPick. An empty pick triggers nothing, which stands for
    // a dismissed popup.
    main.setPopupRunner([raw](QMenu& menu, const QPoint&) {
        raw->lastMenu = menu.objectName();
        raw->popupModes << raw->main().openMode();
        for (QAction* item : menu.actions())
            if (!raw->popupPick.isEmpty() && item->objectName() == raw->popupPick) item->trigger();
    });
    // The tests check messages as soon as startHost returns, for example the command line's open
    // at the first activation, so pending events of the start are handled here first.
    h->startup->start();
    QCoreApplication::processEvents();
    return h;
}

// The Existing list fills away from the test's thread: true once its last
// row is in.
[[nodiscard]] bool filled(host::frmMain& main)
{
    // qWaitFor runs the event loop, so rows posted from the fill's thread reach the list. It
    // returns false once its default timeout passes, which makes a fill that never finishes fail
    // the QVERIFY.
    return QTest::qWaitFor([&main] { return !main.existingSchemes().isFilling(); });
}

QStringList rowTexts(const qir::CoolList& list)
{
    QStringList texts;
    for (int r = 0; r < list.count(); ++r) texts << list.itemText(r);
    return texts;
}

// What the user was told, one entry per message: "title: text".
QStringList told(const qirtest::ScriptedServices& services)
{
    QStringList messages;
    // Title and text are joined with ": ", so a message titled Open reads "Open: This file is
    // corrupted.", which is kCorrupted.
    for (const auto& call : services.messages()) messages << call.title + QLatin1String(": ") + call.text;
    return messages;
}

// Gives the text a recorder plug-in's Run reports. For example, ran("RecorderA", "/s/a.col") is
// "QIR: RecorderA ran /s/a.col".
QString ran(const QString& recorder, const QString& path)
{
    return QStringLiteral("QIR: ") + recorder + QLatin1String(" ran ") + path;
}

// Expected texts name the scheme folder as %1.
QString inFolderText(QString text, const QString& folder)
{
    // Every %1 is replaced. A text without %1 comes back unchanged, so an empty outcome stays
    // empty.
    return text.replace(QLatin1String("%1"), folder);
}

void showTab(host::frmMain& main, int tab)
{
    // The tests use tab 1 for the Existing list and tab 2 for the Recent list. Events are
    // processed so the switch has happened, and the rows are laid out, before any click.
    main.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
    QCoreApplication::processEvents();
}

QPoint rowCentre(const qir::CoolList& list, int row)
{
    // Clicks land in the middle of the row's rectangle, so the row must be visible on the shown
    // tab.
    return list.rowRect(row).center();
}

void doubleClickRow(qir::CoolList& list, int row)
{
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(list, row));
}

void rightPressRow(qir::CoolList& list, int row)
{
    // This is a press, not a click. The popup tests expect both the new selection and the popup to
    // come from the press alone.
    QTest::mousePress(list.viewport(), Qt::RightButton, Qt::NoModifier, rowCentre(list, row));
}

QAction* menuItem(host::frmMain& main, const QString& key)
{
    // Actions are found by object name anywhere under the menu bar. The result is used without a
    // check, so the key must exist.
    return main.menuBar()->findChild<QAction*>(key);
}

// These are the full expected messages, title included, for a type with no installed plug-in and
// for a damaged file.
const QString kNotInstalled =
    QStringLiteral("Open: For opening file is not installed proper Plug-in.\r\nGo to web https://www.example.org/qir");
const QString kCorrupted = QStringLiteral("Open: This file is corrupted.");

} // namespace

class SchemeListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Settings and the load guard's folder are wiped before each test. Recent files, language,
    // hover and any library an earlier start marked as skipped therefore do not carry from one
    // test to the next.
    void init()
    {
        qirtest::ClearSettings();
        QDir(host::PluginLoadGuard::DefaultFolder()).removeRecursively();
    }

    // Each row identifies one file, s.col, and formats its row text in the given language. The
    // type is Undefined for unidentified schemes and None for files shown as bad or as no scheme.
    void shouldWriteEachKindOfRow_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("type");
        QTest::newRow("tagged") << tagged("Blue sky", "Orvo", "Jana") << "English"
                                << "s.col (Blue sky) /Jana/\r\nSiemens Orvo\r\nQIR v2.0.0" << "Orvo";
        // A tagged name over 25 characters stays whole, unlike the untagged names below that are
        // cut.
        QTest::newRow("tagged, a long name stays whole")
            << tagged("A name of twenty-six chars", "Pelk") << "English"
            << "s.col (A name of twenty-six chars) /Jana/\r\nSiemens Pelk\r\nQIR v2.0.0" << "Pelk";
        QTest::newRow("untagged, English") << untagged("Plain") << "English"
                                           << "s.col (Plain)\r\nUnidentify Type\r\nQIR v1.0.x or other editor"
                                           << "Undefined";
        QTest::newRow("untagged, German") << untagged("Plain") << "Deutsch"
                                          << "s.col (Plain)\r\nUnkenntlich Type\r\nQIR v1.0.x oder andere editor"
                                          << "Undefined";
        // A language with no texts of its own takes the Czech lines.
        QTest::newRow("untagged, other language: Czech lines")
            << untagged("Plain") << "Polski"
            << QStringLiteral("s.col (Plain)\r\nNeidentifikovaný typ\r\nQIR v1.0.x nebo jiný editor") << "Undefined";
        QTest::newRow("untagged, 25 characters whole")
            << untagged("abcdefghijklmnopqrstuvwxy") << "English"
            << "s.col (abcdefghijklmnopqrstuvwxy)\r\nUnidentify Type\r\nQIR v1.0.x or other editor" << "Undefined";
        // At 26 characters the first 25 are kept and "..." follows them.
        QTest::newRow("untagged, 26 characters cut")
            << untagged("abcdefghijklmnopqrstuvwxyz") << "English"
            << "s.col (abcdefghijklmnopqrstuvwxy...)\r\nUnidentify Type\r\nQIR v1.0.x or other editor" << "Undefined";
        // The damaged file is checked here in Czech; its English text is checked in
        // shouldListTheFoldersSchemesWithTheirFacts.
        QTest::newRow("damaged") << tagged("Broken", "Orvo", "Jana", 239) << "Czech"
                                 << QStringLiteral("s.col\r\nSoubor je zřejmě porušen!") << "None";
        QTest::newRow("no scheme") << QByteArray("Hello\r\n") << "English" << "s.col\r\nThis file is no colour scheme!"
                                   << "None";
        // An empty file counts as untagged with an empty name, not as no scheme.
        QTest::newRow("empty file") << QByteArray() << "English"
                                    << "s.col ()\r\nUnidentify Type\r\nQIR v1.0.x or other editor" << "Undefined";
    }
    void shouldWriteEachKindOfRow()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, language);
        // IdentifyScheme reads the file and MakeSchemeRow formats the result, both in the given
        // language. This checks the row text with no window involved.
        const QString folder = makeFolder(QStringLiteral("row"), {{"s.col", content}});
        const host::SchemeRow row =
            host::MakeSchemeRow(QStringLiteral("s.col"), host::IdentifyScheme(inFolder(folder, "s.col"), language),
                                language);
        QTEST(row.text, "text");
        QTEST(row.type, "type");
    }

    void shouldListTheFoldersSchemesWithTheirFacts()
    {
        qirtest::ScriptedServices services;
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        const QString folder = routeFolder();
        h->main().SetExistingFolder(folder);
        QVERIFY(filled(h->main()));
        // The rows are in name order with letter case ignored, so F-upper.COL comes last. The
        // damaged file shows only its error line and no name or author.
        const QStringList expected{
            "a-good.col (Blue sky) /Jana/\r\nSiemens Orvo\r\nQIR v2.0.0",
            "b-untagged.col (Plain)\r\nUnidentify Type\r\nQIR v1.0.x or other editor",
            "c-damaged.col\r\nThis file is bad!",
            "d-foreign.col (Foreign) /Jana/\r\nSiemens Nokia\r\nQIR v2.0.0",
            "e-cased.col (Cased) /Jana/\r\nSiemens orvo\r\nQIR v2.0.0",
            "F-upper.COL (Upper) /Petr/\r\nSiemens Pelk\r\nQIR v2.0.0",
        };
        QCOMPARE(rowTexts(h->main().existingList()), expected);
        // types() runs in step with the rows. A tagged file gives its declared type as written,
        // even in another letter case; an untagged file gives Undefined and the damaged one None.
        QCOMPARE(h->main().existingSchemes().types(),
                 (QStringList{"Orvo", "Undefined", "None", "Nokia", "orvo", "Pelk"}));
        QCOMPARE(h->main().existingSchemes().paths().constFirst(), inFolder(folder, "a-good.col"));
        QCOMPARE(h->main().existingList().selectedRow(), 0);
        // Row 3 declares a type that has no plug-in, and it shows icon 1 whether selected or not.
        QCOMPARE(h->main().existingList().itemIcon(3), 1);
        QCOMPARE(h->main().existingList().itemSelectedIcon(3), 1);
        QCOMPARE(h->main().findChild<QLabel*>(QStringLiteral("lblpath"))->toolTip(), folder);
        // Listing alone raises no message, the damaged file included.
        QVERIFY(services.messages().isEmpty());
    }

    // With nothing reaching into the Existing tab, the window makes it once it
    // is on screen, and its list follows the explorer's start folder.
    void shouldOpenTheExistingTabOnceTheWindowShows()
    {
        // This is the same setup as startHost but without its runners and its processEvents, so
        // the spy is connected before the window starts.
        qir::SettingsChange().setLanguage(QStringLiteral("English")).store();
        host::SetPluginFolder(qirtest::MakePluginFolder(QStringLiteral("plugin"), kRecorders));
        host::Globals() = host::HostGlobals();
        qirtest::HostStartup startup;
        QSignalSpy listFilled(&startup.main, &host::frmMain::existingListFilled);
        startup.start();
        QVERIFY(startup.main.isVisible());
        // No test code touches the Existing tab here, so the filled signal shows that the window
        // built and filled the tab on its own once shown.
        QVERIFY(listFilled.wait());
        // ExistingStartFolder decides between the program's folder and documents. The comparison
        // holds whichever it picks.
        QCOMPARE(startup.main.existingFolder(), qir::ExistingStartFolder(QCoreApplication::applicationDirPath()));
    }

    // Over a shell of the test's own, whose one drive holds the scheme
    // folder: the tree shows none of the machine's mounts and folders.
    void shouldFollowTheExplorersFolder()
    {
        // The fake shell must outlive the host. Declared first, it is destroyed after the Host
        // that startHost returns.
        const qirtest::FakeShell shell;
        const auto h = startHost(QStringLiteral("English"), kRecorders, QString(), QString(), &shell);
        host::frmMain& main = h->main();
        // The window's load pointed it at the program's folder (or documents,
        // for a user who may not write there).
        QCOMPARE(main.existingFolder(), qir::ExistingStartFolder(QCoreApplication::applicationDirPath()));
        // The route folder is built inside the shell's root, so the tree over the shell can reach
        // it.
        const QString folder = routeFolder(shell.root());
        main.explorer().setPath(folder);
        QVERIFY(filled(main));
        QCOMPARE(main.existingFolder(), folder);
        QCOMPARE(main.existingList().count(), 6);
        // A click on the computer root lists nothing.
        showTab(main, 1);
        QTreeView& tree = main.explorer().TreeView1();
        const auto* model = static_cast<const host::FolderTreeModel*>(tree.model());
        // Finds the node with the key, scrolls it into view and clicks its centre. It returns
        // false when no node has the key, so a missing node fails the QVERIFY instead of clicking
        // nothing.
        const auto click = [&tree, model](const QString& key) {
            QModelIndex node;
            for (const host::TreeNode* each : model->allNodes())
                if (each->key == key) node = model->indexOf(each);
            if (!node.isValid()) return false;
            tree.scrollTo(node);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualRect(node).center());
            return true;
        };
        QVERIFY(click(QStringLiteral("Root_MyComputer")));
        // The explorer's path becomes the root's key itself, which is no folder, so the list and
        // the folder are cleared.
        QCOMPARE(main.explorer().Path(), QStringLiteral("Root_MyComputer"));
        QCOMPARE(main.existingList().count(), 0);
        QCOMPARE(main.existingFolder(), QString());
        main.explorer().setPath(folder);
        QVERIFY(filled(main));
        QCOMPARE(main.existingList().count(), 6);

        // The shell's drive is the computer's one drive; a click on the
        // folder's node lists it again.
        QStringList drives;
        // Drives are the nodes whose parent is the computer root. Over the fake shell there is
        // exactly one: the shell's root with a trailing slash.
        for (const host::TreeNode* each : model->allNodes())
            if (each->parent && each->parent->key == QLatin1String("Root_MyComputer")) drives << each->key;
        QCOMPARE(drives, QStringList{shell.root() + QLatin1Char('/')});
        QVERIFY(click(QStringLiteral("Root_MyComputer")));
        QCOMPARE(main.existingList().count(), 0);
        // Folder nodes are keyed by their path, so clicking the folder's own key lists it again.
        QVERIFY(click(folder));
        QVERIFY(filled(main));
        QCOMPARE(main.existingFolder(), folder);
        QCOMPARE(main.existingList().count(), 6);
    }

    void shouldFillTheListOnlyWhenTheFolderChanges()
    {
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        // The folder starts with one file. A second is copied in only after the first fill, so a
        // count of two shows a real refill and a count of one shows none.
        const QString folder = makeFolder(QStringLiteral("changing"), {{"one.col", untagged("One")}});
        host::frmMain& main = h->main();
        main.SetExistingFolder(folder);
        QVERIFY(filled(main));
        QCOMPARE(main.existingList().count(), 1);
        makeFolder(QStringLiteral("changing2"), {});
        QFile(inFolder(folder, "one.col")).copy(inFolder(folder, "two.col"));
        // The same folder again, written differently: nothing read again.
        main.SetExistingFolder(folder + QLatin1String("/./"));
        QCOMPARE(main.existingList().count(), 1);
        // No folder: the list and the folder go; the same folder then lists again.
        for (const QString& notAFolder : {QStringLiteral("Root_MyComputer"), inFolder(folder, "one.col"), QString()}) {
            main.SetExistingFolder(folder);
            main.SetExistingFolder(notAFolder);
            QCOMPARE(main.existingList().count(), 0);
            QCOMPARE(main.existingFolder(), QString());
            QCOMPARE(main.findChild<QLabel*>(QStringLiteral("lblpath"))->text(), QString());
        }
        // After a clear the same folder counts as new and is read again, now with its two files.
        main.SetExistingFolder(folder);
        QVERIFY(filled(main));
        QCOMPARE(main.existingList().count(), 2);
    }

    void shouldOpenEachRowAsItsFileSays_data()
    {
        // The row indices refer to the route folder's six rows. The dialogs column is the number
        // of Open-with dialogs expected.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("openWithRow"); // the Open-with answer: a row, or -1 to close it
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("tagged: its own plug-in") << 0 << -1 << ran("RecorderA", "%1/a-good.col") << 0;
        // Open-with row 1 is the second installed plug-in, Pelk, so RecorderB runs the untagged
        // file.
        QTest::newRow("untagged: the plug-in picked in Open with")
            << 1 << 1 << ran("RecorderB", "%1/b-untagged.col") << 1;
        QTest::newRow("untagged, Open with closed: nothing") << 1 << -1 << QString() << 1;
        QTest::newRow("damaged: refused") << 2 << -1 << kCorrupted << 0;
        QTest::newRow("type without a plug-in") << 3 << -1 << kNotInstalled << 0;
        // e-cased declares a type that differs from a plug-in's name only in letter case, and it
        // is treated as not installed.
        QTest::newRow("type in other letter case") << 4 << -1 << kNotInstalled << 0;
        // The capital .COL extension still opens, in RecorderB, because of the file's Pelk tag.
        QTest::newRow("capital extension") << 5 << -1 << ran("RecorderB", "%1/F-upper.COL") << 0;
    }
    void shouldOpenEachRowAsItsFileSays()
    {
        QFETCH(int, row);
        QFETCH(QString, outcome);
        qirtest::ScriptedServices services;
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        // openWithRow is set before any row is opened, since the modal runner reads it when the
        // dialog comes up.
        QFETCH(int, openWithRow);
        h->openWithRow = openWithRow;
        const QString folder = routeFolder();
        host::frmMain& main = h->main();
        main.SetExistingFolder(folder);
        QVERIFY(filled(main));
        showTab(main, 1);
        doubleClickRow(main.existingList(), row);
        QTEST(h->dialogs, "dialogs");
        if (h->dialogs > 0) {
            // The Open-with dialog lists one row per installed plug-in, Orvo before Pelk.
            QCOMPARE(h->dialogRows, QStringList{"Siemens Orvo|Siemens Pelk"});
            QVERIFY(main.modalShown());
        }
        outcome = inFolderText(outcome, folder);
        QCOMPARE(told(services), outcome.isEmpty() ? QStringList() : QStringList{outcome});
        // An open has happened exactly when the outcome is a recorder's " ran " message, and only
        // then does the open mode stay at Edit.
        const bool opened = outcome.contains(QLatin1String(" ran "));
        QCOMPARE(main.openMode(), opened ? QStringLiteral("Edit") : QString());
        // After every route the picked ProgId is empty again, so no choice carries over to a later
        // open.
        QVERIFY(main.pickedProgId().isEmpty());
    }

    void shouldOpenTheSelectedRowByEveryRoute_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("double click") << "double click";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow(">>>") << ">>>";
    }
    void shouldOpenTheSelectedRowByEveryRoute()
    {
        QFETCH(QString, route);
        qirtest::ScriptedServices services;
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        const QString folder = routeFolder();
        host::frmMain& main = h->main();
        main.SetExistingFolder(folder);
        QVERIFY(filled(main));
        showTab(main, 1);
        // Row 5 is selected first, so every route acts on the selection rather than on a row under
        // the pointer.
        main.existingList().setSelectedRow(5);
        if (route == QLatin1String("double click")) {
            doubleClickRow(main.existingList(), 5);
        } else if (route == QLatin1String("Enter")) {
            QTest::keyClick(&main.existingList(), Qt::Key_Return);
        } else {
            // The >>> route is the cmdEdit button.
            main.findChild<QPushButton*>(QStringLiteral("cmdEdit"))->click();
        }
        QCOMPARE(told(services), QStringList{ran("RecorderB", inFolder(folder, "F-upper.COL"))});
        // With no row selected, nothing.
        main.existingList().setSelectedRow(-1);
        main.findChild<QPushButton*>(QStringLiteral("cmdEdit"))->click();
        QCOMPARE(services.messages().size(), 1);
    }

    void shouldListTheRecentSchemesUpToTheFirstEmptyEntry()
    {
        qirtest::ScriptedServices services;
        const QString folder = routeFolder();
        // The fourth entry is empty, so F-upper.COL after it is never listed: reading stops at the
        // first empty entry.
        qir::SettingsChange()
            .setHostRecentFiles({inFolder(folder, "a-good.col"), inFolder(folder, "c-damaged.col"),
                                 inFolder(folder, "b-untagged.col"), QString(), inFolder(folder, "F-upper.COL")})
            .store();
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        host::frmMain& main = h->main();
        // The damaged file stays in the Recent list and shows its error line.
        QCOMPARE(rowTexts(main.recentList()),
                 (QStringList{"a-good.col (Blue sky) /Jana/\r\nSiemens Orvo\r\nQIR v2.0.0",
                              "c-damaged.col\r\nThis file is bad!",
                              "b-untagged.col (Plain)\r\nUnidentify Type\r\nQIR v1.0.x or other editor"}));
        QCOMPARE(main.recentList().selectedRow(), 0);

        // Esc anywhere in the window opens the selected Recent row.
        main.activateWindow();
        // Esc is sent only once the window is active, so the key reaches the window's own
        // handling.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_Escape);
        QCOMPARE(told(services), QStringList{ran("RecorderA", inFolder(folder, "a-good.col"))});
        // The open mode tells an open from the Recent list (EditRecent) apart from one from the
        // Existing list (Edit).
        QCOMPARE(main.openMode(), QStringLiteral("EditRecent"));

        showTab(main, 2);
        doubleClickRow(main.recentList(), 1);
        QCOMPARE(told(services).constLast(), kCorrupted);

        // A refresh reads the store again.
        qir::SettingsChange().setHostRecentFiles({inFolder(folder, "F-upper.COL"), QString()}).store();
        // cmdRefresh reads the stored list again. It now shrinks to the single entry before the
        // empty one.
        main.findChild<QToolButton*>(QStringLiteral("cmdRefresh"))->click();
        QCOMPARE(main.recentList().count(), 1);
        QCOMPARE(main.recentSchemes().paths(), QStringList{inFolder(folder, "F-upper.COL")});
    }

    void shouldOpenWithThePluginPickedOnARightClick_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("outcome");
        // For an untagged file the popup's pick takes the place of the Open-with dialog.
        QTest::newRow("untagged, no Open with") << 1 << 1 << "mnuPlug0" << ran("RecorderA", "%1/b-untagged.col");
        // A pick overrides a tagged file's own plug-in.
        QTest::newRow("tagged for the other plug-in") << 1 << 0 << "mnuPlug1" << ran("RecorderB", "%1/a-good.col");
        // A pick also opens a file whose type has no plug-in.
        QTest::newRow("type without a plug-in") << 1 << 3 << "mnuPlug1" << ran("RecorderB", "%1/d-foreign.col");
        // A damaged file stays refused whatever plug-in is picked.
        QTest::newRow("damaged: still refused") << 1 << 2 << "mnuPlug0" << kCorrupted;
        // Recent row 1 is b-untagged.col, the second stored entry.
        QTest::newRow("Recent row") << 2 << 1 << "mnuPlug1" << ran("RecorderB", "%1/b-untagged.col");
        // An empty pick triggers no action, so nothing opens and nothing is said.
        QTest::newRow("no pick") << 1 << 1 << "" << QString();
    }
    void shouldOpenWithThePluginPickedOnARightClick()
    {
        QFETCH(int, tab);
        QFETCH(int, row);
        QFETCH(QString, outcome);
        qirtest::ScriptedServices services;
        // Click selection: the right press itself must select the row.
        qir::SettingsChange().setHover(false).store();
        const QString folder = routeFolder();
        // Two recent files are stored so the Recent tab has a row 1.
        qir::SettingsChange()
            .setHostRecentFiles({inFolder(folder, "a-good.col"), inFolder(folder, "b-untagged.col")})
            .store();
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        QFETCH(QString, pick);
        h->popupPick = pick;
        host::frmMain& main = h->main();
        main.SetExistingFolder(folder);
        QVERIFY(filled(main));
        showTab(main, tab);
        qir::CoolList& list = tab == 1 ? main.existingList() : main.recentList();
        // Both lists start with row 0 selected, so a changed selection below shows that the right
        // press moved it.
        QCOMPARE(list.selectedRow(), 0);
        rightPressRow(list, row);
        QCOMPARE(list.selectedRow(), row);
        QCOMPARE(h->lastMenu, QStringLiteral("mnuOpenWithIco"));
        // The popup comes up while its list's open mode is in force, and afterwards the mode is
        // clear again.
        QCOMPARE(h->popupModes, QStringList{tab == 1 ? "Edit" : "EditRecent"});
        QCOMPARE(h->dialogs, 0);
        outcome = inFolderText(outcome, folder);
        QCOMPARE(told(services), outcome.isEmpty() ? QStringList() : QStringList{outcome});
        QVERIFY(main.openMode().isEmpty());
        QVERIFY(main.pickedProgId().isEmpty());

        // The pick served that open only: a good row opens with its own plug-in.
        if (tab == 1) {
            // Row 0 is a-good.col, tagged for Orvo, so it runs in RecorderA again: the pick served
            // only the open before.
            doubleClickRow(list, 0);
            QCOMPARE(told(services).constLast(), ran("RecorderA", inFolder(folder, "a-good.col")));
        }
    }

    void shouldApplyAMenuBarPickToTheListLastOpenedFrom()
    {
        qirtest::ScriptedServices services;
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        const QString folder = routeFolder();
        host::frmMain& main = h->main();
        main.SetExistingFolder(folder);
        QVERIFY(filled(main));
        showTab(main, 1);
        // A menu bar pick reopens what was opened last: first the Existing row's file, then the
        // new scheme. StartNewProject itself runs the new scheme in RecorderA, and the second pick
        // runs it in RecorderB.
        doubleClickRow(main.existingList(), 0);
        menuItem(main, QStringLiteral("mnuPlug1"))->trigger();
        main.StartNewProject();
        menuItem(main, QStringLiteral("mnuPlug1"))->trigger();
        QCOMPARE(told(services), (QStringList{ran("RecorderA", inFolder(folder, "a-good.col")),
                                              ran("RecorderB", inFolder(folder, "a-good.col")),
                                              ran("RecorderA", "a new scheme"), ran("RecorderB", "a new scheme")}));
    }

    void shouldOpenTheCommandLinesSchemeAtTheFirstActivation_data()
    {
        QTest::addColumn<QStringList>("libraries");
        QTest::addColumn<QString>("commandLine"); // %1: the folder
        QTest::addColumn<QString>("workingFolder");
        QTest::addColumn<QStringList>("outcome");
        const QString noPlugin = QStringLiteral("Not Plug-in: Isn't installed no Plug-in. Go to web https://www.example.org/qir");
        // The expected messages below are listed in the order in which they must come.
        QTest::newRow("quoted") << kRecorders << "\"%1/a-good.col\"" << "/" << QStringList{ran("RecorderA", "%1/a-good.col")};
        QTest::newRow("unquoted") << kRecorders << "%1/F-upper.COL" << "/" << QStringList{ran("RecorderB", "%1/F-upper.COL")};
        // A relative name is resolved against the working folder.
        QTest::newRow("relative") << kRecorders << "a-good.col" << "%1" << QStringList{ran("RecorderA", "%1/a-good.col")};
        QTest::newRow("type in other letter case") << kRecorders << "\"%1/e-cased.col\"" << "/" << QStringList{kNotInstalled};
        QTest::newRow("damaged") << kRecorders << "%1/c-damaged.col" << "/" << QStringList{kCorrupted};
        // An empty command line opens nothing and says nothing.
        QTest::newRow("none") << kRecorders << "" << "/" << QStringList();
        const QString missing = QStringLiteral("Open: The file “%1/missing.col” does not exist.");
        QTest::newRow("missing") << kRecorders << "%1/missing.col" << "/" << QStringList{missing};
        QTest::newRow("missing, relative") << kRecorders << "missing.col" << "%1" << QStringList{missing};
        QTest::newRow("a folder") << kRecorders << "\"%1/folder.col\"" << "/"
                                  << QStringList{QStringLiteral("Open: “%1/folder.col” is not a file.")};
        // A named pipe is reported as not a file.
        QTest::newRow("a named pipe") << kRecorders << "%1/pipe.col" << "/"
                                      << QStringList{QStringLiteral("Open: “%1/pipe.col” is not a file.")};
        // With no plug-in installed only the no-plug-in warning comes; the scheme is neither
        // opened nor refused.
        QTest::newRow("no plug-in: only the warning") << QStringList() << "%1/a-good.col" << "/" << QStringList{noPlugin};
    }
    void shouldOpenTheCommandLinesSchemeAtTheFirstActivation()
    {
        QFETCH(QStringList, libraries);
        QFETCH(QString, commandLine);
        QFETCH(QString, workingFolder);
        QFETCH(QStringList, outcome);
        qirtest::ScriptedServices services;
        const QString folder = routeFolder();
        // The command line goes into startHost, so the first activation during the start has
        // already handled it.
        const auto h = startHost(QStringLiteral("English"), libraries, inFolderText(commandLine, folder),
                                 inFolderText(workingFolder, folder));
        for (QString& line : outcome) line = inFolderText(line, folder);
        QCOMPARE(told(services), outcome);

        // Later activations (a dialog closed, an editor gave the window back)
        // never open it again.
        h->main().setModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        // A rejecting runner lets this dialog close at once. Its closing and the hide and show of
        // the window are later activations, and the messages must stay exactly as they were.
        QDialog dialog;
        h->main().ShowModalDialog(dialog);
        h->main().setProperty("Visible", false);
        h->main().setProperty("Visible", true);
        QCOMPARE(told(services), outcome);
    }

    // Said in the language in force; nothing in one without texts, as the
    // other messages of the open routes.
    void shouldSayWhyTheCommandLineOpensNothing_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("outcome");
        // Czech and German each have their own missing-file and not-a-file texts, icon Critical.
        QTest::newRow("Czech, missing") << "Czech" << "missing.col"
                                        << QStringList{QStringLiteral("Otevřít: Soubor „%1/missing.col“ neexistuje.")};
        QTest::newRow("Czech, a folder") << "Czech" << "folder.col"
                                         << QStringList{QStringLiteral("Otevřít: „%1/folder.col“ není soubor.")};
        QTest::newRow("German, missing") << "Deutsch" << "missing.col"
                                         << QStringList{QStringLiteral("Öffnen: Die Datei „%1/missing.col“ existiert nicht.")};
        QTest::newRow("German, a folder") << "Deutsch" << "folder.col"
                                          << QStringList{QStringLiteral("Öffnen: „%1/folder.col“ ist keine Datei.")};
        // Polski has no texts, so both cases say nothing at all.
        QTest::newRow("other language, missing") << "Polski" << "missing.col" << QStringList();
        QTest::newRow("other language, a folder") << "Polski" << "folder.col" << QStringList();
    }
    void shouldSayWhyTheCommandLineOpensNothing()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QStringList, outcome);
        qirtest::ScriptedServices services;
        const QString folder = routeFolder();
        const auto h = startHost(language, kRecorders, file, folder);
        for (QString& line : outcome) line = inFolderText(line, folder);
        QCOMPARE(told(services), outcome);
        // commandLineType stays empty: nothing was identified for a file that could not be opened.
        QVERIFY(h->main().commandLineType().isEmpty());
        QCOMPARE(h->dialogs, 0);
        // Every message these routes give carries the critical icon.
        for (const auto& message : services.messages()) QCOMPARE(message.icon, qir::MsgIcon::Critical);
    }

    // A scheme its user may not read: said so, not taken for an untagged file
    // that the Open-with dialog and then the editor would fail on.
    void shouldSayThatTheCommandLinesFileCannotBeRead()
    {
        if (::geteuid() == 0) QSKIP("root reads every file; run as another user");
        qirtest::ScriptedServices services;
        const QString folder = makeFolder(QStringLiteral("unreadable"), {{"locked.col", tagged("Locked", "Orvo")}});
        const QString path = inFolder(folder, QStringLiteral("locked.col"));
        // Only owner write is left, so the owner can no longer read the file.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        const auto h = startHost(QStringLiteral("English"), kRecorders, path, folder);
        // The message names the file. Nothing is opened, and no Open-with dialog comes up.
        QCOMPARE(told(services), QStringList{QStringLiteral("Open: The file “%1” cannot be read.").arg(path)});
        QVERIFY(h->main().commandLineType().isEmpty());
        QCOMPARE(h->dialogs, 0);
    }

    // A name copied from an old Windows archive (Windows-1250 bytes), in a
    // folder whose name is no UTF-8 either: found, identified and opened in
    // its plug-in under the very bytes it came with.
    void shouldOpenACommandLineNameThatIsNotUtf8_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::newRow("absolute") << false;
        QTest::newRow("relative to the start folder") << true;
    }
    void shouldOpenACommandLineNameThatIsNotUtf8()
    {
        QFETCH(bool, relative);
        qirtest::ScriptedServices services;
        // The folder and file names are raw bytes that are not valid UTF-8, and they are kept byte
        // for byte throughout.
        const QByteArray folder = QFile::encodeName(qirtest::TempRoot()) + "/star\xe9 sch\xe9mata";
        const QByteArray name = "zimn\xed modr\xe1.col";
        const QByteArray path = folder + '/' + name;
        // The folder and the file are made with POSIX calls on those bytes.
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        const QByteArray scheme = tagged(QStringLiteral("Zimní modrá"), QStringLiteral("Orvo"));
        QCOMPARE(::write(fd, scheme.constData(), size_t(scheme.size())), ssize_t(scheme.size()));
        ::close(fd);

        // CommandLineText joins the arguments after the program name into one line, as
        // shouldTakeTheCommandLinesPath checks.
        const QString commandLine = host::CommandLineText({"QIR", relative ? name : path});
        // In the relative case the working folder is the non-UTF-8 folder in the program's own
        // name form.
        const auto h = startHost(QStringLiteral("English"), kRecorders, commandLine,
                                 relative ? qir::NameFromNative(folder) : QStringLiteral("/"));
        // Created by bytes, removed by bytes: Qt cannot see these names.
        ::unlink(path.constData());
        ::rmdir(folder.constData());
        // The files are already removed at this point, so these checks rest on what the host read
        // and opened during its start.
        QCOMPARE(h->main().commandLineType(), QStringLiteral("Orvo"));
        QCOMPARE(h->main().commandLinePath(), qir::NameFromNative(path));
        QCOMPARE(told(services), QStringList{ran("RecorderA", qir::NameFromNative(path))});
    }

    void shouldTakeTheCommandLinesPath_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("path");
        // Quotes around the whole line are stripped.
        QTest::newRow("quoted") << "\"/s/my scheme.col\"" << "/s/my scheme.col";
        QTest::newRow("plain") << "/s/my scheme.col" << "/s/my scheme.col";
        // A relative path is resolved under /work and collapsed, so sub/../x.col becomes
        // /work/x.col.
        QTest::newRow("relative") << "sub/../x.col" << "/work/x.col";
        // An opening quote alone is kept. The text is then relative, so /work is put in front.
        QTest::newRow("opening quote only") << "\"/s/x.col" << "/work/\"/s/x.col";
        QTest::newRow("closing quote only") << "/s/x.col\"" << "/s/x.col\"";
        QTest::newRow("a lone quote") << "\"" << "/work/\"";
        // Empty quotes and an empty line both give no path, not the working folder.
        QTest::newRow("empty quotes") << "\"\"" << "";
        QTest::newRow("empty") << "" << "";
    }
    void shouldTakeTheCommandLinesPath()
    {
        QFETCH(QString, commandLine);
        QTEST(host::CommandLineSchemePath(commandLine, QStringLiteral("/work")), "path");
        // The arguments after the first are joined with single spaces, so an unquoted path split
        // at its space comes back whole.
        QCOMPARE(host::CommandLineText({"QIR", "/s/my", "scheme.col"}), QStringLiteral("/s/my scheme.col"));
        // The program name alone gives an empty line.
        QCOMPARE(host::CommandLineText({"QIR"}), QString());
    }

    void shouldReloadOnlyTheRecentListAtLaterActivations()
    {
        qirtest::ScriptedServices services;
        const QString folder = routeFolder();
        // One recent file is stored at start.
        qir::SettingsChange().setHostRecentFiles({inFolder(folder, "a-good.col")}).store();
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        host::frmMain& main = h->main();
        main.SetExistingFolder(folder);
        QVERIFY(filled(main));
        QCOMPARE(main.recentList().count(), 1);

        // A dialog of the window's own closes: the Recent list is read again.
        qir::SettingsChange().setHostRecentFiles({inFolder(folder, "F-upper.COL"), inFolder(folder, "a-good.col")}).store();
        // An accepting runner stands for one of the window's own dialogs closing. Afterwards the
        // Recent list holds the two entries just stored.
        main.setModalRunner([](QDialog&) { return int(QDialog::Accepted); });
        QDialog settings;
        main.ShowModalDialog(settings);
        QCOMPARE(main.recentList().count(), 2);
        // An editor closes and shows the window again: read again too.
        main.setProperty("Visible", false);
        // The store changes while the window is hidden. Showing it again reads the store, stopping
        // at the empty entry.
        qir::SettingsChange().setHostRecentFiles({inFolder(folder, "b-untagged.col"), QString()}).store();
        main.setProperty("Visible", true);
        QCOMPARE(main.recentSchemes().paths(), QStringList{inFolder(folder, "b-untagged.col")});
        // The Existing list stayed, and its rows still open their own files.
        QCOMPARE(main.existingList().count(), 6);
        showTab(main, 1);
        doubleClickRow(main.existingList(), 5);
        QCOMPARE(told(services), QStringList{ran("RecorderB", inFolder(folder, "F-upper.COL"))});
    }

    // A folder of a few hundred files: the rows, their order, types and
    // paths are those that listing the folder and reading each file whole
    // gave, all there when the list says it is filled.
    void shouldFillAsListingAndReadingEveryFileWholeDid()
    {
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        host::frmMain& main = h->main();
        // 300 files of the mixed kinds, plus the entries the list leaves out.
        const QString folder = mixedFolder(QStringLiteral("mixed"), 300);
        QSignalSpy listFilled(&main, &host::frmMain::existingListFilled);
        main.SetExistingFolder(folder);
        // The signal may already have fired before wait() starts, so an earlier emission counts
        // too.
        QVERIFY(!listFilled.isEmpty() || listFilled.wait());

        QStringList names = QDir(folder, QStringLiteral("*.col"), QDir::Unsorted, QDir::Files).entryList();
        // Names sort with letter case ignored, and ties fall back to code-unit order. For example,
        // "Blue 00000.COL" comes before "blue 00000.col" because 'B' sorts before 'b'.
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            const int order = a.compare(b, Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a < b;
        });
        QStringList texts;
        QStringList types;
        QStringList paths;
        for (const QString& name : names) {
            const QString path = inFolder(folder, name);
            // Each expected row comes from reading its whole file, independent of how the fill
            // reads files.
            const host::SchemeRow row = host::MakeSchemeRow(
                name, qirtest::WholeFileIdentification(path, QStringLiteral("English")), QStringLiteral("English"));
            texts << row.text;
            types << row.type;
            paths << path;
        }
        QCOMPARE(names.size(), 300);
        QCOMPARE(rowTexts(main.existingList()), texts);
        QCOMPARE(main.existingSchemes().types(), types);
        QCOMPARE(main.existingSchemes().paths(), paths);
        QCOMPARE(main.existingList().selectedRow(), 0);
        QCOMPARE(main.existingList().itemIcon(299), 1);
        QCOMPARE(main.existingList().itemSelectedIcon(299), 1);
        // The filled signal came exactly once for the whole folder.
        QCOMPARE(listFilled.size(), 1);
    }

    // While a large folder fills, its rows open as soon as they show, under
    // a busy pointer; another folder, or none, ends the fill, and nothing of
    // it comes later.
    void shouldServeRowsWhileFillingAndEndTheFillForANewerFolder()
    {
        qirtest::ScriptedServices services;
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        host::frmMain& main = h->main();
        // 12000 files keep the fill running long enough for the checks made while it is still
        // going.
        const QString large = mixedFolder(QStringLiteral("large"), 12000);
        const QString small = routeFolder();
        showTab(main, 1);
        QSignalSpy listFilled(&main, &host::frmMain::existingListFilled);

        main.SetExistingFolder(large);
        // The busy pointer is up from the moment the fill starts.
        QCOMPARE(main.cursor().shape(), Qt::BusyCursor);
        // This waits only for the first row, so the double-click below happens during the fill.
        QVERIFY(QTest::qWaitFor([&main] { return main.existingList().count() > 0; }));
        QCOMPARE(main.existingList().selectedRow(), 0);
        doubleClickRow(main.existingList(), 0);
        // Row 0 is "Blue 00000.COL", index 0 of the mixed folder, a tagged Orvo file, so RecorderA
        // runs it.
        QCOMPARE(told(services), QStringList{ran("RecorderA", inFolder(large, "Blue 00000.COL"))});

        // Setting another folder ends the large fill. The pointer returns to an arrow once the
        // small folder is filled.
        main.SetExistingFolder(small);
        QVERIFY(filled(main));
        QCOMPARE(main.cursor().shape(), Qt::ArrowCursor);
        // Whatever the older fill had ready meanwhile finds no place.
        QTest::qWait(300);
        QCOMPARE(main.existingList().count(), 6);
        QCOMPARE(main.existingSchemes().paths().constFirst(), inFolder(small, "a-good.col"));
        QCOMPARE(main.existingSchemes().paths().constLast(), inFolder(small, "F-upper.COL"));
        // Only the small folder reported filled; the ended fill never does.
        QCOMPARE(listFilled.size(), 1);

        // The large folder is set and then at once no folder. The pointer is normal right away,
        // and after the wait no row of the large folder has arrived and no further filled signal
        // came.
        main.SetExistingFolder(large);
        main.SetExistingFolder(QString());
        QCOMPARE(main.cursor().shape(), Qt::ArrowCursor);
        QTest::qWait(300);
        QCOMPARE(main.existingList().count(), 0);
        QCOMPARE(listFilled.size(), 1);
    }

    // The window goes while its list fills: before the first rows came and
    // after; the fill's thread ends with it and nothing reaches the window.
    void shouldEndTheFillWithTheWindow_data()
    {
        QTest::addColumn<bool>("rowsShown");
        QTest::newRow("before any row") << false;
        QTest::newRow("with rows shown") << true;
    }
    void shouldEndTheFillWithTheWindow()
    {
        QFETCH(bool, rowsShown);
        // 6000 files keep the fill busy while the window is destroyed.
        const QString large = mixedFolder(QStringLiteral("large"), 6000);
        auto h = startHost(QStringLiteral("English"), kRecorders);
        h->main().SetExistingFolder(large);
        if (rowsShown) QVERIFY(QTest::qWaitFor([&h] { return h->main().existingList().count() > 0; }));
        // Destroying the Host ends the window and the fill with it, possibly while rows are still
        // on their way.
        h.reset();
        // The wait gives any late result time to arrive. The test passes only if nothing reaches
        // the gone window and nothing crashes.
        QTest::qWait(200);
    }

    // The rows already shown take the new language at the switch.
    void shouldShowTheListedRowsInANewLanguageAtOnce()
    {
        const QString folder = routeFolder();
        qir::SettingsChange()
            .setHostRecentFiles({inFolder(folder, "c-damaged.col"), inFolder(folder, "b-untagged.col")})
            .store();
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        host::frmMain& main = h->main();
        main.SetExistingFolder(folder);
        QVERIFY(filled(main));
        QCOMPARE(main.existingList().itemText(1),
                 QStringLiteral("b-untagged.col (Plain)\r\nUnidentify Type\r\nQIR v1.0.x or other editor"));

        // Switching language through the menu refills the list, so filled() is awaited again; the
        // folder stays the same.
        menuItem(main, QStringLiteral("mnuDeutschIco"))->trigger();
        QVERIFY(filled(main));
        QCOMPARE(main.existingFolder(), folder);
        QCOMPARE(main.existingList().itemText(1),
                 QStringLiteral("b-untagged.col (Plain)\r\nUnkenntlich Type\r\nQIR v1.0.x oder andere editor"));
        // The damaged row's error line takes the new language too.
        QCOMPARE(main.existingList().itemText(2), QStringLiteral("c-damaged.col\r\nDiese Datei ist fehler!"));
        // The Recent rows are rewritten in the new language as well.
        QCOMPARE(rowTexts(main.recentList()),
                 (QStringList{"c-damaged.col\r\nDiese Datei ist fehler!",
                              "b-untagged.col (Plain)\r\nUnkenntlich Type\r\nQIR v1.0.x oder andere editor"}));

        menuItem(main, QStringLiteral("mnuCzechIco"))->trigger();
        QVERIFY(filled(main));
        QCOMPARE(main.existingList().itemText(2), QStringLiteral("c-damaged.col\r\nSoubor je zřejmě porušen!"));
        QCOMPARE(main.recentList().itemText(1),
                 QStringLiteral("b-untagged.col (Plain)\r\nNeidentifikovaný typ\r\nQIR v1.0.x nebo jiný editor"));
        QCOMPARE(main.existingList().count(), 6);
    }

    // Names from old Windows archives (Windows-1250) and Latin-1 ones: listed,
    // identified and shown with a replacement mark, and opened, from the
    // Existing and the Recent list, by the very bytes of their names.
    void shouldListAndOpenSchemesWhoseNamesAreNotUtf8()
    {
        qirtest::ScriptedServices services;
        const QString folder = makeFolder(QStringLiteral("names"), {{"plain.col", untagged("Plain")}});
        // Two files whose name bytes are not valid UTF-8. Their program paths are what writeNative
        // returns.
        const QString zima = writeNative(folder, "zimn\xed modr\xe1.col", tagged("Zima", "Orvo"));
        const QString ete = writeNative(folder, "\xe9t\xe9.col", tagged("Ete", "Pelk"));
        qir::SettingsChange().setHostRecentFiles({zima, ete}).store();
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        host::frmMain& main = h->main();
        main.SetExistingFolder(folder);
        QVERIFY(filled(main));

        // Each invalid byte shows as U+FFFD in the row text, while the path behind the row keeps
        // the original bytes.
        const QString zimaRow = QStringLiteral("zimn\uFFFD modr\uFFFD.col (Zima) /Jana/\r\nSiemens Orvo\r\nQIR v2.0.0");
        const QString eteRow = QStringLiteral("\uFFFDt\uFFFD.col (Ete) /Jana/\r\nSiemens Pelk\r\nQIR v2.0.0");
        QCOMPARE(rowTexts(main.existingList()),
                 (QStringList{"plain.col (Plain)\r\nUnidentify Type\r\nQIR v1.0.x or other editor", zimaRow, eteRow}));
        // The paths are the ones writeNative returned, so opening reaches the files by their
        // original bytes.
        QCOMPARE(main.existingSchemes().paths(), (QStringList{inFolder(folder, "plain.col"), zima, ete}));
        showTab(main, 1);
        doubleClickRow(main.existingList(), 1);
        QCOMPARE(told(services), QStringList{ran("RecorderA", zima)});

        QCOMPARE(rowTexts(main.recentList()), (QStringList{zimaRow, eteRow}));
        showTab(main, 2);
        doubleClickRow(main.recentList(), 1);
        QCOMPARE(told(services).constLast(), ran("RecorderB", ete));
    }

    // A folder whose own name is not UTF-8, chosen in the explorer: its
    // schemes are listed, identified and open under their own bytes.
    void shouldListAFolderWhoseNameIsNotUtf8()
    {
        qirtest::ScriptedServices services;
        const QString parent = makeFolder(QStringLiteral("archive"), {});
        // The folder's name holds a byte that is not UTF-8, and it is made with mkdir on its
        // bytes. An inner folder sits beside the scheme, and the list must leave it out.
        const QString folder = inFolder(parent, qir::NameFromNative("bad\xff" "dir"));
        QCOMPARE(::mkdir(qir::NameToNative(folder).constData(), 0755), 0);
        QCOMPARE(::mkdir(qir::NameToNative(folder + QLatin1String("/inner")).constData(), 0755), 0);
        const QString zima = writeNative(folder, "zimn\xed.col", tagged("Zima", "Orvo"));
        const auto h = startHost(QStringLiteral("English"), kRecorders);
        host::frmMain& main = h->main();
        main.explorer().setPath(folder);
        QVERIFY(filled(main));
        // The explorer's path must still name a folder that StatPath finds.
        QVERIFY(qir::StatPath(main.explorer().Path()));
        QCOMPARE(main.existingFolder(), folder);
        QCOMPARE(rowTexts(main.existingList()),
                 QStringList{QStringLiteral("zimn\uFFFD.col (Zima) /Jana/\r\nSiemens Orvo\r\nQIR v2.0.0")});
        showTab(main, 1);
        doubleClickRow(main.existingList(), 0);
        QCOMPARE(told(services), QStringList{ran("RecorderA", zima)});
        // Removal goes by bytes, in order: the file, the inner folder, then the folder itself once
        // empty.
        for (const char* leftover : {"/zimn\xed.col", "/inner", ""})
            ::remove((qir::NameToNative(folder) + leftover).constData());
    }

    void shouldSayNothingInALanguageWithoutTexts()
    {
        qirtest::ScriptedServices services;
        // Polski has no texts of its own.
        const auto h = startHost(QStringLiteral("Polski"), kRecorders);
        const QString folder = routeFolder();
        host::frmMain& main = h->main();
        main.SetExistingFolder(folder);
        QVERIFY(filled(main));
        // The damaged file has no error text then, so it lists as untagged.
        QCOMPARE(main.existingList().itemText(2),
                 QStringLiteral("c-damaged.col (Broken)\r\nNeidentifikovaný typ\r\nQIR v1.0.x nebo jiný editor"));
        showTab(main, 1);
        // The good row opens (the plug-in's own answer is no message of the
        // host's); the one without a plug-in says nothing.
        for (int row : {0, 3}) doubleClickRow(main.existingList(), row);
        // Row 0 runs in RecorderA. Row 3, a type with no plug-in, adds no message in this
        // language.
        QCOMPARE(told(services), QStringList{ran("RecorderA", inFolder(folder, "a-good.col"))});
    }
};

QIR_TEST_MAIN(SchemeListsTest)
#include "tst_schemelists.moc"
