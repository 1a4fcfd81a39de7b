/*
 * Checks a model's data before it is written, in three independent passes that each return their
 * faults as readable lines. CheckPictures goes over the layout's pictures: every layer against the
 * layer table, every pixel through checkPixels, then the pictures that must exist at fixed sizes.
 * CheckClickTags tests the tag table built from the layer table. CheckClickRuns tests the
 * run-encoded click map, first its structure and then by decoding it and comparing the result with
 * the map built from the pictures. None of the passes changes its input.
 */
#include "tools/checks.h"

#include "plugin/modeldata/ModelAssets.h"
#include "tools/canvas.h"

#include <QSet>

namespace qirgen {
namespace {

// Returns the short word used in fault messages. A value outside the four kinds gives an empty
// string.
QString kindWord(qir::LayerKind kind)
{
    switch (kind) {
    case qir::LayerKind::ElementMask: return QStringLiteral("mask");
    case qir::LayerKind::InverseMask: return QStringLiteral("neg");
    case qir::LayerKind::FlagPicture: return QStringLiteral("flag");
    case qir::LayerKind::PlainPicture: return QStringLiteral("plain");
    }
    return {};
}

// Plain pictures carry no element, so they are named by the word alone; the other kinds add the
// element, for example "mask 12".
QString describe(const qir::LayerDef& def)
{
    return def.kind == qir::LayerKind::PlainPicture ? kindWord(def.kind)
                                                    : kindWord(def.kind) + QLatin1Char(' ') + QString::number(def.element);
}

// Reads the i-th four-byte value of the stream, least significant byte first: bytes 10 02 00 00
// (hex) give 0x210 = 528. The stream must hold at least 4 * (i + 1) bytes.
quint32 offsetAt(const QByteArray& stream, int i)
{
    const auto* b = reinterpret_cast<const unsigned char*>(stream.constData() + 4 * i);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

// Reports at most one pixel fault per picture: the first breach returns at once, and then the
// empty-layer test at the end is not reached either. Alpha is forced to opaque before each
// comparison, so transparency never matters.
void checkPixels(const Picture& p, QStringList& faults)
{
    const QImage& img = p.image;
    bool anyInk = false;
    QString where = QStringLiteral("%1 (%2)").arg(p.name, p.origin);
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = row[x] | 0xFF000000;
            if (c != qir::kKeyColour) anyInk = true;
            if (p.isMask() && c != 0xFF000000 && c != qir::kKeyColour) {
                faults << QStringLiteral("mask %1 holds the colour #%2 at %3,%4; masks are black and magenta only")
                              .arg(where).arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(x).arg(y);
                return;
            }
            if (p.grid && !OnGrid(c, p.grid)) {
                faults << QStringLiteral("%1: the colour #%2 at %3,%4 is not on the %5-colour grid")
                              .arg(where).arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(x).arg(y).arg(p.grid);
                return;
            }
            // Each pixel is compared with the top-left pixel of its cell. With cell 4, pixel (6,5)
            // is compared with (4,4).
            if (p.cell > 1 && c != (reinterpret_cast<const QRgb*>(img.constScanLine(y - y % p.cell))[x - x % p.cell] | 0xFF000000)) {
                faults << QStringLiteral("%1: the %2 x %2 cell at %3,%4 is not of one colour")
                              .arg(where).arg(p.cell).arg(x - x % p.cell).arg(y - y % p.cell);
                return;
            }
        }
    }
    // A layer is empty when every pixel is the key colour.
    if (p.role == PictureRole::Layer && !anyInk) faults << QStringLiteral("layer %1 is empty").arg(where);
}

} // namespace

