#include "platform/inifile.h"

#include "platform/filenames.h"
#include "platform/wholefile.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <optional>

namespace qir {
namespace {

const QString kGeneralSection = QStringLiteral("General");

bool isHexDigit(uint c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// --- Reading. ---

// Calls take(line) for each of the file's lines, a backslash before a line
// break joining two lines. A backslash keeps the character after it, so "\\"
// at a line's end is no join: a break is joined when an odd number of
// backslashes stands right before it.
template <typename Take>
void forEachLogicalLine(QByteArrayView text, Take take)
{
    const char* const data = text.data();
    const qsizetype size = text.size();
    QByteArray joined; // the start of a line that a backslash carried on
    qsizetype start = 0;
    for (;;) {
        qsizetype end = start;
        while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
        qsizetype backslashes = 0;
        while (end - backslashes > start && data[end - backslashes - 1] == '\\') ++backslashes;
        if (end < size && backslashes % 2 == 1) {
            joined.append(data + start, end - 1 - start);
            start = end + (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1);
            continue;
        }
        const QByteArrayView line(data + start, end - start);
        if (joined.isEmpty()) {
            take(line);
        } else {
            joined.append(line);
            take(QByteArrayView(joined));
            joined.clear();
        }
        if (end >= size) return;
        start = end + 1;
    }
}

// Text of bytes that should be UTF-8; a byte that is not stays a kept byte.
QString textOf(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80) return NameFromNative(bytes);
    return QString::fromLatin1(bytes);
}

QString unescapedKey(QByteArrayView key)
{
    QString text = QString::fromUtf8(key);
    if (!key.contains('%')) return text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            result += QLatin1Char('/');
            continue;
        }
        if (c == QLatin1Char('%')) {
            const bool wide = i + 1 < text.size() && text.at(i + 1) == QLatin1Char('U');
            const qsizetype first = i + (wide ? 2 : 1);
            const int digits = wide ? 4 : 2;
            bool ok = false;
            const ushort code = first + digits <= text.size() ? text.mid(first, digits).toUShort(&ok, 16) : 0;
            if (ok) {
                result += QChar(code);
                i = first + digits - 1;
                continue;
            }
        }
        result += c;
    }
    return result;
}

// The text a value's unescaped text stands for; nothing for a stored
// variant, which is no text.
std::optional<QString> storedText(const QString& result)
{
    if (result.startsWith(QLatin1String("@@"))) return result.mid(1);
    if (result.startsWith(QLatin1String("@ByteArray(")) && result.endsWith(QLatin1Char(')')))
        return result.mid(11, result.size() - 12);
    if (result.startsWith(QLatin1Char('@'))) return std::nullopt;
    return result;
}

