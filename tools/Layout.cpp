/*
 * Parses layout text into named pictures. Each line is tokenized with its file:line origin. A
 * top-level pass records named colours, per-file legend letters and part bodies, and passes each
 * icon, picture or layer block to a picture pass. The picture pass sizes and clears an image and
 * copies the file legend. It then feeds each line up to its end to the command dispatcher, which
 * draws through the canvas functions and recurses into parts. Colours and parts persist across
 * reads on one Layout, while the file legend is reset per file. Faults throw LayoutError prefixed
 * with the line's origin, and a picture is stored only once its end is reached.
 */
#include "tools/Layout.h"

#include "plugin/modeldata/ModelAssets.h"
#include "tools/canvas.h"
#include "tools/PixelFont.h"

#include <QFile>
#include <QFileInfo>

namespace qirgen {
namespace {

// Both constants carry full alpha, so they match what the canvas writes, since its pixel setter
// forces the alpha byte to 0xFF.
constexpr QRgb kInk = 0xFF000000;
constexpr QRgb kClear = 0xFFFF00FF;
// Limits how deep use can nest parts, so a part that uses itself, directly or through others,
// stops with an error instead of recursing without end.
constexpr int kMaxPartDepth = 8;

[[noreturn]] void fail(const QString& origin, const QString& what)
{
    throw LayoutError((origin + QLatin1String(": ") + what).toStdString());
}

// Anything QString::toInt does not accept is an error rather than a silent 0, so a stray letter in
// a coordinate is caught.
int toInt(const QString& token, const QString& origin)
{
    bool ok = false;
    const int v = token.toInt(&ok);
    if (!ok) fail(origin, QStringLiteral("\"%1\" is not a whole number").arg(token));
    return v;
}

// Checks only a minimum count; tokens beyond it are left for the command to read as options.
void need(const QStringList& t, int count, const QString& origin, const char* form)
{
    if (t.size() < count) fail(origin, QStringLiteral("too few values; the form is: %1").arg(QLatin1String(form)));
}

} // namespace

// Walks the line once. A '#' opens a comment only when it stands alone before a blank or the end,
// so #RRGGBB stays a token. Inside quotes a backslash takes the next character literally. For
// example, text 1 2 small "a \"b\"" ink # note gives text, 1, 2, small, a "b", ink.
QStringList Tokenize(const QString& line, const QString& origin)
{
    QStringList tokens;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        const QChar c = line[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('#') && (i + 1 == n || line[i + 1].isSpace())) break;
        if (c == QLatin1Char('"')) {
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                // The i + 1 < n test keeps a backslash that ends the line as ordinary text, which
                // leaves the quote open.
                if (line[i] == QLatin1Char('\\') && i + 1 < n) {
                    text += line[i + 1];
                    i += 2;
                } else if (line[i] == QLatin1Char('"')) {
                    closed = true;
                    ++i;
                    break;
                } else {
                    text += line[i++];
                }
            }
            if (!closed) fail(origin, QStringLiteral("a quoted text is not closed"));
            tokens << text;
            continue;
        }
        // Unquoted tokens run to the next blank, so a quote or '#' inside one is ordinary text.
        const int start = i;
        while (i < n && !line[i].isSpace()) ++i;
        tokens << line.mid(start, i - start);
    }
    return tokens;
}

void Layout::readFile(const QString& path)
{
    QFile file(path);
    // Text mode turns CRLF into LF, so the split on '\n' in readText leaves no stray carriage
    // returns.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw LayoutError(QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()).toStdString());
    // Only the file name, not the full path, goes into message origins.
    readText(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName());
}

void Layout::readText(const QString& text, const QString& origin)
{
    QVector<Line> lines;
    // Line numbers count from 1 to match an editor. raw keeps the trimmed text because pixel rows
    // are read from it, not from the tokens.
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (int i = 0; i < raw.size(); ++i) {
        const QString where = QStringLiteral("%1:%2").arg(origin).arg(i + 1);
        lines.append({Tokenize(raw[i], where), raw[i].trimmed(), where});
    }
    // Legends belong to one file and are cleared here; named colours and parts stay for all later
    // reads on this Layout.
    m_fileLegend.clear();
    run(lines);
}

