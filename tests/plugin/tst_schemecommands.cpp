#include "platform/schemefile.h"
#include "platform/settings.h"
#include "plugin/PluginObject.h"
#include "plugin/SchemeCommands.h"
#include "plugin/frmMain.h"
#include "plugin/globals.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/fixtures.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

using editor::frmMain;
using qir::MsgResult;

Q_DECLARE_METATYPE(qir::MsgResult)

using qirtest::bytesOf;
using qirtest::fixture;
using qirtest::copyFixture;

namespace {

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

const QString kEditorRecent = qir::SettingKeys::PluginRecent(QStringLiteral("Orvo"));
const QString kHostRecent = qir::SettingKeys::HostRecent();

// Entry n of a stored recent list, as ReadSetting gives it.
QVariant stored(const QString& key, int n)
{
    return qir::ReadSetting(key, qir::SettingKeys::RecentValue(n), qir::SettingKind::Text);
}

QString recent(const QString& key, int n)
{
    return stored(key, n).toString();
}

QStringList texts(const QList<qirtest::ScriptedServices::Call>& calls)
{
    QStringList result;
    for (const auto& call : calls) result.append(call.text);
    return result;
}

int count(const qirtest::ScriptedServices& services, const QString& kind)
{
    int n = 0;
    for (const auto& call : services.calls) n += call.kind == kind ? 1 : 0;
    return n;
}

// The window as a loaded editor holds it, with the blue template's colours,
// ticks and name put in directly.
void setBlue(frmMain* w)
{
    editor::SchemeDocument& doc = w->document();
    doc.EditorReady = false;
    for (int n = 1; n <= 60; ++n) {
        const Element& e = kBlue[n - 1];
        doc.ElementColors[n] = quint32(e.red) | quint32(e.green) << 8 | quint32(e.blue) << 16;
        doc.ElementOpacity[n] = e.shown ? 100 : 0;
    }
    w->ShowFlagsInList();
    doc.SchemeName = QStringLiteral("Modrá QIR");
    w->txtName->setText(doc.SchemeName);
    doc.SchemeAuthor = QStringLiteral("abc");
    doc.EditorReady = true;
    doc.SchemeModified = false;
}

// An edit the user made: one colour changed, the scheme marked.
void editScheme(frmMain* w)
{
    w->document().ElementColors[1] = 0x123456;
    w->document().SchemeModified = true;
}

} // namespace

class SchemeCommandsTest : public QObject {
    Q_OBJECT
private:
    frmMain* m_w = nullptr;
    QObject m_host;
    QTemporaryDir* m_dir = nullptr;

    QString temp(const QString& name) const { return m_dir->filePath(name); }

private Q_SLOTS:
    void init()
    {
        qirtest::ClearSettings();
        editor::Globals().RecentFiles.clear();
        editor::Globals().RunPath.clear();
        m_host.setProperty("Tag", QStringLiteral("2.0.0"));
        m_w = frmMain::loadInstance();
        m_w->setHostWindow(&m_host);
        editor::Globals().CurrentLanguage = QStringLiteral("English");
        setBlue(m_w);
        m_dir = new QTemporaryDir;
    }
    void cleanup()
    {
        if (frmMain* w = frmMain::instance()) {
            w->document().SchemeModified = false;
            delete w;
        }
        delete m_dir;
        m_dir = nullptr;
    }

