#pragma once

#include "platform/schemefile.h"
#include "plugin/EditorNamespace.h"
#include "plugin/document/UndoHistory.h"

#include <QString>

#include <array>

namespace QIR_MODEL_NS {

// Element n sits at index n; index 0 is unused.
using ElementColours = std::array<quint32, qir::kSchemeElements + 1>; // 0x00BBGGRR
using ElementFlags = std::array<int, qir::kSchemeElements + 1>;       // 100 shown, 0 transparent

// The open scheme: what its file holds, where it lives, whether it has
// changes the file lacks, and the history of its colour changes. The live
// visibility is the element list's ticks; ElementOpacity is the flags as
// last read or written.
struct SchemeDocument {
    ElementColours ElementColors{};
    ElementFlags ElementOpacity{};
    QString SchemeName;
    QString SchemeAuthor;
    QString PhoneType;
    QString CurrentFile; // empty for a scheme never loaded or saved
    bool SchemeModified = false;
    UndoHistory History;
};

} // namespace QIR_MODEL_NS
