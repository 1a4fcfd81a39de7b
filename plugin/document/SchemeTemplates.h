#pragma once

#include "platform/localtext.h"
#include "plugin/EditorNamespace.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace QIR_MODEL_NS {

// A built-in scheme a new document starts from.
struct SchemeTemplate {
    const char* key;   // its menu item
    qir::LocalText name;    // the scheme name
    qir::LocalText caption; // the new-project caption of the file label
    int column;        // its column of the colour table

    // Element n (1 to 60): colour as 0x00BBGGRR, flag 100 (shown) or 0.
    quint32 Colour(int element) const;
    int Flag(int element) const;
};

// Blue, red and green, in the order of the New menu.
const std::array<SchemeTemplate, 3>& SchemeTemplates();
// The one the editor window starts with.
const SchemeTemplate& BlueTemplate();

} // namespace QIR_MODEL_NS
