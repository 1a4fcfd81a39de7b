/*
 * Tests the Open with dialog, which lists plug-in identifiers as named rows and reports the one
 * the user picks. Each test builds a frmOpenWith from the same two identifiers and a language,
 * then reads its texts, its list rows and OpenWithChoice(). The choice stays empty unless a row is
 * picked by double click or by Enter on a selected row, and every action closes the dialog.
 */
#include "host/frmOpenWith.h"
#include "platform/coollist.h"
#include "tests/support/testmain.h"

#include <QLabel>

namespace {

// Each row shows the part before the dot after a fixed prefix word, in this order.
const QStringList kPlugins{"Orvo.clsPluginInterface", "Pelk.clsPluginInterface"};

} // namespace

class OpenWithTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldSpeakTheLanguageAndOfferEachPlugin_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("info");
        QTest::newRow("Czech") << "Czech" << QStringLiteral("Otevřít s...")
                               << QStringLiteral("Typ editoru nebyl identifikován, vyberte jej ze seznamu:");
        QTest::newRow("English") << "English" << "Open with..." << "Editor type is not identification, select from list:";
        QTest::newRow("Deutsch") << "Deutsch" << QStringLiteral("Öffnen mit...")
                                 << "Editor typ ist nicht identifiziert, editor entnehmen aus option:";
        // A language the dialog has no texts for falls back to the Czech texts.
        QTest::newRow("other language: Czech") << "Polski" << QStringLiteral("Otevřít s...")
                                               << QStringLiteral("Typ editoru nebyl identifikován, vyberte jej ze seznamu:");
    }
    void shouldSpeakTheLanguageAndOfferEachPlugin()
    {
        QFETCH(QString, language);
        host::frmOpenWith dialog(kPlugins, language);
        QTEST(dialog.windowTitle(), "caption");
        QTEST(dialog.lblInfo->text(), "info");
        QCOMPARE(dialog.lstEditor->count(), 2);
        QCOMPARE(dialog.lstEditor->itemText(0), QStringLiteral("Siemens Orvo"));
        QCOMPARE(dialog.lstEditor->itemText(1), QStringLiteral("Siemens Pelk"));
        QCOMPARE(dialog.lstEditor->itemIcon(0), 0);
        // Besides the texts, the dialog has icon index 0 on its rows and the Qt::Tool window flag,
        // and starts with no choice.
        QVERIFY(dialog.windowFlags() & Qt::Tool);
        QVERIFY(dialog.OpenWithChoice().isEmpty());
    }

    void shouldPickOnlyByDoubleClickOrEnterOnARow_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("choice");
        // A selected value of -1 means no row is selected before the action.
        QTest::newRow("double click") << -1 << "double click 1" << "Pelk.clsPluginInterface";
        QTest::newRow("Enter") << 0 << "Enter" << "Orvo.clsPluginInterface";
        // Enter with no selected row still closes the dialog but leaves the choice empty.
        QTest::newRow("Enter without a row") << -1 << "Enter" << "";
        QTest::newRow("Esc") << 1 << "Esc" << "";
        QTest::newRow("close box") << 1 << "close" << "";
    }
    void shouldPickOnlyByDoubleClickOrEnterOnARow()
    {
        QFETCH(int, selected);
        QFETCH(QString, action);
        host::frmOpenWith dialog(kPlugins, QStringLiteral("English"));
        dialog.show();
        // Waiting for the window to be exposed ensures the mouse and key events reach a shown
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.lstEditor->setSelectedRow(selected);
        if (action == QLatin1String("double click 1")) {
            const QPoint row = dialog.lstEditor->rowRect(1).center();
            // The double click targets row 1 while nothing is selected, so the click alone picks
            // the second identifier.
            QTest::mouseDClick(dialog.lstEditor->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        } else if (action == QLatin1String("Enter")) {
            QTest::keyClick(dialog.lstEditor, Qt::Key_Return);
        } else if (action == QLatin1String("Esc")) {
            QTest::keyClick(dialog.lstEditor, Qt::Key_Escape);
        } else {
            dialog.close();
        }
        // Every action closes the dialog, whether or not it picks anything; only the resulting
        // choice differs.
        QVERIFY(!dialog.isVisible());
        QTEST(dialog.OpenWithChoice(), "choice");
    }
};

QIR_TEST_MAIN(OpenWithTest)
#include "tst_openwith.moc"
