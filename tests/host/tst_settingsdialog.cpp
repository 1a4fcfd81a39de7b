// The settings dialog: the selection mode of the host's lists.

#include "host/frmSettings.h"
#include "host/globals.h"
#include "platform/coollist.h"
#include "platform/settings.h"
#include "tests/support/okdialogs.h"
#include "tests/support/testmain.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

void setHover(bool hover)
{
    host::Globals().Hover = hover;
}

bool hoverIs(bool hover)
{
    return host::Globals().Hover == hover;
}

} // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        qirtest::ClearSettings();
        host::Globals().CurrentLanguage = QStringLiteral("English");
    }

    void shouldOpenWithTheModeInForce_data()
    {
        QTest::addColumn<bool>("hover");
        QTest::newRow("hover") << true;
        QTest::newRow("click") << false;
    }
    void shouldOpenWithTheModeInForce()
    {
        QFETCH(bool, hover);
        setHover(hover);
        const host::frmSettings dialog;
        QCOMPARE(dialog.optHover[0]->isChecked(), hover);
        QCOMPARE(dialog.optHover[1]->isChecked(), !hover);
    }

    void shouldApplyOnOkAndEscapeButNotOnTheCloseBox_data() { qirtest::addLeavingRows(); }
    void shouldApplyOnOkAndEscapeButNotOnTheCloseBox()
    {
        QFETCH(QString, how);
        QFETCH(bool, applied);
        setHover(true);
        qir::CoolList list;
        list.setHoverSelection(true);
        host::frmSettings dialog(nullptr, [&list] { list.setHoverSelection(host::Globals().Hover); });
        dialog.optHover[1]->setChecked(true);
        QVERIFY(qirtest::leave(dialog, how, applied));

        QCOMPARE(hoverIs(!applied), true);
        QCOMPARE(list.hoverSelection(), !applied);
        const QVariant stored = qir::ReadSetting(qir::SettingKeys::Settings(), qir::SettingKeys::Hover(), qir::SettingKind::Text);
        QCOMPARE(stored.toString(), applied ? QStringLiteral("False") : QString());
    }

    void shouldStoreTrueForHoverSelection()
    {
        setHover(false);
        host::frmSettings dialog;
        dialog.optHover[0]->setChecked(true);
        dialog.cmdOK->click();
        QVERIFY(hoverIs(true));
        QCOMPARE(qir::StoredHover(), std::optional<bool>(true));
    }

    void shouldKeepTheDesignedTextsInALanguageWithoutTexts()
    {
        host::Globals().CurrentLanguage = QStringLiteral("Klingon");
        setHover(true);
        host::frmSettings dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení"));
        QCOMPARE(dialog.optHover[1]->text(), QStringLiteral("Vybrat kliknutím myší"));
        dialog.optHover[1]->setChecked(true);
        dialog.cmdOK->click();
        QCOMPARE(qir::StoredHover(), std::optional<bool>(false));
    }
};

QIR_TEST_MAIN(SettingsDialogTest)
#include "tst_settingsdialog.moc"
