/*
 * Holds the three built-in schemes and one colour table that they share. Each template picks a
 * column of the table, and Colour and Flag read element n's entry in that column. Colour packs the
 * entry into the document's 0x00BBGGRR form, and Flag turns its shown mark into a 100-or-0 flag.
 * SchemeTemplates hands out all three templates in menu order, and BlueTemplate hands out the
 * first. All the tables are constant, so any template can be read at any time with no setup.
 */
#include "plugin/document/SchemeTemplates.h"

#include "plugin/document/ElementTable.h"

namespace QIR_MODEL_NS {
namespace {

// One element's entry in one template column: its colour channels, and whether the element starts
// shown (flag 100) or transparent (flag 0).
struct TemplateColour {
    quint8 red;
    quint8 green;
    quint8 blue;
    bool shown;
};
// These fill the shown field of the table entries. In the table, only element 35 in the blue
// column and element 45 in all three columns are hidden, so a new document starts with those
// transparent and every other element shown.
constexpr bool kShown = true;
constexpr bool kHidden = false;

// One row per element: blue, red, green.
const std::array<TemplateColour, 3> kColours[qir::kSchemeElements] = {
    /*  1 */ {{{0, 0, 128, kShown}, {128, 0, 0, kShown}, {32, 96, 0, kShown}}},
    /*  2 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /*  3 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {0, 0, 0, kShown}}},
    /*  4 */ {{{0, 0, 192, kShown}, {255, 0, 0, kShown}, {0, 224, 0, kShown}}},
    /*  5 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /*  6 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /*  7 */ {{{0, 0, 192, kShown}, {224, 0, 0, kShown}, {0, 224, 0, kShown}}},
    /*  8 */ {{{64, 64, 64, kShown}, {64, 64, 64, kShown}, {64, 64, 64, kShown}}},
    /*  9 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /* 10 */ {{{160, 0, 0, kShown}, {64, 0, 0, kShown}, {0, 96, 0, kShown}}},
    /* 11 */ {{{0, 0, 0, kShown}, {0, 0, 0, kShown}, {0, 0, 0, kShown}}},
    /* 12 */ {{{32, 160, 192, kShown}, {64, 0, 0, kShown}, {0, 96, 0, kShown}}},
    /* 13 */ {{{0, 0, 0, kShown}, {0, 0, 0, kShown}, {0, 0, 0, kShown}}},
    /* 14 */ {{{32, 0, 192, kShown}, {128, 96, 192, kShown}, {32, 96, 0, kShown}}},
    /* 15 */ {{{0, 0, 0, kShown}, {0, 0, 0, kShown}, {0, 0, 0, kShown}}},
    /* 16 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /* 17 */ {{{0, 0, 128, kShown}, {192, 32, 0, kShown}, {0, 160, 0, kShown}}},
    /* 18 */ {{{0, 0, 64, kShown}, {128, 0, 0, kShown}, {0, 128, 0, kShown}}},
    /* 19 */ {{{0, 32, 128, kShown}, {64, 0, 0, kShown}, {0, 224, 0, kShown}}},
    /* 20 */ {{{0, 0, 0, kShown}, {0, 0, 0, kShown}, {0, 0, 0, kShown}}},
    /* 21 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /* 22 */ {{{64, 192, 192, kShown}, {192, 128, 64, kShown}, {0, 96, 0, kShown}}},
    /* 23 */ {{{32, 32, 192, kShown}, {160, 32, 0, kShown}, {0, 0, 0, kShown}}},
    /* 24 */ {{{96, 224, 0, kShown}, {255, 255, 255, kShown}, {96, 224, 0, kShown}}},
    /* 25 */ {{{0, 0, 0, kShown}, {255, 255, 255, kShown}, {0, 0, 0, kShown}}},
    /* 26 */ {{{192, 128, 0, kShown}, {192, 32, 0, kShown}, {64, 224, 0, kShown}}},
    /* 27 */ {{{0, 0, 128, kShown}, {32, 0, 0, kShown}, {0, 96, 0, kShown}}},
    /* 28 */ {{{32, 0, 192, kShown}, {224, 0, 0, kShown}, {32, 96, 0, kShown}}},
    /* 29 */ {{{64, 192, 192, kShown}, {64, 0, 0, kShown}, {0, 224, 0, kShown}}},
    /* 30 */ {{{0, 0, 0, kShown}, {0, 0, 0, kShown}, {0, 0, 0, kShown}}},
    /* 31 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /* 32 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /* 33 */ {{{0, 0, 128, kShown}, {128, 32, 0, kShown}, {0, 128, 0, kShown}}},
    /* 34 */ {{{0, 32, 128, kShown}, {128, 32, 0, kShown}, {0, 96, 0, kShown}}},
    /* 35 */ {{{192, 0, 0, kHidden}, {192, 0, 0, kShown}, {32, 96, 0, kShown}}},
    /* 36 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {0, 0, 0, kShown}}},
    /* 37 */ {{{0, 0, 192, kShown}, {224, 0, 0, kShown}, {64, 224, 0, kShown}}},
    /* 38 */ {{{0, 32, 128, kShown}, {128, 32, 0, kShown}, {0, 96, 0, kShown}}},
    /* 39 */ {{{64, 192, 192, kShown}, {224, 0, 0, kShown}, {0, 224, 0, kShown}}},
    /* 40 */ {{{0, 0, 128, kShown}, {96, 32, 0, kShown}, {0, 128, 0, kShown}}},
    /* 41 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /* 42 */ {{{0, 0, 0, kShown}, {32, 0, 0, kShown}, {0, 0, 0, kShown}}},
    /* 43 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /* 44 */ {{{0, 32, 128, kShown}, {192, 0, 0, kShown}, {0, 96, 0, kShown}}},
    /* 45 */ {{{192, 0, 0, kHidden}, {192, 0, 0, kHidden}, {192, 0, 0, kHidden}}},
    /* 46 */ {{{0, 160, 192, kShown}, {224, 64, 0, kShown}, {64, 224, 0, kShown}}},
    /* 47 */ {{{0, 0, 192, kShown}, {96, 224, 0, kShown}, {0, 160, 0, kShown}}},
    /* 48 */ {{{224, 128, 0, kShown}, {192, 32, 0, kShown}, {224, 0, 0, kShown}}},
    /* 49 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /* 50 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /* 51 */ {{{0, 192, 192, kShown}, {224, 64, 0, kShown}, {224, 0, 0, kShown}}},
    /* 52 */ {{{0, 0, 0, kShown}, {0, 0, 0, kShown}, {0, 0, 0, kShown}}},
    /* 53 */ {{{0, 0, 0, kShown}, {32, 0, 0, kShown}, {0, 0, 0, kShown}}},
    /* 54 */ {{{0, 32, 192, kShown}, {128, 32, 0, kShown}, {0, 0, 0, kShown}}},
    /* 55 */ {{{0, 0, 0, kShown}, {32, 0, 0, kShown}, {0, 128, 0, kShown}}},
    /* 56 */ {{{0, 32, 128, kShown}, {160, 32, 0, kShown}, {0, 96, 0, kShown}}},
    /* 57 */ {{{0, 0, 0, kShown}, {32, 0, 0, kShown}, {0, 0, 0, kShown}}},
    /* 58 */ {{{255, 255, 255, kShown}, {255, 255, 255, kShown}, {255, 255, 255, kShown}}},
    /* 59 */ {{{0, 0, 0, kShown}, {0, 0, 0, kShown}, {0, 0, 0, kShown}}},
    /* 60 */ {{{0, 0, 0, kShown}, {0, 0, 0, kShown}, {0, 0, 0, kShown}}},
};

// Each template's column equals its index here, and BlueTemplate depends on blue coming first. In
// every entry the texts run Czech, English, German.
const std::array<SchemeTemplate, 3> kTemplates = {{
    {"mnuBlueIco", {"Modrá QIR", "Blue QIR", "Blau QIR"}, {"Nový projekt - Modrá", "New project - Blue", "Neu project - Blau"}, 0},
    {"mnuRedIco", {"Červená QIR", "Red QIR", "Rot QIR"}, {"Nový projekt - Červená", "New project - Red", "Neu project - Rot"}, 1},
    {"mnuGreenIco", {"Zelená QIR", "Green QIR", "Grünn QIR"}, {"Nový projekt - Zelená", "New project - Green", "Neu project - Grünn"}, 2},
}};

// Elements count from 1, so element n is read from row n - 1 of the colour table, at the
// template's column (0, 1 or 2).
const TemplateColour& entry(int column, int element)
{
    // This is checked only in debug builds, so callers must pass 1 to kSchemeElements.
    Q_ASSERT(element >= 1 && element <= qir::kSchemeElements);
    return kColours[element - 1][column];
}

} // namespace

quint32 SchemeTemplate::Colour(int element) const
{
    const TemplateColour& c = entry(column, element);
    // Red goes in the low byte, green above it and blue above that, giving 0x00BBGGRR. Element 12
    // of the blue template (red 32, green 160, blue 192) becomes 0x00C0A020.
    return quint32(c.red) | quint32(c.green) << 8 | quint32(c.blue) << 16;
}

int SchemeTemplate::Flag(int element) const
{
    // The entry's shown mark becomes the document's flag value: element 35 gives 0 for the blue
    // template but 100 for red and green.
    return entry(column, element).shown ? 100 : 0;
}

const std::array<SchemeTemplate, 3>& SchemeTemplates()
{
    // This returns the constant table itself by reference, so the templates stay valid for the
    // whole program.
    return kTemplates;
}

const SchemeTemplate& BlueTemplate()
{
    // The first entry, column 0, whose English name is Blue QIR.
    return kTemplates[0];
}

} // namespace QIR_MODEL_NS