// A value's text: quotes taken away, escapes resolved, UTF-8 decoded,
// unquoted white space at both ends dropped. Nothing for a value that is
// not text. Bytes that are not UTF-8 (a path typed into the file in another
// code page) are kept bytes, as the file-name helpers hold them, so such a
// path still leads to its file.
std::optional<QString> unescapedValue(QByteArrayView raw)
{
    QString result;
    if (!raw.contains('"') && !raw.contains('\\')) {
        // Most values: no quotes, no escapes.
        qsizetype from = 0;
        qsizetype to = raw.size();
        while (from < to && (raw.at(from) == ' ' || raw.at(from) == '\t')) ++from;
        while (to > from && (raw.at(to - 1) == ' ' || raw.at(to - 1) == '\t')) --to;
        result = textOf(raw.sliced(from, to - from));
        return storedText(result);
    }
    QByteArray bytes;      // raw bytes waiting for their UTF-8 decoding
    qsizetype blanks = 0;  // unquoted white space at the end of bytes
    bool quoted = false;
    const auto flush = [&] {
        result += textOf(bytes);
        bytes.clear();
        blanks = 0;
    };
    const auto escaped = [&](char16_t c) {
        flush();
        result += QChar(c);
    };
    qsizetype i = 0;
    while (i < raw.size() && (raw.at(i) == ' ' || raw.at(i) == '\t')) ++i;
    for (; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (c == '"') {
            flush();
            quoted = !quoted;
            continue;
        }
        if (c != '\\' || i + 1 >= raw.size()) {
            bytes += c;
            blanks = !quoted && (c == ' ' || c == '\t') ? blanks + 1 : 0;
            continue;
        }
        const char e = raw.at(++i);
        switch (e) {
        case 'a': escaped(0x07); break;
        case 'b': escaped(0x08); break;
        case 'f': escaped(0x0C); break;
        case 'n': escaped(0x0A); break;
        case 'r': escaped(0x0D); break;
        case 't': escaped(0x09); break;
        case 'v': escaped(0x0B); break;
        case 'x': {
            uint code = 0;
            while (i + 1 < raw.size() && isHexDigit(uchar(raw.at(i + 1))) && code <= 0xFFF)
                code = code * 16 + uint(hexValue(raw.at(++i)));
            escaped(char16_t(code));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                uint code = uint(e - '0');
                while (i + 1 < raw.size() && raw.at(i + 1) >= '0' && raw.at(i + 1) <= '7' && code <= 0xFFF)
                    code = code * 8 + uint(raw.at(++i) - '0');
                escaped(char16_t(code));
            } else {
                escaped(char16_t(uchar(e))); // \" \' \? \\ and the like stand for themselves
            }
        }
    }
    bytes.chop(blanks);
    flush();
    return storedText(result);
}

// --- Writing. ---

// Whether the unit at i is a surrogate outside a pair, which has no UTF-8.
bool isLoneSurrogateAt(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

void appendEscapedKey(QByteArray& out, QStringView key)
{
    for (const QChar qc : key) {
        const ushort c = qc.unicode();
        if (c == '/')
            out += '\\';
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                 || c == '.')
            out += char(c);
        else if (c <= 0xFF)
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        else
            out += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
    }
}

void appendEscapedValue(QByteArray& out, const QString& value)
{
    // A leading "@" would make the text read as a stored variant.
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    const qsizetype start = out.size();
    bool quotes = !text.isEmpty() && (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' '));
    bool escapeHexDigit = false; // after "\x.." or "\0" a hex digit would join the escape
    for (qsizetype i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (c == ';' || c == ',' || c == '=') quotes = true;
        if (escapeHexDigit && isHexDigit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
        case 0x00: out += "\\0"; escapeHexDigit = true; break;
        case 0x07: out += "\\a"; break;
        case 0x08: out += "\\b"; break;
        case 0x0C: out += "\\f"; break;
        case 0x0A: out += "\\n"; break;
        case 0x0D: out += "\\r"; break;
        case 0x09: out += "\\t"; break;
        case 0x0B: out += "\\v"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeHexDigit = true;
            } else if (c < 0x80) {
                out += char(c);
            } else if (isLoneSurrogateAt(text, i)) {
                // A kept byte of a file name (or any other lone surrogate)
                // has no UTF-8; as an escape, QSettings and this reader both
                // read back the same text.
                out += "\\x" + QByteArray::number(c, 16);
                escapeHexDigit = true;
            } else {
                // Whole runs, so that surrogate pairs are encoded together.
                qsizetype end = i + 1;
                while (end < text.size() && text.at(end).unicode() >= 0x80 && !isLoneSurrogateAt(text, end)) ++end;
                out += text.mid(i, end - i).toUtf8();
                i = end - 1;
            }
        }
    }
    if (quotes) {
        out.insert(start, '"');
        out += '"';
    }
}

// A section's line as FormatIni writes it; the empty name is "General".
void appendHeader(QByteArray& out, const QString& section)
{
    out += '[';
    if (section.isEmpty())
        out += kGeneralSection.toLatin1();
    else if (section.compare(kGeneralSection, Qt::CaseInsensitive) == 0)
        out += '%' + section.toLatin1(); // a group of that name, not the keys without one
    else
        appendEscapedKey(out, section);
    out += "]\n";
}

