#include "platform/filenames.h"
#include "tests/support/testmain.h"

class FileNamesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldTakeTextAfterLastSeparator_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("bare name") << "modra.col" << "modra.col";
        QTest::newRow("unix") << "/home/a/schemes/modra.col" << "modra.col";
        QTest::newRow("windows") << "C:\\Schemes\\modra.col" << "modra.col";
        QTest::newRow("mixed") << "C:\\x/y\\z.col" << "z.col";
        QTest::newRow("trailing separator") << "/home/a/" << "";
    }
    void shouldTakeTextAfterLastSeparator()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(qir::GetFileName(path), name);
    }
};

QIR_TEST_MAIN(FileNamesTest)
#include "tst_filenames.moc"
