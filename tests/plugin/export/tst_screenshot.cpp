// The screenshot window over a stand-in editor: the canvas it shows, the name
// it proposes, the question before a file is replaced, the file it writes and
// what a failed save leaves behind.

#include "platform/filenames.h"
#include "plugin/export/ScreenshotSource.h"
#include "plugin/export/fComment.h"
#include "plugin/export/frmScreenshot.h"
#include "tests/plugin/export/jpegtesttools.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testmain.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <array>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using qir::MsgResult;
using qirexport::frmScreenshot;

namespace {

// The JPEG comment segment must hold these bytes followed directly by the model word in Latin-1,
// with no separator between them.
const char* const kFixedComment = "QIR - Editor barevneho schema / Screenshot Schema Siemens ";

// Plays the editor for the window. It hands out ten preview screens of 101 by 80 pixels and
// records the scheme name the window sets. It also records every dialog passed to runOwnModal and
// rejects it at once, so no test ever waits in a modal loop.
class FakeEditor final : public qirexport::ScreenshotSource {
public:
    explicit FakeEditor(QImage::Format format = QImage::Format_RGB32)
    {
        // Each screen is built from its own seed, n + 1, and converted to the requested format, so
        // tests can feed the window 32, 24 or 16 bits per pixel.
        for (int n = 0; n < 10; ++n)
            previews[size_t(n)] = jpegtest::ScreenPicture(101, 80, quint32(n + 1)).convertToFormat(format);
    }

    std::array<QImage, 10> previews;
    QString nameBox = QStringLiteral("Night sky");
    QString schemeName = QStringLiteral("(not set)");
    QString file;
    QString languageCode = QStringLiteral("English");
    QString model = QStringLiteral("Orvo");
    // Only counted by the tests; the pointers are never dereferenced.
    QList<QDialog*> modalRuns;

    QWidget* dialogOwner() override { return nullptr; }
    // at() throws std::out_of_range for any screen outside 0 to 9, so a bad index from the window
    // surfaces as an exception instead of a stray read.
    const QImage& previewImage(int screen) const override { return previews.at(size_t(screen)); }
    QString schemeNameText() const override { return nameBox; }
    void setSchemeName(const QString& name) override { schemeName = name; }
    QString currentFile() const override { return file; }
    QString language() const override { return languageCode; }
    QString modelWord() const override { return model; }
    QIcon icon(qirexport::ScreenshotIcon) const override { return {}; }
    // Returning Rejected without running an event loop lets RunScreenshotWindow return at once
    // while still showing how many modal runs it asked for.
    int runOwnModal(QDialog& dialog) override
    {
        modalRuns.append(&dialog);
        return QDialog::Rejected;
    }
};

// Slots sit side by side, each 101 pixels wide. Slot 2, for example, covers x 202 to 302, which is
// why a three-slot canvas is 303 by 80.
QImage slotOf(const QImage& canvas, int slot)
{
    return canvas.copy(slot * 101, 0, 101, 80);
}

void save(frmScreenshot& window)
{
    // Clicking the real button sends the save through whatever the window connected to it, just as
    // a user's press would.
    window.findChild<QPushButton*>(QStringLiteral("cmdSavePicture"))->click();
}

QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

// A file with known bytes and an old time, to see whether a save touched it.
bool plantFile(const QString& path, const QDateTime& time)
{
    QFile f(path);
    // Exactly four bytes must land; a short write fails the plant rather than leaving content the
    // later "keep" checks would misread.
    if (!f.open(QIODevice::WriteOnly) || f.write("keep") != 4) return false;
    f.close();
    // The time is set only after the write is closed, so no pending write can bump it afterwards;
    // setFileTime needs an open file, hence the reopen.
    return f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime);
}

QDateTime modified(const QString& path)
{
    // A save that rewrote or replaced the file would move this away from m_oldTime, so an equal
    // time proves the file was left alone.
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

} // namespace