    void shouldWriteBlueTemplateByteForByte()
    {
        qirtest::ScriptedServices services;
        const QString path = temp(QStringLiteral("modra.col"));
        m_w->document().SchemeModified = true;
        QCOMPARE(m_w->SaveScheme(path), int(editor::SaveDone));
        QVERIFY(services.calls.isEmpty());
        QCOMPARE(bytesOf(path), bytesOf(fixture(QStringLiteral("blue.col"))));
        QCOMPARE(m_w->document().CurrentFile, path);
        QCOMPARE(m_w->lblFile->text(), QStringLiteral("modra.col"));
        QVERIFY(!m_w->document().SchemeModified);

        // Read back into a document that holds something else.
        editor::SchemeDocument& doc = m_w->document();
        doc.ElementColors.fill(0);
        doc.ElementOpacity.fill(100);
        m_w->ShowFlagsInList();
        doc.SchemeName = QStringLiteral("x");
        doc.SchemeAuthor.clear();
        QVERIFY(m_w->LoadScheme(fixture(QStringLiteral("blue.col"))));
        for (int n = 1; n <= 60; ++n) {
            const Element& e = kBlue[n - 1];
            QCOMPARE(doc.ElementColors[n], quint32(e.red) | quint32(e.green) << 8 | quint32(e.blue) << 16);
            QCOMPARE(doc.ElementOpacity[n], e.shown ? 100 : 0);
            QCOMPARE(m_w->lstItem->item(n - 1)->checkState(), e.shown ? Qt::Checked : Qt::Unchecked);
        }
        QCOMPARE(doc.SchemeName, QStringLiteral("Modrá QIR"));
        QCOMPARE(m_w->txtName->text(), QStringLiteral("Modrá QIR"));
        QCOMPARE(doc.SchemeAuthor, QStringLiteral("abc"));
        QVERIFY(!doc.SchemeModified);
        QVERIFY(doc.EditorReady);
        QVERIFY(m_w->lstItem->isEnabled());
        QCOMPARE(m_w->lstItem->currentRow(), 0);
        QVERIFY(services.calls.isEmpty());
    }

    void shouldWriteTicksAndBareTagWithoutHost()
    {
        qirtest::ScriptedServices services;
        m_w->setHostWindow(nullptr);
        QVERIFY(m_w->LoadScheme(fixture(QStringLiteral("visibility-one.col"))));
        QCOMPARE(m_w->document().ElementOpacity[1], 1);
        m_w->lstItem->item(34)->setCheckState(Qt::Checked); // element 35 shown by the user
        const QString path = temp(QStringLiteral("ticks.col"));
        QCOMPARE(m_w->SaveScheme(path), int(editor::SaveDone));
        const QList<QByteArray> lines = bytesOf(path).split('\n');
        QCOMPARE(lines.value(2), QByteArray("QIR.\r"));
        QCOMPARE(lines.value(6), QByteArray("000 000 128 100\r"));
        QCOMPARE(lines.value(40), QByteArray("192 000 000 100\r"));
        QCOMPARE(m_w->document().ElementOpacity[1], 100);
        QCOMPARE(m_w->document().ElementOpacity[35], 100);
    }

