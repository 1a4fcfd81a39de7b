// The scheme's file commands on a document alone: a stand-in view holds the
// ticks and records what the window would be told.

#include "platform/schemefile.h"
#include "platform/settings.h"
#include "plugin/EditorGlobals.h"
#include "plugin/document/SchemeDocument.h"
#include "plugin/window/SchemeCommands.h"
#include "plugin/window/SchemeView.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/fixtures.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

using editor::SaveResult;
using editor::SchemeCommands;
using editor::SchemeDocument;
using qir::MsgResult;
using qirtest::bytesOf;
using qirtest::copyFixture;
using qirtest::fixture;

// The declaration lets MsgResult and QList<MsgResult> serve as QTest data columns and be fetched.
Q_DECLARE_METATYPE(qir::MsgResult)

namespace {

// Each entry holds an element's colour channels, 0 to 255, and whether it is ticked.
struct Element {
    int red, green, blue;
    bool shown;
};

// The blue template, element 1 first.
const Element kBlue[60] = {
    {0, 0, 128, true}, {255, 255, 255, true}, {255, 255, 255, true}, {0, 0, 192, true}, {255, 255, 255, true},  // 1
    {255, 255, 255, true}, {0, 0, 192, true}, {64, 64, 64, true}, {255, 255, 255, true}, {160, 0, 0, true},  // 6
    {0, 0, 0, true}, {32, 160, 192, true}, {0, 0, 0, true}, {32, 0, 192, true}, {0, 0, 0, true},  // 11
    {255, 255, 255, true}, {0, 0, 128, true}, {0, 0, 64, true}, {0, 32, 128, true}, {0, 0, 0, true},  // 16
    {255, 255, 255, true}, {64, 192, 192, true}, {32, 32, 192, true}, {96, 224, 0, true}, {0, 0, 0, true},  // 21
    {192, 128, 0, true}, {0, 0, 128, true}, {32, 0, 192, true}, {64, 192, 192, true}, {0, 0, 0, true},  // 26
    {255, 255, 255, true}, {255, 255, 255, true}, {0, 0, 128, true}, {0, 32, 128, true}, {192, 0, 0, false},  // 31
    {255, 255, 255, true}, {0, 0, 192, true}, {0, 32, 128, true}, {64, 192, 192, true}, {0, 0, 128, true},  // 36
    {255, 255, 255, true}, {0, 0, 0, true}, {255, 255, 255, true}, {0, 32, 128, true}, {192, 0, 0, false},  // 41
    {0, 160, 192, true}, {0, 0, 192, true}, {224, 128, 0, true}, {255, 255, 255, true}, {255, 255, 255, true},  // 46
    {0, 192, 192, true}, {0, 0, 0, true}, {0, 0, 0, true}, {0, 32, 192, true}, {0, 0, 0, true},  // 51
    {0, 32, 128, true}, {0, 0, 0, true}, {255, 255, 255, true}, {0, 0, 0, true}, {0, 0, 0, true},  // 56
};

// element is 1-based. Red goes into the low byte, green into the next and blue above, so red 1,
// green 2, blue 3 gives 0x030201, the layout ElementColors uses.
quint32 blueColour(int element)
{
    const Element& e = kBlue[element - 1];
    return quint32(e.red) | quint32(e.green) << 8 | quint32(e.blue) << 16;
}

// What the editor window would show: the ticks, the file label, and how
// often it was told of a new document, the undo history and the recent list.
class FakeView final : public editor::SchemeView {
public:
    // The view keeps a reference to the document, which must outlive it.
    explicit FakeView(SchemeDocument& document) : m_document(document) {}

    QString lang = QStringLiteral("English");
    QString tag = QStringLiteral("2.0.0");
    // Indexed by element number from 1 to kSchemeElements, with index 0 unused. at() throws
    // std::out_of_range on a bad index.
    std::array<bool, qir::kSchemeElements + 1> ticks{};
    // Counts showDocument calls. Failure tests expect 0 to show that a failed load never reached
    // the view.
    int documents = 0;
    QImage background;
    QString fileLabel;
    int undoChanges = 0;
    int recentChanges = 0;

