#pragma once

#include "platform/schemefile.h"

#include <QString>

namespace host {

// What the host learns from one scheme file before it lists or opens it.
struct SchemeInfo {
    QString Name;
    QString EditorVersion; // value of the "QIR." tag
    QString PhoneType;     // value of the "TYPE." tag, letter case as in the file
    QString Author;        // value of the "AUT." tag
    // Set only for a file that was identified: a failure clears all three.
    bool HasVersion = false;
    bool HasType = false;
    bool HasAuthor = false;
    // Empty, or why the file is not a usable scheme, in the language asked for.
    QString ErrorText;
};

// Reads the header facts of the file at path, never showing a message. Reads
// like the editor, but takes "ColourScheme" in any letter case and only counts
// the 240 values. A file that is not a scheme, or a damaged one (wrong count of
// values, or larger than any scheme), gets its error text in the language
// ("Czech", "English" or "Deutsch"; none for any other); a file that cannot be
// read (missing, empty, no regular file, no name before the tags) gets none and
// an empty name. Only regular files are read, so nothing ever blocks.
SchemeInfo IdentifyScheme(const QString& path, const QString& language);

// The record of a file read by the host's rules (any letter case of the
// magic word, the values only counted); status is what the lists count it
// as: the read's own, or Damaged for a file too large to be read.
SchemeInfo MakeSchemeInfo(const qir::SchemeReadResult& read, qir::SchemeReadStatus status, const QString& language);

// The type under which a listed file is opened: the phone type when all three
// tags were found, else "None" when there is an error text, else "Undefined".
QString SchemeItemType(const SchemeInfo& info);

} // namespace host
