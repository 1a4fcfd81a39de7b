// Names and authors from any bytes: CheckSchemeText keeps its promise for
// each (brokenSchemeTextPromise), and a name and an author it both accepts
// save and read back together.
//
// Input: one byte that says how the rest becomes text (0 Windows-1250,
// 1 UTF-8, 2 UTF-16, so every character can occur); in that text the name
// runs up to the first NUL character, the author is the rest.

#include "platform/cp1250.h"
#include "platform/schemefile.h"
#include "tests/fuzz/fuzzcheck.h"
#include "tests/support/schemereadback.h"

namespace {

QString textOf(const QByteArray& bytes, int form)
{
    switch (form) {
    case 0: return qir::FromCp1250(bytes);
    case 1: return QString::fromUtf8(bytes);
    default: return qirfuzz::utf16Of(bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const int form = data[0] % 3;
    const QString text = textOf(qirfuzz::bytesOf(data + 1, size - 1), form);
    const qsizetype cut = text.indexOf(QChar(0));
    const QString name = cut < 0 ? text : text.left(cut);
    const QString author = cut < 0 ? QString() : text.mid(cut + 1);

    for (const auto& [field, part] : {std::pair{qir::SchemeTextField::Name, name}, {qir::SchemeTextField::Author, author}}) {
        const QString broken = qirtest::brokenSchemeTextPromise(field, part);
        QIR_FUZZ_CHECK(broken.isEmpty(), broken);
    }
    if (qir::CheckSchemeText(qir::SchemeTextField::Name, name).ok()
        && qir::CheckSchemeText(qir::SchemeTextField::Author, author).ok()) {
        const QString difference = qirtest::readBackDifference(qirtest::sampleScheme(name, author));
        QIR_FUZZ_CHECK(difference.isEmpty(), difference);
    }
    return 0;
}
