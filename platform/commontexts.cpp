/*
 * Defines the error title and the colour-depth warning that the host and the editor share, each as
 * three strings: Czech, English and German.
 */
#include "platform/commontexts.h"

namespace qir {

const LocalText kErrorTitle{"Chyba", "Error", "Fehler"};

const LocalText kColourDepthText{"Barevné rozlišení musí být nejméně 16 bitů na 1 bod!\n\nAplikace bude ukončena.",
                                 "Minimal color must be 16-Bit!",
                                 "Es werden nur 16-Bit, 24-Bit, 32-Bit Bitmaps unterstützt!"};

} // namespace qir
