#pragma once

#include "plugin/EditorNamespace.h"

#include <QString>

namespace QIR_MODEL_NS {

// What tells the two phone models apart, fixed by the plug-in build.
struct Model {
    static QString word();          // "Orvo": library base name and phone type of its schemes
    static QString typeKey();       // "orvo"
    static QString colourCountText(); // "256 barev"
    static QString versionText();   // "1.0.0"
    static QString identify();      // "Plug-in Siemens Orvo v1.0.0"
    static QString info();          // "Siemens Orvo" CR LF "101x80" CR LF "256 barev"
    static QString resourcePrefix(); // ":/Orvo"
};

} // namespace QIR_MODEL_NS
