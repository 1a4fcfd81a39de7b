// The click-run and tag decoders on any stored tables: each either refuses
// them (ClickDataError) or gives a table of the right size holding only what
// it may hold; a decoded click map encodes and decodes to itself, and a tag
// table decodes to itself.
//
// Input: first byte even: click runs, then two bytes (little-endian) that
// give the size of each offset piece, the four pieces, and the rest the
// lengths. First byte odd: the rest is a tag table.

#include "plugin/modeldata/ClickTable.h"
#include "platform/schemefile.h"
#include "tests/fuzz/fuzzcheck.h"

#include <algorithm>

namespace {

void checkRuns(const QByteArray& bytes)
{
    if (bytes.size() < 2) return;
    const qsizetype pieceSize = std::min<qsizetype>(uchar(bytes.at(0)) | uchar(bytes.at(1)) << 8,
                                                    (bytes.size() - 2) / qir::kOffsetPieceCount);
    qir::StoredRuns runs;
    for (int k = 0; k < qir::kOffsetPieceCount; ++k) runs.offsetPieces[size_t(k)] = bytes.mid(2 + k * pieceSize, pieceSize);
    runs.lengths = bytes.mid(2 + qir::kOffsetPieceCount * pieceSize);

    QByteArray map;
    try {
        map = qir::DecodeClickRuns(runs);
    } catch (const qir::ClickDataError&) {
        return;
    }
    QIR_FUZZ_CHECK(map.size() == qir::kClickMapSize, QString::number(map.size()));
    QIR_FUZZ_CHECK(std::all_of(map.cbegin(), map.cend(), [](char c) { return c == 0 || c == 1; }), QString());
    qir::StoredRuns again;
    try {
        again = qir::EncodeClickRuns(map);
    } catch (const qir::ClickDataError& error) {
        // Runs that touch can join into one longer than the encoder stores.
        QIR_FUZZ_CHECK(QByteArray(error.what()).contains("at most"), QString::fromUtf8(error.what()));
        return;
    }
    QIR_FUZZ_CHECK(qir::DecodeClickRuns(again) == map, QString());
}

void checkTags(const QByteArray& bytes)
{
    QByteArray tags;
    try {
        tags = qir::DecodeClickTags(bytes);
    } catch (const qir::ClickDataError&) {
        return;
    }
    QIR_FUZZ_CHECK(tags == bytes && tags.size() == qir::kClickTagSize, QString::number(tags.size()));
    QIR_FUZZ_CHECK(std::all_of(tags.cbegin(), tags.cend(), [](char c) { return uchar(c) <= qir::kSchemeElements; }),
                   QString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const QByteArray rest = qirfuzz::bytesOf(data + 1, size - 1);
    if (data[0] % 2 == 0)
        checkRuns(rest);
    else
        checkTags(rest);
    return 0;
}
