#pragma once

#include "plugin/EditorNamespace.h"

#include <QString>

#include <array>

namespace QIR_MODEL_NS {

// The open scheme. Colours are 0x00BBGGRR; flags are 100 (shown) or 0
// (transparent). Index 0 is unused so that element n sits at index n.
struct SchemeDocument {
    std::array<quint32, 61> ElementColors{};
    std::array<int, 61> ElementOpacity{};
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