    // Dialogs get no owner widget.
    QWidget* dialogOwner() override { return nullptr; }
    QString language() const override { return lang; }
    QString hostVersion() const override { return tag; }
    bool elementShown(int element) const override { return ticks.at(size_t(element)); }
    void showDocument(const QImage& picture) override
    {
        ++documents;
        background = picture;
        // Ticks are rebuilt from opacity. Any nonzero value, even 1, ticks the element.
        for (int n = 1; n <= qir::kSchemeElements; ++n) ticks[n] = m_document.ElementOpacity[n] != 0;
    }
    void showFileName(const QString& caption) override { fileLabel = caption; }
    void undoHistoryChanged() override { ++undoChanges; }
    void recentFilesChanged() override { ++recentChanges; }

private:
    SchemeDocument& m_document;
};

// The editor's recent list is keyed by phone type, matching the "Orvo" PhoneType set in init.
const QString kEditorRecent = qir::SettingKeys::PluginRecent(QStringLiteral("Orvo"));
const QString kHostRecent = qir::SettingKeys::HostRecent();

// Entry n of a stored recent list, as ReadSetting gives it.
QVariant stored(const QString& key, int n)
{
    // Returns an invalid QVariant where no entry was stored, which lets the tests tell "never
    // written" from an empty string.
    return qir::ReadSetting(key, qir::SettingKeys::RecentValue(n), qir::SettingKind::Text);
}

QString recent(const QString& key, int n)
{
    return stored(key, n).toString();
}

int count(const qirtest::ScriptedServices& services, const QString& kind)
{
    int n = 0;
    // Counts the recorded calls of one kind, such as "open" or "save" dialogs.
    for (const auto& call : services.calls) n += call.kind == kind ? 1 : 0;
    return n;
}

} // namespace

class SchemeCommandsTest : public QObject {
    Q_OBJECT
private:
    // Members are destroyed in reverse order, so the commands go before the view and the view
    // before the document they reference.
    std::unique_ptr<SchemeDocument> m_doc;
    std::unique_ptr<FakeView> m_view;
    std::unique_ptr<SchemeCommands> m_files;
    // A fresh temporary folder comes with each init. Replacing the pointer removes the previous
    // one.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString temp(const QString& name) const { return m_dir->filePath(name); }

    // An edit the user made: one colour changed, the scheme marked.
    void editScheme()
    {
        // The colour of element 1 is read back as colours[0] from a saved file, which is
        // zero-based.
        m_doc->ElementColors[1] = 0x123456;
        m_doc->SchemeModified = true;
    }

private Q_SLOTS:
    // A document that holds the blue template, shown with its ticks.
    void init()
    {
        // Stored settings and the global recent list outlive a test, so both are cleared first.
        qirtest::ClearSettings();
        editor::Globals().RecentFiles.clear();
        m_doc = std::make_unique<SchemeDocument>();
        m_view = std::make_unique<FakeView>(*m_doc);
        m_files = std::make_unique<SchemeCommands>(*m_doc, *m_view);
        m_dir = std::make_unique<QTemporaryDir>();
        for (int n = 1; n <= 60; ++n) {
            m_doc->ElementColors[n] = blueColour(n);
            // Opacity and ticks agree, 100 for shown and 0 for hidden, so a save writes the
            // template unchanged.
            m_doc->ElementOpacity[n] = kBlue[n - 1].shown ? 100 : 0;
            m_view->ticks[n] = kBlue[n - 1].shown;
        }
        m_doc->SchemeName = QStringLiteral("Modrá QIR");
        m_doc->SchemeAuthor = QStringLiteral("abc");
        m_doc->PhoneType = QStringLiteral("Orvo");
    }