    void shouldShowReadFailureOnceAndKeepDocument_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("damaged") << "English" << "damaged.col" << "This file is bad!" << "Error";
        QTest::newRow("damaged, Czech") << "Czech" << "damaged.col" << QStringLiteral("Soubor je zřejmě porušen!")
                                        << "Chyba";
        QTest::newRow("not a scheme, German") << "Deutsch" << "broken.jpg" << "Diese Datei ist nicht farbe Schema!"
                                              << "Fehler";
        QTest::newRow("missing") << "English" << "missing.col" << "File read error!" << "Error";
        QTest::newRow("picture beside cannot be read") << "English" << "broken-picture" << "File read error!"
                                                       << "Error";
        QTest::newRow("unknown language: no message") << "Klingon" << "damaged.col" << "" << "";
    }
    void shouldShowReadFailureOnceAndKeepDocument()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, title);
        editor::Globals().CurrentLanguage = language;
        QString path = fixture(file);
        if (file == QLatin1String("broken-picture")) {
            path = temp(QStringLiteral("pic.col"));
            QVERIFY(copyFixture(QStringLiteral("blue.col"), path));
            QVERIFY(copyFixture(QStringLiteral("broken.jpg"), temp(QStringLiteral("pic.jpg"))));
        }
        editor::SchemeDocument& doc = m_w->document();
        doc.CurrentFile = QStringLiteral("/schemes/earlier.col");
        m_w->lblFile->setText(QStringLiteral("earlier.col"));
        m_w->lstItem->item(0)->setCheckState(Qt::Unchecked);
        const QImage picture(3, 3, QImage::Format_RGB32);
        m_w->picBkgrImage = picture;
        doc.ElementColors[1] = 0x123456;
        doc.SchemeModified = false; // the tick above counts as an edit; no save question wanted here
        const editor::SchemeDocument before = doc;

        qirtest::ScriptedServices services;
        services.fileNames.enqueue(path);
        m_w->mnuOtevritIco_Click();

        QCOMPARE(count(services, QStringLiteral("open")), 1);
        const auto messages = services.messages();
        QCOMPARE(messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(messages.at(0).text, message);
            QCOMPARE(messages.at(0).title, title);
            QCOMPARE(messages.at(0).icon, qir::MsgIcon::Critical);
            QCOMPARE(messages.at(0).buttons, qir::MsgButtons::Ok);
        }
        QVERIFY(doc.ElementColors == before.ElementColors);
        QVERIFY(doc.ElementOpacity == before.ElementOpacity);
        QCOMPARE(doc.SchemeName, before.SchemeName);
        QCOMPARE(doc.SchemeAuthor, before.SchemeAuthor);
        QCOMPARE(doc.CurrentFile, before.CurrentFile);
        QCOMPARE(m_w->lblFile->text(), QStringLiteral("earlier.col"));
        QCOMPARE(m_w->lstItem->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(m_w->picBkgrImage, picture);
        QVERIFY(editor::Globals().RecentFiles.isEmpty());
        QVERIFY(!stored(kEditorRecent, 1).isValid());
        QVERIFY(!stored(kHostRecent, 1).isValid());
    }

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
        if (allShown) bytes.replace("192 000 000 000", "192 000 000 100"); // elements 35 and 45
        const QString path = temp(QStringLiteral("safe.col"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        m_w->chkSecure->setChecked(tickedBefore);
        qirtest::ScriptedServices services;
        QVERIFY(m_w->LoadScheme(path));
        QCOMPARE(m_w->chkSecure->isChecked(), tickedAfter);
    }

    void shouldOpenSchemeAndPutItOnTopOfBothRecentLists()
    {
        const QStringList earlier{"/s/a.col", "/s/b.col", "/s/c.col", "/s/d.col", "/s/e.col"};
        editor::Globals().RecentFiles = earlier;
        qir::SettingsChange().setHostRecentFiles(earlier.mid(0, 3)).store();
        const QString path = temp(QStringLiteral("opened.col"));
        QVERIFY(copyFixture(QStringLiteral("blue.col"), path));
        m_w->txtName->setText(QStringLiteral("something else"));

        qirtest::ScriptedServices services;
        services.fileNames.enqueue(path);
        m_w->mnuOtevritIco_Click(); // the name change counts as an edit
        QCOMPARE(services.messages().size(), 1);
        QCOMPARE(services.messages().at(0).text, QStringLiteral("Save changes in actual scheme?"));
        services.calls.clear();
        services.answers.enqueue(MsgResult::No);
        services.fileNames.enqueue(path);
        m_w->mnuOtevritIco_Click();

        QCOMPARE(count(services, QStringLiteral("open")), 1);
        const qir::FileDialogOptions options = services.calls.last().fileOptions;
        QCOMPARE(options.title, QStringLiteral("Open"));
        QCOMPARE(options.filter, QStringLiteral("Files colour Scheme (*.col)"));
        QVERIFY(options.fileName.isEmpty());
        QCOMPARE(m_w->document().CurrentFile, path);
        QCOMPARE(m_w->lblFile->text(), QStringLiteral("opened.col"));
        QCOMPARE(m_w->txtName->text(), QStringLiteral("Modrá QIR"));
        QVERIFY(!m_w->document().SchemeModified);

        const QStringList expected{path, "/s/a.col", "/s/b.col", "/s/c.col", "/s/d.col"};
        QCOMPARE(editor::Globals().RecentFiles, expected);
        for (int n = 1; n <= 5; ++n) QCOMPARE(recent(kEditorRecent, n), expected.at(n - 1));
        QCOMPARE(recent(kHostRecent, 1), path);
        for (int n = 2; n <= 4; ++n) QCOMPARE(recent(kHostRecent, n), earlier.at(n - 2));
        for (int n = 5; n <= 15; ++n) {
            QVERIFY(stored(kHostRecent, n).isValid());
            QCOMPARE(recent(kHostRecent, n), QString());
        }
    }

    void shouldTakePictureBesideScheme_data()
    {
        QTest::addColumn<QStringList>("pictures"); // fixture, name beside the scheme
        QTest::addColumn<QRgb>("colour");          // 0: the stock picture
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
        m_w->picBkgrImage = QImage(2, 2, QImage::Format_RGB32);
        qirtest::ScriptedServices services;
        QVERIFY(m_w->LoadScheme(path));
        if (colour == 0) {
            QCOMPARE(m_w->picBkgrImage, m_w->picOrig);
            return;
        }
        QCOMPARE(m_w->picBkgrImage.size(), QSize(101, 80));
        const QColor got = m_w->picBkgrImage.pixelColor(50, 40);
        const QColor want(colour);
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
        QTest::newRow("No asks again, then dialog cancelled")
            << "English" << QList<MsgResult>{MsgResult::No} << QStringList{"old", ""} << 2 << false << "";
        QTest::newRow("No, then Cancel") << "English" << QList<MsgResult>{MsgResult::No, MsgResult::Cancel}
                                         << QStringList{"old", "old"} << 2 << false << "";
        QTest::newRow("No, then another name") << "English" << QList<MsgResult>{MsgResult::No}
                                               << QStringList{"old", "new"} << 2 << false << "new";
        QTest::newRow("Yes replaces") << "English" << QList<MsgResult>{MsgResult::Yes} << QStringList{"old"} << 1
                                      << true << "old";
        QTest::newRow("unknown language replaces unasked")
            << "Klingon" << QList<MsgResult>{} << QStringList{"old"} << 1 << true << "old";
    }
    void shouldAskBeforeOverwriting()
    {
        QFETCH(QString, language);
        QFETCH(QList<MsgResult>, answers);
        QFETCH(QStringList, names);
        QFETCH(int, dialogs);
        QFETCH(bool, replaced);
        QFETCH(QString, currentFile);
        editor::Globals().CurrentLanguage = language;
        const QString oldPath = temp(QStringLiteral("old.col"));
        const QString newPath = temp(QStringLiteral("new.col"));
        QVERIFY(copyFixture(QStringLiteral("visibility-one.col"), oldPath));
        const QByteArray oldBytes = bytesOf(oldPath);
        editScheme(m_w);

        qirtest::ScriptedServices services;
        for (const MsgResult answer : answers) services.answers.enqueue(answer);
        for (const QString& name : names) services.fileNames.enqueue(name.isEmpty() ? QString() : temp(name + ".col"));
        m_w->mnuSaveAsIco_Click();

        QCOMPARE(count(services, QStringLiteral("save")), dialogs);
        const qir::FileDialogOptions options = services.calls.first().fileOptions;
        QCOMPARE(options.title, language == QLatin1String("English") ? QStringLiteral("Save As...") : QString());
        QCOMPARE(options.filter,
                 language == QLatin1String("English") ? QStringLiteral("Colour scheme Files (*.col)") : QString());
        QVERIFY(options.defaultSuffix.isEmpty());
        QVERIFY(options.fileName.isEmpty());
        const auto messages = services.messages();
        QCOMPARE(messages.size(), answers.size());
        for (const auto& m : messages) {
            QCOMPARE(m.text, QStringLiteral("Rewrite existing file?"));
            QCOMPARE(m.title, QStringLiteral("Save as..."));
            QCOMPARE(m.buttons, qir::MsgButtons::YesNoCancel);
            QCOMPARE(m.icon, qir::MsgIcon::Exclamation);
        }
        QCOMPARE(bytesOf(oldPath) != oldBytes, replaced);
        QCOMPARE(QFileInfo::exists(newPath), currentFile == QLatin1String("new"));
        QCOMPARE(m_w->document().CurrentFile, currentFile.isEmpty() ? QString() : temp(currentFile + ".col"));
        QCOMPARE(m_w->document().SchemeModified, currentFile.isEmpty());
    }

    void shouldAskAlsoBeforeReplacingHiddenFile()
    {
        const QString path = temp(QStringLiteral(".hidden.col"));
        QVERIFY(copyFixture(QStringLiteral("visibility-one.col"), path));
        const QByteArray before = bytesOf(path);
        editScheme(m_w);
        qirtest::ScriptedServices services;
        services.answers.enqueue(MsgResult::Cancel);
        QCOMPARE(m_w->SaveScheme(path), int(editor::SaveCancelled));
        QCOMPARE(texts(services.messages()), QStringList{"Rewrite existing file?"});
        QCOMPARE(bytesOf(path), before);
        QVERIFY(m_w->document().SchemeModified);
    }

    void shouldRefuseReadOnlyTarget_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << "English" << "File cannot be saved!";
        QTest::newRow("Czech") << "Czech" << QStringLiteral("Soubor nemohl být uložen!");
        QTest::newRow("unknown language: no message") << "Klingon" << "";
    }
    void shouldRefuseReadOnlyTarget()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        editor::Globals().CurrentLanguage = language;
        const QString path = temp(QStringLiteral("locked.col"));
        QVERIFY(copyFixture(QStringLiteral("visibility-one.col"), path));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const QByteArray before = bytesOf(path);
        m_w->document().CurrentFile = path;
        m_w->lblFile->setText(QStringLiteral("locked.col"));
        editScheme(m_w);

        qirtest::ScriptedServices services;
        m_w->mnuUlozitIco_Click();
        QCOMPARE(texts(services.messages()), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(services.messages().at(0).icon, qir::MsgIcon::Critical);
        QCOMPARE(bytesOf(path), before);
        QVERIFY(m_w->document().SchemeModified);
        QCOMPARE(m_w->document().CurrentFile, path);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void shouldKeepEarlierFileWhenDiskFillsUp()
    {
        const QString path = temp(QStringLiteral("full.col"));
        QVERIFY(copyFixture(QStringLiteral("visibility-one.col"), path));
        const QByteArray before = bytesOf(path);
        m_w->document().CurrentFile = path;
        editScheme(m_w);

        qirtest::ScriptedServices services;
        {
            qirtest::FileSizeLimit limit(512); // about a third of a scheme
            QVERIFY(limit.ok());
            m_w->mnuUlozitIco_Click();
        }
        QCOMPARE(texts(services.messages()), QStringList{"File cannot be saved!"});
        QCOMPARE(bytesOf(path), before);
        QVERIFY(m_w->document().SchemeModified);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"full.col"});
        m_w->mnuUlozitIco_Click(); // room again: the same save goes through
        QCOMPARE(services.messages().size(), 1);
        QVERIFY(!m_w->document().SchemeModified);
        QCOMPARE(qir::ReadSchemeFile(path).scheme.colours[0], 0x123456u);
    }

    void shouldRequireName_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("German") << "Deutsch" << "Sie geben Schema Name ein!";
        QTest::newRow("unknown language: no message") << "Klingon" << "";
    }
    void shouldRequireName()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        editor::Globals().CurrentLanguage = language;
        const QString path = temp(QStringLiteral("named.col"));
        m_w->document().CurrentFile = path;
        m_w->txtName->clear();
        qirtest::ScriptedServices services;
        services.fileNames.enqueue(path);
        m_w->mnuUlozitIco_Click();
        m_w->mnuSaveAsIco_Click();
        const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message, message};
        QCOMPARE(texts(services.messages()), expected);
        if (!message.isEmpty()) QCOMPARE(services.messages().at(0).title, QStringLiteral("Fehler"));
        QCOMPARE(count(services, QStringLiteral("save")), 0);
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
        QTest::newRow("Yes, write fails keeps changes")
            << "English" << "unwritable" << QList<MsgResult>{MsgResult::Yes, MsgResult::Ok} << "" << false << true
            << false;
        QTest::newRow("unknown language counts as Cancel")
            << "Klingon" << "good" << QList<MsgResult>{} << "" << false << true << false;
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
        editor::Globals().CurrentLanguage = language;
        const QString good = temp(QStringLiteral("good.col"));
        if (file == QLatin1String("good")) m_w->document().CurrentFile = good;
        if (file == QLatin1String("unwritable")) m_w->document().CurrentFile = temp(QStringLiteral("gone/x.col"));
        editScheme(m_w);

        qirtest::ScriptedServices services;
        for (const MsgResult answer : answers) services.answers.enqueue(answer);
        if (!saveAsName.isEmpty()) services.fileNames.enqueue(temp(saveAsName + ".col"));
        QCOMPARE(m_w->TestMakeProject(), result);
        QCOMPARE(m_w->document().SchemeModified, modified);
        QCOMPARE(QFileInfo::exists(good), written);
        const auto messages = services.messages();
        QCOMPARE(messages.size(), answers.size());
        if (!messages.isEmpty()) {
            QCOMPARE(messages.at(0).text, QStringLiteral("Save changes in actual scheme?"));
            QCOMPARE(messages.at(0).title, QStringLiteral("Actual scheme"));
            QCOMPARE(messages.at(0).buttons, qir::MsgButtons::YesNoCancel);
            QCOMPARE(messages.at(0).icon, qir::MsgIcon::Exclamation);
        }
        if (messages.size() > 1) QCOMPARE(messages.at(1).text, QStringLiteral("File cannot be saved!"));

        // Nothing replaces the scheme while its changes are unsaved.
        services.calls.clear();
        if (!result) {
            services.answers.enqueue(MsgResult::Cancel);
            m_w->mnuOtevritIco_Click();
            QCOMPARE(count(services, QStringLiteral("open")), 0);
        }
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
        for (const MsgResult answer : answers) services.answers.enqueue(answer);
        if (how == QLatin1String("exit")) {
            m_w->mnuKonecIco_Click();
        } else {
            m_w->RenderAborted = how == QLatin1String("render aborted");
            m_w->close();
        }
        QCOMPARE(services.messages().size(), answers.size());
        if (closed) {
            QTRY_VERIFY(!frmMain::instance());
            return;
        }
        QTest::qWait(10);
        QVERIFY(frmMain::instance());
        QVERIFY(m_w->isVisible());
        QVERIFY(m_w->document().SchemeModified);
    }

    void shouldMarkModifiedOnlyForNameChangesOfUser()
    {
        editor::SchemeDocument& doc = m_w->document();
        doc.EditorReady = false;
        m_w->txtName->setText(QStringLiteral("Filled by code"));
        QCOMPARE(doc.SchemeName, QStringLiteral("Filled by code"));
        QVERIFY(!doc.SchemeModified);
        doc.EditorReady = true;
        m_w->txtName->setFocus();
        QTest::keyClicks(m_w->txtName, QStringLiteral("!"));
        QCOMPARE(doc.SchemeName, QStringLiteral("Filled by code!"));
        QVERIFY(doc.SchemeModified);
    }

    void shouldOpenPathOfRunAtFirstActivation_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opened");
        QTest::newRow("quoted path") << "blue.col" << true;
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
        QString quoted = QLatin1Char('"') + path + QLatin1Char('"');
        QCOMPARE(object.Run(host, quoted), QString());
        frmMain* w = frmMain::instance();
        QVERIFY(w);
        const QString lblBefore = w->lblFile->text();
        editor::Globals().CurrentLanguage = QStringLiteral("English");
        if (opened) {
            QTRY_COMPARE(w->document().CurrentFile, path);
            QCOMPARE(w->lblFile->text(), QStringLiteral("run me.col"));
            QCOMPARE(w->txtName->text(), QStringLiteral("Modrá QIR"));
            QCOMPARE(recent(kEditorRecent, 1), path);
            QCOMPARE(recent(kHostRecent, 1), path);
            QVERIFY(services.messages().isEmpty());
        } else {
            QTRY_COMPARE(services.messages().size(), 1);
            QCOMPARE(services.messages().at(0).text, QStringLiteral("This file is bad!"));
            QVERIFY(w->document().CurrentFile.isEmpty());
            QCOMPARE(w->lblFile->text(), lblBefore);
        }
        QVERIFY(!w->document().SchemeModified);
    }
};

QIR_TEST_MAIN(SchemeCommandsTest)
#include "tst_schemecommands.moc"