// A value's line; name: the key less its section and the "/" after it.
void appendValueLine(QByteArray& out, QStringView name, const QString& value)
{
    appendEscapedKey(out, name);
    out += '=';
    appendEscapedValue(out, value);
    out += '\n';
}

// --- The index. ---

// The length of a key's section part, the text before its first "/" (the
// keys of "General" have none: 0).
qsizetype sectionLength(QStringView key)
{
    const qsizetype slash = key.indexOf(u'/');
    return slash < 0 ? 0 : slash;
}

// Bytes that FormatIni writes as they are: in a key, and in a value.
constexpr unsigned char kKeyByte = 1;
constexpr unsigned char kValueByte = 2;
struct ByteClasses {
    unsigned char of[256] = {};
    constexpr ByteClasses()
    {
        for (int c = 0x20; c < 0x7F; ++c)
            if (c != '"' && c != '\\' && c != ';' && c != ',' && c != '=') of[c] |= kValueByte;
        for (int c = 0; c < 256; ++c)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                || c == '.' || c == '\\')
                of[c] |= kKeyByte;
    }
};
constexpr ByteClasses kByteClasses;

const QStringView kMarkerTail = u"/(Default)";

} // namespace

IniValues ParseIni(const QByteArray& text)
{
    IniValues values;
    QString section;
    forEachLogicalLine(text, [&](QByteArrayView line) {
        const QByteArrayView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#')) return;
        if (trimmed.startsWith('[')) {
            const qsizetype end = trimmed.indexOf(']');
            const QByteArrayView name = trimmed.sliced(1, (end < 0 ? trimmed.size() : end) - 1).trimmed();
            // "[General]" holds the keys without a group; "[%General]" a group of that name.
            if (name.compare("%" + kGeneralSection.toLatin1(), Qt::CaseInsensitive) == 0) {
                section = QString::fromLatin1(name.sliced(1));
            } else {
                section = unescapedKey(name);
                if (section.compare(kGeneralSection, Qt::CaseInsensitive) == 0) section.clear();
            }
            return;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) return;
        const QString name = unescapedKey(line.first(equals).trimmed());
        if (name.isEmpty()) return;
        const std::optional<QString> value = unescapedValue(line.sliced(equals + 1));
        if (!value) return;
        // A file the store wrote has its keys in order, so each goes at the end.
        values.insert(values.cend(), section.isEmpty() ? name : section + QLatin1Char('/') + name, *value);
    });
    return values;
}

QByteArray FormatIni(const IniValues& values)
{
    // Sections in order, "General" (the keys without a group) first. The
    // keys of a section share the prefix "<section>/", so in key order they
    // follow one another: each section is one run of the values.
    using Run = std::pair<IniValues::const_iterator, IniValues::const_iterator>;
    QMap<QString, QList<Run>> sections;
    for (auto it = values.constBegin(); it != values.constEnd();) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        auto end = std::next(it);
        if (slash >= 0) {
            const QStringView prefix = QStringView(it.key()).first(slash + 1);
            while (end != values.constEnd() && end.key().startsWith(prefix)) ++end;
        }
        sections[slash < 0 ? QString() : it.key().left(slash)].append(Run(it, end));
        it = end;
    }
    QByteArray out;
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        if (!out.isEmpty()) out += '\n';
        appendHeader(out, it.key());
        const qsizetype cut = it.key().isEmpty() ? 0 : it.key().size() + 1;
        for (const Run& run : it.value())
            for (auto value = run.first; value != run.second; ++value)
                appendValueLine(out, QStringView(value.key()).sliced(cut), value.value());
    }
    return out;
}

