// The processor facts from any /proc/cpuinfo text, without and with a CPUID
// signature (the input's first four bytes) and on either platform kind: each
// fact stays in its range, and the speed is a clock of at least 1 MHz or "x".

#include "host/modCPU.h"
#include "tests/fuzz/fuzzcheck.h"

#include <QRegularExpression>

namespace {

void check(const host::CpuSources& sources)
{
    const host::CpuInfo info = host::GetCPUInfo(sources);
    const QString facts = QStringLiteral("speed %1, type %2, class %3, revision %4, count %5")
                              .arg(info.Speed.toString())
                              .arg(info.ProcessorType)
                              .arg(info.ProcessorClass, info.Revision)
                              .arg(info.ProcessorCount);
    const QVariant& speed = info.Speed;
    QIR_FUZZ_CHECK((speed.typeId() == QMetaType::Int && speed.toInt() >= 1)
                       || (speed.typeId() == QMetaType::QString && speed.toString() == QLatin1String("x")),
                   facts);
    QIR_FUZZ_CHECK(sources.platform == 1 || speed.toString() == QLatin1String("x"), facts);
    QIR_FUZZ_CHECK(speed == host::GetCPUSpeed(sources), facts);
    QIR_FUZZ_CHECK(QList<qint16>({0, 386, 486, 586}).contains(info.ProcessorType), facts);
    static const QStringList classes{"Intel 80386", "Intel 80486", "Intel Pentium", "Intel Pentium Pro or Pentium II",
                                     "None"};
    QIR_FUZZ_CHECK(classes.contains(info.ProcessorClass), facts);
    static const QRegularExpression revision(QStringLiteral("^Model (\\d{1,3}), Stepping (\\d{1,3})$"));
    const QRegularExpressionMatch match = revision.match(info.Revision);
    QIR_FUZZ_CHECK(match.hasMatch() && match.captured(1).toInt() < 256 && match.captured(2).toInt() < 256, facts);
    QIR_FUZZ_CHECK(info.ProcessorCount >= 1, facts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    host::CpuSources sources;
    // As the system's sources read it.
    sources.cpuinfo = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const qint16 platform : {1, 2}) {
        sources.platform = platform;
        sources.cpuidSignature.reset();
        check(sources);
        if (size >= 4) {
            sources.cpuidSignature = quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16 | quint32(data[3]) << 24;
            check(sources);
        }
    }
    return 0;
}