// Each branch leaves i on the last line it consumed, and the loop's ++i steps past it.
void Layout::run(const QVector<Line>& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const QStringList& t = line.tokens;
        if (t.isEmpty()) continue;
        const QString& word = t[0];
        if (word == QLatin1String("colour")) {
            need(t, 3, line.origin, "colour NAME #RRGGBB");
            // A named colour must be written in hex, so a name cannot be defined from another name
            // or from ink or clear.
            if (!t[2].startsWith(QLatin1Char('#'))) fail(line.origin, QStringLiteral("a named colour is given as #RRGGBB"));
            m_colours[t[1]] = colour(t[2], line.origin);
        } else if (word == QLatin1String("legend")) {
            need(t, 3, line.origin, "legend C COLOUR");
            if (t[1].size() != 1) fail(line.origin, QStringLiteral("a legend names one character"));
            m_fileLegend[t[1][0]] = colour(t[2], line.origin);
        } else if (word == QLatin1String("part")) {
            need(t, 2, line.origin, "part NAME");
            QVector<Line> body;
            int j = i + 1;
            // Pixels blocks carry their own end, so each pixels line raises the count and only the
            // end that brings it back to zero closes the part. For part P / pixels 0 0 / ## / end
            // / end, the first end drops the count to 1 and the second to 0.
            int open = 1;
            for (; j < lines.size(); ++j) {
                const QStringList& u = lines[j].tokens;
                if (!u.isEmpty() && u[0] == QLatin1String("pixels")) ++open;
                if (!u.isEmpty() && u[0] == QLatin1String("end") && --open == 0) break;
                body.append(lines[j]);
            }
            if (j == lines.size()) fail(line.origin, QStringLiteral("part \"%1\" has no end").arg(t[1]));
            // The body is stored unchecked and parsed only when a picture uses it; a later part
            // with the same name replaces it.
            m_parts[t[1]] = body;
            i = j;
        } else if (word == QLatin1String("icon") || word == QLatin1String("picture") || word == QLatin1String("layer")) {
            // runPicture returns the index of the block's end line.
            i = runPicture(lines, i);
        } else {
            fail(line.origin, QStringLiteral("\"%1\" is not known outside a picture").arg(word));
        }
    }
}

// Builds one picture from its header line through its end and returns the end line's index.
int Layout::runPicture(const QVector<Line>& lines, int start)
{
    const Line& head = lines[start];
    const QStringList& t = head.tokens;
    Picture p;
    p.origin = head.origin;
    QSize size;
    if (t[0] == QLatin1String("icon")) {
        need(t, 2, head.origin, "icon KEY");
        p.role = PictureRole::Icon;
        p.name = t[1];
        // Icons and layers take fixed sizes from the model constants; only free pictures give
        // their own.
        size = qir::kMenuIconSize;
    } else if (t[0] == QLatin1String("picture")) {
        need(t, 4, head.origin, "picture NAME W H");
        p.role = PictureRole::Free;
        p.name = t[1];
        size = QSize(toInt(t[2], head.origin), toInt(t[3], head.origin));
        if (size.width() < 1 || size.height() < 1 || size.width() > 4096 || size.height() > 4096)
            fail(head.origin, QStringLiteral("a picture is 1 to 4096 pixels each way"));
    } else {
        need(t, 4, head.origin, "layer S L mask N | neg N | flag N | plain");
        p.role = PictureRole::Layer;
        p.screen = toInt(t[1], head.origin);
        p.layer = toInt(t[2], head.origin);
        const QString& kind = t[3];
        if (kind == QLatin1String("plain")) {
            p.layerKind = qir::LayerKind::PlainPicture;
        } else {
            need(t, 5, head.origin, "layer S L mask N | neg N | flag N | plain");
            p.element = toInt(t[4], head.origin);
            if (kind == QLatin1String("mask")) p.layerKind = qir::LayerKind::ElementMask;
            else if (kind == QLatin1String("neg")) p.layerKind = qir::LayerKind::InverseMask;
            else if (kind == QLatin1String("flag")) p.layerKind = qir::LayerKind::FlagPicture;
            else fail(head.origin, QStringLiteral("\"%1\" is not a layer kind (mask, neg, flag, plain)").arg(kind));
        }
        // Layers are keyed S-L, the same string findLayer builds.
        p.name = QStringLiteral("%1-%2").arg(p.screen).arg(p.layer);
        size = QSize(qir::kScreenWidth, qir::kScreenHeight);
    }
    p.image = QImage(size, QImage::Format_RGB32);
    // Every picture starts fully clear, so anything left undrawn reads as clear.
    p.image.fill(kClear);

    // A copy, so legend commands here change only this picture. Masks then force '#' to ink and
    // 'x' to clear, replacing any file legend entries for those letters.
    Legend legend = m_fileLegend;
    if (p.isMask()) {
        legend.insert(QLatin1Char('#'), kInk);
        legend.insert(QLatin1Char('x'), kClear);
    }
    int i = start + 1;
    for (; i < lines.size(); ++i) {
        const QStringList& u = lines[i].tokens;
        if (u.isEmpty()) continue;
        if (u[0] == QLatin1String("end")) break;
        // command may move i forward, as pixels does, to the end line of its own block, which this
        // loop then steps past.
        command(lines, i, p, legend, 0, 0, 0, nullptr);
    }
    // Without an end line the picture is dropped with an error and never stored half drawn.
    if (i == lines.size()) fail(head.origin, QStringLiteral("\"%1\" has no end").arg(head.raw));
    addPicture(std::move(p));
    return i;
}