// A key's text in pieces: the head, a "/" after it when slash, then the
// name as the text has it (with "\" for "/") or the tail.
struct IniIndex::Key {
    QStringView head;
    bool slash = false;
    QByteArrayView raw;
    QStringView tail;
    qsizetype section = 0; // the length of its part before its first "/"

    static Key of(QStringView text) { return Key{text, false, {}, {}, sectionLength(text)}; }
    bool whole() const { return !slash && raw.isEmpty() && tail.isEmpty(); }
    qsizetype size() const { return head.size() + (slash ? 1 : 0) + raw.size() + tail.size(); }
    char16_t at(qsizetype i) const
    {
        if (i < head.size()) return head[i].unicode();
        i -= head.size();
        if (slash) {
            if (i == 0) return u'/';
            --i;
        }
        if (i < raw.size()) return raw[i] == '\\' ? u'/' : char16_t(uchar(raw[i]));
        return tail[i - raw.size()].unicode();
    }
    bool startsWith(QStringView prefix) const
    {
        if (whole()) return head.startsWith(prefix);
        if (prefix.size() > size()) return false;
        for (qsizetype i = 0; i < prefix.size(); ++i)
            if (at(i) != prefix[i].unicode()) return false;
        return true;
    }
    bool operator==(QStringView text) const { return size() == text.size() && startsWith(text); }
};

// The first n and m characters of two keys in the order of QString.
int IniIndex::compareFirst(const Key& a, qsizetype n, const Key& b, qsizetype m)
{
    if (a.whole() && b.whole()) return a.head.first(n).compare(b.head.first(m));
    const qsizetype both = std::min(n, m);
    for (qsizetype i = 0; i < both; ++i) {
        const char16_t x = a.at(i);
        const char16_t y = b.at(i);
        if (x != y) return x < y ? -1 : 1;
    }
    return n < m ? -1 : n > m ? 1 : 0;
}

namespace {

// Two names in the form FormatIni writes them, "\" read as "/".
int compareNames(QByteArrayView a, QByteArrayView b)
{
    const qsizetype both = std::min(a.size(), b.size());
    const auto differ = std::mismatch(a.begin(), a.begin() + both, b.begin());
    if (differ.first == a.begin() + both) return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    const auto shown = [](char c) { return c == '\\' ? u'/' : char16_t(uchar(c)); };
    return shown(*differ.first) < shown(*differ.second) ? -1 : 1;
}

} // namespace

// The order in which FormatIni writes keys: by their sections, then by the
// whole key. (A section "a" comes before "a-b", though "a-b/x" is before "a/x".)
int IniIndex::compareKeys(const Key& a, const Key& b)
{
    // Names of one section, as they follow one another in a file.
    if (a.slash && b.slash && a.head.data() == b.head.data() && a.head.size() == b.head.size() && !a.raw.isEmpty()
        && !b.raw.isEmpty())
        return compareNames(a.raw, b.raw);
    if (const int bySection = compareFirst(a, a.section, b, b.section)) return bySection;
    return compareFirst(a, a.size(), b, b.size());
}

