/*
 * Tests the editor window's start-up as the host triggers it: each run builds a PluginObject,
 * calls Run with the host form and a path, then lets the object go, while the window stays
 * reachable through frmMain::instance(). The tests cover the fixed window size, hiding the host
 * while the editor is in front and showing it on close, and unticking flash from the host's speed
 * label. They also cover running with a plain or null host, the activation after the editor's own
 * modal dialogs, taking the language from the store without writing it, and keeping each run's
 * path. init clears all settings, so no language is stored at the start.
 */
#include "host/frmMain.h"
#include "platform/settings.h"
#include "plugin/PluginObject.h"
#include "plugin/window/frmMain.h"
#include "plugin/EditorGlobals.h"
#include "tests/support/ScriptedServices.h"
#include "tests/plugin/EditorFixture.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTimer>

using editor::frmMain;

using editortest::ui;

namespace {

// Starts the editor as the host does: a fresh object, Run, object released.
QString runEditor(QObject* host, const QString& path = QString())
{
    editor::PluginObject object;
    // The host and path are copied into locals before Run, so the caller's values stay untouched
    // whatever Run does with them.
    QObject* form = host;
    QString p = path;
    return object.Run(form, p);
}

// The host's hidden speed label, found as the editor finds it: by its name.
QLabel& speedLabel(const host::frmMain& hostWindow)
{
    // The host window is expected to have a QLabel child named lblSpeed.
    return *hostWindow.findChild<QLabel*>(QStringLiteral("lblSpeed"));
}

void closeEditor()
{
    if (frmMain* w = frmMain::instance()) {
        w->close();
        // The instance may outlive close() briefly, so the check retries until it is gone, keeping
        // the next test from meeting the old window.
        QTRY_VERIFY(!frmMain::instance());
    }
}

} // namespace

class EditorWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { qirtest::ClearSettings(); }
    void cleanup() { closeEditor(); }

    void shouldOpenFixedCentredWindowAndHideHostWhileInFront()
    {
        host::frmMain hostWindow;
        hostWindow.show();
        QCOMPARE(runEditor(&hostWindow), QString());
        frmMain* w = frmMain::instance();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // The 693 by 555 size with equal minimum and maximum sizes leaves the window unresizable.
        QCOMPARE(w->size(), QSize(693, 555));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The host is hidden only once the editor is in front, after Run has returned, hence the
        // retrying check.
        QTRY_VERIFY(!hostWindow.isVisible());
        w->close();
        // Closing the editor shows the host again at once, with no wait.
        QVERIFY(hostWindow.isVisible());
        QTRY_VERIFY(!frmMain::instance());
    }

    void shouldUntickFlashOnSlowComputers_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<bool>("ticked");
        // Speeds up to 300 untick flash, 301 leaves it ticked, and so do a non-number and an empty
        // text.
        QTest::newRow("not measured") << "x" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("266") << "266" << false;
        QTest::newRow("300") << "300" << false;
        QTest::newRow("301") << "301" << true;
    }
    void shouldUntickFlashOnSlowComputers()
    {
        QFETCH(QString, speed);
        QFETCH(bool, ticked);
        host::frmMain hostWindow;
        speedLabel(hostWindow).setText(speed);
        hostWindow.show();
        QCOMPARE(runEditor(&hostWindow), QString());
        QTRY_VERIFY(!hostWindow.isVisible());
        // The label text reaches the editor verbatim as CpuSpeedText.
        QCOMPARE(editor::Globals().CpuSpeedText, speed);
        QCOMPARE(ui(frmMain::instance()).chkBlink->isChecked(), ticked);
    }

    void shouldToleratePlainOrMissingHost()
    {
        QObject bare;
        QCOMPARE(runEditor(&bare), QString());
        QVERIFY(frmMain::instance());
        // A short wait lets any activation steps after Run act on the bare host before it is
        // checked.
        QTest::qWait(20);
        QVERIFY(!bare.property("Visible").isValid()); // no property invented
        closeEditor();
        // A null host still opens a visible window.
        QCOMPARE(runEditor(nullptr), QString());
        QVERIFY(frmMain::instance()->isVisible());
    }

    void shouldSkipFirstActivationStepsAfterOwnModal()
    {
        host::frmMain hostWindow;
        // 999 keeps flash ticked on the first activation.
        speedLabel(hostWindow).setText(QStringLiteral("999"));
        hostWindow.show();
        QCOMPARE(runEditor(&hostWindow), QString());
        frmMain* w = frmMain::instance();
        QTRY_VERIFY(!hostWindow.isVisible());
        QVERIFY(ui(w).chkBlink->isChecked());

        // A slow speed and a visible host set up what the activation after the modal would act on.
        speedLabel(hostWindow).setText(QStringLiteral("200"));
        hostWindow.show();
        {
            QDialog dialog(w);
            // The zero-delay timer accepts the dialog once its event loop starts, so runOwnModal
            // returns without user input.
            QTimer::singleShot(0, &dialog, &QDialog::accept);
            w->runOwnModal(dialog);
        }
        // ModalShown records that an own modal ran; the activation after it hides the host and
        // rereads the speed but skips unticking flash.
        QVERIFY(editor::Globals().ModalShown);
        QVERIFY(!hostWindow.isVisible());                       // hidden again on return
        QCOMPARE(editor::Globals().CpuSpeedText, QStringLiteral("200")); // refreshed
        QVERIFY(ui(w).chkBlink->isChecked());                      // first-activation steps skipped

        // A new window starts afresh: the flag is cleared at its load.
        closeEditor();
        QVERIFY(hostWindow.isVisible());
        // The fresh window reads 200 and unticks flash, which shows ModalShown was cleared.
        QCOMPARE(runEditor(&hostWindow), QString());
        QVERIFY(!editor::Globals().ModalShown);
        QTRY_VERIFY(!ui(frmMain::instance()).chkBlink->isChecked());
    }

    void shouldTakeLanguageFromStoreWithoutWritingBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("language");
        // A missing value and an empty one both fall back to Czech; an unknown name is kept as
        // given.
        QTest::newRow("missing") << QString() << "Czech";
        QTest::newRow("empty") << "" << "Czech";
        QTest::newRow("English") << "English" << "English";
        QTest::newRow("unknown kept") << "czech" << "czech";
    }
    void shouldTakeLanguageFromStoreWithoutWritingBack()
    {
        QFETCH(QString, stored);
        QFETCH(QString, language);
        // A null string means nothing is stored at all, unlike the empty-string row, which stores
        // an empty language.
        if (!stored.isNull()) qir::SettingsChange().setLanguage(stored).store();
        QCOMPARE(runEditor(nullptr), QString());
        QCOMPARE(editor::Globals().CurrentLanguage, language);
        const std::optional<QString> after = qir::StoredLanguage();
        if (stored.isNull())
            QVERIFY(!after);
        else
            QCOMPARE(*after, stored);
    }

    void shouldKeepPathOfEachRun()
    {
        qirtest::ScriptedServices services; // the missing file's message
        // The path is kept with its quotes, exactly as passed.
        QCOMPARE(runEditor(nullptr, QStringLiteral("\"/tmp/a.col\"")), QString());
        QCOMPARE(editor::Globals().RunPath, QStringLiteral("\"/tmp/a.col\""));
        closeEditor();
        QCOMPARE(runEditor(nullptr), QString());
        // A run without a path clears the previous run's path.
        QCOMPARE(editor::Globals().RunPath, QString());
    }
};

QIR_TEST_MAIN(EditorWindowTest)
#include "tst_editorwindow.moc"