void Layout::addPicture(Picture picture)
{
    // The same name is allowed in different roles; only equal role and name count as drawn twice.
    for (const Picture& other : m_pictures)
        if (other.role == picture.role && other.name == picture.name)
            fail(picture.origin, QStringLiteral("\"%1\" is drawn twice (first at %2)").arg(picture.name, other.origin));
    m_pictures.append(std::move(picture));
}

// Checks ink and clear first, then hex, then named colours, so a colour named ink or clear can be
// defined but is never returned. Hex needs exactly six digits: #1A2B3C gives 0xFF1A2B3C, while
// #ABC fails.
QRgb Layout::colour(const QString& token, const QString& origin) const
{
    if (token == QLatin1String("ink")) return kInk;
    if (token == QLatin1String("clear")) return kClear;
    if (token.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint v = token.mid(1).toUInt(&ok, 16);
        if (!ok || token.size() != 7) fail(origin, QStringLiteral("\"%1\" is not a colour #RRGGBB").arg(token));
        return 0xFF000000 | v;
    }
    const auto it = m_colours.constFind(token);
    if (it == m_colours.constEnd()) fail(origin, QStringLiteral("no colour is named \"%1\"").arg(token));
    return *it;
}

// The C helper reaches this only when the colour token is absent: masks default to ink, other
// pictures fail.
QRgb Layout::colourOrDefault(const QStringList& t, int index, const Picture& picture, const QString& origin) const
{
    if (index < t.size()) return colour(t[index], origin);
    if (picture.isMask()) return kInk;
    fail(origin, QStringLiteral("a colour is needed here"));
}

