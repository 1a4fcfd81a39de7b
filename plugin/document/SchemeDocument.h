#pragma once

#include "platform/schemefile.h"
#include "plugin/EditorNamespace.h"

#include <QString>

#include <array>

namespace QIR_MODEL_NS {

// Element n sits at index n; index 0 is unused.
using ElementColours = std::array<quint32, qir::kSchemeElements + 1>; // 0x00BBGGRR
using ElementFlags = std::array<int, qir::kSchemeElements + 1>;       // 100 shown, 0 transparent

// The open scheme. Colours are 0x00BBGGRR; flags are 100 (shown) or 0
// (transparent). Index 0 is unused so that element n sits at index n.
struct SchemeDocument {
    ElementColours ElementColors{};
    ElementFlags ElementOpacity{};
    QString SchemeName;
    QString SchemeAuthor;
    QString PhoneType;
    QString CurrentFile;
    bool SchemeModified = false;
    // Cleared while the element list is being filled, so its change events do
    // not count as edits.
    bool EditorReady = false;
};

} // namespace QIR_MODEL_NS
