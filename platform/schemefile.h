#pragma once

#include <QByteArray>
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
// The same for a file's bytes (Windows-1250), without the size limit.
SchemeReadResult ReadSchemeBytes(const QByteArray& bytes, const SchemeReadOptions& options = {});
// What ReadSchemeBytes gives with convertValues false (options.convertValues
// is not looked at), for a fraction of the work: only the header tokens are
// converted from the code page, the values are counted as bytes. For reading
// the headers of many files.
SchemeReadResult ReadSchemeHeader(const QByteArray& bytes, const SchemeReadOptions& options = {});

// Lines 1 to 66 of the file as the editor writes it, each ending in CR LF:
// "ColourScheme", name, "QIR." + version, "TYPE." + phone type, "AUT." +
// author, "Data", then red, green, blue and visibility of each element as
// numbers of at least three digits.
QString SchemeText(const SchemeContent& scheme);

// Replaces the file at path by SchemeFileBytes(text). The new file takes the
// old one's place only once it is complete, so on false the old file is
// exactly as it was. false also when the path is empty, names something other
// than a regular file, or names a read-only file.
bool WriteSchemeFile(const QString& path, const QString& text);
// What WriteSchemeFile writes: the text and one more CR LF, in Windows-1250.
QByteArray SchemeFileBytes(const QString& text);

// --- Names and authors that read back. ---
//
// The file has no escape: the name and the author are written as they stand,
// and the reading rules above take some texts apart (a name "Zima QIR.1
// TYPE.Pelk" reads back as "Zima", with another version and phone type).
// CheckSchemeText tells whether a text, saved in the given field, reads back
// unchanged: with the editor's reader and with the host's, whatever the other
// field and whatever version and phone type the writer puts beside it. A
// text it accepts always reads back; each fault it names but the length makes
// some saved file read back otherwise (the length is limited so that any
// name and any author together fit the most the reader reads). It looks at
// the text alone: an empty name is accepted here (it reads back), though the
// editor asks for a name anyway.
//
// Words are what the reader splits the text into: the pieces between single
// spaces, so "a  b" has the words "a", "" and "b". The word "Data" is no
// fault anywhere: the reader takes the "Data" token that exactly 240 values
// follow, and a saved file's values come after the author. Tabs, other
// control characters and every character of Windows-1250 read back as well.

enum class SchemeTextField { Name, Author };

enum class SchemeTextProblem {
    None,
    // Longer than kMaxSchemeTextLength characters.
    TooLong,
    // CR ends the line there; LF reads as a space.
    LineBreak,
    // A character Windows-1250 cannot hold; it is saved as "?".
    NotInCodePage,
    // Spaces at the end: the reader drops the trailing spaces of each line.
    TrailingSpace,
    // A word beginning with "QIR.", "TYPE." or "AUT." in any letter case: the
    // reader takes it as that tag (the first word carrying a tag wins), or it
    // ends the author there. In a name every word counts; in an author every
    // word but the first (the first is joined to the file's "AUT." and read as
    // the author's tag token: "QIR.x" as the author reads back).
    VersionTagWord,
    TypeTagWord,
    AuthorTagWord,
    // Author only: "AUT." (any letter case) inside its first word, which the
    // reader removes with the file's own "AUT.".
    AuthorTagInFirstWord,
};

// Each of name and author may hold this many characters: with both at the
// limit the file stays far below kMaxSchemeFileSize, the most the reader reads.
constexpr qsizetype kMaxSchemeTextLength = (kMaxSchemeFileSize - 64 * 1024) / 2;

struct SchemeTextCheck {
    SchemeTextProblem problem = SchemeTextProblem::None;
    // Where the fault starts in the text (-1 for None and TooLong), and what
    // is at fault there: the character (a surrogate pair stays whole), all the
    // trailing spaces, the tag word, or the "AUT." inside the author's first
    // word as written.
    qsizetype at = -1;
    QString part;
    bool ok() const { return problem == SchemeTextProblem::None; }
};

// The first fault of the text in the field, in this order: its length, the
// first character at fault (a line break or one outside the code page), the
// trailing spaces, the first word at fault. problem None: it reads back.
SchemeTextCheck CheckSchemeText(SchemeTextField field, const QString& text);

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
