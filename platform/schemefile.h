#pragma once

#include <QString>
#include <QStringList>

#include <array>

// Scheme files (.col): the text the editor writes, the reading rules that the
// editor's loader and the host's identification share, and the background
// picture beside a scheme. No widgets and no messages: callers show what a
// result means.
namespace qir {

// The display elements, numbered 1 to 60: the data lines of a scheme file, the
// entries of the editor's document and the element tags of the preview layers.
constexpr int kSchemeElements = 60;
constexpr int kSchemeValues = 4 * kSchemeElements;
// A real scheme is about 1.5 KB; a larger file is refused without reading it.
constexpr qint64 kMaxSchemeFileSize = 1024 * 1024;

enum class SchemeReadStatus { Ok, NotAScheme, Damaged, ReadError };

// Where the host's identification reads more loosely than the editor.
struct SchemeReadOptions {
    // "COLOURSCHEME" and the other letter cases count as the magic word.
    bool anyCaseMagicWord = false;
    // false: the 240 values are only counted, never converted.
    bool convertValues = true;
};

// One scheme as its file holds it. Element n sits at index n - 1.
struct SchemeContent {
    QString name;
    QString version;   // value of the "QIR." tag: the host version that wrote the file
    QString phoneType; // value of the "TYPE." tag
    QString author;    // value of the "AUT." tag
    bool hasVersion = false;
    bool hasType = false;
    bool hasAuthor = false;
    std::array<quint32, kSchemeElements> colours{}; // 0x00BBGGRR
    std::array<qint16, kSchemeElements> flags{};    // visibility: 0 transparent, any other value shown
};

struct SchemeReadResult {
    SchemeReadStatus status = SchemeReadStatus::ReadError;
    // The whole scheme when status is Ok; tags found before a failure otherwise.
    SchemeContent scheme;
};

// Lines end at CR or CR LF (a lone LF stays and then counts as a space);
// trailing spaces of each line and of the text go; the rest splits at every
// single space, so two spaces give an empty token. No text, no tokens.
QStringList TokeniseSchemeText(const QString& text);

// The header and the values of a tokenised file. The header ends at the first
// "Data" token, or at the "Data" token followed by exactly 240 tokens when the
// first one is not, so a name or an author holding the word "Data" reads back.
// With all three tags the name is the text before the "QIR." tag. The author
// runs from the "AUT." tag up to the next tag token (one beginning with "QIR.",
// "TYPE." or "AUT." in any letter case) or the data token.
SchemeReadResult InterpretSchemeTokens(const QStringList& tokens, const SchemeReadOptions& options = {});

// Reads and interprets one file. Only a regular file of at most
// kMaxSchemeFileSize bytes is read: anything else (missing, a folder, a FIFO,
// a device, unreadable, too large) is a read error, and nothing ever blocks.
SchemeReadResult ReadSchemeFile(const QString& path, const SchemeReadOptions& options = {});

// Lines 1 to 66 of the file as the editor writes it, each ending in CR LF:
// "ColourScheme", name, "QIR." + version, "TYPE." + phone type, "AUT." +
// author, "Data", then red, green, blue and visibility of each element as
// numbers of at least three digits.
QString SchemeText(const SchemeContent& scheme);

// Replaces the file at path by text and one more CR LF, in Windows-1250.
// The new file takes the old one's place only once it is complete, so on
// false the old file is exactly as it was. false also when the path is empty,
// names something other than a regular file, or names a read-only file.
bool WriteSchemeFile(const QString& path, const QString& text);

// The file name up to its first full stop; the whole name when it has none.
QString GetBaseName(const QString& fileName);
// True for a regular file that is not hidden; folders and everything else
// count as missing.
bool FileExists(const QString& path);
// The picture beside a scheme: folder + base name + ".jpg", else ".gif", when
// FileExists; empty when there is none.
QString FindBackgroundPicture(const QString& schemePath);

// The message for a failed read in that language; empty for Ok and for a
// language without texts.
QString SchemeReadFailureText(SchemeReadStatus status, const QString& language);

} // namespace qir