void Layout::command(const QVector<Line>& lines, int& i, Picture& p, Legend& legend, int dx, int dy, int depth,
                     const QRgb* recolour)
{
    const Line& line = lines[i];
    const QStringList& t = line.tokens;
    const QString& o = line.origin;
    const QString& w = t[0];
    QImage& img = p.image;
    // X and Y add the offset of enclosing use commands; N reads sizes and counts, which are never
    // moved.
    auto X = [&](int k) { return toInt(t[k], o) + dx; };
    auto Y = [&](int k) { return toInt(t[k], o) + dy; };
    auto N = [&](int k) { return toInt(t[k], o); };
    // A one-letter colour is the current legend's colour for that letter.
    auto col = [&](const QString& token) {
        if (token.size() == 1 && legend.contains(token[0])) return legend.value(token[0]);
        return colour(token, o);
    };
    // A recolour from use overrides every colour, including one written on the line.
    auto C = [&](int k) {
        if (recolour) return *recolour;
        return k < t.size() ? col(t[k]) : colourOrDefault(t, k, p, o);
    };

    if (w == QLatin1String("fill")) {
        need(t, 2, o, "fill C");
        // fill covers the whole image regardless of the use offset.
        img.fill(col(t[1]));
    } else if (w == QLatin1String("rect")) {
        need(t, 5, o, "rect X Y W H [C]");
        FillRect(img, X(1), Y(2), N(3), N(4), C(5));
    } else if (w == QLatin1String("frame")) {
        need(t, 5, o, "frame X Y W H [C]");
        DrawFrame(img, X(1), Y(2), N(3), N(4), C(5));
    } else if (w == QLatin1String("line")) {
        need(t, 5, o, "line X1 Y1 X2 Y2 [C]");
        DrawLine(img, X(1), Y(2), X(3), Y(4), C(5));
    } else if (w == QLatin1String("dot")) {
        need(t, 3, o, "dot X Y [C]");
        FillRect(img, X(1), Y(2), 1, 1, C(3));
    } else if (w == QLatin1String("circle") || w == QLatin1String("disc")) {
        need(t, 4, o, "circle|disc CX CY R [C]");
        DrawCircle(img, X(1), Y(2), N(3), C(4), w == QLatin1String("disc"));
    } else if (w == QLatin1String("gradient")) {
        need(t, 8, o, "gradient X Y W H vertical|horizontal C1 C2");
        if (t[5] != QLatin1String("vertical") && t[5] != QLatin1String("horizontal"))
            fail(o, QStringLiteral("a gradient runs vertical or horizontal"));
        FillGradient(img, X(1), Y(2), N(3), N(4), t[5] == QLatin1String("vertical"), col(t[6]), col(t[7]), p.grid);
    } else if (w == QLatin1String("text") || w == QLatin1String("rtext") || w == QLatin1String("ctext")) {
        need(t, 5, o, "text X Y large|small \"TEXT\" [C] [outline] [bold] [scale N]");
        const PixelFont* font = PixelFont::byName(t[3]);
        if (!font) fail(o, QStringLiteral("no font is named \"%1\" (large, small)").arg(t[3]));
        const QString& text = t[4];
        const QChar missing = font->firstMissing(text);
        if (!missing.isNull()) fail(o, QStringLiteral("the %1 font has no letter '%2'").arg(t[3], missing));
        TextStyle style;
        QRgb c = p.isMask() ? kInk : 0;
        bool haveColour = p.isMask();
        // Options may come in any order; any word other than outline, bold or scale is read as a
        // colour, and the last one wins.
        for (int k = 5; k < t.size(); ++k) {
            if (t[k] == QLatin1String("outline")) style.outline = true;
            else if (t[k] == QLatin1String("bold")) style.bold = true;
            else if (t[k] == QLatin1String("scale") && k + 1 < t.size()) style.scale = qBound(1, N(++k), 8);
            else { c = col(t[k]); haveColour = true; }
        }
        if (recolour) {
            c = *recolour;
            haveColour = true;
        }
        if (!haveColour) fail(o, QStringLiteral("a colour is needed here"));
        int x = X(1);
        // TextWidth counts the outline's two pixels outside the letters, so they are taken off to
        // place the letters themselves. With letters 11 pixels wide, rtext at X 50 starts at 39
        // and ctext at 45 (11 / 2 = 5), with or without outline.
        const int width = TextWidth(*font, text, style) - (style.outline ? 2 : 0);
        if (w == QLatin1String("rtext")) x -= width;
        else if (w == QLatin1String("ctext")) x -= width / 2;
        DrawText(img, x, Y(2), *font, text, c, style);
    } else if (w == QLatin1String("pixels")) {
        need(t, 3, o, "pixels X Y [scale N]");
        const int x0 = X(1), y0 = Y(2);
        const int s = (t.size() >= 5 && t[3] == QLatin1String("scale")) ? qBound(1, N(4), 8) : 1;
        // Legend lines inside the block go into this copy and end with it.
        Legend local = legend;
        int row = 0;
        for (++i; i < lines.size(); ++i) {
            const Line& art = lines[i];
            if (!art.tokens.isEmpty() && art.tokens[0] == QLatin1String("end")) break;
            if (!art.tokens.isEmpty() && art.tokens[0] == QLatin1String("legend")) {
                need(art.tokens, 3, art.origin, "legend C COLOUR");
                // The colour here is read without legend letters, so it must be ink, clear, hex or
                // a named colour.
                local[art.tokens[1][0]] = colour(art.tokens[2], art.origin);
                continue;
            }
            // Rows come from the trimmed raw text, not the tokens, so leading blanks are lost and
            // '#' is a pixel letter here; empty lines add no row.
            if (art.raw.isEmpty()) continue;
            for (int col = 0; col < art.raw.size(); ++col) {
                const QChar ch = art.raw[col];
                if (ch == QLatin1Char('.')) continue;
                const auto it = local.constFind(ch);
                if (it == local.constEnd()) fail(art.origin, QStringLiteral("'%1' is not in the legend").arg(ch));
                // Each character fills an s by s block: at scale 2, column 3 of row 1 fills from
                // x0 + 6, y0 + 2, two pixels each way.
                FillRect(img, x0 + col * s, y0 + row * s, s, s, recolour ? *recolour : *it);
            }
            ++row;
        }
        // i stays on the end line so the caller's loop steps past it.
        if (i == lines.size()) fail(o, QStringLiteral("pixels without end"));
    } else if (w == QLatin1String("legend")) {
        need(t, 3, o, "legend C COLOUR");
        // This changes the legend passed by reference, so a legend set inside a part stays in
        // effect for the rest of the using picture.
        legend[t[1][0]] = col(t[2]);
    } else if (w == QLatin1String("use")) {
        need(t, 2, o, "use PART [DX DY] [C]");
        const auto it = m_parts.constFind(t[1]);
        if (it == m_parts.constEnd()) fail(o, QStringLiteral("no part is named \"%1\"").arg(t[1]));
        if (depth >= kMaxPartDepth) fail(o, QStringLiteral("parts are used inside each other too deeply"));
        // Four or more tokens means an offset is given; with three, the third is read as a colour.
        const bool moved = t.size() >= 4;
        const int ddx = moved ? N(2) : 0, ddy = moved ? N(3) : 0;
        const int colourAt = moved ? 4 : 2;
        QRgb inner = 0;
        if (colourAt < t.size()) inner = col(t[colourAt]);
        // A colour on this use replaces any outer recolour; without one the outer recolour passes
        // down. Offsets add up through nested parts.
        const QRgb* innerRecolour = colourAt < t.size() ? &inner : recolour;
        const QVector<Line>& body = *it;
        // k goes by reference so a pixels block in the part skips its own rows; blank body lines
        // are skipped because command reads t[0].
        for (int k = 0; k < body.size(); ++k)
            if (!body[k].tokens.isEmpty()) command(body, k, p, legend, dx + ddx, dy + ddy, depth + 1, innerRecolour);
    } else if (w == QLatin1String("grid")) {
        need(t, 2, o, "grid 256|4096");
        // The grid applies only to colours generated by commands after this line.
        p.grid = N(1);
        if (p.grid != 256 && p.grid != 4096) fail(o, QStringLiteral("the grids are 256 and 4096"));
    } else if (w == QLatin1String("cells")) {
        need(t, 2, o, "cells N");
        p.cell = N(1);
        if (p.cell < 1) fail(o, QStringLiteral("a cell is at least one pixel"));
    } else if (w == QLatin1String("huelight")) {
        need(t, 6, o, "huelight X Y W H CELL");
        // CELL is raised to at least 1 because the fill divides the area by it.
        FillHueLightness(img, X(1), Y(2), N(3), N(4), qMax(1, N(5)), p.grid);
    } else if (w == QLatin1String("greys")) {
        need(t, 7, o, "greys X Y W H CELL vertical|horizontal");
        FillGreys(img, X(1), Y(2), N(3), N(4), qMax(1, N(5)), t[6] == QLatin1String("vertical"), p.grid);
    } else if (w == QLatin1String("swatches")) {
        need(t, 6, o, "swatches X Y COLS ROWS SIZE");
        // The chart divides by columns - 1 and rows - 1, hence the minimum of two; the cube
        // likewise divides by levels - 1.
        if (N(3) < 2 || N(4) < 2) fail(o, QStringLiteral("a swatch chart has at least 2 columns and 2 rows"));
        FillSwatchChart(img, X(1), Y(2), N(3), N(4), N(5), p.grid);
    } else if (w == QLatin1String("cube")) {
        need(t, 10, o, "cube X Y TCOLS TROWS SWATCH GAP RLEVELS GLEVELS BLEVELS");
        if (N(7) < 2 || N(8) < 2 || N(9) < 2) fail(o, QStringLiteral("every axis of the cube has at least 2 levels"));
        FillCubeSlices(img, X(1), Y(2), N(3), N(4), N(5), N(6), N(7), N(8), N(9));
    } else if (w == QLatin1String("scaled")) {
        need(t, 2, o, "scaled NAME");
        // Only finished free pictures are searched, so the source must come earlier and a picture
        // cannot scale itself.
        const Picture* source = find(PictureRole::Free, t[1]);
        if (!source) fail(o, QStringLiteral("no picture \"%1\" is drawn before this one").arg(t[1]));
        // Replaces the whole image, erasing anything drawn before; later commands draw on top.
        img = AreaScaled(source->image, img.width(), img.height(), p.grid);
    } else {
        fail(o, QStringLiteral("\"%1\" is not a drawing command").arg(w));
    }
}

// Returns the first match by role and name. The pointer points into the picture list, so a later
// read that appends pictures may reallocate it.
const Picture* Layout::find(PictureRole role, const QString& name) const
{
    for (const Picture& p : m_pictures)
        if (p.role == role && p.name == name) return &p;
    return nullptr;
}

const Picture* Layout::findLayer(int screen, int layer) const
{
    return find(PictureRole::Layer, QStringLiteral("%1-%2").arg(screen).arg(layer));
}

} // namespace qirgen
