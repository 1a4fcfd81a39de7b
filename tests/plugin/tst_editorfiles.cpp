// The file routes of the editor window: what the window shows of an opened
// scheme, the safe scheme on load, the name box, closing, and the path that
// Run hands over.

#include "platform/filenames.h"
#include "platform/schemefile.h"
#include "platform/settings.h"
#include "plugin/EditorGlobals.h"
#include "plugin/PluginObject.h"
#include "plugin/window/frmMain.h"
#include "tests/plugin/EditorFixture.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/fixtures.h"
#include "tests/support/nativefiles.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using editor::frmMain;
using editortest::ui;
using qir::MsgResult;
using qirtest::bytesOf;
using qirtest::copyFixture;
using qirtest::fixture;

Q_DECLARE_METATYPE(qir::MsgResult)

class EditorFilesTest : public QObject {
    Q_OBJECT
private:
    // Window under test, made fresh in init. Tests that need Run to create the window delete it
    // and null this pointer, so cleanup goes through frmMain::instance() instead.
    frmMain* m_w = nullptr;
    // Host object passed both to setHostWindow and to PluginObject::Run. It lives as long as the
    // test object, so every window made during a test can point at it.
    QObject m_host;
    // Temporary folder for one test: created in init and deleted in cleanup, which removes only
    // the files it can name.
    QTemporaryDir* m_dir = nullptr;

    // Builds a path inside the per-test folder. It is valid only between init and cleanup, because
    // m_dir is null outside them.
    QString temp(const QString& name) const { return m_dir->filePath(name); }

private Q_SLOTS:
    void init()
    {
        // Settings and globals are cleared before loadInstance, so the new window starts with no
        // recent files or run path left by an earlier test.
        qirtest::ClearSettings();
        editor::Globals().RecentFiles.clear();
        editor::Globals().RunPath.clear();
        m_host.setProperty("Tag", QStringLiteral("2.0.0"));
        m_w = frmMain::loadInstance();
        m_w->setHostWindow(&m_host);
        // The texts of messages that later checks compare are English.
        editor::Globals().CurrentLanguage = QStringLiteral("English");
        m_dir = new QTemporaryDir;
    }
    void cleanup()
    {
        // Uses instance() because the test may already have closed or deleted m_w. The modified
        // flag is cleared first because several tests leave it set.
        if (frmMain* w = frmMain::instance()) {
            w->document().SchemeModified = false;
            delete w;
        }
        delete m_dir;
        m_dir = nullptr;
    }

    void shouldShowOpenedSchemeInItsControls()
    {
        const QString path = temp(QStringLiteral("opened.col"));
        QVERIFY(copyFixture(QStringLiteral("visibility-one.col"), path));
        // Moves the selection off row 0, so the later row-0 check proves that opening reset the
        // selection.
        ui(m_w).lstItem->setCurrentRow(20);
        qirtest::ScriptedServices services;
        // The scripted open dialog returns this path when mnuOtevritIco_Click asks for a file
        // name.
        services.fileNames.enqueue(path);
        m_w->mnuOtevritIco_Click();

        const editor::SchemeDocument& doc = m_w->document();
        QCOMPARE(doc.CurrentFile, path);
        QCOMPARE(ui(m_w).lblFile->text(), QStringLiteral("opened.col"));
        QCOMPARE(ui(m_w).txtName->text(), doc.SchemeName);
        // Elements are numbered 1 to 60 and rows 0 to 59, so row n-1 shows element n. A row is
        // ticked exactly when its element's opacity is nonzero.
        for (int n = 1; n <= 60; ++n)
            QCOMPARE(ui(m_w).lstItem->item(n - 1)->checkState(), doc.ElementOpacity[n] != 0 ? Qt::Checked : Qt::Unchecked);
        QVERIFY(ui(m_w).lstItem->isEnabled());
        QCOMPARE(ui(m_w).lstItem->currentRow(), 0); // element 1 shown in the read-out
        QCOMPARE(ui(m_w).lblSelItem->text(), ui(m_w).lstItem->item(0)->text());
        QVERIFY(m_w->fillGuard().EditorReady());
        QVERIFY(!doc.SchemeModified);
        // The temporary folder holds only opened.col, with no picture beside it, so the stock
        // background stays.
        QCOMPARE(m_w->backgroundPicture(), frmMain::StockPicture());
        // The first recent item shows only the file name, without its folder.
        QCOMPARE(ui(m_w).ctlMenu->Caption(QStringLiteral("mnuRecent1Ico")), QStringLiteral("opened.col"));
        QVERIFY(services.messages().isEmpty());
    }

