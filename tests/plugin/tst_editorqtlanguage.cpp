// Qt's own texts in the editor's windows follow the editor's language.

#include "platform/settings.h"
#include "platform/uiservices.h"
#include "tests/plugin/EditorFixture.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

// Builds each message box as the real services would and keeps the captions
// of its buttons; answers Cancel without showing it.
class ButtonRecorder final : public qir::UiServices {
public:
    // Saves whatever replacement services were installed before and installs itself, so the
    // destructor can put them back when the recorder leaves scope; recorders therefore nest in
    // stack order.
    ButtonRecorder() : m_previous(qir::servicesReplacement()) { qir::setServices(this); }
    ~ButtonRecorder() override { qir::setServices(m_previous); }

    // One entry per message box, in the order asked, holding the captions of the Yes, No and
    // Cancel buttons the box has, with '&' markers removed, so "&Yes" is kept as "Yes".
    QList<QStringList> boxes;

    qir::MsgResult messageBox(QWidget* owner, const QString& text, const QString& title, qir::MsgButtons buttons,
                              qir::MsgIcon icon) override
    {
        // The captions are read from the box MakeMessageBox builds, so they carry the translation
        // in force when the question is asked; the box itself is never shown.
        const auto box = qir::MakeMessageBox(owner, text, title, buttons, icon);
        QStringList captions;
        // The order is fixed as Yes, No, Cancel; a button the box lacks is skipped rather than
        // kept as an empty caption, so a Yes/No box gives two entries.
        for (const QMessageBox::StandardButton which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            if (QAbstractButton* button = box->button(which)) captions << button->text().remove(QLatin1Char('&'));
        boxes << captions;
        // Answering Cancel every time is why the test expects each TestMakeProject call to fail
        // and can ask again after the next language switch.
        return qir::MsgResult::Cancel;
    }
    QString openFileName(QWidget*, const qir::FileDialogOptions&) override { return {}; }
    QString saveFileName(QWidget*, const qir::FileDialogOptions&) override { return {}; }
    QColor pickColor(QWidget*, const QColor&) override { return {}; }
    bool openDocument(const QString&) override { return false; }
    bool startProcess(const QString&, const QStringList&) override { return false; }

private:
    qir::UiServices* m_previous;
};

} // namespace

class EditorQtLanguageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { editortest::resetEditorState(); }
    void cleanup()
    {
        // Clearing the modified flag before closing keeps the close from stopping at a save
        // question once the recorder is gone.
        if (editor::frmMain* w = editor::frmMain::instance()) w->document().SchemeModified = false;
        editortest::closeEditor();
    }

    void shouldAskTheSaveQuestionWithButtonsOfTheLanguageInForce()
    {
        // German is stored before the load, so the first question follows the language read at
        // load; the two menu switches then move it to Czech and English without reloading.
        qir::SettingsChange().setLanguage(QStringLiteral("Deutsch")).store();
        editor::frmMain* w = editortest::loadEditor();
        // With the scheme marked modified, each TestMakeProject call asks the save question first.
        w->document().SchemeModified = true;
        ButtonRecorder recorder;
        QVERIFY(!w->TestMakeProject());
        editortest::choose(*w, "mnuCzechIco");
        QVERIFY(!w->TestMakeProject());
        editortest::choose(*w, "mnuEnglishIco");
        QVERIFY(!w->TestMakeProject());
        // Three boxes, one per language in the order asked; the Czech Cancel caption holds a
        // non-ASCII letter, hence QStringLiteral.
        QCOMPARE(recorder.boxes, (QList<QStringList>{{"Ja", "Nein", "Abbrechen"},
                                                     {"Ano", "Ne", QStringLiteral("Zrušit")},
                                                     {"Yes", "No", "Cancel"}}));
    }
};

QIR_TEST_MAIN(EditorQtLanguageTest)
#include "tst_editorqtlanguage.moc"
