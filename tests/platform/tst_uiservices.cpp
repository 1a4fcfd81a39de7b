/*
 * Tests the helpers that carry file names whose native bytes aren't UTF-8 through Qt's dialogs and
 * URLs. ShowableStart picks a dialog start that Qt can display, AnsweredPath maps the dialog's
 * answer back to the proposal's own bytes, and DocumentUrl builds the URL for a path or an
 * address. The last test runs the real save dialog through services(), answered by AcceptedDialog,
 * and afterwards puts back the services that were set before.
 */
#include "platform/filenames.h"
#include "platform/uiservices.h"
#include "tests/support/nativefiles.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

namespace {

// Turns raw native bytes into the QString the program uses for such names, so the rows can hold
// names that aren't UTF-8.
QString Kept(const char* bytes)
{
    return qir::NameFromNative(QByteArray(bytes));
}

// Accepts the file dialog that the real services show next, as a user who
// takes what it proposes; records where it started and what it proposed.
struct AcceptedDialog {
    QString directory;
    QString nameBox;

    // Must be called before the dialog opens: the zero-delay timer fires once the dialog's modal
    // event loop runs, and it finds the dialog as the active modal widget.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // With no modal file dialog open, nothing is recorded and nothing is accepted.
            if (!dialog) return;
            directory = dialog->directory().absolutePath();
            // When no line edit of that name exists, nameBox stays empty.
            if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nameBox = box->text();
            // Accepting without typing takes the proposed name as the answer.
            static_cast<QDialog*>(dialog)->accept();
        });
    }
};

} // namespace

class UiServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The dialog starts where Qt can show it, and the way from there is what
    // a person reads.
    void shouldStartWhereTheDialogCanShow_data()
    {
        // A folder part that Qt can't display moves out of the start directory into the proposed
        // name. The start goes up to the nearest plain folder, and the rest, with each bad byte
        // replaced, goes in front of the name.
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("startDirectory");
        QTest::addColumn<QString>("startName");
        QTest::newRow("plain") << "/home/a" << "modra.col" << "/home/a" << "modra.col";
        QTest::newRow("name not utf-8") << "/home/a" << Kept("zimn\xed.col") << "/home/a"
                                        << QString::fromUtf8("zimn\xef\xbf\xbd.col");
        QTest::newRow("folder not utf-8") << Kept("/home/sch\xe9mata/zima") << "modra.col" << "/home"
                                          << QString::fromUtf8("sch\xef\xbf\xbdmata/zima/modra.col");
        QTest::newRow("both") << Kept("/sch\xe9mata") << Kept("\xe9t\xe9.col") << "/"
                              << QString::fromUtf8("sch\xef\xbf\xbdmata/\xef\xbf\xbdt\xef\xbf\xbd.col");
        // With no name, only the start folder moves up, and the name stays empty.
        QTest::newRow("open, no name") << Kept("/home/sch\xe9mata") << "" << "/home" << "";
    }
    void shouldStartWhereTheDialogCanShow()
    {
        QFETCH(QString, directory);
        QFETCH(QString, fileName);
        qir::FileDialogOptions options;
        options.directory = directory;
        options.fileName = fileName;
        const qir::FileDialogStart start = qir::ShowableStart(options);
        QTEST(start.directory, "startDirectory");
        QTEST(start.fileName, "startName");
    }

    void shouldGiveBackTheProposalsOwnBytes_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("path");
        // The answer is written as the dialog would show it, with this replacement mark wherever
        // the proposal had a byte that isn't UTF-8.
        const QString mark = QString(QChar::ReplacementCharacter);
        // An answer that matches the shown proposal gives back the proposal's original bytes, and
        // the default suffix is added before the comparison.
        QTest::newRow("proposal taken") << Kept("/s\xe9") << Kept("\xedna.col") << "/s" + mark + "/" + mark + "na.col"
                                        << Kept("/s\xe9/\xedna.col");
        QTest::newRow("suffix added") << "/s" << Kept("\xedna") << "/s/" + mark + "na.col" << Kept("/s/\xedna.col");
        // Only the folder matches, so the folder keeps its own bytes and the new name is taken as
        // typed.
        QTest::newRow("other name, same folder") << Kept("/s\xe9") << "a.col" << "/s" + mark + "/b.col"
                                                 << Kept("/s\xe9/b.col");
        // An answer in another folder is used as it stands, and a cancelled dialog's empty answer
        // gives an empty path.
        QTest::newRow("another folder") << Kept("/s\xe9") << "a.col" << "/tmp/a.col" << "/tmp/a.col";
        QTest::newRow("plain names") << "/s" << "a.col" << "/s/b.col" << "/s/b.col";
        QTest::newRow("cancelled") << Kept("/s\xe9") << "a.col" << "" << "";
    }
    void shouldGiveBackTheProposalsOwnBytes()
    {
        QFETCH(QString, directory);
        QFETCH(QString, fileName);
        QFETCH(QString, answer);
        qir::FileDialogOptions options;
        options.directory = directory;
        options.fileName = fileName;
        options.defaultSuffix = QStringLiteral("col");
        QTEST(qir::AnsweredPath(options, answer), "path");
    }

    void shouldHandDocumentsOverByTheirBytes_data()
    {
        // The URL is built from the native bytes, so a byte that isn't UTF-8 is percent-encoded as
        // itself and space and # are escaped, while text that already has a scheme passes
        // unchanged.
        QTest::addColumn<QString>("pathOrUrl");
        QTest::addColumn<QByteArray>("url");
        QTest::newRow("plain path") << "/home/a/help/qir.chm" << QByteArray("file:///home/a/help/qir.chm");
        QTest::newRow("space and hash") << "/a b/#1.chm" << QByteArray("file:///a%20b/%231.chm");
        QTest::newRow("not utf-8") << Kept("/sch\xe9mata/qir.chm") << QByteArray("file:///sch%E9mata/qir.chm");
        QTest::newRow("address") << "https://example.org/qir" << QByteArray("https://example.org/qir");
        QTest::newRow("mail") << "mailto:qir@example.org" << QByteArray("mailto:qir@example.org");
    }
    void shouldHandDocumentsOverByTheirBytes()
    {
        QFETCH(QString, pathOrUrl);
        QTEST(qir::DocumentUrl(pathOrUrl).toEncoded(), "url");
    }

    // Qt's own save dialog, taken as it proposes, saves beside a scheme whose
    // folder and name are not UTF-8.
    void shouldSaveBesideASchemeOfAnyName()
    {
        QTemporaryDir root;
        // The folder is the temporary root's bytes plus a part that isn't UTF-8; mkdir creates it
        // on disk so the dialog opens a real folder.
        const QString folder = qir::NameFromNative(QFile::encodeName(root.path()) + "/sch\xe9mata");
        QCOMPARE(::mkdir(qir::NameToNative(folder).constData(), 0755), 0);
        qir::FileDialogOptions options;
        options.directory = folder;
        options.fileName = Kept("zimn\xed.col");
        options.defaultSuffix = QStringLiteral("col");

        // The services set before are kept, and null is set for the call so that saveFileName
        // shows Qt's own dialog; the kept services go back once the dialog has closed.
        qir::UiServices* const scripted = qir::servicesReplacement();
        qir::setServices(nullptr);
        AcceptedDialog dialog;
        // Armed before saveFileName, whose modal loop runs the timer.
        dialog.arm();
        const QString path = qir::services().saveFileName(nullptr, options);
        qir::setServices(scripted);

        // The dialog starts in the root, the last folder Qt can show, and the folder it couldn't
        // show is moved into the name box.
        QCOMPARE(dialog.directory, root.path());
        QCOMPARE(dialog.nameBox, QString::fromUtf8("sch\xef\xbf\xbdmata/zimn\xef\xbf\xbd.col"));
        // Accepting that proposal gives back the original bytes of both the folder and the name.
        QCOMPARE(qir::NameToNative(path), QFile::encodeName(root.path()) + "/sch\xe9mata/zimn\xed.col");
        ::rmdir(qir::NameToNative(folder).constData());
    }
};

QIR_TEST_MAIN(UiServicesTest)
#include "tst_uiservices.moc"
