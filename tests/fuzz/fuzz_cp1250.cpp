// The code page both ways on any bytes: bytes to text and back give the same
// bytes; the same bytes read as UTF-16 text give one byte a character (a
// surrogate pair is one), each the character's own or "?", and encoding what
// they decode to gives them again.

#include "platform/cp1250.h"
#include "tests/fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = qirfuzz::bytesOf(data, size);
    const QString decoded = qir::FromCp1250(bytes);
    QIR_FUZZ_CHECK(decoded.size() == bytes.size(), QString::number(decoded.size()));
    QIR_FUZZ_CHECK(qir::ToCp1250(decoded) == bytes, QString::fromLatin1(bytes.toHex()));

    const QString text = qirfuzz::utf16Of(bytes);
    const QByteArray encoded = qir::ToCp1250(text);
    qsizetype at = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++at) {
        QIR_FUZZ_CHECK(at < encoded.size(), QStringLiteral("short at %1").arg(i));
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QChar back = qir::FromCp1250(encoded.mid(at, 1)).at(0);
        QIR_FUZZ_CHECK(back == QLatin1Char('?') || (!pair && back == text.at(i)),
                       QStringLiteral("U+%1 came back as U+%2").arg(text.at(i).unicode(), 4, 16).arg(back.unicode(), 4, 16));
        if (pair) ++i;
    }
    QIR_FUZZ_CHECK(at == encoded.size(), QStringLiteral("%1 characters, %2 bytes").arg(at).arg(encoded.size()));
    QIR_FUZZ_CHECK(qir::ToCp1250(qir::FromCp1250(encoded)) == encoded, QString::fromLatin1(encoded.toHex()));
    return 0;
}
