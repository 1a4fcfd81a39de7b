// The .col association with the desktop, in the test's own XDG folders: the
// dialog, what it writes and removes, and what the desktop's tools make of it.

#include "host/frmAssociation.h"
#include "host/globals.h"
#include "host/modAssociate.h"
#include "tests/host/desktopentry.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/fixtures.h"
#include "tests/support/nativefiles.h"
#include "tests/support/okdialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The type that our registration gives *.col, as the package, the entry's MimeType and
// mimeapps.list name it.
const QString kType = QStringLiteral("application/x-qir-filecolourscheme");
const QString kForeignType = QStringLiteral("text/x-foreign-col");

// The tests look for every file of the association under these two folders of the temporary root,
// which init empties between tests.
QString dataHome() { return qirtest::TempRoot() + QLatin1String("/data"); }
QString configHome() { return qirtest::TempRoot() + QLatin1String("/config"); }
QString packageFile() { return dataHome() + QLatin1String("/mime/packages/QIR.FileColourScheme.xml"); }
QString entryFile() { return dataHome() + QLatin1String("/applications/QIR.FileColourScheme.desktop"); }
QString iconFile() { return dataHome() + QLatin1String("/icons/hicolor/48x48/apps/QIR.FileColourScheme.png"); }
// The symbolic link through which the desktop entry starts the program; its target is the
// program's path as bytes.
QString linkFile() { return dataHome() + QLatin1String("/QIR.FileColourScheme/QIR"); }
QString mimeApps() { return configHome() + QLatin1String("/mimeapps.list"); }
// The list of the desktop "Test".
QString desktopMimeApps() { return configHome() + QLatin1String("/test-mimeapps.list"); }
QString foreignPackage() { return dataHome() + QLatin1String("/mime/packages/foreign-col.xml"); }

// Creates any missing parent folders, then replaces the whole content. A failed open or short
// write fails the running test; the check returns only from this helper.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs the desktop's tools for real; every message is recorded and answered,
// so nothing waits on a window.
class DesktopTools final : public qir::UiServices {
public:
    // Installs itself as the services while it lives and puts back whatever was installed before,
    // so nested instances must end in reverse order of creation.
    DesktopTools() : m_previous(qir::servicesReplacement()) { qir::setServices(this); }
    ~DesktopTools() override { qir::setServices(m_previous); }

    QStringList messages;
    QStringList titles;
    QList<qir::MsgIcon> icons;
    QList<QStringList> runs; // program, then its arguments

    // Every message is answered Ok. Text, title and icon go into three parallel lists, so the same
    // index in each belongs to one message.
    qir::MsgResult messageBox(QWidget*, const QString& text, const QString& title, qir::MsgButtons,
                              qir::MsgIcon icon) override
    {
        messages << text;
        titles << title;
        icons << icon;
        return qir::MsgResult::Ok;
    }
    // File dialogs and the colour picker answer with nothing, and opening documents or starting
    // detached processes fails, so no window or outside program is started from these paths.
    QString openFileName(QWidget*, const qir::FileDialogOptions&) override { return {}; }
    QString saveFileName(QWidget*, const qir::FileDialogOptions&) override { return {}; }
    QColor pickColor(QWidget*, const QColor&) override { return {}; }
    bool openDocument(const QString&) override { return false; }
    bool startProcess(const QString&, const QStringList&) override { return false; }
    // Only waited-for processes such as update-mime-database are really run. Each run is recorded
    // before it starts, so runs counts every attempt, even when the tool fails.
    bool runProcess(const QString& program, const QStringList& arguments) override
    {
        runs << (QStringList(program) << arguments);
        return qir::RunProcessAndWait(program, arguments);
    }

private:
    qir::UiServices* m_previous;
};