    void shouldWriteBlueTemplateByteForByte()
    {
        qirtest::ScriptedServices services;
        const QString path = temp(QStringLiteral("modra.col"));
        m_doc->SchemeModified = true;
        // A history entry proves that saving clears the undo history.
        m_doc->History.Push({3, 1, 2});
        // Saving to a path that does not exist yet asks nothing and shows no dialog.
        QCOMPARE(m_files->SaveScheme(path), SaveResult::Done);
        QVERIFY(services.calls.isEmpty());
        // The written file must match the template fixture byte for byte.
        QCOMPARE(bytesOf(path), bytesOf(fixture(QStringLiteral("blue.col"))));
        QCOMPARE(m_doc->CurrentFile, path);
        QCOMPARE(m_view->fileLabel, QStringLiteral("modra.col"));
        QVERIFY(!m_doc->SchemeModified);
        // Clearing the history notifies the view exactly once.
        QCOMPARE(m_doc->History.Count(), 0);
        QCOMPARE(m_view->undoChanges, 1);

        // Read back into a document that holds something else.
        m_doc->ElementColors.fill(0);
        m_doc->ElementOpacity.fill(100);
        m_view->ticks.fill(true);
        m_doc->SchemeName = QStringLiteral("x");
        m_doc->SchemeAuthor.clear();
        m_doc->History.Push({3, 1, 2});
        QVERIFY(m_files->LoadScheme(fixture(QStringLiteral("blue.col"))));
        for (int n = 1; n <= 60; ++n) {
            QCOMPARE(m_doc->ElementColors[n], blueColour(n));
            QCOMPARE(m_doc->ElementOpacity[n], kBlue[n - 1].shown ? 100 : 0);
            QCOMPARE(m_view->ticks[n], kBlue[n - 1].shown);
        }
        QCOMPARE(m_doc->SchemeName, QStringLiteral("Modrá QIR"));
        QCOMPARE(m_doc->SchemeAuthor, QStringLiteral("abc"));
        QVERIFY(!m_doc->SchemeModified);
        QCOMPARE(m_doc->History.Count(), 0);
        // A successful load tells the view exactly once.
        QCOMPARE(m_view->documents, 1);
        QVERIFY(m_view->background.isNull()); // no picture beside it: the stock picture
        QVERIFY(services.calls.isEmpty());
        // A load leaves the current file and its label to the caller.
        QCOMPARE(m_doc->CurrentFile, path);
        QCOMPARE(m_view->fileLabel, QStringLiteral("modra.col"));
    }

    void shouldWriteTicksAndBareTagWithoutHost()
    {
        qirtest::ScriptedServices services;
        // With an empty host tag, the third line holds only the bare tag.
        m_view->tag.clear();
        QVERIFY(m_files->LoadScheme(fixture(QStringLiteral("visibility-one.col"))));
        // The fixture stores opacity 1 for element 1, which still ticks it.
        QCOMPARE(m_doc->ElementOpacity[1], 1);
        m_view->ticks[35] = true; // element 35 shown by the user
        const QString path = temp(QStringLiteral("ticks.col"));
        QCOMPARE(m_files->SaveScheme(path), SaveResult::Done);
        // Lines end in CR LF, so splitting on LF leaves the trailing CR.
        const QList<QByteArray> lines = bytesOf(path).split('\n');
        QCOMPARE(lines.value(2), QByteArray("QIR.\r"));
        QCOMPARE(lines.value(6), QByteArray("000 000 128 100\r"));
        QCOMPARE(lines.value(40), QByteArray("192 000 000 100\r"));
        // The save also writes 100 back into the document's opacities.
        QCOMPARE(m_doc->ElementOpacity[1], 100);
        QCOMPARE(m_doc->ElementOpacity[35], 100);
    }

