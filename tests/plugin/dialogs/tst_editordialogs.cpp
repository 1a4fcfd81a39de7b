// The editor's dialogs through their launchers: each marks ModalShown first
// and runs its window modally; the background picture, the safe-scheme help
// and the flash advice with what they show.

#include "plugin/EditorGlobals.h"
#include "plugin/dialogs/frmAutor.h"
#include "plugin/dialogs/frmFlash.h"
#include "plugin/dialogs/frmPicture.h"
#include "plugin/dialogs/frmPlugin.h"
#include "plugin/dialogs/frmSecure.h"
#include "plugin/document/BackgroundPicture.h"
#include "plugin/preview/PictureBox.h"
#include "plugin/window/frmMain.h"
#include "tests/plugin/EditorFixture.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/okdialogs.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

using editor::frmMain;
using editortest::ui;

namespace {

// Runs the dialog's own steps in place of exec: shows it, lets the test act
// on it and returns its result; the dialog must be closed by then.
using DialogSteps = std::function<void(QDialog&)>;

// Installs a runner that the window uses in place of exec for every modal dialog. For each dialog
// it records the object name, shows it, hands it to steps and rejects it if steps left it open, so
// the runner always returns a finished result. A dialog run while ModalShown is still false is
// recorded as "frmAutor before ModalShown", so a comparison against the plain name fails.
void runDialogsWith(frmMain& w, const DialogSteps& steps, QStringList* seen = nullptr)
{
    // The lambda copies steps and the seen pointer, so it outlives this call. The list that seen
    // points to must stay alive for as long as the window may run a dialog.
    w.setModalRunner([steps, seen](QDialog& dialog) {
        if (seen) seen->append(dialog.objectName() + (editor::Globals().ModalShown ? "" : " before ModalShown"));
        dialog.show();
        steps(dialog);
        // A test that only inspects the dialog leaves it open; rejecting it here makes the result
        // Rejected in that case.
        if (dialog.isVisible()) dialog.reject();
        return dialog.result();
    });
}

// Around a colour: JPEG blocks keep a plain area close to it.
bool near(QRgb a, QRgb b)
{
    // Each channel may differ by at most 39. A JPEG green decoded as (10,190,5) passes against
    // (0,200,0), while (0,160,0) fails because its green differs by exactly 40.
    return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 && qAbs(qBlue(a) - qBlue(b)) < 40;
}

// A BMP header of a picture far larger than any background, without pixels.
QByteArray hugeBmpHeader()
{
    // 54 bytes hold a 14-byte file header and a 40-byte info header. The file size at offset 2 and
    // the pixel offset at 10 are both 54, so the file ends where the pixels would begin. The
    // header claims 30000x30000 at 24 bits, about 2.7 GB of pixel data, none of which is present.
    QByteArray bytes(54, '\0');
    // Writes v little-endian into four bytes. For example, 30000 is 0x7530 and is stored as 0x30,
    // 0x75, 0, 0.
    const auto put32 = [&bytes](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 30000); // width
    put32(22, 30000); // height
    bytes[26] = 1;    // planes
    bytes[28] = 24;   // bits per pixel
    return bytes;
}

} // namespace

class EditorDialogsTest : public QObject {
    Q_OBJECT
private:
    // Created fresh in init for each test function and closed in cleanup.
    frmMain* m_w = nullptr;
    // One temporary directory serves every test in the class. Files written into it under the same
    // name, such as broken.jpg, are replaced on each row.
    QTemporaryDir m_dir;

    QString temp(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // Resets the shared editor state before loading, so globals set by an earlier test do not leak
    // into this one. The language is set after loading, so each test starts in English.
    void init()
    {
        editortest::resetEditorState();
        m_w = editortest::loadEditor();
        editor::Globals().CurrentLanguage = QStringLiteral("English");
    }
    void cleanup()
    {
        // Clears the modified mark before the editor is closed, so every test ends with an
        // unmodified scheme whatever it edited.
        m_w->document().SchemeModified = false;
        editortest::closeEditor();
    }

    // Launchers named mnu… are reached through the menu; the others are buttons that get clicked.
    // Two launchers each lead to frmFlash and to frmSecure.
    void shouldMarkModalShownAndRunEachDialog_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("cmdAutor") << "cmdAutor" << "frmAutor";
        QTest::newRow("cmdBackPicture") << "cmdBackPicture" << "frmPicture";
        QTest::newRow("cmdFlash") << "cmdFlash" << "frmFlash";
        QTest::newRow("mnuFlashIco") << "mnuFlashIco" << "frmFlash";
        QTest::newRow("cmdSecure") << "cmdSecure" << "frmSecure";
        QTest::newRow("mnuSecureIco") << "mnuSecureIco" << "frmSecure";
        QTest::newRow("mnuAboutIco") << "mnuAboutIco" << "frmPlugin";
    }