IniIndex::IniIndex(const QByteArray& text)
    : m_text(text)
{
    const char* const data = m_text.constData();
    const qsizetype size = m_text.size();
    // More room than most files need, so that it is taken once, and in large pages.
    m_entries.reserve(size_t(size / 32));
    AdviseLargePages(m_entries.data(), qsizetype(m_entries.capacity() * sizeof(Entry)));
    m_sectionNames.emplace_back(); // the keys before any section's line

    // Whether the text is what FormatIni writes: its sections in order, each
    // a line of its own after one empty line, then its values' lines in
    // order, each as FormatIni writes it, the last with its line break.
    enum class Place { Start, Header, Values, Blank };
    Place place = Place::Start;
    bool formatted = true;
    bool sorted = true;
    const bool carriageReturns = std::memchr(data, '\r', size_t(size)) != nullptr;
    if (carriageReturns) formatted = false;

    std::vector<char16_t> sectionPrefix; // the section and a "/", when it has a name
    qsizetype sectionPart = 0;           // the section part of its keys
    QByteArray joined;                   // the start of a line that a backslash carried on (as ParseIni reads them)
    qsizetype start = 0;
    for (;;) {
        qsizetype end = size;
        if (const void* lf = std::memchr(data + start, '\n', size_t(size - start)))
            end = static_cast<const char*>(lf) - data;
        if (carriageReturns)
            if (const void* cr = std::memchr(data + start, '\r', size_t(end - start)))
                end = static_cast<const char*>(cr) - data;
        qsizetype backslashes = 0;
        while (end - backslashes > start && data[end - backslashes - 1] == '\\') ++backslashes;
        if (end < size && backslashes % 2 == 1) {
            formatted = false;
            joined.append(data + start, end - 1 - start);
            start = end + (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1);
            continue;
        }
        const bool isJoined = !joined.isEmpty();
        QByteArrayView line(data + start, end - start);
        if (isJoined) {
            joined.append(line);
            m_joined += joined;
            line = QByteArrayView(m_joined).last(joined.size());
            joined.clear();
        }
        const bool last = end >= size;
        const QString& section = m_sectionNames.back();

        const QByteArrayView trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            if (!line.isEmpty())
                formatted = false;
            else if (last)
                formatted = formatted && (place == Place::Start || place == Place::Values);
            else if (place == Place::Values)
                place = Place::Blank;
            else
                formatted = false;
        } else if (trimmed.startsWith(';') || trimmed.startsWith('#')) {
            formatted = false;
        } else if (trimmed.startsWith('[')) {
            const qsizetype close = trimmed.indexOf(']');
            const QByteArrayView name = trimmed.sliced(1, (close < 0 ? trimmed.size() : close) - 1).trimmed();
            QString named;
            // "[General]" holds the keys without a group; "[%General]" a group of that name.
            if (name.compare("%" + kGeneralSection.toLatin1(), Qt::CaseInsensitive) == 0) {
                named = QString::fromLatin1(name.sliced(1));
            } else {
                named = unescapedKey(name);
                if (named.compare(kGeneralSection, Qt::CaseInsensitive) == 0) named.clear();
            }
            sectionPrefix.assign(named.utf16(), named.utf16() + named.size());
            if (!named.isEmpty()) sectionPrefix.push_back(u'/');
            const qsizetype slash = named.indexOf(u'/');
            sectionPart = slash < 0 ? named.size() : slash;
            if (formatted) {
                QByteArray header;
                appendHeader(header, named);
                formatted = ((place == Place::Start && start == 0) || place == Place::Blank) && !last
                            && !named.contains(u'/') && (m_sections.empty() || m_sections.back().name < named)
                            && QByteArrayView(header).chopped(1) == line;
                if (formatted) {
                    const qsizetype first = qsizetype(m_entries.size());
                    m_sections.push_back({named, start, end + 1, end + 1, first, first});
                }
            }
            m_sectionNames.push_back(std::move(named));
            place = Place::Header;
        } else if (const qsizetype equals = line.indexOf('='); equals < 0) {
            formatted = false;
        } else if (const QByteArrayView rawName = line.first(equals), name = rawName.trimmed(); name.isEmpty()) {
            formatted = false; // no name: ParseIni passes it over
        } else {
            bool plainName = name.size() == rawName.size();
            bool asciiName = !isJoined;
            for (const char c : name) {
                const uchar u = uchar(c);
                plainName = plainName && (kByteClasses.of[u] & kKeyByte);
                asciiName = asciiName && u < 0x80 && c != '%';
            }
            Entry entry;
            entry.sectionName = int(m_sectionNames.size() - 1);
            QString decoded;
            if (asciiName) {
                entry.plain = true;
                entry.key = name.data() - data;
                entry.keyLength = name.size();
                const QByteArrayView marker("(Default)");
                if (name.endsWith(marker)
                    && (name.size() > marker.size() ? name[name.size() - marker.size() - 1] == '\\' : !section.isEmpty()))
                    m_markers = true;
                const qsizetype slash = section.isEmpty() ? name.indexOf('\\') : sectionPart;
                entry.section = slash < 0 ? 0 : slash;
            } else {
                decoded = unescapedKey(name);
                entry.key = qsizetype(m_keys.size());
                m_keys.insert(m_keys.end(), sectionPrefix.cbegin(), sectionPrefix.cend());
                m_keys.insert(m_keys.end(), decoded.utf16(), decoded.utf16() + decoded.size());
                entry.keyLength = qsizetype(m_keys.size()) - entry.key;
                const QStringView key(m_keys.data() + entry.key, entry.keyLength);
                entry.section = section.isEmpty() ? sectionLength(key) : sectionPart;
                if (key.endsWith(kMarkerTail)) m_markers = true;
            }
            const QByteArrayView rawValue = line.sliced(equals + 1);
            entry.value = rawValue.data() - (isJoined ? m_joined.constData() : data);
            entry.valueLength = rawValue.size();
            entry.line = start;
            entry.lineEnd = end + 1;
            entry.joined = isJoined;
            if (formatted) {
                formatted = (place == Place::Header || place == Place::Values) && !last && !isJoined
                            && entry.section == (section.isEmpty() ? 0 : section.size());
                if (formatted && !plainName) {
                    QByteArray expected;
                    appendEscapedKey(expected, QStringView(decoded.isNull() ? unescapedKey(name) : decoded));
                    formatted = expected == name && name.size() == rawName.size();
                }
            }
            if (sorted && !m_entries.empty()) sorted = compareKeys(keyOf(m_entries.back()), keyOf(entry)) < 0;
            m_entries.push_back(entry);
            if (formatted) {
                m_sections.back().end = end + 1;
                m_sections.back().last = qsizetype(m_entries.size());
            }
            place = Place::Values;
        }
        if (last) break;
        start = end + 1;
    }

    if (!sorted) {
        // As ParseIni keeps them: in order, a later value of a key over an
        // earlier one, a value that is no text passed over. The keys are
        // decoded first, which orders them faster.
        formatted = false;
        size_t characters = m_keys.size();
        for (const Entry& entry : m_entries)
            if (entry.plain) characters += size_t(keyOf(entry).size());
        m_keys.reserve(characters);
        AdviseLargePages(m_keys.data(), qsizetype(m_keys.capacity() * sizeof(char16_t)));
        size_t kept = 0;
        for (Entry entry : m_entries) {
            const QByteArrayView raw = rawValueOf(entry);
            qsizetype first = 0;
            while (first < raw.size() && (raw.at(first) == ' ' || raw.at(first) == '\t')) ++first;
            if ((raw.contains('"') || raw.contains('\\') || (first < raw.size() && raw.at(first) == '@'))
                && !unescapedValue(raw))
                continue;
            if (entry.plain) {
                const Key key = keyOf(entry);
                entry.key = qsizetype(m_keys.size());
                entry.keyLength = key.size();
                m_keys.resize(m_keys.size() + size_t(key.size()));
                char16_t* out = std::copy(key.head.utf16(), key.head.utf16() + key.head.size(), m_keys.data() + entry.key);
                if (key.slash) *out++ = u'/';
                for (const char c : key.raw) *out++ = c == '\\' ? u'/' : char16_t(uchar(c));
                entry.plain = false;
            }
            m_entries[kept++] = entry;
        }
        m_entries.resize(kept);
        std::vector<size_t> order(kept);
        for (size_t i = 0; i < kept; ++i) order[i] = i;
        const auto compare = [this](size_t a, size_t b) { return compareKeys(keyOf(m_entries[a]), keyOf(m_entries[b])); };
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int byKey = compare(a, b);
            return byKey < 0 || (byKey == 0 && a < b);
        });
        std::vector<Entry> unique;
        unique.reserve(kept);
        AdviseLargePages(unique.data(), qsizetype(unique.capacity() * sizeof(Entry)));
        for (size_t i = 0; i < kept; ++i)
            if (i + 1 == kept || compare(order[i], order[i + 1]) < 0) unique.push_back(m_entries[order[i]]);
        m_entries.swap(unique);
    }
    if (!formatted) m_sections.clear();
    m_formatted = formatted;
}