QStringList CheckPictures(const Layout& layout)
{
    QStringList faults;
    const auto& table = qir::LayerTable();
    for (const Picture& p : layout.pictures()) {
        if (p.role == PictureRole::Layer) {
            // Screens count from 0 and layers from 1, so a layer outside either range cannot index
            // the table. It gets one fault and skips the kind test.
            if (p.screen < 0 || p.screen >= qir::kScreenCount || p.layer < 1 || p.layer > table[p.screen].count) {
                faults << QStringLiteral("layer %1 (%2) is not in the layer table").arg(p.name, p.origin);
                continue;
            }
            const qir::LayerDef& def = table[p.screen].layers[p.layer - 1];
            // The element is compared only for kinds that have one. The drawn side is described
            // through a temporary LayerDef whose element is narrowed to unsigned char.
            if (def.kind != p.layerKind || (def.kind != qir::LayerKind::PlainPicture && def.element != p.element))
                faults << QStringLiteral("layer %1 (%2) is drawn as \"%3\" but the layer table has \"%4\"")
                              .arg(p.name, p.origin, describe({p.layerKind, static_cast<unsigned char>(p.element)}),
                                   describe(def));
        }
        checkPixels(p, faults);
    }
    // This second pass runs over the table rather than over the pictures, so it finds the table
    // layers that no picture draws.
    for (int s = 0; s < qir::kScreenCount; ++s)
        for (int l = 1; l <= table[s].count; ++l) {
            const Picture* p = layout.findLayer(s, l);
            if (!p) {
                faults << QStringLiteral("layer %1 of screen %2 (%3) is not drawn").arg(l).arg(s).arg(describe(table[s].layers[l - 1]));
                continue;
            }
            if (l == 1) {
                for (int y = 0; y < p->image.height(); ++y)
                    for (int x = 0; x < p->image.width(); ++x)
                        if ((p->image.pixel(x, y) | 0xFF000000) != 0xFF000000) {
                            faults << QStringLiteral("layer 1 of screen %1 (%2) must be black all over; %3,%4 is not")
                                          .arg(s).arg(p->origin).arg(x).arg(y);
                            // Moving y to the end and then breaking leaves both loops, so layer 1
                            // reports only its first non-black pixel.
                            y = p->image.height();
                            break;
                        }
            }
        }

    // Reports a required picture that is missing or has the wrong size, in width x height pixels.
    auto needPicture = [&](PictureRole role, const QString& name, QSize size) {
        const Picture* p = layout.find(role, name);
        if (!p)
            faults << QStringLiteral("\"%1\" is not drawn").arg(name);
        else if (p->image.size() != size)
            faults << QStringLiteral("\"%1\" (%2) is %3 x %4 pixels; it must be %5 x %6")
                          .arg(name, p->origin).arg(p->image.width()).arg(p->image.height()).arg(size.width()).arg(size.height());
    };
    for (const QString& key : qir::MenuIconKeys()) needPicture(PictureRole::Icon, key, qir::kMenuIconSize);
    // Icons are keyed by name, so any icon whose name is not a menu key would never be written and
    // is reported.
    for (const Picture& p : layout.pictures())
        if (p.role == PictureRole::Icon && !qir::MenuIconKeys().contains(p.name))
            faults << QStringLiteral("icon \"%1\" (%2) is no menu icon").arg(p.name, p.origin);
    needPicture(PictureRole::Free, QStringLiteral("menu-background"), qir::kMenuBackgroundSize);
    for (int n = 1; n <= qir::kPaletteCount; ++n)
        needPicture(PictureRole::Free, QStringLiteral("pal%1").arg(n), qir::kPaletteSize);
    needPicture(PictureRole::Free, QStringLiteral("logo"), qir::kLogoSize);
    needPicture(PictureRole::Free, QStringLiteral("display"), qir::kDisplayPictureSize);
    needPicture(PictureRole::Free, QStringLiteral("safe-scheme"), qir::kSafeSchemePictureSize);
    needPicture(PictureRole::Free, QStringLiteral("speed-scale"), qir::kSpeedScaleSize);
    return faults;
}

QStringList CheckClickTags(const QByteArray& tags)
{
    QStringList faults;
    // A table of the wrong size gets this one fault and nothing else, because the tests below
    // index into it.
    if (tags.size() != qir::kClickTagSize) return {QStringLiteral("the tag table has %1 bytes").arg(tags.size())};
    const auto& table = qir::LayerTable();
    for (int s = 0; s < qir::kScreenCount; ++s)
        for (int l = 0; l < qir::kMaxLayers; ++l)
            if ((l == 0 || l > table[s].count) && tags[qir::TagIndex(s, l)] != 0)
                faults << QStringLiteral("the tag of unused layer %1 of screen %2 is not 0").arg(l).arg(s);
    static const int firstTwenty[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 58, 21, 21, 21, 2, 2, 2, 2, 2};
    // The first twenty bytes must equal the fixed values above.
    for (int i = 0; i < 20; ++i)
        if (static_cast<unsigned char>(tags[i]) != firstTwenty[i])
            faults << QStringLiteral("tag byte %1 is %2 instead of %3").arg(i).arg(int(static_cast<unsigned char>(tags[i]))).arg(firstTwenty[i]);
    static const QSet<int> absent = {8, 9, 10, 12, 14, 15, 27, 39, 40, 41, 47, 49, 50, 51, 53, 54, 55, 59, 60};
    QSet<int> present;
    // Collects every byte value found anywhere in the table, 0 included. The loop below looks only
    // at elements 1 and up.
    for (char c : tags) present.insert(static_cast<unsigned char>(c));
    // An element in the absent set must not appear in any tag. Every other element must appear at
    // least once.
    for (int n = 1; n <= qir::kSchemeElements; ++n) {
        if (absent.contains(n) && present.contains(n)) faults << QStringLiteral("element %1 must have no layer").arg(n);
        if (!absent.contains(n) && !present.contains(n)) faults << QStringLiteral("element %1 has no layer").arg(n);
    }
    return faults;
}

QStringList CheckClickRuns(const qir::StoredRuns& runs, const QByteArray& expectedMap)
{
    QStringList faults;
    const int count = runs.lengths.size();
    for (const QByteArray& piece : runs.offsetPieces)
        if (piece.size() != count) return {QStringLiteral("the offset pieces are not of the run count's size")};
    QByteArray stream;
    for (const QByteArray& piece : runs.offsetPieces) stream.append(piece);
    quint32 previousEnd = 0;
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<unsigned char>(runs.lengths[i]);
        const quint32 offset = offsetAt(stream, i);
        if (length < 1 || length > qir::kMaxRunLength) faults << QStringLiteral("run %1 is %2 long").arg(i).arg(length);
        // A run must start strictly after the previous run's end, which is its offset plus its
        // length. After a run at 10 of length 3, the end is 13: a run starting at 13 fails and one
        // starting at 14 passes.
        if (i > 0 && offset <= previousEnd)
            faults << QStringLiteral("run %1 at %2 does not come after a gap behind the previous run").arg(i).arg(offset);
        previousEnd = offset + quint32(length);
        // The pass stops once eleven faults have been collected. Up to ten faults still go on to
        // the decoding test.
        if (faults.size() > 10) return faults;
    }
    try {
        if (qir::DecodeClickRuns(runs) != expectedMap) faults << QStringLiteral("the stored runs do not give back the click map");
    } catch (const qir::ClickDataError& e) {
        // A decoding error becomes one fault line instead of stopping the check.
        faults << QString::fromUtf8(e.what());
    }
    return faults;
}

} // namespace qirgen
