#pragma once

// What every fuzz target shares: a broken property ends the run the way a
// crash does, so libFuzzer keeps the input that broke it.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qirfuzz {

[[noreturn]] inline void fail(const char* condition, const char* file, int line, const QString& detail)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n%s\n", file, line, condition, qUtf8Printable(detail));
    std::abort();
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The bytes as UTF-16 units, low byte first; lone surrogates and all. An odd
// last byte is left out.
inline QString utf16Of(const QByteArray& bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uchar(bytes.at(2 * i)) | uchar(bytes.at(2 * i + 1)) << 8));
    return text;
}

} // namespace qirfuzz

#define QIR_FUZZ_CHECK(condition, detail)                                                                              \
    do {                                                                                                               \
        if (!(condition)) qirfuzz::fail(#condition, __FILE__, __LINE__, (detail));                                     \
    } while (0)
