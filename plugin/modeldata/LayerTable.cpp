/*
 * Holds the fixed layer stack of every preview screen as constant arrays, one per screen, and
 * gives them out through one table built on first use. Each array lists its layers bottom first,
 * so index 0 is layer 1. The renderer, the click map and the stored shapes all walk the table from
 * screen 0 to 9 and from layer 1 upward, and they must agree on that order.
 */
#include "plugin/modeldata/LayerTable.h"

namespace qir {
namespace {

// The element number is narrowed to a byte; every number used below lies between 1 and 58.
constexpr LayerDef M(int n) { return {LayerKind::ElementMask, static_cast<unsigned char>(n)}; }
constexpr LayerDef Neg(int n) { return {LayerKind::InverseMask, static_cast<unsigned char>(n)}; }
constexpr LayerDef Flag(int n) { return {LayerKind::FlagPicture, static_cast<unsigned char>(n)}; }
constexpr LayerDef P{LayerKind::PlainPicture, 0};

constexpr LayerDef s0[] = {M(2), P, M(24), M(23), M(2), M(1), M(7), M(6)};
constexpr LayerDef s1[] = {M(58), M(4), M(3), M(5), M(22), P, M(18), M(19), M(7), M(6)};
constexpr LayerDef s2[] = {M(21), M(4), M(22), M(19), M(17), M(18), M(45), M(42), M(44), M(43),
                           M(20), M(16), P, M(3), M(7), M(6), M(29), M(28)};
constexpr LayerDef s3[] = {M(21), M(4), M(22), M(19), M(17), M(18), M(45), M(42), M(44),
                           M(43), M(20), M(16), P, M(3), M(31), M(35), M(34), M(38),
                           M(33), M(32), M(37), M(36), M(30), M(7), M(6), M(29), M(28)};
constexpr LayerDef s4[] = {M(21), M(4), M(22), M(3), M(5), M(19), M(17), M(18), M(43), M(44),
                           M(42), M(19), M(20), M(16), P, M(7), M(6), M(29), M(28)};
constexpr LayerDef s5[] = {M(2), M(4), M(22), P, M(3), M(31), M(34), M(30), M(7), M(6), M(57), Neg(2), Neg(57)};
constexpr LayerDef s6[] = {M(2), M(4), M(22), P, M(3), M(1), M(11), Neg(2), Neg(13), Neg(42), Neg(43),
                           Neg(44), M(13), M(42), M(43), M(44), M(45), M(7), M(6), M(29), M(28)};
constexpr LayerDef s7[] = {M(2), M(4), M(22), M(3), M(46), M(48), M(52), M(18), M(7), M(6)};
constexpr LayerDef s8[] = {M(2), P, M(1)};
constexpr LayerDef s9[] = {M(2), M(4), M(22), P, M(3), M(56), M(7), M(6), M(57), Neg(2), Neg(57), M(26), Flag(26), M(25)};

// N is deduced from the array, so each screen's count always matches its array length.
template <std::size_t N>
constexpr ScreenDef screen(const LayerDef (&layers)[N])
{
    return {static_cast<int>(N), layers};
}

} // namespace

QString LayerDef::tag() const
{
    return kind == LayerKind::ElementMask ? QString::number(element) : QString();
}

QString LayerDef::key() const
{
    switch (kind) {
    case LayerKind::InverseMask: return QLatin1String("neg") + QString::number(element);
    case LayerKind::FlagPicture: return QLatin1String("n") + QString::number(element);
    default: return {};
    }
}

const std::array<ScreenDef, kScreenCount>& LayerTable()
{
    // The table is built once, on the first call. The arrays it points into are static, so the
    // reference and its pointers stay valid.
    static const std::array<ScreenDef, kScreenCount> table = {
        screen(s0), screen(s1), screen(s2), screen(s3), screen(s4),
        screen(s5), screen(s6), screen(s7), screen(s8), screen(s9),
    };
    return table;
}

int TotalLayerCount()
{
    // Sums 8+10+18+27+19+13+21+10+3+14 = 143 for the arrays above.
    int total = 0;
    for (const ScreenDef& s : LayerTable()) total += s.count;
    return total;
}

} // namespace qir
