/*
 * Checks that plug-ins are created from a folder of test libraries built once in initTestCase.
 * Genuine models must be created and describe themselves fully. Impostor libraries of many kinds
 * must not crash the host; most give no object, while the two marker rows give an object that
 * still fails IsGenuinePlugin. Identifiers that could reach outside the plug-in folder must give
 * no base name and no object. Every identifier is a base name plus the fixed suffix, so all tests
 * share the one folder set up here.
 */
#include "host/modPlugin.h"
#include "tests/host/pluginfolder.h"
#include "tests/support/testmain.h"

class PluginCreationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Plain entries are libraries under their own names. The two Loner entries give one
        // library two file names, neither of which is Loner.so, and the impostor row for Loner
        // depends on that.
        host::SetPluginFolder(qirtest::MakePluginFolder(
            QStringLiteral("plugin"), {"Orvo", "Pelk", "WrongMarker", "CasedMarker", "NullFactory", "ThrowingFactory",
                                       "NoFactory", "Random", "Empty", "Pipe", "libLoner=Quiet", "Loner.so=Quiet"}));
    }

    void shouldDescribeEachModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("identify");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("type");
        // The info text has three CRLF-separated lines, so the comparison is exact down to the
        // line breaks.
        QTest::newRow("Orvo") << "Orvo" << "Plug-in Siemens Orvo v1.0.0" << "Siemens Orvo\r\n101x80\r\n256 barev" << "orvo";
        QTest::newRow("Pelk") << "Pelk" << "Plug-in Siemens Pelk v1.0.0" << "Siemens Pelk\r\n101x80\r\n4096 barev" << "pelk";
    }
    void shouldDescribeEachModel()
    {
        QFETCH(QString, model);
        QString error;
        auto object = host::CreatePluginObject(model + QLatin1String(".clsPluginInterface"), &error);
        QVERIFY2(object, qPrintable(error));
        QTEST(object->Identify(), "identify");
        QTEST(object->Info(), "info");
        QTEST(object->GetType(), "type");
        // The marker must equal the compile-time QIR_PLUGIN_MARKER exactly; any other value, even
        // one differing only in letter case, fails IsGenuinePlugin.
        QCOMPARE(object->GetOriginal(), QStringLiteral(QIR_PLUGIN_MARKER));
        QCOMPARE(object->GetIL(), qint16(10));
        QCOMPARE(object->GetLayer(), (QVector<qint16>{8, 10, 18, 27, 19, 13, 21, 10, 3, 14}));
        // Genuineness is asked again by identifier alone, apart from the object made above.
        QVERIFY(host::IsGenuinePlugin(model + QLatin1String(".clsPluginInterface")));
    }

    void shouldRejectImpostorsWithoutCrashing_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("created");
        QTest::newRow("random bytes") << "Random" << false;
        QTest::newRow("empty file") << "Empty" << false;
        QTest::newRow("no factory") << "NoFactory" << false;
        QTest::newRow("factory gives nothing") << "NullFactory" << false;
        QTest::newRow("factory throws") << "ThrowingFactory" << false;
        // Both marker rows create an object. Only the IsGenuinePlugin check, which every row runs,
        // tells them apart from a real plug-in.
        QTest::newRow("wrong marker") << "WrongMarker" << true;
        QTest::newRow("marker in other case") << "CasedMarker" << true;
        QTest::newRow("missing library") << "Absent" << false;
        // Lowercase orvo fails although Orvo exists, so the base name is matched with its letter
        // case.
        QTest::newRow("model word in other case") << "orvo" << false;
        // Loner's library is there as libLoner.so and Loner.so.so, never as Loner.so.
        QTest::newRow("only under other names") << "Loner" << false;
        QTest::newRow("named pipe") << "Pipe" << false;
    }
    void shouldRejectImpostorsWithoutCrashing()
    {
        QFETCH(QString, base);
        QFETCH(bool, created);
        QString error;
        auto object = host::CreatePluginObject(base + QLatin1String(".clsPluginInterface"), &error);
        QCOMPARE(bool(object), created);
        // A refused creation must always give a reason. An object made for a wrong marker may
        // leave the error empty, so the check applies only when no object was expected.
        if (!created) QVERIFY(!error.isEmpty());
        QVERIFY(!host::IsGenuinePlugin(base + QLatin1String(".clsPluginInterface")));
    }

    void shouldRefuseIdentifiersThatLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("progId");
        QTest::newRow("no suffix") << "Orvo";
        QTest::newRow("other suffix") << "Orvo.clsOther";
        // An empty base name is refused just like a path: only a plain visible name before the
        // suffix is accepted.
        QTest::newRow("empty base") << ".clsPluginInterface";
        QTest::newRow("parent folder") << "../plugin/Orvo.clsPluginInterface";
        QTest::newRow("absolute") << "/tmp/Orvo.clsPluginInterface";
        QTest::newRow("backslash") << "..\\Orvo.clsPluginInterface";
        QTest::newRow("hidden") << ".Orvo.clsPluginInterface";
    }
    void shouldRefuseIdentifiersThatLeaveTheFolder()
    {
        QFETCH(QString, progId);
        // An empty base name is how a refusal shows. CreatePluginObject is called here without an
        // error pointer, so that form must be handled too.
        QVERIFY(host::PluginBaseName(progId).isEmpty());
        QVERIFY(!host::CreatePluginObject(progId));
    }
};

QIR_TEST_MAIN(PluginCreationTest)
#include "tst_plugincreation.moc"