// The type that a fresh process's QMimeDatabase gives the file name.
QString typeInFreshProcess(const QString& fileName)
{
    // The probe runs in its own process so the answer comes from the MIME database as it is on
    // disk after the latest rebuild.
    QProcess probe;
    probe.start(QStringLiteral(QIR_MIME_PROBE), {fileName});
    // A probe that does not end within 60 s gives a text that no type matches, so the comparison
    // fails and shows it.
    if (!probe.waitForFinished(60000)) return QStringLiteral("(no answer)");
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

// The .col type is expected as the list's first row; shouldWorkInALanguageWithoutTexts checks that
// the list holds exactly one.
QTreeWidgetItem* row(const host::frmAssociation& dialog)
{
    return dialog.lwType->topLevelItem(0);
}

bool ticked(const host::frmAssociation& dialog)
{
    return row(dialog)->checkState(0) == Qt::Checked;
}

// Opens the dialog, sets the tick and presses OK.
void applyTick(bool tick)
{
    // A fresh dialog each time. The OK click applies the tick, and the dialog is destroyed when
    // the function returns.
    host::frmAssociation dialog;
    row(dialog)->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
    dialog.cmdOK->click();
}

// A fresh dialog sets its tick from what is registered now, so this tells what the user would see
// on the next opening.
bool opensTicked()
{
    return ticked(host::frmAssociation());
}

// Registers directly, without the dialog and with no icon. The running program's path is the
// default; tests pass other paths to see the link follow them.
host::AssociationResult associate(const QByteArray& program = host::ProgramPath())
{
    return host::CreateAssociation(QStringLiteral("QIR.FileColourScheme"), QStringLiteral(".col"),
                                   QStringLiteral("QIR File Colour Scheme"), QImage(), QString(), program);
}

// Rebuilds only the user's mime folder; tests that write a foreign package call it so that fresh
// processes see that glob before anything of ours is written.
bool rebuildMimeDatabase()
{
    return qir::RunProcessAndWait(QStringLiteral("update-mime-database"), {dataHome() + QLatin1String("/mime")});
}

// A package of another program that gives *.col its own type.
void writeForeignPackage(int weight = 50)
{
    // The weight is the glob's priority. shouldSayWhenTheDesktopDoesNotFollow uses 80 for the row
    // where the desktop keeps the foreign type, and 50 for the row where only the desktop's own
    // list differs.
    writeFile(foreignPackage(), "<?xml version=\"1.0\"?>\n"
                                "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                "  <mime-type type=\"text/x-foreign-col\"><comment>Foreign colours</comment>"
                                "<glob pattern=\"*.col\" weight=\""
                                    + QByteArray::number(weight) + "\"/></mime-type>\n</mime-info>\n");
}

// A desktop entry of another program in the user's applications folder.
void writeForeignEntry(const QString& id, const QByteArray& keys)
{
    // Exec names /bin/true so the entry has a program that exists; the keys add Name, MimeType,
    // Hidden or InitialPreference as each test needs.
    writeFile(dataHome() + QLatin1String("/applications/") + id,
              "[Desktop Entry]\nType=Application\nExec=/bin/true %f\n" + keys);
}

// The desktop's tools as a user's session runs them: the test's XDG folders,
// no desktop named unless the test names one, untranslated output.
QProcessEnvironment sessionEnvironment(const QString& desktop = QString())
{
    // Starts from this process's current environment, so XDG_DATA_HOME set with EnvironmentValue
    // before the call reaches the tools too.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A desktop named in the test runner's own environment would make the tools read that
    // desktop's list; removing it keeps the answer to mimeapps.list unless a test names a desktop.
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    if (!desktop.isEmpty()) environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
    // LC_ALL=C keeps gio's output in English, which the "Default application for " prefix in
    // gioDefault depends on.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return environment;
}

// Runs a tool to its end; its standard output, or "(failed)".
QString outputOf(const QString& program, const QStringList& arguments,
                 const QProcessEnvironment& environment = sessionEnvironment())
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    // A timeout or a crash gives "(failed)", which xdgDefault turns into empty. A tool that exits
    // normally with a nonzero code still returns its output.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit) return QStringLiteral("(failed)");
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The default application that GLib's own "gio mime" gives the type, or ""
// when it gives none.
QString gioDefault(const QString& type, const QProcessEnvironment& environment = sessionEnvironment())
{
    // The id is the text after the last ": " of the first line that starts "Default application
    // for "; when no line starts so, the result is empty.
    for (const QString& line : outputOf(QStringLiteral("gio"), {QStringLiteral("mime"), type}, environment).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Default application for ")))
            return line.section(QLatin1String(": "), -1).trimmed();
    return QString();
}

// Sets an environment variable while it lives ("" unsets it).
class EnvironmentValue {
public:
    // Records whether the variable was set, and its value, before changing it, so the destructor
    // can tell an unset variable from one set to empty. An empty value unsets, so this class
    // cannot set a variable to the empty string.
    EnvironmentValue(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_previous(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Restores the earlier value, or unsets the variable if it was not set before; nested
    // instances each undo only their own change.
    ~EnvironmentValue()
    {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    // Keeps the caller's pointer; the names passed in this file are string literals, which outlive
    // the object.
    const char* m_name;
    bool m_had;
    QByteArray m_previous;
};

// Names a desktop in XDG_CURRENT_DESKTOP while it lives ("" names none).
class CurrentDesktop : public EnvironmentValue {
public:
    // An empty desktop unsets XDG_CURRENT_DESKTOP, as the first row of
    // shouldSayWhenTheDesktopDoesNotFollow and the rows without a desktop list need.
    explicit CurrentDesktop(const QString& desktop) : EnvironmentValue("XDG_CURRENT_DESKTOP", desktop.toUtf8()) {}
};

// The default application that xdg-utils gives the type, or "".
QString xdgDefault(const QString& type, const QProcessEnvironment& environment = sessionEnvironment())
{
    // xdg-mime prints the desktop id on its own line; trimming drops the line end, and empty
    // output means no default.
    const QString answer = outputOf(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type},
                                    environment)
                               .trimmed();
    // A run that failed or timed out counts as no default, the same as an empty answer.
    return answer == QLatin1String("(failed)") ? QString() : answer;
}

// What xdg-open needs to open a file in its own way, with no desktop known:
// a display (xdg-open asks for one, never opens it), and no session that
// would name a desktop.
QProcessEnvironment withoutDesktop(QProcessEnvironment environment)
{
    // With none of these session variables set, xdg-open finds no desktop and uses its own generic
    // lookup, which reads the MIME database with the mimetype tool.
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                             "MATE_DESKTOP_SESSION_ID", "DESKTOP_SESSION", "LXQT_SESSION_CONFIG", "DESKTOP", "BROWSER"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
    return environment;
}

// A program at the native path that writes down how it was started: its own
// name, the file that name leads to, and its arguments, each ended by a zero
// byte, in $QIR_OPENED.
bool writeRecorder(const QByteArray& program)
{
    // The script writes to $QIR_OPENED.part and then renames it, so a test that polls for
    // $QIR_OPENED never reads a half-written record. Each field ends in a zero byte, so names with
    // spaces, newlines or percent signs come through whole. A failed write or chmod gives false.
    return qirtest::WriteNativeFile(program, "#!/bin/sh\n"
                                             "printf '%s\\0' \"$0\" \"$(readlink -f \"$0\")\" \"$@\" "
                                             "> \"$QIR_OPENED.part\" && mv \"$QIR_OPENED.part\" \"$QIR_OPENED\"\n")
           && ::chmod(program.constData(), 0700) == 0;
}

// The entry that the lookup gives .col files.
QString claimedBy(host::DesktopLookup lookup)
{
    // Asks only about .col with English names; the lookup chooses whether the answer follows
    // xdg-utils or GLib.
    return host::ClaimOfExtension(QStringLiteral(".col"), QStringLiteral("English"), lookup).desktopId;
}

// Folders for the program whose names no one spelling of a command could
// carry to every launcher, as bytes.
void addProgramFolderRows()
{
    // Each row is a folder name under which the program's path is placed; the tests check that the
    // Exec line names only the link, never this path.
    QTest::addColumn<QByteArray>("folder");
    QTest::newRow("neither space nor percent sign") << QByteArray("plain");
    QTest::newRow("letters and marks") << QByteArray("Schémata_1.0-β+x=y,z@w!:");
    QTest::newRow("space") << QByteArray("my programs");
    QTest::newRow("shell characters") << QByteArray("$HOME `id` \"q\" 'x' ; & | < > ( ) * ? # ~");
    QTest::newRow("backslashes") << QByteArray("a\\b\\\\c\\");
    QTest::newRow("tab, newline and carriage return") << QByteArray("a\tb\nc\rd");
    QTest::newRow("percent sign") << QByteArray("100%");
    QTest::newRow("percent sign and space") << QByteArray("100% sure");
    // "%%f %u" holds field codes that a launcher would replace if the path stood in Exec as it is.
    QTest::newRow("doubled percent sign and field codes") << QByteArray("%%f %u");
    QTest::newRow("control character") << QByteArray("a\x01" "b");
    QTest::newRow("delete character") << QByteArray("a\x7f");
    // A lone 0xE9 byte is not valid UTF-8; kept as QByteArray, the name reaches the file system
    // unchanged.
    QTest::newRow("Latin-1 folder name") << QByteArray("Sch\xe9mata");
}

// What a link holds, byte for byte.
QByteArray linkTarget(const QString& path)
{
    // readlink does not end the text with a zero byte, so only the returned length is kept; a
    // missing link or any error gives an empty array.
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target.data(), size_t(target.size()));
    return length < 0 ? QByteArray() : target.left(length);
}

// The tools that the tests ask, with the Debian package of each.
QString missingDesktopTool()
{
    const std::pair<const char*, const char*> tools[] = {
        {"update-mime-database", "shared-mime-info"}, {"gio", "libglib2.0-bin"},
        {"xdg-mime", "xdg-utils"}, {"xdg-open", "xdg-utils"}, {"desktop-file-validate", "desktop-file-utils"},
        // xdg-open's own way to tell a file's type from the MIME database.
        {"mimetype", "libfile-mimeinfo-perl"}};
    // Returns the first tool not found in PATH, with its package, as the skip reason; an empty
    // result means every tool is there.
    for (const auto& [tool, package] : tools)
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("%1 (Debian package %2) is not installed").arg(QLatin1String(tool), QLatin1String(package));
    return QString();
}

} // namespace

// Each test starts from empty XDG folders through init. Services are replaced for the whole test
// body by DesktopTools, which runs the real tools, or by ScriptedServices.
class AssociationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Removes only what the association and the foreign fixtures write, so no package, entry,
        // icon, link or defaults list of one test reaches the next.
        for (const char* folder : {"mime", "applications", "icons", "QIR.FileColourScheme"})
            QDir(dataHome() + QLatin1Char('/') + QLatin1String(folder)).removeRecursively();
        QFile::remove(mimeApps());
        QFile::remove(desktopMimeApps());
        // Tests that switch the language rely on this to start in English again.
        host::Globals().CurrentLanguage = QStringLiteral("English");
    }

    void shouldRegisterWithTheDesktopAndTakeItAwayAgain()
    {
        // Unlike the later tests, this one fails instead of skipping when the tool is missing.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty(),
                 "update-mime-database (shared-mime-info) is needed");
        const DesktopTools tools;
        // Before anything is written, the row opens unticked and a fresh process has no type for
        // .col.
        QVERIFY(!opensTicked());
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), QStringLiteral("application/octet-stream"));

        applyTick(true);
        QCOMPARE(tools.messages, QStringList());
        const QByteArray package = qirtest::bytesOf(packageFile());
        QVERIFY(package.contains("<mime-type type=\"application/x-qir-filecolourscheme\">"));
        QVERIFY(package.contains("<comment>QIR File Colour Scheme</comment>"));
        QVERIFY(package.contains("<glob pattern=\"*.col\""));
        const QMap<QString, QString> entry = qirtest::ReadDesktopEntry(entryFile());
        // The entry starts the running program through our link.
        QCOMPARE(qirtest::ExecCommand(entry.value(QStringLiteral("Exec")), QStringLiteral("/s/a.col")),
                 QStringList({linkFile(), QStringLiteral("/s/a.col")}));
        // The link points at the running program's own path, byte for byte.
        QCOMPARE(linkTarget(linkFile()), host::ProgramPath());
        QCOMPARE(entry.value(QStringLiteral("MimeType")), kType + QLatin1Char(';'));
        // A missing mimeapps.list is created holding only the Default Applications group with our
        // line.
        QCOMPARE(qirtest::bytesOf(mimeApps()),
                 QByteArray("[Default Applications]\napplication/x-qir-filecolourscheme=QIR.FileColourScheme.desktop;\n"));
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), kType);
        // The glob matches in any letter case: X.COL gets our type as x.col does.
        QCOMPARE(typeInFreshProcess(QStringLiteral("X.COL")), kType);
        QVERIFY(opensTicked());

        // Unticking removes the package, the entry and the link's whole folder, and mimeapps.list
        // is left holding no bytes.
        applyTick(false);
        QCOMPARE(tools.messages, QStringList());
        QVERIFY(!QFile::exists(packageFile()));
        QVERIFY(!QFile::exists(entryFile()));
        QVERIFY(!QFileInfo::exists(QFileInfo(linkFile()).path()));
        QCOMPARE(qirtest::bytesOf(mimeApps()), QByteArray());
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), QStringLiteral("application/octet-stream"));
        QVERIFY(!opensTicked());
    }

    void shouldTakeOverFromAnotherProgramAndLeaveItsClaims()
    {
        const DesktopTools tools;
        writeForeignPackage();
        const QByteArray foreign = qirtest::bytesOf(foreignPackage());
        writeForeignEntry(QStringLiteral("foreign.desktop"), "Name=Foreign Colours\nMimeType=text/x-foreign-col;\n");
        // Another program already holds the default for our type, as other.desktop, and a default
        // for its own type.
        const QByteArray defaults = "[Added Associations]\n"
                                    "text/plain=editor.desktop;\n"
                                    "\n"
                                    "[Default Applications]\n"
                                    "text/x-foreign-col=foreign.desktop;\n"
                                    "application/x-qir-filecolourscheme=other.desktop;\n";
        writeFile(mimeApps(), defaults);
        // The rebuild makes the foreign glob visible, so a fresh process reads x.col as the
        // foreign type before we register.
        QVERIFY(rebuildMimeDatabase());
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), kForeignType);
        // Another program's claim ticks the row too.
        QVERIFY(opensTicked());

        // Registering gives .col our type, puts our id in front of other.desktop on our type's
        // line and changes no other line.
        applyTick(true);
        QCOMPARE(tools.messages, QStringList());
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), kType);
        QCOMPARE(qirtest::bytesOf(mimeApps()),
                 QByteArray("[Added Associations]\n"
                            "text/plain=editor.desktop;\n"
                            "\n"
                            "[Default Applications]\n"
                            "text/x-foreign-col=foreign.desktop;\n"
                            "application/x-qir-filecolourscheme=QIR.FileColourScheme.desktop;other.desktop;\n"));

        applyTick(false);
        // The row will open ticked again: the user is told whose claim that is.
        QCOMPARE(tools.messages,
                 QStringList(QStringLiteral("QIR's association was removed, but another program still claims .col files: "
                                            "Foreign Colours")));
        QCOMPARE(tools.titles, QStringList(QStringLiteral("File Association")));
        QCOMPARE(tools.icons, QList<qir::MsgIcon>({qir::MsgIcon::Information}));
        // The foreign package and the whole mimeapps.list, other.desktop included, come back byte
        // for byte after removal.
        QCOMPARE(qirtest::bytesOf(foreignPackage()), foreign);
        QCOMPARE(qirtest::bytesOf(mimeApps()), defaults);
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), kForeignType);
        QVERIFY(opensTicked());
    }

    // Who keeps the claim is found as the desktop finds the type's program,
    // and named in the dialog's language.
    void shouldNameTheProgramThatKeepsItsClaim_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("defaults");
        QTest::addColumn<bool>("withEntries");
        QTest::addColumn<QString>("message");
        const QString english = QStringLiteral("QIR's association was removed, but another program still claims .col files: ");
        // foreign.desktop lists the foreign type in its MimeType, so it is found when no defaults
        // list names anything.
        QTest::newRow("English, by the entry's file types") << "English" << QByteArray() << true << english + "Foreign Colours";
        QTest::newRow("Czech") << "Czech" << QByteArray() << true
                               << "Asociace programu QIR byla odebrána, ale soubory .col si dál nárokuje jiný program: Cizí barvy";
        QTest::newRow("Deutsch") << "Deutsch" << QByteArray() << true
                                 << "Die Assoziation von QIR wurde entfernt, aber ein anderes Programm beansprucht "
                                    ".col-Dateien weiterhin: Fremde Farben";
        // A language without texts gives no message at all, though the foreign claim is still
        // there.
        QTest::newRow("a language without texts") << "Klingon" << QByteArray() << true << QString();
        QTest::newRow("the default list before the file types")
            << "English" << QByteArray("[Default Applications]\ntext/x-foreign-col=second.desktop;\n") << true
            << english + "Second Colours";
        QTest::newRow("a default that is not there passed over")
            << "English" << QByteArray("[Default Applications]\ntext/x-foreign-col=gone.desktop;second.desktop;\n")
            << true << english + "Second Colours";
        QTest::newRow("an added association")
            << "English" << QByteArray("[Added Associations]\ntext/x-foreign-col=second.desktop;\n") << true
            << english + "Second Colours";
        // Both entries are removed from the type, so no program is left and the message names the
        // type itself.
        QTest::newRow("a removed association passed over")
            << "English"
            << QByteArray("[Added Associations]\ntext/x-foreign-col=second.desktop;\n"
                          "[Removed Associations]\ntext/x-foreign-col=second.desktop;foreign.desktop;\n")
            << true << english + "text/x-foreign-col";
        // With no entries written, the type again stands where a program name would be.
        QTest::newRow("no program for the type") << "English" << QByteArray() << false << english + "text/x-foreign-col";
    }
    void shouldNameTheProgramThatKeepsItsClaim()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, defaults);
        QFETCH(bool, withEntries);
        QFETCH(QString, message);
        const DesktopTools tools;
        writeForeignPackage();
        if (withEntries) {
            writeForeignEntry(QStringLiteral("foreign.desktop"),
                              "Name=Foreign Colours\nName[cs]=Cizí barvy\nName[de]=Fremde Farben\n"
                              "MimeType=text/plain;text/x-foreign-col;\n");
            writeForeignEntry(QStringLiteral("second.desktop"), "Name=Second Colours\n");
            // A hidden entry for the type whose id sorts before the others; no row expects its
            // name in the message.
            writeForeignEntry(QStringLiteral("a-hidden.desktop"), "Name=Hidden\nHidden=true\nMimeType=text/x-foreign-col;\n");
        }
        if (!defaults.isEmpty()) writeFile(mimeApps(), defaults);
        // Registered directly so that the dialog only removes. The language is set after
        // registering, so the message of the removal is the one in that language.
        QVERIFY(associate().done());
        host::Globals().CurrentLanguage = language;
        applyTick(false);
        QCOMPARE(tools.messages, message.isEmpty() ? QStringList() : QStringList(message));
        // Nothing of ours is left to claim the files: a tick now is the other program's.
        QVERIFY(!QFile::exists(entryFile()));
        QVERIFY(opensTicked());
    }

    void shouldSayWhenTheDesktopDoesNotFollow_data()
    {
        QTest::addColumn<int>("foreignWeight");
        QTest::addColumn<QString>("desktop");
        // At weight 80 the foreign glob outweighs ours, so the desktop goes on reading .col as the
        // foreign type.
        QTest::newRow("a heavier glob of another type") << 80 << QString();
        // At equal weight the type is ours, but the desktop named Test has foreign.desktop as its
        // default for our type.
        QTest::newRow("the desktop's own default list") << 50 << "Test";
    }
    void shouldSayWhenTheDesktopDoesNotFollow()
    {
        QFETCH(int, foreignWeight);
        QFETCH(QString, desktop);
        const DesktopTools tools;
        writeForeignPackage(foreignWeight);
        writeForeignEntry(QStringLiteral("foreign.desktop"),
                          "Name=Foreign Colours\nMimeType=text/x-foreign-col;application/x-qir-filecolourscheme;\n");
        // This list is read only while XDG_CURRENT_DESKTOP names Test, so in the first row it
        // plays no part.
        writeFile(configHome() + QLatin1String("/test-mimeapps.list"),
                  "[Default Applications]\napplication/x-qir-filecolourscheme=foreign.desktop;\n");
        {
            // The desktop is named only around the tick, so the check made while applying sees it
            // and the later steps do not.
            const CurrentDesktop named(desktop);
            applyTick(true);
        }
        QFile::remove(configHome() + QLatin1String("/test-mimeapps.list"));
        QCOMPARE(tools.messages, QStringList(QStringLiteral("The file association was written, but the desktop does not "
                                                            "open .col files with QIR.\nIt opens them with: Foreign Colours")));
        // A desktop that does not follow is reported under the title Error, while a foreign claim
        // left after removal is only Information.
        QCOMPARE(tools.titles, QStringList(QStringLiteral("Error")));
    }

    // GLib's own lookup agrees that a desktop's own list comes first.
    void shouldFindTheDefaultAsGLibDoes()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
            QSKIP("gio (Debian package libglib2.0-bin) is not installed");
        const DesktopTools tools;
        writeForeignEntry(QStringLiteral("foreign.desktop"),
                          "Name=Foreign Colours\nMimeType=application/x-qir-filecolourscheme;\n");
        writeFile(configHome() + QLatin1String("/test-mimeapps.list"),
                  "[Default Applications]\napplication/x-qir-filecolourscheme=foreign.desktop;\n");
        // With no desktop named, gio follows mimeapps.list to our entry; with Test named it
        // follows Test's own list, and ClaimOfExtension must agree in both cases.
        QVERIFY(associate().done());
        QCOMPARE(gioDefault(kType), QStringLiteral("QIR.FileColourScheme.desktop"));
        QCOMPARE(host::ClaimOfExtension(QStringLiteral(".col"), QStringLiteral("English")).desktopId,
                 QStringLiteral("QIR.FileColourScheme.desktop"));
        QCOMPARE(gioDefault(kType, sessionEnvironment(QStringLiteral("Test"))), QStringLiteral("foreign.desktop"));
        host::ExtensionClaim claim;
        {
            // ClaimOfExtension gets no environment, so the desktop is named in this process's own
            // environment for the call.
            const CurrentDesktop named(QStringLiteral("Test"));
            claim = host::ClaimOfExtension(QStringLiteral(".col"), QStringLiteral("English"));
        }
        QFile::remove(configHome() + QLatin1String("/test-mimeapps.list"));
        QCOMPARE(claim.desktopId, QStringLiteral("foreign.desktop"));
        QCOMPARE(claim.name, QStringLiteral("Foreign Colours"));
    }

    // Each row is a way of leaving the dialog, with whether that way applies the tick.
    void shouldApplyOnOkAndEscapeButNotOnTheCloseBox_data() { qirtest::addLeavingRows(); }
    void shouldApplyOnOkAndEscapeButNotOnTheCloseBox()
    {
        QFETCH(QString, how);
        QFETCH(bool, applied);
        const DesktopTools tools;
        host::frmAssociation dialog;
        row(dialog)->setCheckState(0, Qt::Checked);
        QVERIFY(qirtest::leave(dialog, how, applied));
        QCOMPARE(QFile::exists(packageFile()), applied);
        QCOMPARE(QFile::exists(entryFile()), applied);
        // An applied tick runs update-mime-database exactly once, on the data folder's mime
        // folder; leaving without applying runs nothing.
        QCOMPARE(tools.runs.size(), applied ? 1 : 0);
        if (applied)
            QCOMPARE(tools.runs.constFirst(),
                     QStringList({QStringLiteral("update-mime-database"), dataHome() + QLatin1String("/mime")}));
        QCOMPARE(tools.messages.size(), 0);
    }

    void shouldLeaveEverythingAsItWasWhenNothingIsRegistered()
    {
        // Unticking with nothing registered must create no folders, write no mimeapps.list and
        // call no service, not even the database rebuild.
        qirtest::ScriptedServices services;
        applyTick(false);
        QVERIFY(!QFileInfo::exists(dataHome() + QLatin1String("/mime")));
        QVERIFY(!QFileInfo::exists(dataHome() + QLatin1String("/applications")));
        QVERIFY(!QFileInfo::exists(mimeApps()));
        QVERIFY(services.calls.isEmpty());
    }

    void shouldWorkInALanguageWithoutTexts()
    {
        // An unknown language falls back to the Czech texts, not to English, and the dialog still
        // registers.
        host::Globals().CurrentLanguage = QStringLiteral("Klingon");
        qirtest::ScriptedServices services;
        host::frmAssociation dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Asociace souboru"));
        QCOMPARE(dialog.lwType->headerItem()->text(2), QStringLiteral("Přípona"));
        QCOMPARE(dialog.lwType->topLevelItemCount(), 1);
        QCOMPARE(row(dialog)->text(1), QStringLiteral("Soubor barevného schéma"));
        row(dialog)->setCheckState(0, Qt::Checked);
        dialog.cmdOK->click();
        QVERIFY(QFile::exists(packageFile()));
    }

    // The entry names the link, whatever bytes the program's path holds.
    void shouldStartAnyProgramPathThroughTheLink_data() { addProgramFolderRows(); }
    void shouldStartAnyProgramPathThroughTheLink()
    {
        QFETCH(QByteArray, folder);
        // The program's path is only written into the link, so it need not exist.
        const QByteArray program = "/opt/" + folder + "/QIR";
        qirtest::ScriptedServices services;
        QCOMPARE(associate(program).faults, QStringList());
        const QString exec = qirtest::ReadDesktopEntry(entryFile()).value(QStringLiteral("Exec"));
        // A file name with a space, a dollar sign, quotes and a percent sign must reach the
        // program as one argument.
        const QString file = QStringLiteral("/home/u/my schemes/$x \"1\" 100%.col");
        QCOMPARE(qirtest::ExecCommand(exec, file), QStringList({linkFile(), file}));
        // One word as it stands, which every launcher reads alike.
        QCOMPARE(exec, linkFile() + QLatin1String(" %f"));
        QCOMPARE(linkTarget(linkFile()), program);
        // Removal returns no faults and takes the link away.
        QCOMPARE(host::RemoveAssociation(QStringLiteral("QIR.FileColourScheme")), QStringList());
        QVERIFY(!QFileInfo(linkFile()).isSymLink());
    }

    // Registering again, from another place, points the same link there.
    void shouldFollowTheProgramToItsNewPlace()
    {
        qirtest::ScriptedServices services;
        // Registering twice leaves one link, named QIR, in its folder, now pointing at the second
        // path.
        QVERIFY(associate("/opt/old/QIR").done());
        QVERIFY(associate("/opt/new/QIR").done());
        QCOMPARE(linkTarget(linkFile()), QByteArray("/opt/new/QIR"));
        QCOMPARE(qirtest::NamesIn(QFileInfo(linkFile()).path()), QStringList(QStringLiteral("QIR")));
    }

    // The link's folder is ours to leave only when we put nothing else there.
    void shouldRemoveOnlyTheLinkFromItsFolder()
    {
        qirtest::ScriptedServices services;
        QVERIFY(associate().done());
        // A file of someone else's in the link's folder keeps that folder from being removed.
        const QString other = QFileInfo(linkFile()).path() + QLatin1String("/notes.txt");
        writeFile(other, "mine");
        QCOMPARE(host::RemoveAssociation(QStringLiteral("QIR.FileColourScheme")), QStringList());
        QVERIFY(!QFileInfo(linkFile()).isSymLink());
        QCOMPARE(qirtest::bytesOf(other), QByteArray("mine"));
        QDir(QFileInfo(linkFile()).path()).removeRecursively();
    }

    // Only a data folder whose own path holds a reserved character makes the
    // link's word need quotes.
    void shouldQuoteTheLinkOnlyWhereTheDataFolderNeedsIt_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("quoted");
        QTest::newRow("plain") << "plain" << false;
        QTest::newRow("letters and marks that need no quotes") << "Schémata_1.0-β+x=y,z@w!:" << false;
        QTest::newRow("spaces") << "my data" << true;
        QTest::newRow("shell characters") << "$HOME `id` \"q\" 'x' ; & | < > ( ) * ? # ~" << true;
        QTest::newRow("one reserved character") << "a~b" << true;
        QTest::newRow("backslashes") << "a\\b\\\\c\\" << true;
        QTest::newRow("tab and newline") << "a\tb\nc" << true;
        // A carriage return or a percent sign in the folder needs no quotes, while a tab or
        // newline does.
        QTest::newRow("carriage return") << "a\rb" << false;
        QTest::newRow("percent sign") << "100%" << false;
    }
    void shouldQuoteTheLinkOnlyWhereTheDataFolderNeedsIt()
    {
        QFETCH(QString, folder);
        QFETCH(bool, quoted);
        qirtest::ScriptedServices services;
        // XDG_DATA_HOME points into homes/<folder> for this row, so the link, entry and package
        // land there.
        const QString home = qirtest::TempRoot() + QLatin1String("/homes/") + folder;
        const EnvironmentValue dataFolder("XDG_DATA_HOME", QFile::encodeName(home));
        QCOMPARE(associate().faults, QStringList());
        const QString link = host::AssociationProgramLink(QStringLiteral("QIR.FileColourScheme"));
        QCOMPARE(link, home + QLatin1String("/QIR.FileColourScheme/QIR"));
        const QString entry = home + QLatin1String("/applications/QIR.FileColourScheme.desktop");
        const QString exec = qirtest::ReadDesktopEntry(entry).value(QStringLiteral("Exec"));
        const QString file = QStringLiteral("/home/u/my schemes/$x \"1\".col");
        QCOMPARE(qirtest::ExecCommand(exec, file), QStringList({link, file}));
        // The Exec line is quoted exactly when the row says; the first character shows whether it
        // is.
        QCOMPARE(exec.startsWith(QLatin1Char('"')), quoted);
        QCOMPARE(linkTarget(link), host::ProgramPath());
        QDir(qirtest::TempRoot() + QLatin1String("/homes")).removeRecursively();
    }

    // Where the desktop's own tools look: GLib's lookup and launch, xdg-utils'
    // default query and its own launch where no desktop is known, and the
    // desktop-entry validator.
    void shouldOpenFilesThroughTheDesktopsOwnTools_data() { addProgramFolderRows(); }
    void shouldOpenFilesThroughTheDesktopsOwnTools()
    {
        QFETCH(QByteArray, folder);
        const QString missing = missingDesktopTool();
        if (!missing.isEmpty()) QSKIP(qPrintable(missing));
        const DesktopTools tools;
        // Built as bytes so the rows that are not UTF-8 reach the file system as they are.
        const QByteArray folderPath = QFile::encodeName(qirtest::TempRoot()) + '/' + folder;
        const QByteArray program = folderPath + "/QIR";
        // By its bytes: Qt's classes cannot remove a name that is not UTF-8.
        const auto removeProgram = qScopeGuard([&] {
            ::unlink(program.constData());
            ::rmdir(folderPath.constData());
        });
        // The folder must not exist yet; anything left by an earlier run fails this call.
        QCOMPARE(::mkdir(folderPath.constData(), 0700), 0);
        QVERIFY(writeRecorder(program));
        // Another program that offers to open the type, so that a tool that
        // cannot read our entry gives its answer, not ours.
        writeForeignEntry(QStringLiteral("rival.desktop"),
                          "Name=Rival\nInitialPreference=5\nMimeType=application/x-qir-filecolourscheme;\n");

        // The dialog is given the recorder's path as the program, so the link leads to the
        // recorder.
        host::frmAssociation dialog(nullptr, program);
        row(dialog)->setCheckState(0, Qt::Checked);
        dialog.cmdOK->click();
        QCOMPARE(tools.messages, QStringList());

        const QString scheme = qirtest::TempRoot() + QLatin1String("/my schemes/blue 100%.col");
        writeFile(scheme, "QIR.1.0\n");
        QProcessEnvironment environment = sessionEnvironment();
        const QString opened = qirtest::TempRoot() + QLatin1String("/opened");
        environment.insert(QStringLiteral("QIR_OPENED"), opened);
        QProcess validator;
        validator.start(QStringLiteral("desktop-file-validate"), {entryFile()});
        QVERIFY(validator.waitForFinished(60000));
        QVERIFY2(validator.exitCode() == 0, validator.readAllStandardOutput().constData());
        // Both GLib and xdg-utils must pick our entry over the rival's, though the rival has an
        // InitialPreference.
        QCOMPARE(gioDefault(kType, environment), QStringLiteral("QIR.FileColourScheme.desktop"));
        QCOMPARE(xdgDefault(kType, environment), QStringLiteral("QIR.FileColourScheme.desktop"));

        // Started through the link, the program gets the file; the link leads
        // to the program's own file.
        const QByteArray started =
            QFile::encodeName(linkFile()) + '\0' + program + '\0' + QFile::encodeName(scheme) + '\0';
        // The record is removed before each launch, so the poll waits for this launch's own write.
        QFile::remove(opened);
        QCOMPARE(outputOf(QStringLiteral("gio"), {QStringLiteral("open"), scheme}, environment), QString());
        // gio open returns while the launched program may still be running, so the record is
        // polled for up to 30 s.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 30000);
        QCOMPARE(qirtest::bytesOf(opened), started);
        QFile::remove(opened);
        // The same file opened by xdg-open with no desktop known, through its generic path.
        QCOMPARE(outputOf(QStringLiteral("xdg-open"), {scheme}, withoutDesktop(environment)), QString());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 30000);
        QCOMPARE(qirtest::bytesOf(opened), started);

        applyTick(false);
        QVERIFY(!QFileInfo(linkFile()).isSymLink());
        // Unticking removes the link but leaves the program it pointed at in place and still
        // executable.
        QCOMPARE(::access(program.constData(), X_OK), 0);
        QCOMPARE(gioDefault(kType, environment), QString());
        // After removal, gio has no default, but xdg-mime falls back to the rival's entry.
        QCOMPARE(xdgDefault(kType, environment), QStringLiteral("rival.desktop"));
    }

    // In a data folder whose path needs quotes or "%%", the tools that cannot
    // read the link's word are named, and each lookup gives the tool's answer.
    void shouldSayWhichToolDoesNotFollowTheLink_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("gioOurs");
        // xdg-mime's answer: in a data folder with a blank it also splits the
        // folder's path itself when it looks for entries that name the type.
        QTest::addColumn<QString>("xdgMime");
        QTest::addColumn<QString>("message");
        // With a space in the data folder the quoted Exec word breaks xdg-utils, so xdg-open is
        // named and xdg-mime answers nothing.
        QTest::newRow("space: xdg-utils reads the quotes as part of the name")
            << "my data" << true << ""
            << "The file association was written, but xdg-open does not open .col files with QIR.\n"
               "It opens them with: Rival";
        // With a percent sign GLib looks for the doubled name, so the desktop is named and
        // xdg-mime gives the rival.
        QTest::newRow("percent sign: GLib looks for the doubled name")
            << "100%" << false << "rival.desktop"
            << "The file association was written, but the desktop does not open .col files with QIR.\n"
               "It opens them with: Rival";
    }
    void shouldSayWhichToolDoesNotFollowTheLink()
    {
        QFETCH(QString, folder);
        QFETCH(bool, gioOurs);
        QFETCH(QString, xdgMime);
        QFETCH(QString, message);
        const QString missing = missingDesktopTool();
        if (!missing.isEmpty()) QSKIP(qPrintable(missing));
        const DesktopTools tools;
        const QString home = qirtest::TempRoot() + QLatin1String("/homes/") + folder;
        const EnvironmentValue dataFolder("XDG_DATA_HOME", QFile::encodeName(home));
        // The rival is written into this row's data folder, since XDG_DATA_HOME points there for
        // the test.
        writeFile(home + QLatin1String("/applications/rival.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Rival\nExec=/bin/true %f\nInitialPreference=5\n"
                  "MimeType=application/x-qir-filecolourscheme;\n");
        applyTick(true);
        QCOMPARE(tools.messages, QStringList(message));
        const QString ours = QStringLiteral("QIR.FileColourScheme.desktop");
        QCOMPARE(gioDefault(kType) == ours, gioOurs);
        // The program's own GLib lookup must agree with gio on whether our entry wins.
        QCOMPARE(claimedBy(host::DesktopLookup::GLib) == ours, gioOurs);
        QCOMPARE(xdgDefault(kType), xdgMime);
        // The xdg-utils lookup names the rival in both rows, also where xdg-mime itself answers
        // nothing.
        QCOMPARE(claimedBy(host::DesktopLookup::XdgUtils), QStringLiteral("rival.desktop"));
        applyTick(false);
        // Unticking also removes the link's folder inside this row's data folder.
        QVERIFY(!QFileInfo::exists(home + QLatin1String("/QIR.FileColourScheme")));
        QDir(qirtest::TempRoot() + QLatin1String("/homes")).removeRecursively();
    }

    // Taking our claim away beside another program's, with the real tools:
    // that program is named once, its lines stay byte for byte, whatever
    // their encoding, and the tools give it the files again.
    void shouldHandTheFilesBackToTheForeignProgram_data()
    {
        QTest::addColumn<QByteArray>("foreignLines");
        QTest::newRow("UTF-8 lines") << QByteArray("# café\ntext/x-latin=Café.desktop;\n");
        // A CRLF line end and bytes that are not valid UTF-8 must survive both writes untouched.
        QTest::newRow("Latin-1 lines")
            << QByteArray("# caf\xe9\ntext/x-latin=Caf\xe9.desktop;\r\nimage/x-\xff=\xfe.desktop;\n");
    }
    void shouldHandTheFilesBackToTheForeignProgram()
    {
        QFETCH(QByteArray, foreignLines);
        const QString missing = missingDesktopTool();
        if (!missing.isEmpty()) QSKIP(qPrintable(missing));
        const DesktopTools tools;
        writeForeignPackage();
        const QByteArray foreign = qirtest::bytesOf(foreignPackage());
        writeForeignEntry(QStringLiteral("foreign.desktop"), "Name=Foreign Colours\nMimeType=text/x-foreign-col;\n");
        // The foreign lines go inside the Default Applications group, in front of the foreign
        // default.
        const QByteArray before = "[Default Applications]\n" + foreignLines + "text/x-foreign-col=foreign.desktop;\n";
        writeFile(mimeApps(), before);
        QVERIFY(rebuildMimeDatabase());

        applyTick(true);
        QCOMPARE(tools.messages, QStringList());
        QCOMPARE(gioDefault(kType), QStringLiteral("QIR.FileColourScheme.desktop"));
        QCOMPARE(xdgDefault(kType), QStringLiteral("QIR.FileColourScheme.desktop"));
        // Our line is added at the group's start, so the foreign lines still end the file
        // unchanged.
        QVERIFY(qirtest::bytesOf(mimeApps()).endsWith(foreignLines + "text/x-foreign-col=foreign.desktop;\n"));

        applyTick(false);
        QCOMPARE(tools.messages,
                 QStringList(QStringLiteral("QIR's association was removed, but another program still claims .col files: "
                                            "Foreign Colours")));
        // Removal gives mimeapps.list back byte for byte, and the foreign type and program are
        // found again.
        QCOMPARE(qirtest::bytesOf(mimeApps()), before);
        QCOMPARE(qirtest::bytesOf(foreignPackage()), foreign);
        QVERIFY(!QFileInfo(linkFile()).isSymLink());
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), kForeignType);
        QCOMPARE(gioDefault(kForeignType), QStringLiteral("foreign.desktop"));
        QCOMPARE(xdgDefault(kForeignType), QStringLiteral("foreign.desktop"));
    }

    // Each lookup gives its tool's answer: xdg-utils' that of xdg-mime, and
    // GLib's that of gio where GLib's answer comes from the lists.
    void shouldFindTheDefaultAsEachToolDoes_data()
    {
        QTest::addColumn<QByteArray>("defaults");
        QTest::addColumn<QByteArray>("desktopDefaults"); // the list of the desktop "Test", which is then named
        QTest::addColumn<QByteArray>("dataDefaults");    // defaults.list of the user's applications folder
        QTest::addColumn<QString>("xdgUtils");
        QTest::addColumn<QString>("glib"); // "" where GLib's answer is not from the lists
        const QByteArray group = "[Default Applications]\n";
        QTest::newRow("the first default")
            << group + "text/x-foreign-col=first.desktop;second.desktop;\n" << QByteArray() << QByteArray()
            << "first.desktop" << "first.desktop";
        // gone.desktop has no file: xdg-utils falls to the highest InitialPreference, while GLib
        // takes the next listed entry.
        QTest::newRow("a default that is not there")
            << group + "text/x-foreign-col=gone.desktop;second.desktop;\n" << QByteArray() << QByteArray()
            << "high.desktop" << "second.desktop";
        // broken.desktop runs a program that is not there: GLib passes it over, and xdg-utils
        // falls to high.desktop.
        QTest::newRow("a default whose program is not there")
            << group + "text/x-foreign-col=broken.desktop;second.desktop;\n" << QByteArray() << QByteArray()
            << "high.desktop" << "second.desktop";
        // A missing TryExec program: xdg-utils still takes trying.desktop, GLib passes it over.
        QTest::newRow("a default whose TryExec is not there")
            << group + "text/x-foreign-col=trying.desktop;second.desktop;\n" << QByteArray() << QByteArray()
            << "trying.desktop" << "second.desktop";
        // A quoted Exec program: GLib takes quoted.desktop, xdg-utils does not and falls to
        // high.desktop.
        QTest::newRow("a quoted program")
            << group + "text/x-foreign-col=quoted.desktop;second.desktop;\n" << QByteArray() << QByteArray()
            << "high.desktop" << "quoted.desktop";
        // Exec names "true" without a path; both tools find it in PATH and accept bare.desktop.
        QTest::newRow("a program found in PATH")
            << group + "text/x-foreign-col=bare.desktop;\n" << QByteArray() << QByteArray() << "bare.desktop"
            << "bare.desktop";
        // Only the first line for the type counts; GLib's answer here is not from the lists, so it
        // is not checked.
        QTest::newRow("only the first line of the type")
            << group + "text/x-foreign-col=gone.desktop;\ntext/x-foreign-col=second.desktop;\n" << QByteArray()
            << QByteArray() << "high.desktop" << "";
        // With Test named, its own list wins over mimeapps.list for both tools.
        QTest::newRow("the desktop's own list first")
            << group + "text/x-foreign-col=first.desktop;\n" << group + "text/x-foreign-col=second.desktop;\n"
            << QByteArray() << "second.desktop" << "second.desktop";
        // Test's list has the group but no line for the type, so both tools go on to
        // mimeapps.list.
        QTest::newRow("an empty desktop list passed over")
            << group + "text/x-foreign-col=first.desktop;\n" << group << QByteArray() << "first.desktop"
            << "first.desktop";
        // defaults.list in the applications folder is read when mimeapps.list does not exist.
        QTest::newRow("defaults.list after mimeapps.list")
            << QByteArray() << QByteArray() << group + "text/x-foreign-col=second.desktop;\n" << "second.desktop"
            << "second.desktop";
        QTest::newRow("no list: the highest InitialPreference")
            << QByteArray() << QByteArray() << QByteArray() << "high.desktop" << "";
    }
    void shouldFindTheDefaultAsEachToolDoes()
    {
        QFETCH(QByteArray, defaults);
        QFETCH(QByteArray, desktopDefaults);
        QFETCH(QByteArray, dataDefaults);
        QFETCH(QString, xdgUtils);
        QFETCH(QString, glib);
        const QString missing = missingDesktopTool();
        if (!missing.isEmpty()) QSKIP(qPrintable(missing));
        writeForeignPackage();
        QVERIFY(rebuildMimeDatabase());
        const QByteArray type = "MimeType=text/x-foreign-col;\n";
        writeForeignEntry(QStringLiteral("first.desktop"), "Name=First\n" + type);
        writeForeignEntry(QStringLiteral("second.desktop"), "Name=Second\n" + type);
        writeForeignEntry(QStringLiteral("high.desktop"), "Name=High\nInitialPreference=9\n" + type);
        // Written with writeFile because its Exec must differ from writeForeignEntry's /bin/true.
        writeFile(dataHome() + QLatin1String("/applications/broken.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Broken\nExec=/nowhere/program %f\n" + type);
        writeForeignEntry(QStringLiteral("trying.desktop"), "Name=Trying\nTryExec=/nowhere/program\n" + type);
        writeFile(dataHome() + QLatin1String("/applications/quoted.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Quoted\nExec=\"/bin/true\" %f\n" + type);
        writeFile(dataHome() + QLatin1String("/applications/bare.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Bare\nExec=true %f\n" + type);
        if (!defaults.isEmpty()) writeFile(mimeApps(), defaults);
        if (!desktopDefaults.isEmpty()) writeFile(desktopMimeApps(), desktopDefaults);
        if (!dataDefaults.isEmpty()) writeFile(dataHome() + QLatin1String("/applications/defaults.list"), dataDefaults);
        // Test is named only in rows that give it a list, both for the tools' environment and for
        // this process.
        const QString desktop = desktopDefaults.isEmpty() ? QString() : QStringLiteral("Test");
        const QProcessEnvironment environment = sessionEnvironment(desktop);
        const CurrentDesktop named(desktop);

        QCOMPARE(xdgDefault(kForeignType, environment), xdgUtils);
        QCOMPARE(claimedBy(host::DesktopLookup::XdgUtils), xdgUtils);
        // Rows without an answer from GLib's lists stop after the xdg-utils checks.
        if (glib.isEmpty()) return;
        QCOMPARE(gioDefault(kForeignType, environment), glib);
        QCOMPARE(claimedBy(host::DesktopLookup::GLib), glib);
    }

    // The installed menu entry starts the program from any prefix in GLib's
    // launcher, "%" and all.
    void shouldStartTheInstalledMenuEntryFromAnyPrefix_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("throughEnv");
        QTest::newRow("plain") << "plain" << false;
        QTest::newRow("space") << "my prefix" << false;
        // Rows with a percent sign expect the Exec line to run env before the program; plain
        // prefixes name the program directly.
        QTest::newRow("percent sign") << "100%" << true;
        QTest::newRow("percent sign, space and a dollar sign") << "100% $x" << true;
    }
    void shouldStartTheInstalledMenuEntryFromAnyPrefix()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, throughEnv);
        const QString missing = missingDesktopTool();
        if (!missing.isEmpty()) QSKIP(qPrintable(missing));
        const QString root = qirtest::TempRoot() + QLatin1String("/prefixes/") + prefix;
        const QString program = root + QLatin1String("/bin/QIR");
        QVERIFY(QDir().mkpath(root + QLatin1String("/bin")));
        QVERIFY(writeRecorder(QFile::encodeName(program)));
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        // Runs the desktop entry script in CMake's script mode with the prefix, the template and
        // an output file, as an install would.
        script.start(QStringLiteral(QIR_CMAKE_COMMAND),
                     {QLatin1String("-DCMAKE_INSTALL_PREFIX=") + root,
                      QStringLiteral("-DQIR_DESKTOP_TEMPLATE=" QIR_DESKTOP_TEMPLATE),
                      QLatin1String("-DQIR_DESKTOP_FILE=") + qirtest::TempRoot() + QLatin1String("/QIR.desktop"),
                      QStringLiteral("-P"), QStringLiteral(QIR_DESKTOP_SCRIPT)});
        QVERIFY(script.waitForFinished(60000));
        const QByteArray said = script.readAll();
        QVERIFY2(script.exitCode() == 0, said.constData());
        // Nothing to warn of: the entry works.
        QVERIFY2(!said.contains("Warning"), said.constData());
        const QString entry = root + QLatin1String("/share/applications/QIR.desktop");
        QProcess validator;
        validator.start(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY(validator.waitForFinished(60000));
        QVERIFY2(validator.exitCode() == 0, validator.readAllStandardOutput().constData());

        const QString scheme = qirtest::TempRoot() + QLatin1String("/my schemes/blue 100%.col");
        writeFile(scheme, "QIR.1.0\n");
        QStringList command = {program, scheme};
        if (throughEnv) command.prepend(QStringLiteral("env"));
        // ExecCommand gives the argument list that a launcher takes from the Exec line for the
        // file.
        QCOMPARE(qirtest::ExecCommand(qirtest::ReadDesktopEntry(entry).value(QStringLiteral("Exec")), scheme), command);
        QProcessEnvironment environment = sessionEnvironment();
        const QString opened = qirtest::TempRoot() + QLatin1String("/opened");
        environment.insert(QStringLiteral("QIR_OPENED"), opened);
        QFile::remove(opened);
        QCOMPARE(outputOf(QStringLiteral("gio"), {QStringLiteral("launch"), entry, scheme}, environment), QString());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 30000);
        const QByteArray started = QFile::encodeName(program);
        // Started without a link, both $0 and its resolved path are the program itself.
        QCOMPARE(qirtest::bytesOf(opened), started + '\0' + started + '\0' + QFile::encodeName(scheme) + '\0');
        QDir(qirtest::TempRoot() + QLatin1String("/prefixes")).removeRecursively();
    }

    void shouldChangeOnlyOurDefault_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("registered");
        QTest::addColumn<QByteArray>("removed");
        const QByteArray ours = "application/x-qir-filecolourscheme=QIR.FileColourScheme.desktop;";
        // No file: one is created holding only our default, and removal leaves it empty.
        QTest::newRow("no file") << QByteArray() << "[Default Applications]\n" + ours + "\n" << QByteArray();
        QTest::newRow("other sections only")
            << QByteArray("[Added Associations]\ntext/plain=a.desktop;\n")
            << "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n" + ours + "\n"
            << QByteArray("[Added Associations]\ntext/plain=a.desktop;\n");
        // Already first: registering changes nothing, and removing drops only our line.
        QTest::newRow("ours already first")
            << "[Default Applications]\n" + ours + "\ntext/plain=a.desktop;\n"
            << "[Default Applications]\n" + ours + "\ntext/plain=a.desktop;\n"
            << QByteArray("[Default Applications]\ntext/plain=a.desktop;\n");
        // Our id behind another is moved to the front, and removal then leaves b.desktop alone on
        // the line.
        QTest::newRow("ours behind another")
            << QByteArray("[Default Applications]\napplication/x-qir-filecolourscheme=b.desktop;QIR.FileColourScheme.desktop;\n")
            << QByteArray("[Default Applications]\napplication/x-qir-filecolourscheme=QIR.FileColourScheme.desktop;b.desktop;\n")
            << QByteArray("[Default Applications]\napplication/x-qir-filecolourscheme=b.desktop;\n");
        // Comments and other groups stay in place. Our line goes at the head of Default
        // Applications, and the Removed Associations line for our type is not touched by
        // registering or removing.
        QTest::newRow("comments and a later section")
            << QByteArray("# mine\n[Default Applications]\n# keep\ntext/plain=a.desktop;\n[Removed Associations]\n"
                          "application/x-qir-filecolourscheme=c.desktop;\n")
            << "# mine\n[Default Applications]\n" + ours + "\n# keep\ntext/plain=a.desktop;\n[Removed Associations]\n"
                   "application/x-qir-filecolourscheme=c.desktop;\n"
            << QByteArray("# mine\n[Default Applications]\n# keep\ntext/plain=a.desktop;\n[Removed Associations]\n"
                          "application/x-qir-filecolourscheme=c.desktop;\n");
        // What a desktop's "Open with" writes: our id among the added and
        // removed associations of our type and of others.
        const QByteArray openWith = "[Added Associations]\n"
                                    "text/plain=a.desktop;QIR.FileColourScheme.desktop;b.desktop\n"
                                    "application/x-qir-filecolourscheme=QIR.FileColourScheme.desktop;\n"
                                    "\n"
                                    "[Removed Associations]\n"
                                    "image/png=QIR.FileColourScheme.desktop;\n"
                                    "\n"
                                    "[Default Applications]\n";
        // Lines without a final ';' and a default of ours for another type are both in these
        // defaults.
        const QByteArray defaults = "text/x-c=QIR.FileColourScheme.desktop;\ntext/html=h.desktop\n";
        // Removal strips our id from every list of every type. Lines left empty go; a group left
        // empty goes with its blank line, and b.desktop keeps its missing ';'.
        QTest::newRow("ours in every list")
            << openWith + defaults << openWith + ours + "\n" + defaults
            << QByteArray("[Added Associations]\n"
                          "text/plain=a.desktop;b.desktop\n"
                          "\n"
                          "[Default Applications]\n"
                          "text/html=h.desktop\n");
        // A group emptied by removal goes with the blank line after it, while the group after it
        // stays.
        QTest::newRow("groups emptied before and after another")
            << QByteArray("[Added Associations]\n" + ours + "\n\n[Default Applications]\ntext/plain=a.desktop;\n")
            << QByteArray("[Added Associations]\n" + ours + "\n\n[Default Applications]\n" + ours
                          + "\ntext/plain=a.desktop;\n")
            << QByteArray("[Default Applications]\ntext/plain=a.desktop;\n");
        // A group that was empty before registering stays; the one emptied by removal goes, and
        // the blank line between them with it.
        QTest::newRow("an empty group stays, one emptied goes")
            << QByteArray("[Added Associations]\n\n[Default Applications]\n")
            << "[Added Associations]\n\n[Default Applications]\n" + ours + "\n"
            << QByteArray("[Added Associations]\n");
        // Lines of other programs are theirs, in whatever encoding, with
        // whatever line ends.
        const QByteArray latin1 = "[Default Applications]\n# caf\xe9\ntext/x-latin=Caf\xe9.desktop;\r\n"
                                  "image/x-\xff=\xfe.desktop;QIR.FileColourScheme.desktop;\n";
        // latin1.mid(23) is the text after the 23-byte "[Default Applications]\n", so our line
        // goes in right after the header.
        QTest::newRow("Latin-1 lines of another program")
            << latin1 << "[Default Applications]\n" + ours + "\n" + latin1.mid(23)
            << QByteArray("[Default Applications]\n# caf\xe9\ntext/x-latin=Caf\xe9.desktop;\r\nimage/x-\xff=\xfe.desktop;\n");
        // Without a final newline in the file, the last line stays without one after both steps.
        QTest::newRow("no newline at the end")
            << QByteArray("[Default Applications]\ntext/plain=a.desktop;")
            << "[Default Applications]\n" + ours + "\ntext/plain=a.desktop;"
            << QByteArray("[Default Applications]\ntext/plain=a.desktop;");
    }
    void shouldChangeOnlyOurDefault()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, registered);
        QFETCH(QByteArray, removed);
        qirtest::ScriptedServices services;
        if (!before.isEmpty()) writeFile(mimeApps(), before);
        QCOMPARE(associate().faults, QStringList());
        QCOMPARE(qirtest::bytesOf(mimeApps()), registered);
        QCOMPARE(host::RemoveAssociation(QStringLiteral("QIR.FileColourScheme")), QStringList());
        QCOMPARE(qirtest::bytesOf(mimeApps()), removed);
    }

    void shouldShowTheIconOnlyWhileAssociated()
    {
        qirtest::ScriptedServices services;
        // A red 48x48 image; sampling one pixel shows that the installed icon is this image.
        QImage icon(48, 48, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        QVERIFY(host::CreateAssociation(QStringLiteral("QIR.FileColourScheme"), QStringLiteral(".col"),
                                        QStringLiteral("QIR File Colour Scheme"), icon, QString())
                    .done());
        QCOMPARE(QImage(iconFile()).pixelColor(10, 10), QColor(Qt::red));
        QVERIFY(qirtest::bytesOf(packageFile()).contains("<icon name=\"QIR.FileColourScheme\"/>"));
        QCOMPARE(qirtest::ReadDesktopEntry(entryFile()).value(QStringLiteral("Icon")), QStringLiteral("QIR.FileColourScheme"));
        // Removal returns no faults and deletes the icon file too.
        QVERIFY(host::RemoveAssociation(QStringLiteral("QIR.FileColourScheme")).isEmpty());
        QVERIFY(!QFile::exists(iconFile()));
    }

    void shouldReportWhatFailed_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("named");
        // Each row breaks one target so that its step fails, and the one Error message must name
        // that target.
        QTest::newRow("mimeapps.list a folder, adding") << "mimeapps" << true << mimeApps();
        QTest::newRow("mimeapps.list a folder, removing") << "mimeapps" << false << mimeApps();
        QTest::newRow("database not rebuilt") << "tool" << true << "update-mime-database";
        QTest::newRow("applications not writable") << "applications" << true << entryFile();
        QTest::newRow("no folder for the link") << "link" << true << linkFile();
    }
    void shouldReportWhatFailed()
    {
        QFETCH(QString, broken);
        QFETCH(bool, tick);
        QFETCH(QString, named);
        qirtest::ScriptedServices services;
        // mimeapps.list made a folder, so it cannot be written as a file when adding or removing.
        if (broken == QLatin1String("mimeapps")) QVERIFY(QDir().mkpath(mimeApps()));
        // The scripted services report the database tool as failed.
        if (broken == QLatin1String("tool")) services.processResult = false;
        // A file where the applications folder must go, so the entry cannot be written.
        if (broken == QLatin1String("applications")) writeFile(dataHome() + QLatin1String("/applications"), "a file");
        // A file where the link's folder must go, so the link cannot be made.
        if (broken == QLatin1String("link")) writeFile(QFileInfo(linkFile()).path(), "a file");
        applyTick(tick);
        QCOMPARE(services.messages().size(), 1);
        QVERIFY2(services.messages().constFirst().text.contains(named), qPrintable(services.messages().constFirst().text));
        QCOMPARE(services.messages().constFirst().title, QStringLiteral("Error"));
        // Undoes every kind of breakage, whichever row ran; removing what is not there fails
        // without harm.
        QDir(mimeApps()).removeRecursively();
        QFile::remove(dataHome() + QLatin1String("/applications"));
        QFile::remove(QFileInfo(linkFile()).path());
    }
};

QIR_TEST_MAIN(AssociationTest)
#include "tst_association.moc"
