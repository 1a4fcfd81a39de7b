#pragma once

// The text of the settings store's INI files, in the form QSettings reads and
// writes (the format of the store's earlier versions): "[section]" lines,
// "key=value" lines, "\" for "/" in keys, "%XX" and "%UXXXX" for other key
// characters, values in UTF-8 with C-style escapes and quotes.
//
// Values may be paths whose bytes are not UTF-8, held as kept bytes
// (U+DC80..U+DCFF, see filenames.h). Such a code unit has no UTF-8, so it is
// written as a "\x" escape ("\xdce9"), which QSettings and this reader both
// read back as the same text; bytes in a file that are not UTF-8 (typed in by
// hand in another code page) read as kept bytes, so the path still leads to
// its file. QSettings itself would write U+FFFD for them.
//
// The store does its own reading and writing so that a write can be refused
// as a whole when the disk cannot take all of it: the earlier file then
// stays exactly as it was.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace qir {

// Text values by their full key ("Software/Maker/App/Settings/Language").
// Keys of the "General" section have no group.
using IniValues = QMap<QString, QString>;

// Every text value of a file. Values that are no text (lists written with
// bare commas keep their commas; "@Variant(...)" and the like are left out)
// and lines that are neither sections nor values are passed over.
IniValues ParseIni(const QByteArray& text);

// The file text for the values, sections in key order.
QByteArray FormatIni(const IniValues& values);

// A file's text with the values ParseIni gives of it, found without making
// them all: the keys are decoded into one block when it is made, a value only
// when it is asked for. A settings file that has grown to megabytes is then
// read in a few milliseconds, where a map of all its values took a large
// part of a second.
class IniIndex final {
public:
    IniIndex()
        : IniIndex(QByteArray())
    {
    }
    explicit IniIndex(const QByteArray& text);

    const QByteArray& text() const { return m_text; }

    // What ParseIni(text()) holds for the full key; nothing when it holds none.
    std::optional<QString> value(QStringView key) const;
    bool contains(QStringView key) const;
    // Whether a key starts with the group and a "/".
    bool hasGroup(QStringView group) const;

    // FormatIni(values) for the values ParseIni(text()) holds, the changes put
    // in (over the values of the same keys). Only the lines of the changed
    // values are made; the rest is the text as it is, which is the same bytes
    // when the text is itself what FormatIni writes. Nothing when it is not
    // (a file written by hand or by another program), or when a key of the
    // file or of the changes ends in "/(Default)": then the caller formats
    // all the values.
    std::optional<QByteArray> formatWith(const IniValues& changes) const;
    // The same text in pieces, one after another: parts of text() and of
    // made, which takes the lines made. A large file is then written
    // without a copy of it.
    std::optional<std::vector<QByteArrayView>> piecesWith(const IniValues& changes, QByteArray& made) const;

private:
    // A key as the text has it: a name in the form FormatIni writes (a
    // section, a "/", the name with "\\" for "/"), read from the text
    // itself; any other one decoded into m_keys.
    struct Entry {
        qsizetype key = 0; // the name in the text (plain) or the full key in m_keys
        qsizetype keyLength = 0;
        qsizetype section = 0; // the length of the key's part before its first "/"; 0 when none
        qsizetype value = 0;   // the value's bytes as they stand, in m_text or (joined) in m_joined
        qsizetype valueLength = 0;
        qsizetype line = 0; // where its line starts and ends in m_text (after its line break)
        qsizetype lineEnd = 0;
        int sectionName = 0; // plain: its section in m_sectionNames
        bool plain = false;
        bool joined = false; // a line that a backslash carried on
    };
    // A section of a text that FormatIni would write as it is.
    struct Section {
        QString name;
        qsizetype header = 0; // where its "[" is
        qsizetype body = 0;   // where its first value's line is
        qsizetype end = 0;    // after its last value's line
        qsizetype first = 0;  // its entries
        qsizetype last = 0;
    };
    struct Key;
    static int compareFirst(const Key& a, qsizetype n, const Key& b, qsizetype m);
    static int compareKeys(const Key& a, const Key& b);

    Key keyOf(const Entry& entry) const;
    QString keyText(const Entry& entry) const;
    QByteArrayView rawValueOf(const Entry& entry) const;
    // The first entry whose key is not before the key, in the order that
    // FormatIni writes them.
    std::vector<Entry>::const_iterator lowerBound(QStringView key) const;
    const Entry* find(QStringView key) const;
    bool valuesFormatted() const;

    QByteArray m_text;
    QByteArray m_joined;
    std::vector<char16_t> m_keys;
    std::vector<QString> m_sectionNames;
    std::vector<Entry> m_entries; // in FormatIni's order, one for each key
    std::vector<Section> m_sections;
    bool m_formatted = false;                      // but for the values, the text is what FormatIni writes
    bool m_markers = false;                        // a key ends in "/(Default)"
    mutable std::optional<bool> m_valuesFormatted; // each value as FormatIni writes it
};

} // namespace qir
