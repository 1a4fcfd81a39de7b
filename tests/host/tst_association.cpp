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

    qir::MsgResult messageBox(QWidget*, const QString& text, const QString&, qir::MsgButtons, qir::MsgIcon) override
    {
        messages << text;
        return qir::MsgResult::Ok;
    }
    QString openFileName(QWidget*, const qir::FileDialogOptions&) override { return {}; }
    QString saveFileName(QWidget*, const qir::FileDialogOptions&) override { return {}; }
    QColor pickColor(QWidget*, const QColor&) override { return {}; }
    bool openDocument(const QString&) override { return false; }
    bool startProcess(const QString&, const QStringList&) override { return false; }
    bool runProcess(const QString& program, const QStringList& arguments) override
    {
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
                 QStringList({host::ProgramPath(), QStringLiteral("/s/a.col")}));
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
        QCOMPARE(qirtest::bytesOf(mimeApps()), QByteArray("[Default Applications]\n"));
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), QStringLiteral("application/octet-stream"));
        QVERIFY(!opensTicked());
    }

    void shouldTakeOverFromAnotherProgramAndLeaveItsClaims()
    {
        const DesktopTools tools;
        const QByteArray foreign =
            "<?xml version=\"1.0\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"text/x-foreign-col\"><comment>Foreign colours</comment>"
            "<glob pattern=\"*.col\"/></mime-type>\n"
            "</mime-info>\n";
        writeFile(foreignPackage(), foreign);
        const QByteArray defaults = "[Added Associations]\n"
                                    "text/plain=editor.desktop;\n"
                                    "\n"
                                    "[Default Applications]\n"
                                    "text/x-foreign-col=foreign.desktop;\n"
                                    "application/x-qir-filecolourscheme=other.desktop;\n";
        writeFile(mimeApps(), defaults);
        QVERIFY(qir::RunProcessAndWait(QStringLiteral("update-mime-database"), {dataHome() + QLatin1String("/mime")}));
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
        QCOMPARE(tools.messages, QStringList());
        QCOMPARE(qirtest::bytesOf(foreignPackage()), foreign);
        QCOMPARE(qirtest::bytesOf(mimeApps()), defaults);
        QCOMPARE(typeInFreshProcess(QStringLiteral("x.col")), kForeignType);
        QVERIFY(opensTicked());
    }

    void shouldApplyOnOkAndEscapeButNotOnTheCloseBox_data() { qirtest::addLeavingRows(); }
    void shouldApplyOnOkAndEscapeButNotOnTheCloseBox()
    {
        QFETCH(QString, how);
        QFETCH(bool, applied);
        qirtest::ScriptedServices services;
        host::frmAssociation dialog;
        row(dialog)->setCheckState(0, Qt::Checked);
        QVERIFY(qirtest::leave(dialog, how, applied));
        QCOMPARE(QFile::exists(packageFile()), applied);
        QCOMPARE(QFile::exists(entryFile()), applied);
        QCOMPARE(services.callsOf(QStringLiteral("run")).size(), applied ? 1 : 0);
        if (applied) {
            QCOMPARE(services.callsOf(QStringLiteral("run")).constFirst().text, QStringLiteral("update-mime-database"));
            QCOMPARE(services.callsOf(QStringLiteral("run")).constFirst().arguments,
                     QStringList(dataHome() + QLatin1String("/mime")));
        }
        QCOMPARE(services.messages().size(), 0);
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
        QTest::newRow("spaces") << "/opt/my programs/QIR 2/QIR";
        QTest::newRow("shell characters") << "/opt/$HOME `id` \"q\" 'x' ; & | < > ( ) * ? # ~/QIR";
        QTest::newRow("backslashes") << "/opt/a\\b\\\\c\\/QIR";
        QTest::newRow("percent signs") << "/opt/100%/%f %%/QIR";
        QTest::newRow("tab and newline") << "/opt/a\tb\nc/QIR";
    }
    void shouldQuoteTheProgramSoAnyPathStartsIt()
    {
        QFETCH(QString, program);
        qirtest::ScriptedServices services;
        QCOMPARE(host::CreateAssociation(QStringLiteral("QIR.FileColourScheme"), QStringLiteral(".col"),
                                         QStringLiteral("QIR File Colour Scheme"), QImage(), QString(), program),
                 QStringList());
        const QString file = QStringLiteral("/home/u/my schemes/$x \"1\".col");
        QCOMPARE(qirtest::ExecCommand(qirtest::ReadDesktopEntry(entryFile()).value(QStringLiteral("Exec")), file),
                 QStringList({program, file}));
    }

    void shouldChangeOnlyOurDefault_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("registered");
        QTest::addColumn<QByteArray>("removed");
        const QByteArray ours = "application/x-qir-filecolourscheme=QIR.FileColourScheme.desktop;";
        QTest::newRow("no file") << QByteArray() << "[Default Applications]\n" + ours + "\n"
                                 << QByteArray("[Default Applications]\n");
        QTest::newRow("other sections only")
            << QByteArray("[Added Associations]\ntext/plain=a.desktop;\n")
            << "[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n" + ours + "\n"
            << QByteArray("[Added Associations]\ntext/plain=a.desktop;\n\n[Default Applications]\n");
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
    }
    void shouldChangeOnlyOurDefault()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, registered);
        QFETCH(QByteArray, removed);
        qirtest::ScriptedServices services;
        if (!before.isEmpty()) writeFile(mimeApps(), before);
        QCOMPARE(host::CreateAssociation(QStringLiteral("QIR.FileColourScheme"), QStringLiteral(".col"),
                                         QStringLiteral("QIR File Colour Scheme"), QImage(), QString()),
                 QStringList());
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
                    .isEmpty());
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
