#include "platform/settings.h"
#include "platform/windowlook.h"
#include "tests/plugin/EditorFixture.h"
#include "tests/support/layoutcheck.h"

#include <QFontInfo>

using editor::frmMain;
using namespace editortest;

namespace {

QString faultText(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

// The editor as a user meets it: loaded in the stored language and shown.
frmMain* showEditor(const QString& language)
{
    qir::SettingsChange().setLanguage(language).store();
    frmMain* window = loadEditor();
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return nullptr;
    QCoreApplication::processEvents();
    return window;
}

} // namespace

// Every text of the editor window fits its control and keeps clear of its
// neighbours, in every language, with the type the program lays its windows
// out in.
class EditorLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(qir::UseWindowFont(), "install the window font (scripts/deps.sh test)"); }
    void init() { resetEditorState(); }
    void cleanup() { closeEditor(); }

    void shouldFitEveryText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Czech") << "Czech";
        QTest::newRow("English") << "English";
        QTest::newRow("German") << "Deutsch";
    }
    void shouldFitEveryText()
    {
        QFETCH(QString, language);
        frmMain* w = showEditor(language);
        QVERIFY(w);
        QCOMPARE(QFontInfo(w->font()).family(), QString::fromLatin1(qir::kWindowFontFamily));
        QCOMPARE(w->size(), QSize(693, 555));
        const QStringList faults = qirtest::LayoutFaults(*w);
        QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
    }

    // The selected element's label and the read-out under the zoom show each
    // name whole.
    void shouldShowEveryNameWholeWhereItIsReadOut_data() { shouldFitEveryText_data(); }
    void shouldShowEveryNameWholeWhereItIsReadOut()
    {
        QFETCH(QString, language);
        frmMain* w = showEditor(language);
        QVERIFY(w);
        const Controls c = ui(w);
        auto* lblOver = c.find<QLabel>(QStringLiteral("lblOver"));
        QStringList faults;
        for (int position = 0; position < c.lstItem->count(); ++position) {
            w->SelectPosition(position);
            lblOver->setText(c.lstItem->item(position)->text());
            faults << qirtest::LayoutFaults(*c.frmItems) << qirtest::LayoutFaults(*lblOver->parentWidget());
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
    }

    // Switched while shown, the list lays its rows out again for the new names.
    void shouldRefitTheRowsWhenTheLanguageChanges_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("item");
        QTest::newRow("English to German") << "English" << "Deutsch" << "mnuDeutschIco";
        QTest::newRow("German to Czech") << "Deutsch" << "Czech" << "mnuCzechIco";
        QTest::newRow("Czech to English") << "Czech" << "English" << "mnuEnglishIco";
    }
    void shouldRefitTheRowsWhenTheLanguageChanges()
    {
        QFETCH(QString, from);
        QFETCH(QString, item);
        frmMain* w = showEditor(from);
        QVERIFY(w);
        choose(*w, item.toLatin1().constData());
        QCoreApplication::processEvents();
        const QStringList faults = qirtest::LayoutFaults(*w);
        QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
    }
};

QIR_TEST_MAIN(EditorLayoutTest)
#include "tst_editorlayout.moc"
