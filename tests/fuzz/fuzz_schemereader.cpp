// The scheme reader on any bytes, with the editor's options and the host
// identification's: both end, they differ only where the host reads more
// loosely, the host's header reader finds what reading the whole file finds,
// and a scheme the editor reads saves and reads back the same whenever
// CheckSchemeText accepts its name and author.

#include "platform/schemefile.h"
#include "tests/fuzz/fuzzcheck.h"
#include "tests/support/schemereadback.h"

namespace {

using qir::SchemeReadStatus;

QString header(const qir::SchemeReadResult& read)
{
    const qir::SchemeContent& s = read.scheme;
    return QStringLiteral("status %1, name \"%2\", author \"%3\", version \"%4\" (%5), type \"%6\" (%7), author tag %8")
        .arg(int(read.status))
        .arg(s.name, s.author, s.version)
        .arg(s.hasVersion)
        .arg(s.phoneType)
        .arg(s.hasType)
        .arg(s.hasAuthor);
}

bool sameHeader(const qir::SchemeContent& a, const qir::SchemeContent& b)
{
    return a.name == b.name && a.author == b.author && a.version == b.version && a.phoneType == b.phoneType
           && a.hasVersion == b.hasVersion && a.hasType == b.hasType && a.hasAuthor == b.hasAuthor;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = qirfuzz::bytesOf(data, size);
    const qir::SchemeReadResult editor = qir::ReadSchemeBytes(bytes);
    const qir::SchemeReadResult host = qir::ReadSchemeBytes(bytes, qirtest::hostReadOptions());
    const QString both = QStringLiteral("editor: %1\nhost: %2").arg(header(editor), header(host));

    // The host takes the magic word in any letter case, and only counts the values.
    const bool magicWordCase = editor.status == SchemeReadStatus::NotAScheme;
    const bool valuesOnlyCounted = editor.status == SchemeReadStatus::ReadError && host.status == SchemeReadStatus::Ok;
    QIR_FUZZ_CHECK(editor.status == host.status || magicWordCase || valuesOnlyCounted, both);
    const qir::SchemeReadResult headerOnly = qir::ReadSchemeHeader(bytes, qirtest::hostReadOptions());
    QIR_FUZZ_CHECK(headerOnly.status == host.status && sameHeader(headerOnly.scheme, host.scheme),
                   QStringLiteral("whole file: %1\nheader only: %2").arg(header(host), header(headerOnly)));
    if (editor.status == SchemeReadStatus::Ok || valuesOnlyCounted)
        QIR_FUZZ_CHECK(sameHeader(editor.scheme, host.scheme), both);
    if (editor.status != SchemeReadStatus::Ok) return 0;

    // What the editor would save of it: its own version and phone type, and
    // each element shown or not.
    qir::SchemeContent saved = editor.scheme;
    saved.version = QStringLiteral("2.0.0");
    saved.phoneType = QStringLiteral("Orvo");
    for (qint16& flag : saved.flags) flag = flag != 0 ? 100 : 0;
    if (qir::CheckSchemeText(qir::SchemeTextField::Name, saved.name).ok()
        && qir::CheckSchemeText(qir::SchemeTextField::Author, saved.author).ok()) {
        const QString difference = qirtest::readBackDifference(saved);
        QIR_FUZZ_CHECK(difference.isEmpty(), difference);
    }
    return 0;
}