IniIndex::Key IniIndex::keyOf(const Entry& entry) const
{
    if (!entry.plain) {
        const QStringView key(m_keys.data() + entry.key, entry.keyLength);
        return Key{key, false, {}, {}, entry.section};
    }
    const QString& section = m_sectionNames[size_t(entry.sectionName)];
    const QByteArrayView name(m_text.constData() + entry.key, entry.keyLength);
    return Key{section, !section.isEmpty(), name, {}, entry.section};
}

QByteArrayView IniIndex::rawValueOf(const Entry& entry) const
{
    return QByteArrayView(entry.joined ? m_joined.constData() : m_text.constData(), entry.value + entry.valueLength)
        .sliced(entry.value);
}

std::vector<IniIndex::Entry>::const_iterator IniIndex::lowerBound(QStringView key) const
{
    const Key wanted = Key::of(key);
    return std::lower_bound(m_entries.cbegin(), m_entries.cend(), wanted,
                            [&](const Entry& entry, const Key& k) { return compareKeys(keyOf(entry), k) < 0; });
}

const IniIndex::Entry* IniIndex::find(QStringView key) const
{
    const auto it = lowerBound(key);
    return it != m_entries.cend() && keyOf(*it) == key ? &*it : nullptr;
}

std::optional<QString> IniIndex::value(QStringView key) const
{
    // A key of a file in order is there once; a value that is no text is
    // then no value.
    const Entry* entry = find(key);
    if (!entry) return std::nullopt;
    return unescapedValue(rawValueOf(*entry));
}