    // Loading ticks the safe-scheme box only when all elements are shown. It never unticks a box
    // that was already ticked.
    void shouldTickSafeSchemeOnlyWhenEveryElementIsShown_data()
    {
        QTest::addColumn<bool>("allShown");
        QTest::addColumn<bool>("tickedBefore");
        QTest::addColumn<bool>("tickedAfter");
        QTest::newRow("some hidden, unticked stays") << false << false << false;
        QTest::newRow("some hidden, ticked stays") << false << true << true;
        QTest::newRow("all shown ticks") << true << false << true;
    }
    void shouldTickSafeSchemeOnlyWhenEveryElementIsShown()
    {
        QFETCH(bool, allShown);
        QFETCH(bool, tickedBefore);
        QFETCH(bool, tickedAfter);
        QByteArray bytes = bytesOf(fixture(QStringLiteral("blue.col")));
        // Every occurrence of that text is replaced. With allShown false the fixture is written
        // unchanged.
        if (allShown) bytes.replace("192 000 000 000", "192 000 000 100"); // elements 35 and 45
        const QString path = temp(QStringLiteral("safe.col"));
        QFile file(path);
        // The whole buffer must be written, or the load below would read a truncated scheme.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        ui(m_w).chkSecure->setChecked(tickedBefore);
        qirtest::ScriptedServices services;
        // Loaded directly, without a file dialog; true means the scheme was read.
        QVERIFY(m_w->LoadScheme(path));
        QCOMPARE(ui(m_w).chkSecure->isChecked(), tickedAfter);
    }

