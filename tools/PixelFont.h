#pragma once

// The generator's own pixel fonts, so every machine draws the same letters
// without any system font. "large": capitals 5 x 7 with lower case, ascenders
// and descenders (9 rows, base line under row 6). "small": capitals and digits
// 3 x 5 with lower case (6 rows, base line under row 4). One pixel between
// letters; a space is 3 pixels (large) or 2 (small).

#include <QChar>
#include <QString>
#include <QVector>

namespace qirgen {

struct Glyph {
    int width = 0;
    QVector<QString> rows; // '#' ink, anything else blank; may be fewer rows than the font's height
};

class PixelFont {
public:
    // "large" or "small"; null when there is no such font.
    static const PixelFont* byName(const QString& name);

    int height() const { return m_height; }
    // Glyph for c, or null when the font has none.
    const Glyph* glyph(QChar c) const;
    // Width of a text drawn in one line, without trailing spacing.
    int textWidth(const QString& text) const;
    // The first character of text the font cannot draw, or a null QChar.
    QChar firstMissing(const QString& text) const;

private:
    PixelFont(int height, int spaceWidth, const char* const* table, int count);
    int m_height;
    int m_space;
    QVector<QPair<QChar, Glyph>> m_glyphs;
};

} // namespace qirgen
