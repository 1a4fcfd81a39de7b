#pragma once

// The layout files: plain text that draws every picture a model carries.
//
//   # comment (a '#' followed by a blank or the line's end, outside quotes)
//   colour NAME #RRGGBB          a named colour for all files read after it
//   legend C COLOUR              pixel-art character C, for the rest of the file
//   part NAME ... end            drawing commands to reuse with "use"
//
//   icon KEY ... end             a 16 x 16 menu icon
//   picture NAME W H ... end     a picture of its own (strip, palette, logo, display)
//   layer S L mask N | neg N | flag N | plain ... end
//                                layer L of preview screen S, 101 x 80
//
// Every picture starts as magenta ("clear"). Colours are #RRGGBB, a name,
// "ink" (black) or "clear" (magenta); in masks the colour may be left out and
// is ink. Coordinates are pixels from the top-left corner.
//
//   fill C | rect X Y W H [C] | frame X Y W H [C] | line X1 Y1 X2 Y2 [C]
//   dot X Y [C] | circle CX CY R [C] | disc CX CY R [C]
//   gradient X Y W H vertical|horizontal C1 C2
//   text|rtext|ctext X Y large|small "TEXT" [C] [outline] [bold] [scale N]
//                                (rtext: X is the right edge; ctext: X is the middle)
//   pixels X Y [scale N] ... end rows of pixel art; '.' leaves a pixel alone,
//                                "legend C COLOUR" lines may come first
//   use PART [DX DY] [C]         the part's commands, moved by DX, DY, all in colour C when given
//   grid 256|4096                every pixel must lie on that colour grid; generated colours snap to it
//   cells N                      the picture must be made of uniform N x N cells
//   huelight X Y W H CELL | greys X Y W H CELL vertical|horizontal
//   swatches X Y COLS ROWS SIZE | cube X Y TCOLS TROWS SWATCH GAP RLEVELS GLEVELS BLEVELS
//   scaled NAME                  this picture := picture NAME averaged down to this size

#include "plugin/modeldata/LayerTable.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <stdexcept>

namespace qirgen {

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PictureRole { Icon, Free, Layer };

struct Picture {
    QString name;               // icon key, picture name, or "S-L" for layers
    PictureRole role = PictureRole::Free;
    int screen = -1;
    int layer = 0;
    qir::LayerKind layerKind = qir::LayerKind::PlainPicture;
    int element = 0;
    int grid = 0;               // 0, 256 or 4096
    int cell = 1;               // 1: no cell rule
    QImage image;               // Format_RGB32
    QString origin;             // "file:line" of the header

    bool isMask() const
    {
        return role == PictureRole::Layer
               && (layerKind == qir::LayerKind::ElementMask || layerKind == qir::LayerKind::InverseMask);
    }
};

class Layout {
public:
    // Reads one layout file; throws LayoutError("file:line: what") on any fault.
    void readFile(const QString& path);
    // The same for text held in memory; origin names it in messages.
    void readText(const QString& text, const QString& origin);

    const QVector<Picture>& pictures() const { return m_pictures; }
    const Picture* find(PictureRole role, const QString& name) const;
    const Picture* findLayer(int screen, int layer) const;

private:
    struct Line {
        QStringList tokens;
        QString raw;
        QString origin;
    };
    using Legend = QHash<QChar, QRgb>;

    void run(const QVector<Line>& lines);
    int runPicture(const QVector<Line>& lines, int start);
    void command(const QVector<Line>& lines, int& i, Picture& picture, Legend& legend, int dx, int dy, int depth,
                 const QRgb* recolour);
    QRgb colour(const QString& token, const QString& origin) const;
    QRgb colourOrDefault(const QStringList& t, int index, const Picture& picture, const QString& origin) const;
    void addPicture(Picture picture);

    QMap<QString, QRgb> m_colours;
    QMap<QString, QVector<Line>> m_parts;
    Legend m_fileLegend;
    QVector<Picture> m_pictures;
};

// Splits a line into tokens; a double-quoted text is one token without its
// quotes (\" and \\ inside it). Comments are dropped.
QStringList Tokenize(const QString& line, const QString& origin);

} // namespace qirgen