bool IniIndex::contains(QStringView key) const
{
    return value(key).has_value();
}

bool IniIndex::hasGroup(QStringView group) const
{
    // The keys below the group share its section part, so they follow one
    // another from the first key not before "<group>/".
    const QString prefix = group.toString() + QLatin1Char('/');
    for (auto it = lowerBound(prefix); it != m_entries.cend() && keyOf(*it).startsWith(prefix); ++it)
        if (unescapedValue(rawValueOf(*it))) return true;
    return false;
}

bool IniIndex::valuesFormatted() const
{
    if (!m_valuesFormatted) {
        bool formatted = true;
        for (const Entry& entry : m_entries) {
            const QByteArrayView raw = rawValueOf(entry);
            bool plain = raw.isEmpty() || (raw.front() != ' ' && raw.front() != '@' && raw.back() != ' ');
            for (qsizetype i = 0; plain && i < raw.size(); ++i) plain = kByteClasses.of[uchar(raw[i])] & kValueByte;
            if (plain) continue;
            const std::optional<QString> value = unescapedValue(raw);
            QByteArray expected;
            if (value) appendEscapedValue(expected, *value);
            if (!value || expected != raw) {
                formatted = false;
                break;
            }
        }
        m_valuesFormatted = formatted;
    }
    return *m_valuesFormatted;
}

std::optional<QByteArray> IniIndex::formatWith(const IniValues& changes) const
{
    QByteArray made;
    const std::optional<std::vector<QByteArrayView>> pieces = piecesWith(changes, made);
    if (!pieces) return std::nullopt;
    qsizetype size = 0;
    for (const QByteArrayView piece : *pieces) size += piece.size();
    QByteArray out;
    out.reserve(size);
    for (const QByteArrayView piece : *pieces) out.append(piece);
    return out;
}

