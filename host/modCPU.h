#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace host {

// What the processor facts are read from, so tests can feed their own.
struct CpuSources {
    QString cpuinfo;                       // text of /proc/cpuinfo; "" when unreadable
    std::optional<quint32> cpuidSignature; // EAX of CPUID leaf 1, when the processor has the instruction
    qint16 platform = 1;                   // GetPlatform()
};

// The running system's sources.
CpuSources SystemCpuSources();

struct CpuInfo {
    QVariant Speed;             // qint32 MHz, or the text "x" when no speed is known
    qint16 ProcessorType = 0;   // 386, 486 or 586, else 0
    QString ProcessorClass;     // "Intel 80386" ... or "None"
    QString Revision;           // "Model <m>, Stepping <s>"
    qint32 ProcessorCount = 0;
};

// 1 for the NT family (Linux counts as one), 2 for any other system, 3 when
// the system cannot be asked.
qint16 GetPlatform();

// The clock in MHz as a qint32 ("cpu MHz" rounded) on the NT family, else the
// text "x"; also "x" when the clock cannot be read, since 0 would pass for a
// very slow processor.
QVariant GetCPUSpeed(const CpuSources& sources);

// Class and revision come from the family, model and stepping: from CPUID
// when there is a signature, else from the "cpu family", "model" and
// "stepping" lines.
CpuInfo GetCPUInfo(const CpuSources& sources = SystemCpuSources());

} // namespace host