    void shouldMarkModalShownAndRunEachDialog()
    {
        QFETCH(QString, launcher);
        QFETCH(QString, dialog);
        // A plain QObject with a dynamic Visible property acts as the host window. The test reads
        // the property back once the dialog is gone.
        QObject host;
        host.setProperty("Visible", true);
        m_w->setHostWindow(&host);
        QStringList seen;
        // The steps only check modality; the runner itself then rejects the dialog.
        runDialogsWith(*m_w, [](QDialog& d) { QVERIFY(d.isModal()); }, &seen);
        if (launcher.startsWith(QLatin1String("mnu")))
            editortest::choose(*m_w, qPrintable(launcher));
        else
            ui(m_w).find<QAbstractButton>(launcher)->click();
        // Exactly one entry, without the " before ModalShown" suffix, proves that one dialog ran
        // and that ModalShown was already set when it did.
        QCOMPARE(seen, QStringList{dialog});
        QVERIFY(editor::Globals().ModalShown);
        // The return is an activation that only hides the host window.
        QCOMPARE(host.property("Visible").toBool(), false);
    }

    // The title bar's buttons, as a window manager that follows the
    // window's hints shows them: the editor window can be minimised, and no
    // window can be maximised; its dialogs and the screenshot window offer
    // only the close box.
    void shouldOfferOnlyTheirOwnWindowButtons_data()
    {
        QTest::addColumn<QString>("launcher"); // "" for the editor window itself
        QTest::addColumn<bool>("minimise");
        QTest::newRow("editor window") << "" << true;
        QTest::newRow("About window") << "mnuAboutIco" << false;
        QTest::newRow("author dialog") << "cmdAutor" << false;
        QTest::newRow("screenshot window") << "mnuCreateScreenIco" << false;
    }
    void shouldOfferOnlyTheirOwnWindowButtons()
    {
        QFETCH(QString, launcher);
        QFETCH(bool, minimise);
        // Starts with the editor window's own flags. For rows with a launcher, the runner replaces
        // them with the dialog's flags.
        Qt::WindowFlags flags = m_w->windowFlags();
        if (!launcher.isEmpty()) {
            bool shown = false;
            runDialogsWith(*m_w, [&](QDialog& d) {
                flags = d.windowFlags();
                shown = true;
            });
            if (launcher.startsWith(QLatin1String("mnu")))
                editortest::choose(*m_w, qPrintable(launcher));
            else
                ui(m_w).find<QAbstractButton>(launcher)->click();
            // Guards against a launcher that opens nothing, which would leave the editor's flags
            // to be checked in place of the dialog's.
            QVERIFY(shown);
        }
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimise);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }

    void shouldSkipFirstActivationStepsOnReturnFromAbout()
    {
        // Sets values that a first activation would change. The speed text, the blink box and the
        // recent list must all survive the activation that follows closing About.
        editor::Globals().CpuSpeedText = QStringLiteral("200");
        ui(m_w).chkBlink->setChecked(true);
        editor::Globals().RecentFiles = QStringList{QStringLiteral("/nowhere/kept.col")};
        // Return closes About through its default button.
        runDialogsWith(*m_w, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); });
        editortest::choose(*m_w, "mnuAboutIco");
        QVERIFY(ui(m_w).chkBlink->isChecked());
        QCOMPARE(editor::Globals().RecentFiles, QStringList{QStringLiteral("/nowhere/kept.col")});
    }

    void shouldSetStockBackgroundWhenOkWithoutBrowsing()
    {
        // The picture is 101x80 and red, so it can never equal the stock picture, and the
        // comparisons below can tell the two apart.
        QImage red(101, 80, QImage::Format_RGB32);
        red.fill(Qt::red);
        m_w->setBackgroundPicture(red);
        runDialogsWith(*m_w, [&red](QDialog& d) {
            auto& picture = static_cast<editor::frmPicture&>(d);
            // The old pane shows the current background and the new pane starts with the stock
            // picture. OK without browsing therefore applies the stock picture.
            QCOMPARE(picture.picOld->image(), red);
            QCOMPARE(picture.picNew->image(), frmMain::StockPicture());
            picture.cmdOK->click();
        });
        ui(m_w).cmdBackPicture->click();
        QCOMPARE(m_w->backgroundPicture(), frmMain::StockPicture());
    }

    void shouldKeepBackgroundWhenCancelled()
    {
        QImage red(101, 80, QImage::Format_RGB32);
        red.fill(Qt::red);
        m_w->setBackgroundPicture(red);
        // Cancel must leave the red background in place, even though the new pane holds the stock
        // picture.
        runDialogsWith(*m_w, [](QDialog& d) { static_cast<editor::frmPicture&>(d).cmdCancel->click(); });
        ui(m_w).cmdBackPicture->click();
        QCOMPARE(m_w->backgroundPicture(), red);
    }

    void shouldShowTopLeftOfLargerPictureOnScreen0()
    {
        // Green where screen 0 shows the picture, red beyond it.
        QImage large(300, 200, QImage::Format_RGB32);
        // Only the top-left 101x80 of the picture is green. Saving as JPEG at quality 95 shifts
        // the colours, so the check below uses near() and not an exact match.
        large.fill(QColor(255, 0, 0));
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 101; ++x) large.setPixel(x, y, qRgb(0, 200, 0));
        const QString path = temp(QStringLiteral("large.jpg"));
        QVERIFY(large.save(path, "JPEG", 95));
        // Screen 0 over a plain blue background tells where the background shows.
        QImage blue(101, 80, QImage::Format_RGB32);
        blue.fill(qRgb(0, 0, 255));
        m_w->setBackgroundPicture(blue);
        // The background is blue and written without JPEG, so the background pixels of screen 0
        // can be found by exact comparison with blue.
        m_w->DrawPreviews(editor::PreviewsToDraw::All());
        const QImage before = m_w->previewImage(0).convertToFormat(QImage::Format_RGB32);

        qirtest::ScriptedServices services;
        // The queued path answers the dialog's one open-file request.
        services.fileNames.enqueue(path);
        runDialogsWith(*m_w, [&path](QDialog& d) {
            auto& picture = static_cast<editor::frmPicture&>(d);
            picture.cmdBackPicture->click();
            QCOMPARE(picture.txtCesta->text(), path);
            QCOMPARE(picture.picNew->image().size(), QSize(300, 200));
            picture.cmdOK->click();
        });
        ui(m_w).cmdBackPicture->click();
        QCOMPARE(m_w->backgroundPicture().size(), QSize(300, 200));

        // Where the stock picture showed through, the picture's top left does now.
        const QImage after = m_w->previewImage(0).convertToFormat(QImage::Format_RGB32);
        int background = 0;
        // Every pixel in the top-left 96x72 that showed the blue background must now show the
        // green corner of the picture. This holds only if the large picture is drawn from its top
        // left.
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 96; ++x) {
                if (before.pixel(x, y) != qRgb(0, 0, 255)) continue;
                ++background;
                QVERIFY2(near(after.pixel(x, y), qRgb(0, 200, 0)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        // At least 101 background pixels must have been checked; otherwise the loop could pass
        // without testing anything.
        QVERIFY(background > 100);

        const QList<qirtest::ScriptedServices::Call> dialogs = services.callsOf(QStringLiteral("open"));
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].fileOptions.title, QStringLiteral("Otevři"));
        // The title is Czech and the filter is English, both in an English session; this is the
        // expected data.
        QCOMPARE(dialogs[0].fileOptions.filter, QStringLiteral("JPEG & GIF Files [*.jpg; *.gif] (*.jpg *.gif)"));
        // The description names the patterns; the dialog shows them once.
        QVERIFY(dialogs[0].fileOptions.hideFilterPatterns);
    }

    void shouldIgnoreFilesThatAreNoPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("not a picture at all");
        QTest::newRow("empty") << QByteArray();
        // All three rows must fail to load: text, an empty file, and a header whose claimed size
        // no background could use.
        QTest::newRow("header of a huge picture") << hugeBmpHeader();
    }

    void shouldIgnoreFilesThatAreNoPicture()
    {
        QFETCH(QByteArray, bytes);
        const QString path = temp(QStringLiteral("broken.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // Checks that the reader itself rejects the file before the dialog is tried with it.
        QVERIFY(editor::ReadBackgroundPicture(path).isNull());

        qirtest::ScriptedServices services;
        services.fileNames.enqueue(path);
        // The dialog is built directly, not run through the window, so browsing can be tested
        // without exec.
        editor::frmPicture dialog(m_w, m_w->backgroundPicture(), frmMain::StockPicture());
        dialog.cmdBackPicture->click();
        // An unreadable file is dropped without any message; both the new pane and the chosen
        // picture stay the stock picture.
        QVERIFY(services.messages().isEmpty());
        QCOMPARE(dialog.picNew->image(), frmMain::StockPicture());
        QCOMPARE(dialog.chosenPicture(), frmMain::StockPicture());
    }

    void shouldGiveBrowseNeitherTitleNorFilterInAnotherLanguage()
    {
        // Lower-case "czech" matches none of the language names used elsewhere. The caption is
        // still Czech, but the open-file dialog gets an empty title and an empty filter.
        editor::Globals().CurrentLanguage = QStringLiteral("czech");
        qirtest::ScriptedServices services;
        editor::frmPicture dialog(m_w, m_w->backgroundPicture(), frmMain::StockPicture());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Obrázek na pozadí schéma"));
        dialog.cmdBackPicture->click();
        const QList<qirtest::ScriptedServices::Call> dialogs = services.callsOf(QStringLiteral("open"));
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(dialogs[0].fileOptions.title.isEmpty());
        QVERIFY(dialogs[0].fileOptions.filter.isEmpty());
    }

    void shouldShowPictureTextsOfLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts"); // caption, path label, info, new, old, cancel, browse tooltip
        QTest::newRow("Czech") << "Czech"
                               << QStringList{"Obrázek na pozadí schéma", "Cesta:", "Velikost: 101x80, JPEG, GIF",
                                              "Nové pozadí", "Aktuální pozadí:", "Zpět", "Procházet"};
        QTest::newRow("English") << "English"
                                 << QStringList{"Background Picture Schema", "Path:", "Size: 101x80, JPEG, GIF",
                                                "New Background", "Actual Background:", "Cancel", "Browse"};
        QTest::newRow("German") << "Deutsch"
                                << QStringList{"Hintergrund Bild", "Pfad:", "Größe: 101x80, JPEG, GIF",
                                               "Neu Hintergrund", "Aktuell Hintergrund", "Zurück", "Blättern"};
    }

    void shouldShowPictureTextsOfLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        editor::Globals().CurrentLanguage = language;
        editor::frmPicture dialog(m_w, m_w->backgroundPicture(), frmMain::StockPicture());
        // Gathered in the order of the row's list: caption, path label, info, new, old, cancel,
        // browse tooltip.
        const QStringList shown{dialog.windowTitle(),  dialog.lblCesta->text(), dialog.lblInfo->text(),
                                dialog.lblNew->text(), dialog.lblOld->text(),   dialog.cmdCancel->text(),
                                dialog.cmdBackPicture->toolTip()};
        QCOMPARE(shown, texts);
    }

    void shouldListTwentySafeElementsInListLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Czech") << "Czech" << "Bezpečné schéma";
        QTest::newRow("English") << "English" << "Safe Scheme";
        QTest::newRow("German") << "Deutsch" << "Sicher Schema";
        QTest::newRow("another language") << "czech" << "Bezpečné schéma";
    }

    void shouldListTwentySafeElementsInListLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        // The list speaks the language it was given last, whatever the dialog's.
        if (language == QLatin1String("Deutsch")) editortest::choose(*m_w, "mnuDeutschIco");
        editor::Globals().CurrentLanguage = language;
        QStringList expected;
        const QListWidget* list = ui(m_w).lstItem;
        // Twenty fixed positions in the editor's element list give the expected rows, in this
        // order.
        for (int p : {0, 3, 4, 16, 18, 21, 22, 23, 27, 28, 32, 33, 34, 36, 37, 42, 43, 44, 45, 47})
            expected << list->item(p)->text();
        QStringList rows;
        QString title;
        runDialogsWith(*m_w, [&](QDialog& d) {
            auto& help = static_cast<editor::frmSecure&>(d);
            title = help.windowTitle();
            for (int r = 0; r < help.lstSecure->count(); ++r) rows << help.lstSecure->item(r)->text();
            // Escape closes the help window, so the runner returns without rejecting it.
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        editortest::choose(*m_w, "mnuSecureIco");
        QCOMPARE(title, caption);
        QCOMPARE(rows.size(), 20);
        QCOMPARE(rows, expected);
        // In English, the first safe element is also the list's first item, at position 0.
        if (language == QLatin1String("English")) QCOMPARE(rows.first(), list->item(0)->text());
    }

    void shouldShowSpeedOnItsScale_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("label");
        // QProgressBar ignores values outside its range. The value -1 stands for a bar that holds
        // no value, as it reads with a minimum of 0.
        QTest::addColumn<int>("bar"); // -1: empty
        QTest::newRow("unknown") << "x" << "x MHz" << -1;
        QTest::newRow("1200") << "1200" << "1200 MHz" << 1200;
        QTest::newRow("at the end") << "4000" << "4000 MHz" << 4000;
        // 5000 lies beyond the end of the scale, which 4000 still reaches. The label still shows
        // the text, while the bar stays empty.
        QTest::newRow("beyond the scale") << "5000" << "5000 MHz" << -1;
        // An empty speed still gets the unit, which gives " MHz".
        QTest::newRow("empty") << "" << " MHz" << -1;
    }

    void shouldShowSpeedOnItsScale()
    {
        QFETCH(QString, speed);
        QFETCH(QString, label);
        QFETCH(int, bar);
        editor::Globals().CpuSpeedText = speed;
        QString shown;
        int value = 0;
        runDialogsWith(*m_w, [&](QDialog& d) {
            auto& advice = static_cast<editor::frmFlash&>(d);
            shown = advice.lblSpeed->text();
            value = advice.pb1->value();
            // Leaves the advice with Enter, which must count as applied.
            QVERIFY(qirtest::leave(advice, QStringLiteral("enter"), true));
        });
        ui(m_w).cmdFlash->click();
        QCOMPARE(shown, label);
        QCOMPARE(value, bar);
    }

    void shouldShowFlashTextsOfLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts"); // caption, speed label, apology
        QTest::newRow("Czech") << "Czech" << QStringList{"Bliknutí při kliknutí na náhled", "Tento počítač:", ""};
        QTest::newRow("English") << "English"
                                 << QStringList{"Flash on Select", "This Computer:",
                                                "Behind language discrepancy I'm sorry"};
        QTest::newRow("German") << "Deutsch"
                                << QStringList{"Beim Wählen aufblitzen", "Dieser Computer:",
                                               "Zu Sprach Unregelmäßigkeiten sich Entschuldigungen"};
        // Lower-case "english" gets the Czech texts and no apology.
        QTest::newRow("another language") << "english" << QStringList{"Bliknutí při kliknutí na náhled", "Tento počítač:", ""};
    }

    void shouldShowFlashTextsOfLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        editor::Globals().CurrentLanguage = language;
        editor::frmFlash dialog(m_w, QStringLiteral("x"));
        QCOMPARE((QStringList{dialog.windowTitle(), dialog.lblComputer->text(), dialog.lblOmluva->text()}), texts);
    }

    // Each row from the shared helper names a way to leave and whether that way counts as applied.
    void shouldCloseAdviceWindowsByOkEnterAndEsc_data() { qirtest::addLeavingRows(); }

    void shouldCloseAdviceWindowsByOkEnterAndEsc()
    {
        QFETCH(QString, how);
        QFETCH(bool, applied);
        editor::frmFlash flash(m_w, QStringLiteral("x"));
        QVERIFY(qirtest::leave(flash, how, applied));
        // The safe-scheme help is built with an empty list; the test looks only at how it closes.
        editor::frmSecure help(m_w, QStringList());
        QVERIFY(qirtest::leave(help, how, applied));
    }
};

QIR_TEST_MAIN(EditorDialogsTest)
#include "tst_editordialogs.moc"
