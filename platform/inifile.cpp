#include "platform/inifile.h"

#include <QStringList>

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

// The file's lines, a backslash before a line break joining two lines. A
// backslash keeps the character after it, so "\\" at a line's end is no join.
QList<QByteArray> logicalLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text.at(i + 1);
            if (next == '\n' || next == '\r') {
                i += (next == '\r' && i + 2 < text.size() && text.at(i + 2) == '\n') ? 2 : 1;
                continue;
            }
            line += c;
            line += next;
            ++i;
        } else if (c == '\n' || c == '\r') {
            lines.append(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.append(line);
    return lines;
}

QString unescapedKey(const QByteArray& key)
{
    const QString text = QString::fromUtf8(key);
    QString result;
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

// A value's text: quotes taken away, escapes resolved, UTF-8 decoded,
// unquoted white space at both ends dropped. Nothing for a value that is
// not text.
std::optional<QString> unescapedValue(const QByteArray& raw)
{
    QString result;
    QByteArray bytes;      // raw bytes waiting for their UTF-8 decoding
    qsizetype blanks = 0;  // unquoted white space at the end of bytes
    bool quoted = false;
    const auto flush = [&] {
        result += QString::fromUtf8(bytes);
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
    if (result.startsWith(QLatin1String("@@"))) return result.mid(1);
    if (result.startsWith(QLatin1String("@ByteArray(")) && result.endsWith(QLatin1Char(')')))
        return result.mid(11, result.size() - 12);
    if (result.startsWith(QLatin1Char('@'))) return std::nullopt; // a stored variant, no text
    return result;
}

// --- Writing. ---

void appendEscapedKey(QByteArray& out, const QString& key)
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

// Whether a surrogate pair starts at i.
bool pairStartsAt(const QString& text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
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
            } else if (QChar::isSurrogate(c) && !pairStartsAt(text, i)) {
                // A byte kept from a file name that is not UTF-8 (or any lone
                // surrogate), which UTF-8 cannot hold: escaped, so it reads
                // back the same.
                out += "\\x" + QByteArray::number(c, 16);
                escapeHexDigit = true;
            } else {
                // Whole runs, so that surrogate pairs are encoded together;
                // a lone surrogate ends the run.
                qsizetype end = i;
                while (end < text.size() && text.at(end).unicode() >= 0x80) {
                    if (pairStartsAt(text, end))
                        end += 2;
                    else if (text.at(end).isSurrogate())
                        break;
                    else
                        ++end;
                }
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

} // namespace

IniValues ParseIni(const QByteArray& text)
{
    IniValues values;
    QString section;
    for (const QByteArray& line : logicalLines(text)) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#')) continue;
        if (trimmed.startsWith('[')) {
            const qsizetype end = trimmed.indexOf(']');
            const QByteArray name = trimmed.mid(1, end < 0 ? -1 : end - 1).trimmed();
            // "[General]" holds the keys without a group; "[%General]" a group of that name.
            if (name.compare("%" + kGeneralSection.toLatin1(), Qt::CaseInsensitive) == 0) {
                section = QString::fromLatin1(name.mid(1));
            } else {
                section = unescapedKey(name);
                if (section.compare(kGeneralSection, Qt::CaseInsensitive) == 0) section.clear();
            }
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) continue;
        const QString name = unescapedKey(line.left(equals).trimmed());
        if (name.isEmpty()) continue;
        const std::optional<QString> value = unescapedValue(line.mid(equals + 1));
        if (!value) continue;
        values.insert(section.isEmpty() ? name : section + QLatin1Char('/') + name, *value);
    }
    return values;
}

QByteArray FormatIni(const IniValues& values)
{
    // Sections in order, "General" (the keys without a group) first.
    QMap<QString, QStringList> sections;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        sections[slash < 0 ? QString() : it.key().left(slash)].append(it.key());
    }
    QByteArray out;
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        if (!out.isEmpty()) out += '\n';
        out += '[';
        if (it.key().isEmpty())
            out += kGeneralSection.toLatin1();
        else if (it.key().compare(kGeneralSection, Qt::CaseInsensitive) == 0)
            out += '%' + it.key().toLatin1(); // a group of that name, not the keys without one
        else
            appendEscapedKey(out, it.key());
        out += "]\n";
        for (const QString& key : it.value()) {
            appendEscapedKey(out, it.key().isEmpty() ? key : key.mid(it.key().size() + 1));
            out += '=';
            appendEscapedValue(out, values.value(key));
            out += '\n';
        }
    }
    return out;
}

} // namespace qir