// Each test gets a fresh temporary directory with a "tmp" folder inside it and points TMPDIR
// there. That way leftInTemp can show whether a save left scratch files behind. cleanup puts
// TMPDIR back before the directory is removed.
class ScreenshotTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_temp; // the temporary folder the window sees
    QByteArray m_oldTemp;
    // A fixed UTC time well in the past, so any write during a test yields a different
    // modification time.
    const QDateTime m_oldTime = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

    QString path(const QString& name) const { return m_dir->filePath(name); }
    QStringList leftInTemp() const
    {
        // Hidden and system entries are listed too, so a dot-file or special file left by a failed
        // save still makes the list non-empty.
        return QDir(m_temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Because m_temp lies inside m_dir, resetting m_dir in cleanup also removes anything
        // written there.
        m_temp = path(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(m_temp));
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_temp));
    }
    void cleanup()
    {
        qputenv("TMPDIR", m_oldTemp);
        // The read-only case takes write permission away; giving it back lets QTemporaryDir remove
        // the file. For other tests the file does not exist and the call simply returns false.
        QFile::setPermissions(path(QStringLiteral("read-only.jpg")), QFile::ReadOwner | QFile::WriteOwner);
        m_dir.reset();
    }

    void shouldShowScreenOneAndTheChosenScreens_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("32 bits per pixel") << QImage::Format_RGB32;
        QTest::newRow("24 bits per pixel") << QImage::Format_RGB888;
        QTest::newRow("16 bits per pixel") << QImage::Format_RGB16;
    }
    void shouldShowScreenOneAndTheChosenScreens()
    {
        QFETCH(QImage::Format, format);
        FakeEditor editor(format);
        frmScreenshot window(editor);
        QCOMPARE(window.canvas().size(), QSize(303, 80));
        // Screen one is fixed in slot 0, and the two chosen slots start on screens two and three.
        for (int slot = 0; slot < 3; ++slot) QCOMPARE(slotOf(window.canvas(), slot), editor.previews[size_t(slot)]);
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblComment"))->text(), editor.nameBox);
        // Merely constructing the window already copies the name box text into the editor's scheme
        // name and the comment label.
        QCOMPARE(editor.schemeName, editor.nameBox);

        // Slot 3 offers 2 to 10; the last entry shows the tenth screen there.
        auto* slot3 = window.findChild<QComboBox*>(QStringLiteral("cmbScreen3"));
        // Nine entries, screens 2 to 10.
        QCOMPARE(slot3->count(), 9);
        // End selects the last entry, "10", which is previews index 9.
        QTest::keyClick(slot3, Qt::Key_End);
        QCOMPARE(slot3->currentText(), QStringLiteral("10"));
        QCOMPARE(slotOf(window.canvas(), 2), editor.previews[9]);
        QCOMPARE(slotOf(window.canvas(), 0), editor.previews[0]);
        QCOMPARE(slotOf(window.canvas(), 1), editor.previews[1]);
        // The same screen may stand in both chosen slots.
        auto* slot2 = window.findChild<QComboBox*>(QStringLiteral("cmbScreen2"));
        QTest::keyClick(slot2, Qt::Key_End);
        QCOMPARE(slotOf(window.canvas(), 1), editor.previews[9]);
        // The first slot offers a single entry, so screen one cannot be replaced.
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("cmbScreen1"))->count(), 1);
    }

    void shouldOpenAsOneOfTheEditorsModalWindows()
    {
        FakeEditor editor;
        qirexport::RunScreenshotWindow(editor);
        // FakeEditor rejects the dialog immediately, so one recorded run shows the window was
        // opened exactly once, through the editor's own modal call.
        QCOMPARE(editor.modalRuns.size(), 1);
        QCOMPARE(editor.schemeName, editor.nameBox);
    }

    void shouldSpeakTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("window"); // caption, frame, save, its tooltip, leave
        QTest::addColumn<QStringList>("dialog"); // title, filter, question, its title, error title
        QTest::newRow("Czech") << "Czech"
                               << QStringList{"Tvorba náhledu", "Náhled", "Uložit", "Uložit náhled", "Odejít"}
                               << QStringList{"Uložit jako...", "JPEG Soubory [*.jpg; *.jpeg] (*.jpg *.jpeg)",
                                              "Přepsat existující soubor?", "Uložit jako...", "Chyba"};
        QTest::newRow("English") << "English"
                                 << QStringList{"Create Screenshot", "Screenshot", "Save", "Save Screenshot", "Cancel"}
                                 << QStringList{"Save As...", "JPEG Files [*.jpg; *.jpeg] (*.jpg *.jpeg)",
                                                "Rewrite existing file?", "Save as...", "Error"};
        QTest::newRow("German") << "Deutsch"
                                << QStringList{"Sichtbildung", "Sicht", "Speichern", "Sicht speichern", "Zurück"}
                                << QStringList{"Speichern als...", "JPEG Datei [*.jpg; *.jpeg] (*.jpg *.jpeg)",
                                               "Überschreiben existent Datei?", "Speichern als...", "Fehler"};
        QTest::newRow("another language keeps Czech")
            << "Klingon" << QStringList{"Tvorba náhledu", "Náhled", "Uložit", "Uložit náhled", "Odejít"}
            << QStringList{"Uložit jako...", "JPEG Soubory [*.jpg; *.jpeg] (*.jpg *.jpeg)",
                           "Přepsat existující soubor?", "Uložit jako...", "Chyba"};
    }
    void shouldSpeakTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, window);
        QFETCH(QStringList, dialog);
        FakeEditor editor;
        editor.languageCode = language;
        frmScreenshot screenshot(editor);
        auto* saveButton = screenshot.findChild<QPushButton*>(QStringLiteral("cmdSavePicture"));
        QCOMPARE((QStringList{screenshot.windowTitle(), screenshot.findChild<QGroupBox*>("Frame1")->title(),
                              saveButton->text(), saveButton->toolTip(), screenshot.cmdOK->text()}),
                 window);

        // A save over an existing file, then one into a folder that is not there.
        const QString existing = path(QStringLiteral("existing.jpg"));
        // The planted file makes the first save meet an existing target and ask; the scripted
        // Cancel ends that save without writing. The second save aims at a missing folder and ends
        // in the error, giving two messages in all.
        QVERIFY(plantFile(existing, m_oldTime));
        qirtest::ScriptedServices services;
        services.fileNames << existing << path(QStringLiteral("missing/x.jpg"));
        services.answers << MsgResult::Cancel;
        save(screenshot);
        save(screenshot);
        const auto saves = services.callsOf(QStringLiteral("save"));
        const auto messages = services.messages();
        QCOMPARE(saves.size(), 2);
        QCOMPARE(messages.size(), 2);
        QCOMPARE((QStringList{saves[0].fileOptions.title, saves[0].fileOptions.filter, messages[0].text,
                              messages[0].title, messages[1].title}),
                 dialog);
        QVERIFY(saves[0].fileOptions.hideFilterPatterns);
        QCOMPARE(saves[0].fileOptions.defaultSuffix, QStringLiteral("jpg"));
        // The error text carries the full target path, so the user sees which file could not be
        // written.
        QVERIFY(messages[1].text.contains(path(QStringLiteral("missing/x.jpg"))));
    }

    void shouldProposeTheSchemesName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("folder");
        // With a scheme file, the folder is that file's folder and the name is its base name plus
        // "_screenshot.jpg". Only one trailing ".col", in any letter case, is dropped: "a.b" keeps
        // its dot, "a.col.col" becomes "a.col", and a name shorter than ".col" is taken whole.
        QTest::newRow("scheme file") << "/schemes/Night.col" << "Night sky" << "Night_screenshot.jpg" << "/schemes";
        QTest::newRow("saved without an extension") << "/schemes/Night" << "x" << "Night_screenshot.jpg" << "/schemes";
        QTest::newRow("a dot inside the name") << "/schemes/a.b" << "x" << "a.b_screenshot.jpg" << "/schemes";
        QTest::newRow("file name shorter than four") << "/schemes/ab" << "x" << "ab_screenshot.jpg" << "/schemes";
        QTest::newRow("extension in capitals") << "/schemes/NIGHT.COL" << "x" << "NIGHT_screenshot.jpg" << "/schemes";
        QTest::newRow("only the last extension") << "/schemes/a.col.col" << "x" << "a.col_screenshot.jpg" << "/schemes";
        QTest::newRow("name that is not UTF-8")
            << qir::NameFromNative("/sch\xe9mata/zimn\xed modr\xe1.col") << "x"
            << qir::NameFromNative("zimn\xed modr\xe1_screenshot.jpg") << qir::NameFromNative("/sch\xe9mata");
        // Without a file, the name box text is used with slashes and backslashes turned into
        // underscores ("a/b\\c" gives "a_b_c"), and no folder is proposed. A blank name leaves
        // plain "screenshot.jpg".
        QTest::newRow("new project") << "" << "Blue QIR" << "Blue QIR_screenshot.jpg" << "";
        QTest::newRow("new project, slashes in its name") << "" << "a/b\\c" << "a_b_c_screenshot.jpg" << "";
        QTest::newRow("new project without a name") << "" << " " << "screenshot.jpg" << "";
    }
    void shouldProposeTheSchemesName()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, proposed);
        QFETCH(QString, folder);
        FakeEditor editor;
        editor.file = file;
        editor.nameBox = name;
        frmScreenshot window(editor);
        qirtest::ScriptedServices services; // cancels the dialog
        save(window);
        // A single call means only the save dialog ran: no question and no error followed the
        // cancel.
        QCOMPARE(services.calls.size(), 1);
        QCOMPARE(services.calls[0].fileOptions.fileName, proposed);
        QCOMPARE(services.calls[0].fileOptions.directory, folder);
        // Even a cancelled save must leave nothing in the temporary folder.
        QVERIFY(leftInTemp().isEmpty());
    }

    // A scheme copied from a Windows archive: the proposal, the question
    // before it is replaced and the file written all reach the name's own
    // bytes.
    void shouldWriteBesideASchemeWhoseNameIsNotUtf8()
    {
        // The path is built as bytes, not as a QString, so it holds exactly the bytes the
        // filesystem stores.
        const QByteArray folder = QFile::encodeName(m_dir->path());
        const QByteArray native = folder + "/zimn\xed modr\xe1_screenshot.jpg";
        FakeEditor editor;
        // NameFromNative turns the raw bytes into the QString the window sees; the test then
        // expects those bytes to come back unchanged when files are named and written.
        editor.file = qir::NameFromNative(folder + "/zimn\xed modr\xe1.col");
        frmScreenshot window(editor);
        qirtest::ScriptedServices services;
        // The user takes the proposal twice; the second time the file is there.
        services.fileNames << qir::NameFromNative(native) << qir::NameFromNative(native);
        services.answers << MsgResult::Yes;
        save(window);
        // On the first save the file does not exist yet, so nothing is asked and nothing fails.
        QVERIFY(services.messages().isEmpty());
        QCOMPARE(services.calls[0].fileOptions.directory, m_dir->path());
        struct stat status {};
        // stat on the raw bytes proves the file exists under exactly those bytes, not under a
        // re-encoded name.
        QCOMPARE(::stat(native.constData(), &status), 0);
        save(window);
        // The second save meets the file it just wrote and asks; the scripted Yes lets it replace
        // the file.
        QCOMPARE(services.messageTexts(), QStringList{"Rewrite existing file?"});
        QFile file;
        QVERIFY(qir::OpenRegularFileForReading(file, qir::NameFromNative(native)));
        // FF D8 is the JPEG start-of-image marker, so the replaced file begins as a JPEG.
        QCOMPARE(file.read(2), hex("FFD8"));
        file.close();
        // QTemporaryDir cannot see the name to remove it.
        QCOMPARE(::unlink(native.constData()), 0);
        QVERIFY(leftInTemp().isEmpty());
    }

    void shouldAskBeforeReplacingAFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<MsgResult>("answer");
        QTest::newRow("No") << "plain.jpg" << MsgResult::No;
        QTest::newRow("Cancel") << "plain.jpg" << MsgResult::Cancel;
        QTest::newRow("Yes") << "plain.jpg" << MsgResult::Yes;
        QTest::newRow("read-only, No") << "read-only.jpg" << MsgResult::No;
        QTest::newRow("read-only, Yes") << "read-only.jpg" << MsgResult::Yes;
        QTest::newRow("hidden, Yes") << ".hidden.jpg" << MsgResult::Yes;
    }
    void shouldAskBeforeReplacingAFile()
    {
        QFETCH(QString, name);
        QFETCH(MsgResult, answer);
        const QString target = path(name);
        QVERIFY(plantFile(target, m_oldTime));
        // Owner and group may only read, so nobody may write; a Yes must still manage to replace
        // the file.
        if (name == "read-only.jpg") QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup));

        FakeEditor editor;
        frmScreenshot window(editor);
        qirtest::ScriptedServices services;
        services.fileNames << target;
        services.answers << answer;
        save(window);

        const auto messages = services.messages();
        QCOMPARE(messages.size(), 1);
        // Three buttons make Cancel an answer distinct from No, and both are checked to leave the
        // file untouched.
        QCOMPARE(messages[0].buttons, qir::MsgButtons::YesNoCancel);
        QCOMPARE(messages[0].icon, qir::MsgIcon::Exclamation);
        if (answer == MsgResult::Yes) {
            QCOMPARE(jpegtest::ReadFile(target).left(2), hex("FFD8"));
            // After a Yes the target is writable, even in the case that started read-only.
            QVERIFY(QFileInfo(target).isWritable());
        } else {
            // No and Cancel must keep both the bytes and the modification time as planted.
            QCOMPARE(jpegtest::ReadFile(target), QByteArray("keep"));
            QCOMPARE(modified(target), m_oldTime);
        }
        QVERIFY(leftInTemp().isEmpty());
    }

    void shouldWriteTheStripAsTheModelsJpeg_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QString>("model");
        QTest::newRow("Orvo, 32 bits per pixel") << QImage::Format_RGB32 << "Orvo";
        QTest::newRow("Orvo, 24 bits per pixel") << QImage::Format_RGB888 << "Orvo";
        QTest::newRow("Pelk, 16 bits per pixel") << QImage::Format_RGB16 << "Pelk";
    }
    void shouldWriteTheStripAsTheModelsJpeg()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QString, model);
        QString why;
        // djpeg is required; when it cannot be found, Tool puts the reason in why and the test
        // fails with it.
        const QString djpeg = jpegtest::Tool(QStringLiteral("djpeg"), &why);
        QVERIFY2(!djpeg.isEmpty(), qPrintable(why));

        FakeEditor editor(format);
        editor.model = model;
        frmScreenshot window(editor);
        // Screen 10 goes into the third slot, so the written strip differs from the window's
        // starting choice.
        QTest::keyClick(window.findChild<QComboBox*>(QStringLiteral("cmbScreen3")), Qt::Key_End);
        const QString target = path(QStringLiteral("Night_screenshot.jpg"));
        qirtest::ScriptedServices services;
        services.fileNames << target;
        save(window);
        QVERIFY(services.messages().isEmpty()); // a new file: no question, no failure

        const QByteArray stream = jpegtest::ReadFile(target);
        const auto segments = jpegtest::Segments(stream);
        QVERIFY(!segments.isEmpty());
        // 8 bits, 80 high, 303 wide; Y sampled 2 x 2 with table 0, Cb and Cr 1 x 1 with table 1.
        const auto frames = jpegtest::SegmentsWith(segments, 0xC0);
        // 0xC0 is the baseline frame header; the file must contain exactly one frame.
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].payload, hex("080050012F03012200021101031101"));
        // 0xDB segments are quantization tables. Their first byte, 0 or 1, gives 8-bit precision
        // and the table id, and all 64 steps are 1.
        const auto tables = jpegtest::SegmentsWith(segments, 0xDB);
        QCOMPARE(tables.size(), 2);
        for (int slot = 0; slot < 2; ++slot)
            QCOMPARE(tables[slot].payload, char(slot) + QByteArray(64, 1));
        // 0xFE is the JPEG comment segment; exactly one is expected, holding the fixed text plus
        // the model word.
        const auto comments = jpegtest::SegmentsWith(segments, 0xFE);
        QCOMPARE(comments.size(), 1);
        QCOMPARE(comments[0].payload, QByteArray(kFixedComment) + model.toLatin1());

        // Decoding with djpeg as well as with Qt checks that an independent decoder also accepts
        // the stream.
        QVERIFY2(jpegtest::Run(djpeg, {QStringLiteral("-outfile"), path(QStringLiteral("decoded.ppm")), target}, &why),
                 qPrintable(why));
        QImageReader reader(target);
        const QImage decoded = reader.read();
        QCOMPARE(decoded.size(), QSize(303, 80));
        // The strip it holds is the canvas: each slot decodes closest to its
        // own screen (2 x 2 chroma blurs the one-pixel coloured glyphs of the
        // test screens, so closeness is what a lossy file can show), screen
        // 10 in the third.
        const int shown[3] = {0, 1, 9};
        // For each slot, the PSNR against the screen it should show must beat every other screen's
        // by more than 5. A decoded strip that shifted slots or showed a wrong screen would fail
        // here.
        for (int slot = 0; slot < 3; ++slot) {
            const auto psnrTo = [&](int screen) {
                return jpegtest::Psnr(editor.previews[size_t(screen)].convertToFormat(QImage::Format_RGB32),
                                      slotOf(decoded, slot), false);
            };
            const double own = psnrTo(shown[slot]);
            for (int other = 0; other < 10; ++other)
                if (other != shown[slot]) QVERIFY2(own > psnrTo(other) + 5, qPrintable(QString::number(slot)));
        }
        QVERIFY(leftInTemp().isEmpty());
    }

    void shouldReportAFailedSaveAndKeepWhatWasThere_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message"); // %1: the target or the temporary folder
        const QString notWritten = "The screenshot was not saved: the file %1 cannot be written.";
        const QString noTemporary = "The screenshot was not saved: the temporary folder %1 cannot be written.";
        QTest::newRow("target in a folder that is not there") << "no folder" << notWritten;
        QTest::newRow("file whose replacement cannot be made") << "long name" << notWritten;
        QTest::newRow("no temporary folder") << "no temporary folder" << noTemporary;
        QTest::newRow("temporary file cut short") << "full disk" << noTemporary;
    }
    void shouldReportAFailedSaveAndKeepWhatWasThere()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QString target = path(QStringLiteral("shot.jpg"));
        bool existing = true;
        // Each situation breaks a different step: the target folder, the room for a name beside
        // the target, the temporary folder, or the size of the temporary file.
        if (situation == "no folder") {
            target = path(QStringLiteral("missing/shot.jpg"));
            existing = false;
        } else if (situation == "long name") {
            // The replacement is written beside the file under a longer name
            // first, which this name leaves no room for.
            target = path(QString(245, QLatin1Char('n')) + QStringLiteral(".jpg"));
        } else if (situation == "no temporary folder") {
            // This folder is never created, so TMPDIR points nowhere. m_temp follows it so the
            // expected message and leftInTemp look at the same place; listing a missing folder
            // gives an empty list.
            m_temp = path(QStringLiteral("tmp/none"));
            qputenv("TMPDIR", QFile::encodeName(m_temp));
        }
        // Every case except the missing folder plants an old file, so each can show that the file
        // was kept.
        if (existing) QVERIFY(plantFile(target, m_oldTime));

        FakeEditor editor;
        frmScreenshot window(editor);
        qirtest::ScriptedServices services;
        services.fileNames << target;
        services.answers << MsgResult::Yes;
        {
            // The 1000-byte limit applies only inside this block, so the temporary JPEG is cut
            // short while the checks afterwards read files normally. Every other case passes
            // RLIM_INFINITY.
            qirtest::FileSizeLimit limit(situation == "full disk" ? 1000 : RLIM_INFINITY);
            QVERIFY(limit.ok());
            save(window);
        }

        const auto messages = services.messages();
        // An existing target first brings the replace question, answered Yes, and then the error;
        // a missing target brings only the error.
        QCOMPARE(messages.size(), existing ? 2 : 1);
        // The two temporary cases put the temporary folder into %1; the others put the target
        // there.
        QCOMPARE(messages.last().text, message.arg(message.contains("temporary") ? m_temp : target));
        QCOMPARE(messages.last().title, QStringLiteral("Error"));
        QCOMPARE(messages.last().icon, qir::MsgIcon::Critical);
        if (existing) {
            QCOMPARE(jpegtest::ReadFile(target), QByteArray("keep"));
            QCOMPARE(modified(target), m_oldTime);
        } else {
            QVERIFY(!QFileInfo::exists(target));
        }
        // The planted file must be the only file left in the test folder, so no partial
        // replacement remains beside it. The tmp folder is a directory and is not counted.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), existing ? 1 : 0);
        QVERIFY(leftInTemp().isEmpty());
    }

    void shouldTakeTheCommentOnlyOnOk_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("comment");
        QTest::newRow("OK") << "ok" << "new";
        QTest::newRow("Cancel") << "cancel" << "old";
        QTest::newRow("close box") << "close" << "old";
    }
    void shouldTakeTheCommentOnlyOnOk()
    {
        QFETCH(QString, how);
        QFETCH(QString, comment);
        // The dialog is shown modeless so the test can drive its buttons directly.
        qirexport::fComment dialog(nullptr);
        dialog.setComment(QStringLiteral("old"));
        QCOMPARE(dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtComment"))->toPlainText(), QStringLiteral("old"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtComment"))->setPlainText(QStringLiteral("new"));
        if (how == "ok") dialog.findChild<QPushButton*>(QStringLiteral("cmdFinish1"))->click();
        if (how == "cancel") dialog.findChild<QPushButton*>(QStringLiteral("cmdFinish0"))->click();
        if (how == "close") dialog.close();
        // All three endings hide the dialog; only cmdFinish1 takes the edited text.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Comment(), comment);
    }
};

QIR_TEST_MAIN(ScreenshotTest)
#include "tst_screenshot.moc"
