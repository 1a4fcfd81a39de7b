#include "host/mDesktop.h"
#include "host/modReg.h"
#include "tests/support/testmain.h"

#include <QSettings>

using namespace qir;

namespace {
const QString kSettings = QStringLiteral("Halvik\\QIR\\Settings");
}

class SettingsStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { qirtest::ClearSettings(); }

    void shouldReadBackWrittenText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("czech") << "Modrá";
        QTest::newRow("comma path") << "/home/eva/schémata, nová/modrá.col";
        QTest::newRow("windows path") << "C:\\Schemes\\a=b;c.col";
        QTest::newRow("leading space") << "  x";
    }
    void shouldReadBackWrittenText()
    {
        QFETCH(QString, value);
        WriteSetting(QStringLiteral("Halvik\\QIR\\Recent"), QStringLiteral("File1"), kSettingText, value);
        const QVariant read = ReadSetting(QStringLiteral("Halvik\\QIR\\Recent"), QStringLiteral("File1"), kSettingText);
        QVERIFY(read.isValid());
        QCOMPARE(read.toString(), value);
    }

    void shouldStoreUnderTheRegistryPathAsGroups()
    {
        WriteSetting(kSettings, QStringLiteral("Language"), kSettingText, QStringLiteral("English"));
        QSettings raw(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Halvik"), QStringLiteral("QIR"));
        QCOMPARE(raw.value(QStringLiteral("Software/Halvik/QIR/Settings/Language")).toString(), QStringLiteral("English"));
    }

    void shouldTellMissingKeyFromMissingValue()
    {
        QVERIFY(!ReadSetting(kSettings, QStringLiteral("Language"), kSettingText).isValid());
        QVERIFY(!ReadSetting(kSettings, QStringLiteral("Language"), kSettingNumber).isValid());
        WriteSetting(kSettings, QStringLiteral("Hover"), kSettingText, true);
        const QVariant text = ReadSetting(kSettings, QStringLiteral("Language"), kSettingText);
        QVERIFY(text.isValid());
        QCOMPARE(text.toString(), QString());
        QCOMPARE(ReadSetting(kSettings, QStringLiteral("Language"), kSettingNumber), QVariant(qint32(0)));
        QVERIFY(!ReadSetting(kSettings, QStringLiteral("Hover"), 7).isValid());
    }

    void shouldWriteBooleansAsTrueOrFalse()
    {
        WriteSetting(kSettings, QStringLiteral("Hover"), kSettingText, true);
        QCOMPARE(ReadSetting(kSettings, QStringLiteral("Hover"), kSettingText).toString(), QStringLiteral("True"));
        WriteSetting(kSettings, QStringLiteral("Hover"), kSettingText, false);
        QCOMPARE(ReadSetting(kSettings, QStringLiteral("Hover"), kSettingText).toString(), QStringLiteral("False"));
    }

    void shouldKeepNumbers()
    {
        WriteSetting(kSettings, QStringLiteral("Count"), kSettingNumber, 42);
        QCOMPARE(ReadSetting(kSettings, QStringLiteral("Count"), kSettingNumber), QVariant(qint32(42)));
    }

    void shouldCreateMissingKeysAboveAValue()
    {
        const QString deep = QStringLiteral("Halvik\\QIR\\Plug-in\\Orvo\\Recent");
        WriteSetting(deep, QStringLiteral("File1"), kSettingText, QStringLiteral("/a.col"));
        QVERIFY(ReadSetting(QStringLiteral("Halvik\\QIR\\Plug-in"), QStringLiteral("x"), kSettingText).isValid());
        QCOMPARE(ReadSetting(deep, QStringLiteral("File1"), kSettingText).toString(), QStringLiteral("/a.col"));
    }

    void shouldEnsureAnEmptyKey()
    {
        QVERIFY(!ReadSetting(QStringLiteral("Halvik\\Empty"), QStringLiteral("v"), kSettingText).isValid());
        EnsureKey(QStringLiteral("Software\\Halvik\\Empty"));
        QCOMPARE(ReadSetting(QStringLiteral("Halvik\\Empty"), QStringLiteral("v"), kSettingText), QVariant(QString()));
        EnsureKey(QStringLiteral("Software\\Halvik\\Empty")); // a second call changes nothing
        QCOMPARE(ReadSetting(QStringLiteral("Halvik\\Empty"), QString(), kSettingText), QVariant(QString()));
    }

    void shouldFallBackToTheSystemStoreWithoutWritingIt()
    {
        {
            QSettings system(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Halvik"), QStringLiteral("QIR"));
            system.setValue(QStringLiteral("Software/Halvik/QIR/Settings/Language"), QStringLiteral("Deutsch"));
        }
        QCOMPARE(ReadSetting(kSettings, QStringLiteral("Language"), kSettingText).toString(), QStringLiteral("Deutsch"));
        WriteSetting(kSettings, QStringLiteral("Language"), kSettingText, QStringLiteral("Czech"));
        QCOMPARE(ReadSetting(kSettings, QStringLiteral("Language"), kSettingText).toString(), QStringLiteral("Czech"));
        QSettings system(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Halvik"), QStringLiteral("QIR"));
        QCOMPARE(system.value(QStringLiteral("Software/Halvik/QIR/Settings/Language")).toString(), QStringLiteral("Deutsch"));
        system.clear();
    }

    void shouldReadClassesRootApart()
    {
        QVERIFY(!ReadClassesRootValue(QStringLiteral(".col"), QString(), kSettingText).isValid());
        WriteClassesRootValue(QStringLiteral(".col"), QString(), QStringLiteral("QIR.FileColourScheme"));
        QCOMPARE(ReadClassesRootValue(QStringLiteral(".col"), QString(), kSettingText).toString(),
                 QStringLiteral("QIR.FileColourScheme"));
        // The settings side does not see it, and the other way round.
        QVERIFY(!ReadSetting(QStringLiteral(".col"), QString(), kSettingText).isValid());
        WriteSetting(kSettings, QStringLiteral("Language"), kSettingText, QStringLiteral("Czech"));
        QVERIFY(!ReadClassesRootValue(QStringLiteral("Software\\Halvik\\QIR\\Settings"), QStringLiteral("Language"), kSettingText).isValid());
        RemoveClassesRootKey(QStringLiteral(".col"));
        QVERIFY(!ReadClassesRootValue(QStringLiteral(".col"), QString(), kSettingText).isValid());
    }

    void shouldFindTheDesktop()
    {
        QVERIFY(!GetDesktopPath().isEmpty());
    }
};

QIR_TEST_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"
