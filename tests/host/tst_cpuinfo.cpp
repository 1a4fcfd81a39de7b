/*
 * Checks that host::GetCPUInfo and host::GetCPUSpeed turn a CpuSources record into processor
 * class, revision, speed, type and count. Most rows feed a saved /proc/cpuinfo text from the test
 * data folder. Others add a CPUID signature, which then wins over the text for class and revision,
 * or a platform code for which no speed is given. The last test reads the running system through
 * host::SystemCpuSources.
 */
#include "host/modCPU.h"
#include "tests/support/testmain.h"

#include <QFile>

namespace {

// Returns an empty string when the file can't be opened; the caller's isEmpty check turns that
// into a failure rather than a test of empty input.
QString fixture(const QString& name)
{
    QFile file(QLatin1String(QIR_TEST_DATA_DIR "/cpuinfo/") + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll());
}

} // namespace

class CpuInfoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldReadFactsFromCpuinfo_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("processorClass");
        QTest::addColumn<QString>("revision");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("count");
        // Speed is expected in its text form; the count is the number of processors the text
        // lists.
        QTest::newRow("family 15") << "family15.txt" << "None" << "Model 2, Stepping 9" << "2793" << 2;
        QTest::newRow("model 10 stepping 7") << "model10-stepping7.txt" << "Intel Pentium Pro or Pentium II"
                                             << "Model 10, Stepping 7" << "2893" << 1;
        // A 266.49 MHz line gives 266, so only the whole megahertz are kept.
        QTest::newRow("family 5, 266.49 MHz") << "k6-266.txt" << "Intel Pentium" << "Model 8, Stepping 12" << "266" << 1;
        QTest::newRow("no MHz line") << "no-mhz.txt" << "None" << "Model 0, Stepping 0" << "x" << 1;
        QTest::newRow("MHz not a number") << "unreadable-mhz.txt" << "Intel Pentium Pro or Pentium II"
                                          << "Model 10, Stepping 7" << "x" << 1;
    }
    void shouldReadFactsFromCpuinfo()
    {
        QFETCH(QString, file);
        QFETCH(QString, speed);
        host::CpuSources sources;
        sources.cpuinfo = fixture(file);
        QVERIFY(!sources.cpuinfo.isEmpty());
        const host::CpuInfo info = host::GetCPUInfo(sources);
        QTEST(info.ProcessorClass, "processorClass");
        QTEST(info.Revision, "revision");
        QCOMPARE(info.Speed.toString(), speed);
        // A known speed is a number, an unknown one the text "x", never 0.
        QCOMPARE(info.Speed.typeId() == QMetaType::Int, speed != QLatin1String("x"));
        QTEST(int(info.ProcessorCount), "count");
    }

    void shouldDecodeCpuidSignature_data()
    {
        QTest::addColumn<quint32>("eax");
        QTest::addColumn<QString>("processorClass");
        QTest::addColumn<QString>("revision");
        QTest::addColumn<int>("type");
        // The signature holds stepping in bits 0-3, model in bits 4-7 and family in bits 8-11. For
        // example, 0x435 gives family 4, model 3, stepping 5, and it is the only row with type
        // 486.
        QTest::newRow("80486") << 0x00000435u << "Intel 80486" << "Model 3, Stepping 5" << 486;
        QTest::newRow("family 5 ignores the extended model") << 0x00010543u << "Intel Pentium" << "Model 4, Stepping 3"
                                                              << 586;
        QTest::newRow("Pentium II") << 0x00000633u << "Intel Pentium Pro or Pentium II" << "Model 3, Stepping 3" << 586;
        // From family 6 on, the extended model in bits 16-19 sits above the model: 0x306C3 gives 3
        // × 16 + 12 = 60. For family 15 the extended family in bits 20-27 is added as well:
        // 0xA20F12 gives family 15 + 10 = 25 and model 2 × 16 + 1 = 33.
        QTest::newRow("family 6 with extended model") << 0x000306C3u << "Intel Pentium Pro or Pentium II"
                                                      << "Model 60, Stepping 3" << 586;
        QTest::newRow("family 15") << 0x00000F29u << "None" << "Model 2, Stepping 9" << 586;
        QTest::newRow("extended family 25") << 0x00A20F12u << "None" << "Model 33, Stepping 2" << 586;
    }
    void shouldDecodeCpuidSignature()
    {
        QFETCH(quint32, eax);
        host::CpuSources sources;
        // The instruction's answer outweighs the text.
        sources.cpuinfo = fixture(QStringLiteral("model10-stepping7.txt"));
        sources.cpuidSignature = eax;
        const host::CpuInfo info = host::GetCPUInfo(sources);
        QTEST(info.ProcessorClass, "processorClass");
        QTEST(info.Revision, "revision");
#if defined(__i386__) || defined(__x86_64__)
        QTEST(int(info.ProcessorType), "type");
#endif
        // The speed still comes from the text's MHz line when a signature is given.
        QCOMPARE(info.Speed, QVariant(qint32(2893)));
    }

    void shouldGiveNoSpeedOutsideNtFamily_data()
    {
        QTest::addColumn<qint16>("platform");
        QTest::newRow("other system") << qint16(2);
        QTest::newRow("version query failed") << qint16(3);
    }
    void shouldGiveNoSpeedOutsideNtFamily()
    {
        QFETCH(qint16, platform);
        host::CpuSources sources;
        sources.cpuinfo = fixture(QStringLiteral("model10-stepping7.txt"));
        sources.platform = platform;
        // Platform codes 2 and 3 give the text "x" even though the cpuinfo text has a MHz line.
        QCOMPARE(host::GetCPUSpeed(sources), QVariant(QStringLiteral("x")));
    }

    void shouldReadTheRunningSystem()
    {
        // /proc files report a size of 0; the whole text must still arrive.
        const host::CpuSources sources = host::SystemCpuSources();
        QVERIFY(sources.cpuinfo.contains(QLatin1String("processor")));
        // The running system reports platform code 1.
        QCOMPARE(sources.platform, qint16(1));
    }
};

QIR_TEST_MAIN(CpuInfoTest)
#include "tst_cpuinfo.moc"
