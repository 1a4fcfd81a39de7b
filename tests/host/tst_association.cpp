// The .col association with the desktop, in the test's own XDG folders: the
// dialog, what it writes and removes, and what the desktop's tools make of it.

#include "host/frmAssociation.h"
#include "host/globals.h"
#include "host/modAssociate.h"
#include "tests/host/desktopentry.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/fixtures.h"
#include "tests/support/okdialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

namespace {

const QString kType = QStringLiteral("application/x-qir-filecolourscheme");
const QString kForeignType = QStringLiteral("text/x-foreign-col");

QString dataHome() { return qirtest::TempRoot() + QLatin1String("/data"); }
QString configHome() { return qirtest::TempRoot() + QLatin1String("/config"); }
QString packageFile() { return dataHome() + QLatin1String("/mime/packages/QIR.FileColourScheme.xml"); }
QString entryFile() { return dataHome() + QLatin1String("/applications/QIR.FileColourScheme.desktop"); }
QString iconFile() { return dataHome() + QLatin1String("/icons/hicolor/48x48/apps/QIR.FileColourScheme.png"); }
QString mimeApps() { return configHome() + QLatin1String("/mimeapps.list"); }
QString foreignPackage() { return dataHome() + QLatin1String("/mime/packages/foreign-col.xml"); }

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
    DesktopTools() : m_previous(qir::servicesReplacement()) { qir::setServices(this); }
    ~DesktopTools() override { qir::setServices(m_previous); }

    QStringList messages;
    QStringList titles;
    QList<qir::MsgIcon> icons;
    QList<QStringList> runs; // program, then its arguments

    qir::MsgResult messageBox(QWidget*, const QString& text, const QString& title, qir::MsgButtons,
                              qir::MsgIcon icon) override
    {
        messages << text;
        titles << title;
        icons << icon;
        return qir::MsgResult::Ok;
    }
    QString openFileName(QWidget*, const qir::FileDialogOptions&) override { return {}; }
    QString saveFileName(QWidget*, const qir::FileDialogOptions&) override { return {}; }
    QColor pickColor(QWidget*, const QColor&) override { return {}; }
    bool openDocument(const QString&) override { return false; }
    bool startProcess(const QString&, const QStringList&) override { return false; }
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
    QProcess probe;
    probe.start(QStringLiteral(QIR_MIME_PROBE), {fileName});
    if (!probe.waitForFinished(60000)) return QStringLiteral("(no answer)");
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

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
    host::frmAssociation dialog;
    row(dialog)->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
    dialog.cmdOK->click();
}

bool opensTicked()
{
    return ticked(host::frmAssociation());
}

host::AssociationResult associate(const QByteArray& program = host::ProgramPath())
{
    return host::CreateAssociation(QStringLiteral("QIR.FileColourScheme"), QStringLiteral(".col"),
                                   QStringLiteral("QIR File Colour Scheme"), QImage(), QString(), program);
}

bool rebuildMimeDatabase()
{
    return qir::RunProcessAndWait(QStringLiteral("update-mime-database"), {dataHome() + QLatin1String("/mime")});
}

// A package of another program that gives *.col its own type.
void writeForeignPackage(int weight = 50)
{
    writeFile(foreignPackage(), "<?xml version=\"1.0\"?>\n"
                                "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                "  <mime-type type=\"text/x-foreign-col\"><comment>Foreign colours</comment>"
                                "<glob pattern=\"*.col\" weight=\""
                                    + QByteArray::number(weight) + "\"/></mime-type>\n</mime-info>\n");
}

// A desktop entry of another program in the user's applications folder.
void writeForeignEntry(const QString& id, const QByteArray& keys)
{
    writeFile(dataHome() + QLatin1String("/applications/") + id,
              "[Desktop Entry]\nType=Application\nExec=/bin/true %f\n" + keys);
}

