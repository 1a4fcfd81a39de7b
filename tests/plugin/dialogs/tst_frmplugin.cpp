// The plug-in's About window, for the model it is built with: its texts, the
// same in every language, the display picture, the two links, and OK, Enter
// and Esc closing it.

#include "platform/makerlinks.h"
#include "plugin/EditorGlobals.h"
#include "plugin/ModelData.h"
#include "plugin/dialogs/frmPlugin.h"
#include "platform/linklabel.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/okdialogs.h"
#include "tests/support/testmain.h"

#include <QLabel>
#include <QPushButton>

using editor::frmPlugin;

class FrmPluginTest : public QObject {
    Q_OBJECT
private:
    // What a user reads in the window.
    static QStringList texts(const frmPlugin& about)
    {
        // The window is reduced to one list of strings: its title, each label that has text joined
        // to its tooltip by '|', and the OK button's text. Two windows can then be compared with a
        // single QCOMPARE, and labels without text are left out.
        QStringList shown{about.windowTitle()};
        for (const QLabel* label : about.findChildren<QLabel*>())
            if (!label->text().isEmpty()) shown << label->text() + QLatin1Char('|') + label->toolTip();
        shown << about.cmdOK->text();
        return shown;
    }

private Q_SLOTS:
    void shouldNameThePluginAndItsVersion()
    {
        // The expected title and label are built from QIR_MODEL_WORD, so the test follows whatever
        // word that macro gives.
        const QString word = QStringLiteral(QIR_MODEL_WORD);
        frmPlugin about(nullptr);
        QCOMPARE(about.windowTitle(), QStringLiteral("Plug-In Siemens ") + word);
        QCOMPARE(about.Label1->text(), QStringLiteral("Plug-in Siemens ") + word + QStringLiteral(" v1.0"));
        QCOMPARE(about.Label1->font().pointSize(), 12);
        QCOMPARE(about.size(), QSize(304, 240));
        // Both sides are compared in RGB32, so only the pixels decide the result.
        QCOMPARE(about.Picture2->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 editor::ModelData::DisplayPicture());
        QCOMPARE(about.Picture2->size(), QSize(101, 80));
        // Nothing runs out of the window.
        for (const QWidget* child : about.findChildren<QWidget*>())
            QVERIFY2(about.rect().contains(child->geometry()), qPrintable(child->objectName()));
    }

    void shouldLookTheSameInEveryLanguage()
    {
        QStringList first;
        // The first language's texts become the reference, and every later language must give the
        // same list. That includes a name the editor has no texts for.
        for (const char* language : {"Czech", "English", "Deutsch", "klingon"}) {
            // The language is set before the window is built, so each new window sees it.
            editor::Globals().CurrentLanguage = QLatin1String(language);
            frmPlugin about(nullptr);
            if (first.isEmpty()) first = texts(about);
            QCOMPARE(texts(about), first);
        }
    }

    void shouldOpenTheLinks()
    {
        // services records what the window asks for. callsOf("document") gives back the opened
        // addresses in click order.
        qirtest::ScriptedServices services;
        frmPlugin about(nullptr);
        about.show();
        // The window must be exposed before mouse clicks can reach the labels.
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.lblWeb->toolTip(), qir::MakerWebAddress());
        QCOMPARE(about.lblMail->toolTip(), qir::MakerMailAddress());
        QTest::mouseClick(about.lblWeb, Qt::LeftButton);
        QTest::mouseClick(about.lblMail, Qt::LeftButton);
        const QList<qirtest::ScriptedServices::Call> opened = services.callsOf(QStringLiteral("document"));
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].text, qir::MakerWebAddress());
        // The mail label opens a mailto: address built from the same address that its tooltip
        // shows.
        QCOMPARE(opened[1].text, QStringLiteral("mailto:") + qir::MakerMailAddress());
        QVERIFY(about.isVisible()); // a link leaves the window open
    }

    // Each row from addLeavingRows gives a way of leaving (how) and whether it counts as applied.
    // leave checks both on the dialog.
    void shouldCloseByOkEnterAndEsc_data() { qirtest::addLeavingRows(); }

    void shouldCloseByOkEnterAndEsc()
    {
        QFETCH(QString, how);
        QFETCH(bool, applied);
        frmPlugin about(nullptr);
        QVERIFY(qirtest::leave(about, how, applied));
    }
};

QIR_TEST_MAIN(FrmPluginTest)
#include "tst_frmplugin.moc"