    void shouldShowReadFailureOnceAndKeepDocument_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // Each row names a file to open, the expected message in the view's language, and its
        // title.
        QTest::newRow("damaged") << "English" << "damaged.col" << "This file is bad!" << "Error";
        QTest::newRow("damaged, Czech") << "Czech" << "damaged.col" << QStringLiteral("Soubor je zřejmě porušen!")
                                        << "Chyba";
        QTest::newRow("not a scheme, German") << "Deutsch" << "broken.jpg" << "Diese Datei ist nicht farbe Schema!"
                                              << "Fehler";
        QTest::newRow("missing") << "English" << "missing.col" << "File read error!" << "Error";
        QTest::newRow("picture beside cannot be read") << "English" << "broken-picture" << "File read error!"
                                                       << "Error";
        // What guards a file speaks English where the editor has no texts.
        QTest::newRow("unknown language: in English") << "Klingon" << "damaged.col" << "This file is bad!" << "Error";
    }
    void shouldShowReadFailureOnceAndKeepDocument()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, title);
        m_view->lang = language;
        QString path = fixture(file);
        // The scheme itself is valid, but an unreadable picture beside it under the same name
        // fails the whole load.
        if (file == QLatin1String("broken-picture")) {
            path = temp(QStringLiteral("pic.col"));
            QVERIFY(copyFixture(QStringLiteral("blue.col"), path));
            QVERIFY(copyFixture(QStringLiteral("broken.jpg"), temp(QStringLiteral("pic.jpg"))));
        }
        m_doc->CurrentFile = QStringLiteral("/schemes/earlier.col");
        m_view->fileLabel = QStringLiteral("earlier.col");
        m_view->ticks[1] = false;
        m_doc->ElementColors[1] = 0x123456;
        m_doc->History.Push({0, 1, 2});
        // The copy of the whole document lets every field be compared after the failed open.
        const SchemeDocument before = *m_doc;

        qirtest::ScriptedServices services;
        services.fileNames.enqueue(path);
        // The open dialog returns the queued path, and the load of it fails.
        m_files->Open();

        QCOMPARE(count(services, QStringLiteral("open")), 1);
        const auto messages = services.messages();
        // Every row expects exactly one message.
        QCOMPARE(messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(messages.at(0).text, message);
            QCOMPARE(messages.at(0).title, title);
            QCOMPARE(messages.at(0).icon, qir::MsgIcon::Critical);
            QCOMPARE(messages.at(0).buttons, qir::MsgButtons::Ok);
        }
        QVERIFY(m_doc->ElementColors == before.ElementColors);
        QVERIFY(m_doc->ElementOpacity == before.ElementOpacity);
        QCOMPARE(m_doc->SchemeName, before.SchemeName);
        QCOMPARE(m_doc->SchemeAuthor, before.SchemeAuthor);
        QCOMPARE(m_doc->CurrentFile, before.CurrentFile);
        QCOMPARE(m_doc->History.Count(), 1);
        QCOMPARE(m_view->fileLabel, QStringLiteral("earlier.col"));
        QVERIFY(!m_view->ticks[1]);
        QCOMPARE(m_view->documents, 0); // ticks, name and picture stay as they were
        QVERIFY(editor::Globals().RecentFiles.isEmpty());
        // Neither recent list may have been written at all.
        QVERIFY(!stored(kEditorRecent, 1).isValid());
        QVERIFY(!stored(kHostRecent, 1).isValid());
    }

    void shouldOpenSchemeAndPutItOnTopOfBothRecentLists()
    {
        const QStringList earlier{"/s/a.col", "/s/b.col", "/s/c.col", "/s/d.col", "/s/e.col"};
        editor::Globals().RecentFiles = earlier;
        // The host list holds only three entries, fewer than its full length.
        qir::SettingsChange().setHostRecentFiles(earlier.mid(0, 3)).store();
        const QString path = temp(QStringLiteral("opened.col"));
        QVERIFY(copyFixture(QStringLiteral("blue.col"), path));
        m_doc->SchemeName = QStringLiteral("something else");
        m_doc->SchemeModified = true;

        qirtest::ScriptedServices services;
        services.fileNames.enqueue(path);
        // No answer is queued, so the save question comes back cancelled.
        m_files->Open(); // the question is cancelled: nothing opens
        QCOMPARE(services.messages().size(), 1);
        QCOMPARE(services.messages().at(0).text, QStringLiteral("Save changes in actual scheme?"));
        QCOMPARE(count(services, QStringLiteral("open")), 0);
        services.calls.clear();
        // No skips saving and lets the open go ahead.
        services.answers.enqueue(MsgResult::No);
        m_files->Open();

        QCOMPARE(count(services, QStringLiteral("open")), 1);
        // The last recorded call is the open dialog.
        const qir::FileDialogOptions options = services.calls.last().fileOptions;
        QCOMPARE(options.title, QStringLiteral("Open"));
        QCOMPARE(options.filter, QStringLiteral("Files colour Scheme (*.col)"));
        // The document had no current file, so the dialog starts without a file name.
        QVERIFY(options.fileName.isEmpty());
        QCOMPARE(m_doc->CurrentFile, path);
        QCOMPARE(m_view->fileLabel, QStringLiteral("opened.col"));
        QCOMPARE(m_doc->SchemeName, QStringLiteral("Modrá QIR"));
        QVERIFY(!m_doc->SchemeModified);
        QCOMPARE(m_view->recentChanges, 1);

        // The opened path goes on top and e.col drops off the five slots.
        const QStringList expected{path, "/s/a.col", "/s/b.col", "/s/c.col", "/s/d.col"};
        QCOMPARE(editor::Globals().RecentFiles, expected);
        for (int n = 1; n <= 5; ++n) QCOMPARE(recent(kEditorRecent, n), expected.at(n - 1));
        QCOMPARE(recent(kHostRecent, 1), path);
        // Host entries 2 to 4 are the three earlier ones.
        for (int n = 2; n <= 4; ++n) QCOMPARE(recent(kHostRecent, n), earlier.at(n - 2));
        // Entries 5 to 15 are written as empty strings, so the host list is stored at full length.
        for (int n = 5; n <= 15; ++n) {
            QVERIFY(stored(kHostRecent, n).isValid());
            QCOMPARE(recent(kHostRecent, n), QString());
        }
    }

    void shouldTakePictureBesideScheme_data()
    {
        QTest::addColumn<QStringList>("pictures"); // fixture, name beside the scheme
        QTest::addColumn<QRgb>("colour");          // 0: the stock picture
        // The list holds pairs of a fixture and the name it gets beside a.b.col. Only a.jpg and
        // a.gif are picked up, never a.b.jpg, and the jpg wins when both exist.
        QTest::newRow("jpg before gif") << QStringList{"red.jpg", "a.jpg", "green.gif", "a.gif", "green.gif", "a.b.jpg"}
                                        << qRgb(200, 0, 0);
        QTest::newRow("gif") << QStringList{"green.gif", "a.gif", "red.jpg", "a.b.jpg"} << qRgb(0, 200, 0);
        QTest::newRow("none") << QStringList{"red.jpg", "a.b.jpg"} << QRgb(0);
    }
    void shouldTakePictureBesideScheme()
    {
        QFETCH(QStringList, pictures);
        QFETCH(QRgb, colour);
        const QString path = temp(QStringLiteral("a.b.col"));
        QVERIFY(copyFixture(QStringLiteral("blue.col"), path));
        for (int i = 0; i + 1 < pictures.size(); i += 2)
            QVERIFY(copyFixture(pictures.at(i), temp(pictures.at(i + 1))));
        // A non-null background before the load proves that a null one afterwards was set by the
        // load.
        m_view->background = QImage(2, 2, QImage::Format_RGB32);
        qirtest::ScriptedServices services;
        QVERIFY(m_files->LoadScheme(path));
        if (colour == 0) {
            QVERIFY(m_view->background.isNull()); // the stock picture
            return;
        }
        QCOMPARE(m_view->background.size(), QSize(101, 80));
        const QColor got = m_view->background.pixelColor(50, 40);
        const QColor want(colour);
        // Lossy JPEG and GIF colour reduction are allowed up to 8 per channel.
        QVERIFY2(qAbs(got.red() - want.red()) < 8 && qAbs(got.green() - want.green()) < 8 && got.blue() < 8,
                 qPrintable(got.name()));
    }

    void shouldAskBeforeOverwriting_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<MsgResult>>("answers");
        QTest::addColumn<QStringList>("names"); // "old", "new" or "" (dialog cancelled)
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("currentFile");
        // After No, another dialog is shown. An empty queued name cancels it, Cancel at the second
        // question stops, and a new name saves there.
        QTest::newRow("No asks again, then dialog cancelled")
            << "English" << QList<MsgResult>{MsgResult::No} << QStringList{"old", ""} << 2 << false << "";
        QTest::newRow("No, then Cancel") << "English" << QList<MsgResult>{MsgResult::No, MsgResult::Cancel}
                                         << QStringList{"old", "old"} << 2 << false << "";
        QTest::newRow("No, then another name") << "English" << QList<MsgResult>{MsgResult::No}
                                               << QStringList{"old", "new"} << 2 << false << "new";
        QTest::newRow("Yes replaces") << "English" << QList<MsgResult>{MsgResult::Yes} << QStringList{"old"} << 1
                                      << true << "old";
        QTest::newRow("unknown language asks in English, Yes replaces")
            << "Klingon" << QList<MsgResult>{MsgResult::Yes} << QStringList{"old"} << 1 << true << "old";
        QTest::newRow("unknown language asks in English, No asks again")
            << "Klingon" << QList<MsgResult>{MsgResult::No} << QStringList{"old", ""} << 2 << false << "";
    }
    void shouldAskBeforeOverwriting()
    {
        QFETCH(QString, language);
        QFETCH(QList<MsgResult>, answers);
        QFETCH(QStringList, names);
        QFETCH(int, dialogs);
        QFETCH(bool, replaced);
        QFETCH(QString, currentFile);
        m_view->lang = language;
        const QString oldPath = temp(QStringLiteral("old.col"));
        const QString newPath = temp(QStringLiteral("new.col"));
        QVERIFY(copyFixture(QStringLiteral("visibility-one.col"), oldPath));
        const QByteArray oldBytes = bytesOf(oldPath);
        editScheme();

        qirtest::ScriptedServices services;
        for (const MsgResult answer : answers) services.answers.enqueue(answer);
        // An empty name makes that dialog come back cancelled.
        for (const QString& name : names) services.fileNames.enqueue(name.isEmpty() ? QString() : temp(name + ".col"));
        m_files->SaveAs();

        QCOMPARE(count(services, QStringLiteral("save")), dialogs);
        const qir::FileDialogOptions options = services.calls.first().fileOptions;
        // The dialog's title and filter are filled only for English. An unknown language gets
        // empty strings, while its messages fall back to English.
        QCOMPARE(options.title, language == QLatin1String("English") ? QStringLiteral("Save As...") : QString());
        QCOMPARE(options.filter,
                 language == QLatin1String("English") ? QStringLiteral("Colour scheme Files (*.col)") : QString());
        QVERIFY(options.defaultSuffix.isEmpty());
        QVERIFY(options.fileName.isEmpty());
        const auto messages = services.messages();
        // One overwrite question is asked per answer, each time the chosen file already exists.
        QCOMPARE(messages.size(), answers.size());
        for (const auto& m : messages) {
            QCOMPARE(m.text, QStringLiteral("Rewrite existing file?"));
            QCOMPARE(m.title, QStringLiteral("Save as..."));
            QCOMPARE(m.buttons, qir::MsgButtons::YesNoCancel);
            QCOMPARE(m.icon, qir::MsgIcon::Exclamation);
        }
        // The old file is rewritten only after Yes.
        QCOMPARE(bytesOf(oldPath) != oldBytes, replaced);
        QCOMPARE(QFileInfo::exists(newPath), currentFile == QLatin1String("new"));
        QCOMPARE(m_doc->CurrentFile, currentFile.isEmpty() ? QString() : temp(currentFile + ".col"));
        // A current file is set only by a save that went through, and the scheme stays modified
        // otherwise.
        QCOMPARE(m_doc->SchemeModified, currentFile.isEmpty());
    }

    // The file dialogs start beside the scheme's file, Save As with its name
    // (so that saving under the same name needs no typing); a new scheme's
    // dialogs start empty.
    void shouldStartFileDialogsAtTheSchemesFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("scheme with a file") << "earlier.col";
        QTest::newRow("new scheme") << "";
    }
    void shouldStartFileDialogsAtTheSchemesFile()
    {
        QFETCH(QString, file);
        m_doc->CurrentFile = file.isEmpty() ? QString() : temp(file);
        qirtest::ScriptedServices services; // cancels both dialogs
        m_files->Open();
        m_files->SaveAs();
        QCOMPARE(services.calls.size(), 2);
        const qir::FileDialogOptions open = services.calls[0].fileOptions;
        const qir::FileDialogOptions save = services.calls[1].fileOptions;
        // Open starts in the current file's folder, or with no folder for a new scheme.
        QCOMPARE(open.directory, file.isEmpty() ? QString() : m_dir->path());
        QVERIFY(open.fileName.isEmpty());
        QCOMPARE(save.directory, open.directory);
        // Save As gets the bare file name, without its folder.
        QCOMPARE(save.fileName, file);
    }

    void shouldAskAlsoBeforeReplacingHiddenFile()
    {
        // A name starting with a dot still counts as an existing file.
        const QString path = temp(QStringLiteral(".hidden.col"));
        QVERIFY(copyFixture(QStringLiteral("visibility-one.col"), path));
        const QByteArray before = bytesOf(path);
        editScheme();
        qirtest::ScriptedServices services;
        services.answers.enqueue(MsgResult::Cancel);
        // Cancel at the question gives SaveResult::Cancelled.
        QCOMPARE(m_files->SaveScheme(path), SaveResult::Cancelled);
        QCOMPARE(services.messageTexts(), QStringList{"Rewrite existing file?"});
        QCOMPARE(bytesOf(path), before);
        QVERIFY(m_doc->SchemeModified);
    }

    // A save that cannot be written leaves the earlier file whole and the
    // scheme modified; once the cause is gone the same save goes through.
    void shouldKeepEarlierFileWhenSaveFails_data()
    {
        QTest::addColumn<QString>("how"); // "read-only file" or "full disk"
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("read-only file") << "read-only file" << "English" << "File cannot be saved!";
        QTest::newRow("read-only file, Czech") << "read-only file" << "Czech" << QStringLiteral("Soubor nemohl být uložen!");
        QTest::newRow("read-only file, unknown language: in English") << "read-only file" << "Klingon"
                                                                        << "File cannot be saved!";
        QTest::newRow("full disk") << "full disk" << "English" << "File cannot be saved!";
    }
    void shouldKeepEarlierFileWhenSaveFails()
    {
        QFETCH(QString, how);
        QFETCH(QString, language);
        QFETCH(QString, message);
        m_view->lang = language;
        const QString path = temp(QStringLiteral("earlier.col"));
        QVERIFY(copyFixture(QStringLiteral("visibility-one.col"), path));
        const bool readOnly = how == QLatin1String("read-only file");
        // The file is made read-only for its owner.
        if (readOnly) QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const QByteArray before = bytesOf(path);
        m_doc->CurrentFile = path;
        m_view->fileLabel = QStringLiteral("earlier.col");
        editScheme();

        qirtest::ScriptedServices services;
        if (readOnly) {
            m_files->Save();
        } else {
            // The limit lasts only while this object lives, so the second Save below runs without
            // it.
            qirtest::FileSizeLimit limit(512); // about a third of a scheme
            QVERIFY(limit.ok());
            m_files->Save();
        }
        QCOMPARE(services.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(services.messages().at(0).icon, qir::MsgIcon::Critical);
        QCOMPARE(bytesOf(path), before);
        QVERIFY(m_doc->SchemeModified);
        QCOMPARE(m_doc->CurrentFile, path);
        // Hidden files are included in the listing, so a failed save must leave no partial or
        // temporary file behind.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier.col"});

        // Restoring write permission removes the cause of the failure.
        if (readOnly) QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        services.calls.clear();
        m_files->Save();
        QVERIFY(services.messages().isEmpty());
        QVERIFY(!m_doc->SchemeModified);
        // colours[0] holds element 1, edited to 0x123456.
        QCOMPARE(qir::ReadSchemeFile(path).scheme.colours[0], 0x123456u);
    }

    void shouldRequireName_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("German") << "Deutsch" << "Sie geben Schema Name ein!" << "Fehler";
        QTest::newRow("unknown language: in English") << "Klingon" << "Enter name scheme!" << "Error";
    }
    void shouldRequireName()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        QFETCH(QString, title);
        m_view->lang = language;
        const QString path = temp(QStringLiteral("named.col"));
        m_doc->CurrentFile = path;
        m_doc->SchemeName.clear();
        qirtest::ScriptedServices services;
        services.fileNames.enqueue(path);
        // Save and SaveAs each refuse the empty name with a message, and neither shows a dialog.
        m_files->Save();
        m_files->SaveAs();
        const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message, message};
        QCOMPARE(services.messageTexts(), expected);
        if (!message.isEmpty()) QCOMPARE(services.messages().at(0).title, title);
        QCOMPARE(count(services, QStringLiteral("save")), 0);
        // No file is written under the queued name.
        QVERIFY(!QFileInfo::exists(path));
    }

    void shouldOfferToSaveChanges_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file"); // "good", "unwritable" or "" (none yet)
        QTest::addColumn<QList<MsgResult>>("answers");
        QTest::addColumn<QString>("saveAsName");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("written");
        QTest::newRow("No") << "English" << "good" << QList<MsgResult>{MsgResult::No} << "" << true << false << false;
        QTest::newRow("Cancel") << "English" << "good" << QList<MsgResult>{MsgResult::Cancel} << "" << false << true
                                << false;
        QTest::newRow("Yes saves to current file")
            << "English" << "good" << QList<MsgResult>{MsgResult::Yes} << "" << true << false << true;
        QTest::newRow("Yes, Save As gets a name")
            << "English" << "" << QList<MsgResult>{MsgResult::Yes} << "good" << true << false << true;
        QTest::newRow("Yes, Save As cancelled keeps changes")
            << "English" << "" << QList<MsgResult>{MsgResult::Yes} << "" << false << true << false;
        // The current file lies in a missing folder, so the write fails. The second answer, Ok,
        // dismisses the error.
        QTest::newRow("Yes, write fails keeps changes")
            << "English" << "unwritable" << QList<MsgResult>{MsgResult::Yes, MsgResult::Ok} << "" << false << true
            << false;
        // Asked all the same, so a modified scheme can still be closed.
        QTest::newRow("unknown language: asked in English, No")
            << "Klingon" << "good" << QList<MsgResult>{MsgResult::No} << "" << true << false << false;
        QTest::newRow("unknown language: asked in English, Yes saves")
            << "Klingon" << "good" << QList<MsgResult>{MsgResult::Yes} << "" << true << false << true;
        QTest::newRow("unknown language: asked in English, Cancel")
            << "Klingon" << "good" << QList<MsgResult>{MsgResult::Cancel} << "" << false << true << false;
    }
    void shouldOfferToSaveChanges()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QList<MsgResult>, answers);
        QFETCH(QString, saveAsName);
        QFETCH(bool, result);
        QFETCH(bool, modified);
        QFETCH(bool, written);
        m_view->lang = language;
        const QString good = temp(QStringLiteral("good.col"));
        if (file == QLatin1String("good")) m_doc->CurrentFile = good;
        if (file == QLatin1String("unwritable")) m_doc->CurrentFile = temp(QStringLiteral("gone/x.col"));
        editScheme();

        qirtest::ScriptedServices services;
        for (const MsgResult answer : answers) services.answers.enqueue(answer);
        if (!saveAsName.isEmpty()) services.fileNames.enqueue(temp(saveAsName + ".col"));
        // TestMakeProject returns true when the caller may go on to replace the scheme.
        QCOMPARE(m_files->TestMakeProject(), result);
        QCOMPARE(m_doc->SchemeModified, modified);
        // good.col exists only if a save wrote it.
        QCOMPARE(QFileInfo::exists(good), written);
        const auto messages = services.messages();
        QCOMPARE(messages.size(), answers.size());
        if (!messages.isEmpty()) {
            QCOMPARE(messages.at(0).text, QStringLiteral("Save changes in actual scheme?"));
            QCOMPARE(messages.at(0).title, QStringLiteral("Actual scheme"));
            QCOMPARE(messages.at(0).buttons, qir::MsgButtons::YesNoCancel);
            QCOMPARE(messages.at(0).icon, qir::MsgIcon::Exclamation);
        }
        // A second message can only be the failed-write error.
        if (messages.size() > 1) QCOMPARE(messages.at(1).text, QStringLiteral("File cannot be saved!"));

        // Nothing replaces the scheme while its changes are unsaved.
        services.calls.clear();
        if (!result) {
            // Cancel at the repeated question means the open dialog never appears.
            services.answers.enqueue(MsgResult::Cancel);
            m_files->Open();
            QCOMPARE(count(services, QStringLiteral("open")), 0);
        }
    }
};

QIR_TEST_MAIN(SchemeCommandsTest)
#include "tst_schemecommands.moc"