// The desktop's tools as a user's session runs them: the test's XDG folders,
// no desktop named unless the test names one, untranslated output.
QProcessEnvironment sessionEnvironment(const QString& desktop = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    if (!desktop.isEmpty()) environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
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
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit) return QStringLiteral("(failed)");
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The default application that GLib's own "gio mime" gives the type, or ""
// when it gives none.
QString gioDefault(const QString& type, const QProcessEnvironment& environment = sessionEnvironment())
{
    for (const QString& line : outputOf(QStringLiteral("gio"), {QStringLiteral("mime"), type}, environment).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Default application for ")))
            return line.section(QLatin1String(": "), -1).trimmed();
    return QString();
}

// Names a desktop in XDG_CURRENT_DESKTOP while it lives ("" names none).
class CurrentDesktop {
public:
    explicit CurrentDesktop(const QString& desktop)
        : m_had(qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP"))
        , m_previous(qgetenv("XDG_CURRENT_DESKTOP"))
    {
        if (desktop.isEmpty())
            qunsetenv("XDG_CURRENT_DESKTOP");
        else
            qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());
    }
    ~CurrentDesktop()
    {
        if (m_had)
            qputenv("XDG_CURRENT_DESKTOP", m_previous);
        else
            qunsetenv("XDG_CURRENT_DESKTOP");
    }

private:
    bool m_had;
    QByteArray m_previous;
};

// The tools that the tests ask, with the Debian package of each.
QString missingDesktopTool()
{
    const std::pair<const char*, const char*> tools[] = {
        {"update-mime-database", "shared-mime-info"}, {"gio", "libglib2.0-bin"},
        {"xdg-mime", "xdg-utils"}, {"desktop-file-validate", "desktop-file-utils"}};
    for (const auto& [tool, package] : tools)
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("%1 (Debian package %2) is not installed").arg(QLatin1String(tool), QLatin1String(package));
    return QString();
}

} // namespace

class AssociationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        for (const char* folder : {"mime", "applications", "icons"})
            QDir(dataHome() + QLatin1Char('/') + QLatin1String(folder)).removeRecursively();
        QFile::remove(mimeApps());
        host::Globals().CurrentLanguage = QStringLiteral("English");
    }

    void shouldRegisterWithTheDesktopAndTakeItAwayAgain()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty(),
                 "update-mime-database (shared-mime-info) is needed");
        const DesktopTools tools;
        QVERIFY(!opensTicked());
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), QStringLiteral("application/octet-stream"));

        applyTick(true);
        QCOMPARE(tools.messages, QStringList());
        const QByteArray package = qirtest::bytesOf(packageFile());
        QVERIFY(package.contains("<mime-type type=\"application/x-qir-filecolourscheme\">"));
        QVERIFY(package.contains("<comment>QIR File Colour Scheme</comment>"));
        QVERIFY(package.contains("<glob pattern=\"*.col\""));
        const QMap<QString, QString> entry = qirtest::ReadDesktopEntry(entryFile());
        QCOMPARE(qirtest::ExecCommand(entry.value(QStringLiteral("Exec")), QStringLiteral("/s/a.col")),
                 QStringList({QString::fromUtf8(host::ProgramPath()), QStringLiteral("/s/a.col")}));
        QCOMPARE(entry.value(QStringLiteral("MimeType")), kType + QLatin1Char(';'));
        QCOMPARE(qirtest::bytesOf(mimeApps()),
                 QByteArray("[Default Applications]\napplication/x-qir-filecolourscheme=QIR.FileColourScheme.desktop;\n"));
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), kType);
        QCOMPARE(typeInFreshProcess(QStringLiteral("X.COL")), kType);
        QVERIFY(opensTicked());

        applyTick(false);
        QCOMPARE(tools.messages, QStringList());
        QVERIFY(!QFile::exists(packageFile()));
        QVERIFY(!QFile::exists(entryFile()));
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
        const QByteArray defaults = "[Added Associations]\n"
                                    "text/plain=editor.desktop;\n"
                                    "\n"
                                    "[Default Applications]\n"
                                    "text/x-foreign-col=foreign.desktop;\n"
                                    "application/x-qir-filecolourscheme=other.desktop;\n";
        writeFile(mimeApps(), defaults);
        QVERIFY(rebuildMimeDatabase());
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), kForeignType);
        // Another program's claim ticks the row too.
        QVERIFY(opensTicked());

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
        QTest::newRow("English, by the entry's file types") << "English" << QByteArray() << true << english + "Foreign Colours";
        QTest::newRow("Czech") << "Czech" << QByteArray() << true
                               << "Asociace programu QIR byla odebrána, ale soubory .col si dál nárokuje jiný program: Cizí barvy";
        QTest::newRow("Deutsch") << "Deutsch" << QByteArray() << true
                                 << "Die Assoziation von QIR wurde entfernt, aber ein anderes Programm beansprucht "
                                    ".col-Dateien weiterhin: Fremde Farben";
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
        QTest::newRow("a removed association passed over")
            << "English"
            << QByteArray("[Added Associations]\ntext/x-foreign-col=second.desktop;\n"
                          "[Removed Associations]\ntext/x-foreign-col=second.desktop;foreign.desktop;\n")
            << true << english + "text/x-foreign-col";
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
            writeForeignEntry(QStringLiteral("a-hidden.desktop"), "Name=Hidden\nHidden=true\nMimeType=text/x-foreign-col;\n");
        }
        if (!defaults.isEmpty()) writeFile(mimeApps(), defaults);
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
        QTest::newRow("a heavier glob of another type") << 80 << QString();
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
        writeFile(configHome() + QLatin1String("/test-mimeapps.list"),
                  "[Default Applications]\napplication/x-qir-filecolourscheme=foreign.desktop;\n");
        {
            const CurrentDesktop named(desktop);
            applyTick(true);
        }
        QFile::remove(configHome() + QLatin1String("/test-mimeapps.list"));
        QCOMPARE(tools.messages, QStringList(QStringLiteral("The file association was written, but the desktop does not "
                                                            "open .col files with QIR.\nIt opens them with: Foreign Colours")));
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
        QVERIFY(associate().done());
        QCOMPARE(gioDefault(kType), QStringLiteral("QIR.FileColourScheme.desktop"));
        QCOMPARE(host::ClaimOfExtension(QStringLiteral(".col"), QStringLiteral("English")).desktopId,
                 QStringLiteral("QIR.FileColourScheme.desktop"));
        QCOMPARE(gioDefault(kType, sessionEnvironment(QStringLiteral("Test"))), QStringLiteral("foreign.desktop"));
        host::ExtensionClaim claim;
        {
            const CurrentDesktop named(QStringLiteral("Test"));
            claim = host::ClaimOfExtension(QStringLiteral(".col"), QStringLiteral("English"));
        }
        QFile::remove(configHome() + QLatin1String("/test-mimeapps.list"));
        QCOMPARE(claim.desktopId, QStringLiteral("foreign.desktop"));
        QCOMPARE(claim.name, QStringLiteral("Foreign Colours"));
    }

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
        QCOMPARE(tools.runs.size(), applied ? 1 : 0);
        if (applied)
            QCOMPARE(tools.runs.constFirst(),
                     QStringList({QStringLiteral("update-mime-database"), dataHome() + QLatin1String("/mime")}));
        QCOMPARE(tools.messages.size(), 0);
    }

    void shouldLeaveEverythingAsItWasWhenNothingIsRegistered()
    {
        qirtest::ScriptedServices services;
        applyTick(false);
        QVERIFY(!QFileInfo::exists(dataHome() + QLatin1String("/mime")));
        QVERIFY(!QFileInfo::exists(dataHome() + QLatin1String("/applications")));
        QVERIFY(!QFileInfo::exists(mimeApps()));
        QVERIFY(services.calls.isEmpty());
    }

    void shouldWorkInALanguageWithoutTexts()
    {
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

    void shouldQuoteTheProgramSoAnyPathStartsIt_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("quoted");
        QTest::newRow("plain") << "/usr/lib/qir/QIR" << false;
        QTest::newRow("letters and marks that need no quotes") << "/opt/Schémata_1.0-β+x=y,z@w!:/QIR" << false;
        QTest::newRow("spaces") << "/opt/my programs/QIR 2/QIR" << true;
        QTest::newRow("shell characters") << "/opt/$HOME `id` \"q\" 'x' ; & | < > ( ) * ? # ~/QIR" << true;
        QTest::newRow("one reserved character") << "/opt/a~b/QIR" << true;
        QTest::newRow("backslashes") << "/opt/a\\b\\\\c\\/QIR" << true;
        QTest::newRow("tab and newline") << "/opt/a\tb\nc/QIR" << true;
        QTest::newRow("carriage return") << "/opt/a\rb/QIR" << false;
    }
    void shouldQuoteTheProgramSoAnyPathStartsIt()
    {
        QFETCH(QString, program);
        QFETCH(bool, quoted);
        qirtest::ScriptedServices services;
        QCOMPARE(associate(QFile::encodeName(program)).faults, QStringList());
        const QString exec = qirtest::ReadDesktopEntry(entryFile()).value(QStringLiteral("Exec"));
        const QString file = QStringLiteral("/home/u/my schemes/$x \"1\".col");
        QCOMPARE(qirtest::ExecCommand(exec, file), QStringList({program, file}));
        QCOMPARE(exec.startsWith(QLatin1Char('"')), quoted);
    }

    void shouldRefuseAProgramPathThatNoDesktopCanStart_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("why");
        QTest::newRow("percent sign") << QByteArray("/opt/100%/QIR") << int(host::ProgramPathFault::PercentSign)
                                      << "the character %";
        QTest::newRow("doubled percent sign") << QByteArray("/opt/%%f/QIR") << int(host::ProgramPathFault::PercentSign)
                                              << "the character %";
        QTest::newRow("control character") << QByteArray("/opt/a\x01" "b/QIR")
                                           << int(host::ProgramPathFault::ControlCharacter) << "a control character";
        QTest::newRow("delete character") << QByteArray("/opt/a\x7f/QIR") << int(host::ProgramPathFault::ControlCharacter)
                                          << "a control character";
        QTest::newRow("Latin-1 folder name") << QByteArray("/opt/Sch\xe9mata/QIR") << int(host::ProgramPathFault::NotUtf8)
                                             << "bytes that are not UTF-8";
    }
    void shouldRefuseAProgramPathThatNoDesktopCanStart()
    {
        QFETCH(QByteArray, program);
        QFETCH(int, fault);
        QFETCH(QString, why);
        qirtest::ScriptedServices services;
        QCOMPARE(int(associate(program).refused), fault);
        host::frmAssociation dialog(nullptr, program);
        row(dialog)->setCheckState(0, Qt::Checked);
        dialog.cmdOK->click();
        // Nothing written, nothing run: no half association.
        QVERIFY(!QFileInfo::exists(dataHome() + QLatin1String("/mime")));
        QVERIFY(!QFileInfo::exists(dataHome() + QLatin1String("/applications")));
        QVERIFY(!QFileInfo::exists(mimeApps()));
        QCOMPARE(services.callsOf(QStringLiteral("run")).size(), 0);
        QCOMPARE(services.messages().size(), 1);
        QCOMPARE(services.messages().constFirst().text,
                 QStringLiteral("The files cannot be associated with QIR: the desktop starts no program from a path that "
                                "holds %1:\n%2\nMove QIR to another folder and try again.")
                     .arg(why, QString::fromUtf8(program)));
        QCOMPARE(services.messages().constFirst().title, QStringLiteral("Error"));
    }

    // Where the desktop's own tools look: GLib's lookup and launch, xdg-utils'
    // default query, and the desktop-entry validator.
    void shouldOpenFilesThroughTheDesktopsOwnTools_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("opens");
        // Whether the program is one word as it stands, which xdg-utils on
        // its own needs: it reads the first word of Exec without undoing quotes.
        QTest::addColumn<bool>("oneWord");
        QTest::newRow("neither space nor percent sign") << "plain" << true << true;
        QTest::newRow("space") << "my programs" << true << false;
        QTest::newRow("quotes and a dollar sign") << "it's $HOME \"x\"" << true << false;
        QTest::newRow("percent sign") << "100%" << false << false;
    }
    void shouldOpenFilesThroughTheDesktopsOwnTools()
    {
        QFETCH(QString, folder);
        QFETCH(bool, opens);
        QFETCH(bool, oneWord);
        const QString missing = missingDesktopTool();
        if (!missing.isEmpty()) QSKIP(qPrintable(missing));
        const DesktopTools tools;
        // A program that writes down how it was started.
        const QString program = qirtest::TempRoot() + QLatin1Char('/') + folder + QLatin1String("/QIR");
        writeFile(program, "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > \"$QIR_OPENED.part\" && "
                           "mv \"$QIR_OPENED.part\" \"$QIR_OPENED\"\n");
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Another program that offers to open the type, so that a tool that
        // cannot read our entry gives its answer, not ours.
        writeForeignEntry(QStringLiteral("rival.desktop"),
                          "Name=Rival\nInitialPreference=5\nMimeType=application/x-qir-filecolourscheme;\n");

        host::frmAssociation dialog(nullptr, QFile::encodeName(program));
        row(dialog)->setCheckState(0, Qt::Checked);
        dialog.cmdOK->click();

        const QString scheme = qirtest::TempRoot() + QLatin1String("/schemes/blue.col");
        writeFile(scheme, "QIR.1.0\n");
        QProcessEnvironment environment = sessionEnvironment();
        const QString opened = qirtest::TempRoot() + QLatin1String("/opened");
        QFile::remove(opened);
        environment.insert(QStringLiteral("QIR_OPENED"), opened);
        if (!opens) {
            QCOMPARE(tools.messages.size(), 1);
            QVERIFY2(tools.messages.constFirst().contains(program), qPrintable(tools.messages.constFirst()));
            QVERIFY(!QFile::exists(entryFile()));
            QVERIFY(gioDefault(kType, environment) != QLatin1String("QIR.FileColourScheme.desktop"));
            QVERIFY(!opensTicked());
            return;
        }
        QCOMPARE(tools.messages, QStringList());
        QProcess validator;
        validator.start(QStringLiteral("desktop-file-validate"), {entryFile()});
        QVERIFY(validator.waitForFinished(60000));
        QVERIFY2(validator.exitCode() == 0, validator.readAllStandardOutput().constData());
        QCOMPARE(gioDefault(kType, environment), QStringLiteral("QIR.FileColourScheme.desktop"));
        if (oneWord)
            QCOMPARE(outputOf(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), kType},
                              environment)
                         .trimmed(),
                     QStringLiteral("QIR.FileColourScheme.desktop"));
        QCOMPARE(outputOf(QStringLiteral("gio"), {QStringLiteral("open"), scheme}, environment), QString());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 30000);
        QCOMPARE(qirtest::bytesOf(opened), QFile::encodeName(program) + '\0' + QFile::encodeName(scheme) + '\0');
    }

    void shouldChangeOnlyOurDefault_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("registered");
        QTest::addColumn<QByteArray>("removed");
        const QByteArray ours = "application/x-qir-filecolourscheme=QIR.FileColourScheme.desktop;";
        QTest::newRow("no file") << QByteArray() << "[Default Applications]\n" + ours + "\n" << QByteArray();
        QTest::newRow("other sections only")
            << QByteArray("[Added Associations]\ntext/plain=a.desktop;\n")
            << "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n" + ours + "\n"
            << QByteArray("[Added Associations]\ntext/plain=a.desktop;\n");
        QTest::newRow("ours already first")
            << "[Default Applications]\n" + ours + "\ntext/plain=a.desktop;\n"
            << "[Default Applications]\n" + ours + "\ntext/plain=a.desktop;\n"
            << QByteArray("[Default Applications]\ntext/plain=a.desktop;\n");
        QTest::newRow("ours behind another")
            << QByteArray("[Default Applications]\napplication/x-qir-filecolourscheme=b.desktop;QIR.FileColourScheme.desktop;\n")
            << QByteArray("[Default Applications]\napplication/x-qir-filecolourscheme=QIR.FileColourScheme.desktop;b.desktop;\n")
            << QByteArray("[Default Applications]\napplication/x-qir-filecolourscheme=b.desktop;\n");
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
        const QByteArray defaults = "text/x-c=QIR.FileColourScheme.desktop;\ntext/html=h.desktop\n";
        QTest::newRow("ours in every list")
            << openWith + defaults << openWith + ours + "\n" + defaults
            << QByteArray("[Added Associations]\n"
                          "text/plain=a.desktop;b.desktop\n"
                          "\n"
                          "[Default Applications]\n"
                          "text/html=h.desktop\n");
        QTest::newRow("groups emptied before and after another")
            << QByteArray("[Added Associations]\n" + ours + "\n\n[Default Applications]\ntext/plain=a.desktop;\n")
            << QByteArray("[Added Associations]\n" + ours + "\n\n[Default Applications]\n" + ours
                          + "\ntext/plain=a.desktop;\n")
            << QByteArray("[Default Applications]\ntext/plain=a.desktop;\n");
        QTest::newRow("an empty group stays, one emptied goes")
            << QByteArray("[Added Associations]\n\n[Default Applications]\n")
            << "[Added Associations]\n\n[Default Applications]\n" + ours + "\n"
            << QByteArray("[Added Associations]\n");
        // Lines of other programs are theirs, in whatever encoding, with
        // whatever line ends.
        const QByteArray latin1 = "[Default Applications]\n# caf\xe9\ntext/x-latin=Caf\xe9.desktop;\r\n"
                                  "image/x-\xff=\xfe.desktop;QIR.FileColourScheme.desktop;\n";
        QTest::newRow("Latin-1 lines of another program")
            << latin1 << "[Default Applications]\n" + ours + "\n" + latin1.mid(23)
            << QByteArray("[Default Applications]\n# caf\xe9\ntext/x-latin=Caf\xe9.desktop;\r\nimage/x-\xff=\xfe.desktop;\n");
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
        QImage icon(48, 48, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        QVERIFY(host::CreateAssociation(QStringLiteral("QIR.FileColourScheme"), QStringLiteral(".col"),
                                        QStringLiteral("QIR File Colour Scheme"), icon, QString())
                    .done());
        QCOMPARE(QImage(iconFile()).pixelColor(10, 10), QColor(Qt::red));
        QVERIFY(qirtest::bytesOf(packageFile()).contains("<icon name=\"QIR.FileColourScheme\"/>"));
        QCOMPARE(qirtest::ReadDesktopEntry(entryFile()).value(QStringLiteral("Icon")), QStringLiteral("QIR.FileColourScheme"));
        QVERIFY(host::RemoveAssociation(QStringLiteral("QIR.FileColourScheme")).isEmpty());
        QVERIFY(!QFile::exists(iconFile()));
    }

    void shouldReportWhatFailed_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("named");
        QTest::newRow("mimeapps.list a folder, adding") << "mimeapps" << true << mimeApps();
        QTest::newRow("mimeapps.list a folder, removing") << "mimeapps" << false << mimeApps();
        QTest::newRow("database not rebuilt") << "tool" << true << "update-mime-database";
        QTest::newRow("applications not writable") << "applications" << true << entryFile();
    }
    void shouldReportWhatFailed()
    {
        QFETCH(QString, broken);
        QFETCH(bool, tick);
        QFETCH(QString, named);
        qirtest::ScriptedServices services;
        if (broken == QLatin1String("mimeapps")) QVERIFY(QDir().mkpath(mimeApps()));
        if (broken == QLatin1String("tool")) services.processResult = false;
        if (broken == QLatin1String("applications")) writeFile(dataHome() + QLatin1String("/applications"), "a file");
        applyTick(tick);
        QCOMPARE(services.messages().size(), 1);
        QVERIFY2(services.messages().constFirst().text.contains(named), qPrintable(services.messages().constFirst().text));
        QCOMPARE(services.messages().constFirst().title, QStringLiteral("Error"));
        QDir(mimeApps()).removeRecursively();
        QFile::remove(dataHome() + QLatin1String("/applications"));
    }
};

QIR_TEST_MAIN(AssociationTest)
#include "tst_association.moc"