    void shouldAskBeforeClosing_data()
    {
        QTest::addColumn<QString>("how"); // "exit", "close box" or "render aborted"
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<MsgResult>>("answers");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Exit, Cancel") << "exit" << true << QList<MsgResult>{MsgResult::Cancel} << false;
        QTest::newRow("Exit, No") << "exit" << true << QList<MsgResult>{MsgResult::No} << true;
        QTest::newRow("Exit unmodified") << "exit" << false << QList<MsgResult>{} << true;
        QTest::newRow("close box, Cancel") << "close box" << true << QList<MsgResult>{MsgResult::Cancel} << false;
        QTest::newRow("close box, No") << "close box" << true << QList<MsgResult>{MsgResult::No} << true;
        // A modified scheme closes with no question once rendering has been marked aborted. The
        // empty answer list makes the count check below require zero questions.
        QTest::newRow("display unusable") << "render aborted" << true << QList<MsgResult>{} << true;
    }
    void shouldAskBeforeClosing()
    {
        QFETCH(QString, how);
        QFETCH(bool, modified);
        QFETCH(QList<MsgResult>, answers);
        QFETCH(bool, closed);
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w));
        m_w->document().SchemeModified = modified;
        qirtest::ScriptedServices services;
        // Answers are consumed in queue order, one per question shown.
        for (const MsgResult answer : answers) services.answers.enqueue(answer);
        if (how == QLatin1String("exit")) {
            m_w->mnuKonecIco_Click();
        } else {
            if (how == QLatin1String("render aborted")) m_w->markRenderAborted();
            m_w->close();
        }
        // Exactly as many questions as answers were queued: none unanswered and none extra.
        QCOMPARE(services.messages().size(), answers.size());
        if (closed) {
            // Polled, because the instance need not vanish within the close call itself.
            QTRY_VERIFY(!frmMain::instance());
            return;
        }
        // Gives any deferred close time to happen before the checks assert that the window stayed.
        QTest::qWait(10);
        QVERIFY(frmMain::instance());
        QVERIFY(m_w->isVisible());
        // Cancel keeps the unsaved changes marked.
        QVERIFY(m_w->document().SchemeModified);
    }

    // Where the editor has no texts, a save that fails at Exit says why (in
    // English), and the editor stays open with its changes; No then closes it.
    void shouldSayWhyExitCannotSaveInAnyLanguage()
    {
        const QString path = temp(QStringLiteral("read-only.col"));
        QVERIFY(copyFixture(QStringLiteral("blue.col"), path));
        // Owner read-only, so the save triggered by Yes fails.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        // Kept to prove the failed save did not touch the file.
        const QByteArray before = bytesOf(path);
        // A language with no texts of its own, so the messages fall back to English.
        editor::Globals().CurrentLanguage = QStringLiteral("Klingon");
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w));
        m_w->document().CurrentFile = path;
        m_w->document().SchemeModified = true;

        qirtest::ScriptedServices services;
        // Yes answers the save question and Ok the error that follows it.
        services.answers << MsgResult::Yes << MsgResult::Ok;
        m_w->mnuKonecIco_Click();
        QCOMPARE((QStringList{services.messages().value(0).text, services.messages().value(1).text}),
                 (QStringList{"Save changes in actual scheme?", "File cannot be saved!"}));
        QCOMPARE(services.messages().value(1).title, QStringLiteral("Error"));
        QTest::qWait(10);
        QVERIFY(frmMain::instance());
        QVERIFY(m_w->document().SchemeModified);
        QCOMPARE(bytesOf(path), before);

        // Clears the record, so the count below covers only the second Exit.
        services.calls.clear();
        services.answers << MsgResult::No;
        m_w->mnuKonecIco_Click();
        QCOMPARE(services.messages().size(), 1);
        QTRY_VERIFY(!frmMain::instance());
        // Restores owner write permission on the file.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A scheme copied from a Windows archive, its name in Windows-1250 bytes,
    // handed to Run: it opens with its picture, shows its name marked where
    // a name is shown, saves back to the same bytes, and the recent lists
    // keep it so that it opens again.
    void shouldKeepASchemeWhoseNameIsNotUtf8()
    {
        // Run creates its own window, so the one from init is removed first.
        delete m_w;
        m_w = nullptr;
        // Native bytes of the folder, so the raw name bytes can be appended without any
        // re-encoding.
        const QByteArray folder = QFile::encodeName(m_dir->path());
        const QByteArray scheme = folder + "/zimn\xed modr\xe1.col";
        const QByteArray picture = folder + "/zimn\xed modr\xe1.jpg";
        QVERIFY(qirtest::WriteNativeFile(scheme, bytesOf(qirtest::fixture(QStringLiteral("blue.col")))));
        QVERIFY(qirtest::WriteNativeFile(picture, bytesOf(qirtest::fixture(QStringLiteral("red.jpg")))));
        // The QString the editor uses as the path, from which it must get back the same native
        // bytes.
        const QString path = qir::NameFromNative(scheme);
        // Wherever a name is shown, each non-UTF-8 byte appears as a replacement character.
        const QString shown = QString::fromUtf8("zimn\xef\xbf\xbd modr\xef\xbf\xbd.col"); // U+FFFD twice

        qirtest::ScriptedServices services;
        editor::PluginObject object;
        QObject* host = &m_host;
        QString runPath = path;
        // runPath is passed by non-const reference; an empty return means Run accepted it.
        QCOMPARE(object.Run(host, runPath), QString());
        frmMain* w = frmMain::instance();
        editor::Globals().CurrentLanguage = QStringLiteral("English");
        // Polled, because the file opens on activation rather than inside Run.
        QTRY_COMPARE(w->document().CurrentFile, path);
        QVERIFY(services.messages().isEmpty());
        QCOMPARE(ui(w).lblFile->text(), shown);
        QCOMPARE(ui(w).ctlMenu->Caption(QStringLiteral("mnuRecent1Ico")), shown);
        // Red above 150 at one pixel shows that the picture beside the scheme was loaded, not the
        // stock one.
        QVERIFY(QColor(w->backgroundPicture().pixel(50, 40)).red() > 150); // the red picture beside it
        // Both stored recent lists put the file first, under the plugin's own key and the host's.
        QCOMPARE(qir::StoredPluginRecentFiles(QStringLiteral("Orvo")).value(0), path);
        QCOMPARE(qir::StoredHostRecentFiles().value(0), path);

        // Save writes to the file's own bytes; Save As proposes its name.
        w->document().ElementColors[1] = 0x123456;
        w->document().SchemeModified = true;
        w->mnuUlozitIco_Click();
        QVERIFY(services.messages().isEmpty());
        QVERIFY(!w->document().SchemeModified);
        // Element 1 is stored at index 0 of the file's colour array.
        QCOMPARE(qir::ReadSchemeFile(path).scheme.colours[0], 0x123456u);
        // The folder still holds only the two original names, so the save wrote through the
        // original bytes and created no re-encoded copy.
        QCOMPARE(qirtest::NamesIn(m_dir->path()), (QStringList{qir::NameFromNative("zimn\xed modr\xe1.col"),
                                                     qir::NameFromNative("zimn\xed modr\xe1.jpg")}));
        // The scripted save dialog returns the proposed path. Yes then answers the rewrite
        // question.
        services.fileNames.enqueue(path); // the user takes the proposal
        services.answers.enqueue(MsgResult::Yes);
        w->document().ElementColors[1] = 0x654321;
        w->mnuSaveAsIco_Click();
        // One save dialog, whose proposed name and folder are decoded from the native bytes.
        const auto saves = services.callsOf(QStringLiteral("save"));
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves[0].fileOptions.fileName, qir::NameFromNative("zimn\xed modr\xe1.col"));
        QCOMPARE(saves[0].fileOptions.directory, m_dir->path());
        QCOMPARE(services.messageTexts(), QStringList{"Rewrite existing file?"});
        QCOMPARE(qir::ReadSchemeFile(path).scheme.colours[0], 0x654321u);
        // Overwriting in place adds no file.
        QCOMPARE(qirtest::NamesIn(m_dir->path()).size(), 2);

        // The next editor window finds it in its recent list and opens it.
        w->document().SchemeModified = false;
        // The modified flag was cleared just before, so deleting the window asks nothing.
        delete w;
        editor::Globals().RecentFiles.clear();
        editor::Globals().RunPath.clear();
        // Globals are reset, so the new window can learn of the file only from the stored recent
        // list.
        editor::Globals().ModalShown = false;
        w = frmMain::loadInstance();
        w->Activate();
        QCOMPARE(ui(w).ctlMenu->Caption(QStringLiteral("mnuRecent1Ico")), shown);
        editortest::choose(*w, "mnuRecent1Ico");
        QCOMPARE(w->document().CurrentFile, path);
        QCOMPARE(w->document().ElementColors[1], 0x654321u);
        // The one message is the earlier rewrite question; reopening adds none.
        QVERIFY(services.messages().size() == 1);

        // QTemporaryDir cannot see these names to remove them.
        ::unlink(scheme.constData());
        ::unlink(picture.constData());
    }

    void shouldMarkModifiedOnlyForNameChangesOfUser()
    {
        editor::SchemeDocument& doc = m_w->document();
        doc.SchemeModified = false;
        {
            // While the returned Fill lives, text changes count as the code's: they update
            // SchemeName but do not mark the scheme modified. The guard closes when the inner
            // block ends.
            const editor::FillGuard::Fill fill = m_w->fillGuard().open();
            ui(m_w).txtName->setText(QStringLiteral("Filled by code"));
        }
        QCOMPARE(doc.SchemeName, QStringLiteral("Filled by code"));
        QVERIFY(!doc.SchemeModified);
        ui(m_w).txtName->setFocus();
        // Typed keys go through the user path, which marks the scheme modified.
        QTest::keyClicks(ui(m_w).txtName, QStringLiteral("!"));
        QCOMPARE(doc.SchemeName, QStringLiteral("Filled by code!"));
        QVERIFY(doc.SchemeModified);
    }

    void shouldOpenPathOfRunAtFirstActivation_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opened");
        QTest::newRow("quoted path") << "blue.col" << true;
        // A file that cannot be read leaves the new, unnamed scheme in place and reports the
        // failure.
        QTest::newRow("damaged file keeps the new scheme") << "damaged.col" << false;
    }
    void shouldOpenPathOfRunAtFirstActivation()
    {
        QFETCH(QString, file);
        QFETCH(bool, opened);
        delete m_w;
        m_w = nullptr;
        qirtest::ScriptedServices services;
        const QString path = temp(QStringLiteral("run me.col"));
        QVERIFY(copyFixture(file, path));
        editor::PluginObject object;
        QObject* host = &m_host;
        // The quotes around a path that contains a space must be stripped before the file is
        // opened.
        QString quoted = QLatin1Char('"') + path + QLatin1Char('"');
        QCOMPARE(object.Run(host, quoted), QString());
        frmMain* w = frmMain::instance();
        QVERIFY(w);
        // Label before activation, compared later to show that a failed open leaves it unchanged.
        const QString lblBefore = ui(w).lblFile->text();
        editor::Globals().CurrentLanguage = QStringLiteral("English");
        if (opened) {
            QTRY_COMPARE(w->document().CurrentFile, path);
            QCOMPARE(ui(w).lblFile->text(), QStringLiteral("run me.col"));
            QCOMPARE(ui(w).txtName->text(), QStringLiteral("Modrá QIR"));
            QCOMPARE(qir::StoredPluginRecentFiles(QStringLiteral("Orvo")).value(0), path);
            QCOMPARE(qir::StoredHostRecentFiles().value(0), path);
            QVERIFY(services.messages().isEmpty());
        } else {
            // Polled, because the failed open happens on activation.
            QTRY_COMPARE(services.messages().size(), 1);
            QCOMPARE(services.messages().at(0).text, QStringLiteral("This file is bad!"));
            QVERIFY(w->document().CurrentFile.isEmpty());
            QCOMPARE(ui(w).lblFile->text(), lblBefore);
        }
        // Neither outcome leaves the scheme marked modified.
        QVERIFY(!w->document().SchemeModified);
    }
};

QIR_TEST_MAIN(EditorFilesTest)
#include "tst_editorfiles.moc"
