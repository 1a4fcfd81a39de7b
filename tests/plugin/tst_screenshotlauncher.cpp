// The screenshot window as the editor opens it from the Tools menu: over the
// scheme's own colours, as one of the editor's modal windows, with what the
// editor gives it (name box, file, model word).

#include "plugin/EditorGlobals.h"
#include "plugin/export/frmScreenshot.h"
#include "plugin/window/frmMain.h"
#include "tests/plugin/EditorFixture.h"
#include "tests/plugin/export/jpegtesttools.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/fixtures.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using editor::frmMain;
using editortest::ui;

class ScreenshotLauncherTest : public QObject {
    Q_OBJECT
private:
    // Editor window for the current test; it is loaded again in each init.
    frmMain* m_w = nullptr;
    // A fresh temporary folder for each test, so saved files from one test never meet another; it
    // is dropped in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Chooses the menu item and runs the check on the screenshot window once
    // it is up, then closes it; false when no such window came up.
    bool launch(const std::function<void(qirexport::frmScreenshot&)>& check)
    {
        bool seen = false;
        // The zero-delay timer fires only once an event loop runs. Here that is the loop of the
        // modal window that choose opens, which blocks until the window closes. So the check has
        // to be queued before the menu item is chosen.
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* window = qobject_cast<qirexport::frmScreenshot*>(modal)) {
                seen = true;
                check(*window);
                // Clicking OK closes the window, which lets choose return.
                window->cmdOK->click();
            } else if (modal) {
                modal->close(); // never leave the test waiting on a stray window
            }
        });
        editortest::choose(*m_w, "mnuCreateScreenIco");
        return seen;
    }

private Q_SLOTS:
    void init()
    {
        editortest::resetEditorState();
        m_w = editortest::loadEditor();
        editor::Globals().CurrentLanguage = QStringLiteral("English");
        m_dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        // Clears the modified mark before closing, so the close does not meet a scheme with
        // unsaved changes.
        if (frmMain* w = frmMain::instance()) w->document().SchemeModified = false;
        editortest::closeEditor();
        m_dir.reset();
    }

    void shouldShowTheSchemesOwnColoursAsOneOfTheEditorsWindows()
    {
        // Baseline preview in the scheme's own colours. Ticking the LCD box must change it, which
        // proves the box has an effect the screenshot is then expected to drop.
        const QImage ownColours = m_w->previewImage(0);
        ui(m_w).chkLCD->setChecked(true);
        QVERIFY(m_w->previewImage(0) != ownColours);
        ui(m_w).txtName->setText(QStringLiteral("Night sky"));
        // The document holds a stale name, so the later check shows the launch copied the name box
        // text into the document.
        m_w->document().SchemeName = QStringLiteral("stale");

        QImage canvas;
        QString title;
        QVERIFY(launch([&](qirexport::frmScreenshot& window) {
            canvas = window.canvas();
            title = window.windowTitle();
            QVERIFY(!window.windowIcon().isNull());
        }));
        QVERIFY(!ui(m_w).chkLCD->isChecked());
        QVERIFY(editor::Globals().ModalShown);
        QCOMPARE(title, QStringLiteral("Create Screenshot"));
        QCOMPARE(m_w->document().SchemeName, QStringLiteral("Night sky"));
        // The canvas holds three 101 by 80 previews side by side, with slot n starting at x = n *
        // 101; slot 2, for example, spans x 202 to 302.
        for (int slot = 0; slot < 3; ++slot)
            QCOMPARE(canvas.copy(slot * 101, 0, 101, 80), m_w->previewImage(slot));
        QCOMPARE(m_w->previewImage(0), ownColours);
    }

    void shouldSaveBesideTheSchemeUnderItsName()
    {
        const QString scheme = m_dir->filePath(QStringLiteral("Night.col"));
        QVERIFY(qirtest::copyFixture(QStringLiteral("blue.col"), scheme));
        qirtest::ScriptedServices services;
        // Scripted file names are used in order: this one answers the open dialog, and the one
        // queued later answers the screenshot's save dialog.
        services.fileNames << scheme;
        m_w->mnuOtevritIco_Click();
        QCOMPARE(m_w->document().CurrentFile, scheme);

        const QString target = m_dir->filePath(QStringLiteral("strip.jpg"));
        services.fileNames << target;
        QVERIFY(launch([](qirexport::frmScreenshot& window) {
            window.findChild<QPushButton*>(QStringLiteral("cmdSavePicture"))->click();
        }));
        const auto saves = services.callsOf(QStringLiteral("save"));
        QCOMPARE(saves.size(), 1);
        // The suggested name is the scheme file's base name plus "_screenshot.jpg", so Night.col
        // gives Night_screenshot.jpg, and it sits in the scheme's own folder.
        QCOMPARE(saves[0].fileOptions.fileName, QStringLiteral("Night_screenshot.jpg"));
        QCOMPARE(saves[0].fileOptions.directory, m_dir->path());
        QVERIFY(services.messages().isEmpty());

        // 0xFE marks a JPEG comment segment; the saved picture must hold exactly one, ending with
        // the model word.
        const auto comments = jpegtest::SegmentsWith(jpegtest::Segments(jpegtest::ReadFile(target)), 0xFE);
        QCOMPARE(comments.size(), 1);
        QVERIFY(comments[0].payload.endsWith(" Orvo"));
        QVERIFY(!m_w->document().SchemeModified);
    }
};

QIR_TEST_MAIN(ScreenshotLauncherTest)
#include "tst_screenshotlauncher.moc"
