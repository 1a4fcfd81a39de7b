/*
 * Gathers processor facts from three inputs bundled in a CpuSources: the text of /proc/cpuinfo,
 * the EAX word of CPUID leaf 1 and the uname system name. GetCPUInfo reduces them to a family,
 * model and stepping through signatureOf, which prefers the CPUID word and otherwise reads the
 * cpuinfo lines. The family chooses the type and class, while model and stepping are packed into
 * one revision before being printed. The processor count comes from the cpuinfo lines, and the
 * speed is read there only when the platform is 1.
 */
#include "host/modCPU.h"

#include <QFile>
#include <QThread>

#include <sys/utsname.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace host {
namespace {

// Zero in a field means the source did not give it.
struct Signature {
    int family = 0;
    int model = 0;
    int stepping = 0;
};

// The value of the first "<key> : <value>" line of the text, which is the
// first processor's; nothing when there is none.
std::optional<QString> cpuinfoValue(const QString& cpuinfo, const QString& key)
{
    for (const QStringView line : QStringView(cpuinfo).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0) continue;
        // The whole trimmed text before the colon must equal the key, so a "model name : ..." line
        // never answers a query for "model".
        if (line.left(colon).trimmed() == key) return line.mid(colon + 1).trimmed().toString();
    }
    return std::nullopt;
}

int cpuinfoNumber(const QString& cpuinfo, const QString& key)
{
    const auto text = cpuinfoValue(cpuinfo, key);
    if (!text) return 0;
    bool ok = false;
    const int value = text->toInt(&ok);
    // Text that is not a number, and any negative number, reads as 0.
    return ok && value >= 0 ? value : 0;
}

// Family and model as the processor's makers number them: the extended fields
// count only for the base families that use them.
Signature decodeCpuid(quint32 eax)
{
    // Worked example: eax 0x000906EA gives stepping 10, base family 6 and base model 14; the
    // extended model 9 makes the model 14 + (9 << 4) = 158, and the family stays 6.
    const int baseFamily = int((eax >> 8) & 0xF);
    Signature s;
    s.stepping = int(eax & 0xF);
    s.model = int((eax >> 4) & 0xF);
    s.family = baseFamily;
    // Only base family 15 takes the extended family, so eax 0x00A20F10 gives family 15 + 10 = 25
    // and model 1 + (2 << 4) = 33.
    if (baseFamily == 0xF) s.family += int((eax >> 20) & 0xFF);
    if (baseFamily == 0x6 || baseFamily == 0xF) s.model += int((eax >> 16) & 0xF) << 4;
    return s;
}

Signature signatureOf(const CpuSources& sources)
{
    // With no CPUID word, each field is read from its own cpuinfo line, and a missing line leaves
    // that field at 0.
    if (sources.cpuidSignature) return decodeCpuid(*sources.cpuidSignature);
    Signature s;
    s.family = cpuinfoNumber(sources.cpuinfo, QStringLiteral("cpu family"));
    s.model = cpuinfoNumber(sources.cpuinfo, QStringLiteral("model"));
    s.stepping = cpuinfoNumber(sources.cpuinfo, QStringLiteral("stepping"));
    return s;
}

QString processorClass(int level)
{
    // Every family other than 3 to 6, including 15 and 25, falls to "None".
    switch (level) {
    case 3: return QStringLiteral("Intel 80386");
    case 4: return QStringLiteral("Intel 80486");
    case 5: return QStringLiteral("Intel Pentium");
    case 6: return QStringLiteral("Intel Pentium Pro or Pentium II");
    default: return QStringLiteral("None");
    }
}

qint16 processorType(int family)
{
#if defined(__i386__) || defined(__x86_64__)
    if (family == 3) return 386;
    if (family == 4) return 486;
    // Any family of 5 or more counts as 586. On other architectures the type is always 0.
    if (family >= 5) return 586;
#else
    Q_UNUSED(family)
#endif
    return 0;
}

qint32 processorCount(const QString& cpuinfo)
{
    qint32 count = 0;
    for (const QStringView line : QStringView(cpuinfo).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon >= 0 && line.left(colon).trimmed() == QLatin1String("processor")) ++count;
    }
    // Only lines whose key is exactly "processor" are counted. When cpuinfo is empty or
    // unreadable, the thread count Qt reports is used instead.
    return count > 0 ? count : QThread::idealThreadCount();
}

} // namespace

CpuSources SystemCpuSources()
{
    CpuSources sources;
    QFile file(QStringLiteral("/proc/cpuinfo"));
    // A file of the proc file system reports size 0, so read until its end.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) sources.cpuinfo = QString::fromLatin1(file.readAll());
#if defined(__i386__) || defined(__x86_64__)
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid returns 0 when leaf 1 is not supported, and the signature then stays unset.
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) sources.cpuidSignature = eax;
#endif
    sources.platform = GetPlatform();
    return sources;
}

qint16 GetPlatform()
{
    struct utsname name {};
    // A failing uname gives 3 before any name is compared.
    if (uname(&name) != 0) return 3;
    return qstrcmp(name.sysname, "Linux") == 0 ? 1 : 2;
}

QVariant GetCPUSpeed(const CpuSources& sources)
{
    const QVariant unknown(QStringLiteral("x"));
    // Platforms other than 1 never consult cpuinfo for a speed.
    if (sources.platform != 1) return unknown;
    const auto text = cpuinfoValue(sources.cpuinfo, QStringLiteral("cpu MHz"));
    if (!text) return unknown;
    bool ok = false;
    const double mhz = text->toDouble(&ok);
    // The test !(mhz >= 0.5) also rejects NaN, and anything below 0.5 would round to 0. A value
    // above the qint32 range is refused rather than cast. For example, "2893.202" gives 2893.
    if (!ok || !(mhz >= 0.5) || mhz > 2147483647.0) return unknown;
    return QVariant(qint32(qRound(mhz)));
}

CpuInfo GetCPUInfo(const CpuSources& sources)
{
    const Signature s = signatureOf(sources);
    // One 16-bit revision, model in the high byte, stepping in the low one.
    const quint16 revision = quint16(((s.model & 0xFF) << 8) | (s.stepping & 0xFF));
    CpuInfo info;
    info.ProcessorType = processorType(s.family);
    info.ProcessorClass = processorClass(s.family);
    info.Revision = QStringLiteral("Model %1, Stepping %2").arg(revision >> 8).arg(revision & 0xFF);
    info.ProcessorCount = processorCount(sources.cpuinfo);
    info.Speed = GetCPUSpeed(sources);
    return info;
}

} // namespace host