std::optional<std::vector<QByteArrayView>> IniIndex::piecesWith(const IniValues& changes, QByteArray& made) const
{
    if (!m_formatted || m_markers || !valuesFormatted()) return std::nullopt;
    struct Change {
        Key key;
        const QString* value;
    };
    std::vector<Change> list;
    list.reserve(size_t(changes.size()));
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        if (it.key().endsWith(kMarkerTail)) return std::nullopt;
        list.push_back({Key::of(it.key()), &it.value()});
    }
    std::sort(list.begin(), list.end(), [](const Change& a, const Change& b) { return compareKeys(a.key, b.key) < 0; });

    // Parts of the text, or of made, which grows until the end; one part
    // of the text goes on as long as the text does.
    struct Piece {
        bool made;
        qsizetype at;
        qsizetype size;
    };
    std::vector<Piece> pieces;
    qsizetype total = 0;
    const auto fromText = [&](qsizetype from, qsizetype to) {
        if (from == to) return;
        total += to - from;
        if (!pieces.empty() && !pieces.back().made && pieces.back().at + pieces.back().size == from)
            pieces.back().size += to - from;
        else
            pieces.push_back({false, from, to - from});
    };
    const auto madeSince = [&](qsizetype from) {
        if (made.size() == from) return;
        total += made.size() - from;
        if (!pieces.empty() && pieces.back().made && pieces.back().at + pieces.back().size == from)
            pieces.back().size += made.size() - from;
        else
            pieces.push_back({true, from, made.size() - from});
    };
    // Between two sections: the text's own line break where it has one there.
    const auto lineBreak = [&] {
        if (total == 0) return;
        const Piece& last = pieces.back();
        const qsizetype after = last.at + last.size;
        if (!last.made && after < m_text.size() && m_text.at(after) == '\n') {
            fromText(after, after + 1);
        } else {
            const qsizetype from = made.size();
            made += '\n';
            madeSince(from);
        }
    };

    // The sections of the text and of the changes in FormatIni's order; a
    // section of the text keeps its bytes but for the changed lines.
    size_t s = 0;
    size_t c = 0;
    const auto sectionOf = [&](size_t n) { return list[n].key.head.first(list[n].key.section); };
    while (s < m_sections.size() || c < list.size()) {
        const QStringView changed = c < list.size() ? sectionOf(c) : QStringView();
        const int order = s >= m_sections.size() ? 1
                          : c >= list.size()     ? -1
                                                 : QStringView(m_sections[s].name).compare(changed);
        lineBreak();
        const qsizetype cut = changed.isEmpty() ? 0 : changed.size() + 1;
        if (order < 0) {
            const Section& section = m_sections[s++];
            fromText(section.header, section.end);
        } else if (order > 0) {
            const qsizetype from = made.size();
            appendHeader(made, changed.toString());
            for (; c < list.size() && sectionOf(c) == changed; ++c)
                appendValueLine(made, list[c].key.head.sliced(cut), *list[c].value);
            madeSince(from);
        } else {
            const Section& section = m_sections[s++];
            qsizetype copied = section.header;
            const auto first = m_entries.cbegin() + section.first;
            const auto last = m_entries.cbegin() + section.last;
            for (; c < list.size() && sectionOf(c) == changed; ++c) {
                const Change& change = list[c];
                const auto at = std::lower_bound(first, last, change.key, [&](const Entry& entry, const Key& key) {
                    return compareKeys(keyOf(entry), key) < 0;
                });
                const qsizetype lineAt = at == last ? section.end : at->line;
                fromText(copied, lineAt);
                const qsizetype from = made.size();
                appendValueLine(made, change.key.head.sliced(cut), *change.value);
                madeSince(from);
                copied = at != last && keyOf(*at) == change.key.head ? at->lineEnd : lineAt;
            }
            fromText(copied, section.end);
        }
    }
    std::vector<QByteArrayView> views;
    views.reserve(pieces.size());
    for (const Piece& piece : pieces)
        views.emplace_back((piece.made ? made.constData() : m_text.constData()) + piece.at, piece.size);
    return views;
}

} // namespace qir
