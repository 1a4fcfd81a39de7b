#include "platform/schemefile.h"

#include "platform/cp1250.h"
#include "platform/filenames.h"
#include "platform/localtext.h"
#include "platform/wholefile.h"


#include <cstring>
#include <optional>
#include <vector>

namespace qir {
namespace {

const QString kMagicWord = QStringLiteral("ColourScheme");
const QString kDataWord = QStringLiteral("Data");
const QString kVersionTag = QStringLiteral("QIR.");
const QString kTypeTag = QStringLiteral("TYPE.");
const QString kAuthorTag = QStringLiteral("AUT.");
const QString kLineEnd = QStringLiteral("\r\n");

QStringView withoutTrailingSpaces(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.left(end);
}

// Tokens as a list of texts (the public tokeniser) or of views into one
// collected text (the reader, which so allocates nothing per token).
template <typename Tokens>
QString joined(const Tokens& tokens, qsizetype from, qsizetype to)
{
    QString text;
    for (qsizetype i = from; i < to; ++i) {
        if (i > from) text += QLatin1Char(' ');
        text += QStringView(tokens[i]);
    }
    return text;
}

// The tag a token carries: it begins with the tag, in any letter case.
std::optional<SchemeTextProblem> tagWordOf(QStringView token)
{
    if (token.startsWith(kVersionTag, Qt::CaseInsensitive)) return SchemeTextProblem::VersionTagWord;
    if (token.startsWith(kTypeTag, Qt::CaseInsensitive)) return SchemeTextProblem::TypeTagWord;
    if (token.startsWith(kAuthorTag, Qt::CaseInsensitive)) return SchemeTextProblem::AuthorTagWord;
    return std::nullopt;
}

bool isTagToken(QStringView token) { return tagWordOf(token).has_value(); }

// The token with every occurrence of the tag taken out, in any letter case.
QString tagValue(QStringView token, const QString& tag)
{
    return token.toString().remove(tag, Qt::CaseInsensitive);
}

// A whole decimal number from -32768 to 32767 with an optional sign.
std::optional<int> parseValue(QStringView token)
{
    qsizetype i = 0;
    const bool negative = token.startsWith(QLatin1Char('-'));
    if (negative || token.startsWith(QLatin1Char('+'))) i = 1;
    if (i == token.size()) return std::nullopt;
    int value = 0;
    for (; i < token.size(); ++i) {
        const char16_t c = token.at(i).unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > 32768) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 32767) return std::nullopt;
    return value;
}

quint32 component(int value)
{
    return static_cast<quint32>(qBound(0, value, 255));
}

// Reads at most limit bytes of a regular file; never blocks on a FIFO.
std::optional<QByteArray> readSmallRegularFile(const QString& path, qint64 limit)
{
    WholeFile file = ReadWholeFile(path, limit);
    if (file.state != WholeFile::State::Read) return std::nullopt;
    return std::move(file.bytes);
}

QString threeDigits(int value)
{
    const QString digits = QString::number(qAbs(value)).rightJustified(3, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

const LocalText kNotASchemeText{"Nejedná se o soubor schématu!", "This file is no colour scheme!",
                                "Diese Datei ist nicht farbe Schema!"};
const LocalText kDamagedText{"Soubor je zřejmě porušen!", "This file is bad!", "Diese Datei ist fehler!"};
const LocalText kReadErrorText{"Chyba při čtení ze souboru!", "File read error!", "Fehler bei lesen Datei!"};

// The text as the reading rules join it: lines end at CR or CR LF, each
// loses its trailing spaces and is followed by one space; a lone LF counts as
// a space, and the trailing spaces of the whole go.
QString collectedText(const QString& text)
{
    QString collected;
    collected.reserve(text.size() + text.size() / 16);
    const auto addLine = [&collected](QStringView line) {
        collected.append(withoutTrailingSpaces(line));
        collected.append(QLatin1Char(' '));
    };
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i) != QLatin1Char('\r')) continue;
        addLine(all.mid(start, i - start));
        if (i + 1 < all.size() && all.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < all.size()) addLine(all.mid(start));
    collected.replace(QLatin1Char('\n'), QLatin1Char(' '));
    collected.truncate(withoutTrailingSpaces(collected).size());
    return collected;
}

// The tokens of a collected text as views into it, split at every single
// space; none for an empty text.
std::vector<QStringView> tokenViews(const QString& collected)
{
    std::vector<QStringView> tokens;
    if (collected.isEmpty()) return tokens;
    tokens.reserve(size_t(kSchemeValues + 16));
    const QStringView all(collected);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all.at(i) != QLatin1Char(' ')) continue;
        tokens.push_back(all.mid(start, i - start));
        start = i + 1;
    }
    return tokens;
}

// How many of the eight bytes of word are a or b.
qsizetype matchCount(quint64 word, char a, char b)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 low7 = 0x7F7F7F7F7F7F7F7FULL;
    // The top bit of each byte that is zero, and no other bit.
    const auto zeroBytes = [](quint64 x) { return ~(((x & low7) + low7) | x | low7); };
    const quint64 found = zeroBytes(word ^ (ones * quint8(a))) | zeroBytes(word ^ (ones * quint8(b)));
    // One in each byte found, summed into the top byte.
    return qsizetype(((found >> 7) * ones) >> 56);
}

// How many bytes of p[0, n) are a space or an LF, eight at a time.
qsizetype separatorCount(const char* p, qsizetype n)
{
    qsizetype count = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        count += matchCount(word, ' ', '\n');
    }
    for (; i < n; ++i) count += p[i] == ' ' || p[i] == '\n';
    return count;
}

// The tokens of a file's bytes, one after the other, as views into them,
// split as TokeniseSchemeText splits the text. CR, LF and space are the same
// bytes in Windows-1250 as in the text and every other byte is one character,
// so the bytes split where the text would. The collected text is each line
// without its trailing spaces and then a space, so its tokens are those of
// each line in turn, a lone LF splitting like a space; the empty ones at the
// very end, which the trimmed text leaves out, are those after the last byte
// that is no CR, LF or space.
class ByteTokens {
public:
    explicit ByteTokens(QByteArrayView bytes)
        : m_data(bytes.data())
        , m_size(bytes.size())
    {
        while (m_size > 0 && isBlank(m_data[m_size - 1])) --m_size;
        if (m_size > 0) startLine(0);
    }

    // The next token; false when there is none.
    bool next(QByteArrayView& token)
    {
        while (m_lineDone) {
            if (m_nextLine >= m_size) return false;
            startLine(m_nextLine);
        }
        for (qsizetype i = m_pos; i < m_end; ++i) {
            if (m_data[i] != ' ' && m_data[i] != '\n') continue;
            token = QByteArrayView(m_data + m_pos, i - m_pos);
            m_pos = i + 1;
            return true;
        }
        token = QByteArrayView(m_data + m_pos, m_end - m_pos);
        m_lineDone = true;
        return true;
    }

    // How many tokens next() has still to give, counted without taking them.
    qsizetype remaining() const
    {
        qsizetype count = m_lineDone ? 0 : separatorCount(m_data + m_pos, m_end - m_pos) + 1;
        return m_nextLine < m_size ? count + tokensFrom(m_nextLine) : count;
    }

private:
    struct Line {
        qsizetype end;  // after its last byte but trailing spaces
        qsizetype next; // where the next line starts
    };

    static bool isBlank(char c) { return c == ' ' || c == '\r' || c == '\n'; }

    // The tokens of the lines from a line's start on. Each separator gives
    // one more token, and each CR one more line, but for the trailing spaces
    // of a line and the LF of a CR LF, which end lines instead. One pass,
    // eight bytes at a time where there is no CR.
    qsizetype tokensFrom(qsizetype at) const
    {
        qsizetype count = 1;
        qsizetype lineStart = at;
        const auto lineEnd = [&](qsizetype cr) {
            qsizetype kept = cr;
            while (kept > lineStart && m_data[kept - 1] == ' ') --kept;
            count += 1 - (cr - kept);
            lineStart = cr + 1;
            if (lineStart < m_size && m_data[lineStart] == '\n') {
                --count;
                ++lineStart;
            }
        };
        qsizetype i = at;
        for (; i + 8 <= m_size; i += 8) {
            quint64 word;
            std::memcpy(&word, m_data + i, 8);
            count += matchCount(word, ' ', '\n');
            if (matchCount(word, '\r', '\r') == 0) continue;
            for (qsizetype k = i; k < i + 8; ++k)
                if (m_data[k] == '\r') lineEnd(k);
        }
        for (; i < m_size; ++i) {
            if (m_data[i] == ' ' || m_data[i] == '\n') ++count;
            if (m_data[i] == '\r') lineEnd(i);
        }
        return count;
    }

    Line lineAt(qsizetype at) const
    {
        const void* cr = std::memchr(m_data + at, '\r', size_t(m_size - at));
        Line line{cr ? static_cast<const char*>(cr) - m_data : m_size, m_size};
        if (cr) {
            line.next = line.end + 1;
            if (line.next < m_size && m_data[line.next] == '\n') ++line.next;
        }
        while (line.end > at && m_data[line.end - 1] == ' ') --line.end;
        return line;
    }

    void startLine(qsizetype at)
    {
        const Line line = lineAt(at);
        m_pos = at;
        m_end = line.end;
        m_nextLine = line.next;
        m_lineDone = false;
    }

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    qsizetype m_nextLine = 0;
    bool m_lineDone = true;
};

bool isMagicWord(QStringView token, const SchemeReadOptions& options)
{
    return token.compare(kMagicWord, options.anyCaseMagicWord ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

// The index of the "Data" token that ends the header among count tokens, -1
// when there is none: the first one, or the one that exactly 240 tokens follow
// when the first one is not, so a name or author holding the word "Data"
// reads back.
template <typename IsData>
qsizetype dataTokenIndex(qsizetype count, IsData isData)
{
    qsizetype d = -1;
    for (qsizetype i = 0; i < count && d < 0; ++i)
        if (isData(i)) d = i;
    if (d < 0) return -1;
    const qsizetype valuesStart = count - kSchemeValues - 1;
    if (count - 1 - d != kSchemeValues && valuesStart > d && isData(valuesStart)) d = valuesStart;
    return d;
}

// The header tokens 1 to d - 1 (header[i] is token i) with the data token at d
// among count tokens: the tags, the author and the name, then the count of the
// values. Leaves Damaged for a wrong count, ReadError for a missing name and
// Ok otherwise; the values are the caller's.
template <typename Header>
void interpretHeader(const Header& header, qsizetype d, qsizetype count, SchemeReadResult& result)
{
    SchemeContent& scheme = result.scheme;
    if (d == 2) {
        scheme.name = QStringView(header[1]).toString();
    } else {
        qsizetype versionAt = -1;
        qsizetype authorAt = -1;
        for (qsizetype i = 1; i < d; ++i) {
            const QStringView token(header[i]);
            if (!scheme.hasVersion && token.startsWith(kVersionTag, Qt::CaseInsensitive)) {
                scheme.hasVersion = true;
                scheme.version = tagValue(token, kVersionTag);
                versionAt = i;
            } else if (!scheme.hasType && token.startsWith(kTypeTag, Qt::CaseInsensitive)) {
                scheme.hasType = true;
                scheme.phoneType = tagValue(token, kTypeTag);
            } else if (!scheme.hasAuthor && token.startsWith(kAuthorTag, Qt::CaseInsensitive)) {
                scheme.hasAuthor = true;
                scheme.author = tagValue(token, kAuthorTag);
                authorAt = i;
            }
        }
        if (scheme.hasAuthor) {
            // An author of several words is written as several tokens; they
            // run up to the next tag or the data.
            qsizetype end = authorAt + 1;
            while (end < d && !isTagToken(header[end])) ++end;
            if (end > authorAt + 1) scheme.author += QLatin1Char(' ') + joined(header, authorAt + 1, end);
        }
        if (scheme.hasVersion && scheme.hasType && scheme.hasAuthor) {
            // The first token carrying the version tag is also the first that
            // begins with it.
            if (versionAt == 1) return; // no name before the tags
            scheme.name = joined(header, 1, versionAt);
        } else {
            scheme.name = joined(header, 1, d);
        }
    }
    result.status = count - 1 - d == kSchemeValues ? SchemeReadStatus::Ok : SchemeReadStatus::Damaged;
}

template <typename Tokens>
SchemeReadResult interpretTokens(const Tokens& tokens, const SchemeReadOptions& options)
{
    SchemeReadResult result;
    SchemeContent& scheme = result.scheme;
    const qsizetype count = qsizetype(tokens.size());
    if (count == 0) return result;
    if (!isMagicWord(tokens[0], options)) {
        result.status = SchemeReadStatus::NotAScheme;
        return result;
    }
    const qsizetype d = dataTokenIndex(count, [&tokens](qsizetype i) { return QStringView(tokens[i]) == kDataWord; });
    if (d < 2) {
        result.status = SchemeReadStatus::NotAScheme;
        return result;
    }
    interpretHeader(tokens, d, count, result);
    if (result.status != SchemeReadStatus::Ok || !options.convertValues) return result;

    for (int n = 0; n < kSchemeElements; ++n) {
        std::array<int, 4> values{};
        for (int k = 0; k < 4; ++k) {
            const std::optional<int> value = parseValue(tokens[d + 1 + 4 * n + k]);
            if (!value) {
                result.status = SchemeReadStatus::ReadError;
                return result;
            }
            values[k] = *value;
        }
        scheme.colours[n] = component(values[0]) | component(values[1]) << 8 | component(values[2]) << 16;
        scheme.flags[n] = static_cast<qint16>(values[3]);
    }
    return result;
}

} // namespace

QStringList TokeniseSchemeText(const QString& text)
{
    const QString collected = collectedText(text);
    if (collected.isEmpty()) return {};
    return collected.split(QLatin1Char(' '));
}

SchemeReadResult InterpretSchemeTokens(const QStringList& tokens, const SchemeReadOptions& options)
{
    return interpretTokens(tokens, options);
}

SchemeReadResult ReadSchemeFile(const QString& path, const SchemeReadOptions& options)
{
    const std::optional<QByteArray> bytes = readSmallRegularFile(path, kMaxSchemeFileSize);
    if (!bytes) return {};
    return ReadSchemeBytes(*bytes, options);
}

SchemeReadResult ReadSchemeBytes(const QByteArray& bytes, const SchemeReadOptions& options)
{
    const QString collected = collectedText(FromCp1250(bytes));
    return interpretTokens(tokenViews(collected), options);
}

SchemeReadResult ReadSchemeHeader(const QByteArray& bytes, const SchemeReadOptions& options)
{
    SchemeReadResult result;
    ByteTokens tokens(bytes);
    QByteArrayView token;
    if (!tokens.next(token)) return result;
    const QString magicWord = FromCp1250(token);
    if (!isMagicWord(magicWord, options)) {
        result.status = SchemeReadStatus::NotAScheme;
        return result;
    }
    // The tokens before the first "Data", then only the count of the rest.
    std::vector<QByteArrayView> header{token};
    qsizetype d = -1;
    while (d < 0 && tokens.next(token)) {
        if (token == QByteArrayView("Data"))
            d = qsizetype(header.size());
        else
            header.push_back(token);
    }
    if (d < 0) {
        result.status = SchemeReadStatus::NotAScheme;
        return result;
    }
    const qsizetype count = d + 1 + tokens.remaining();
    const qsizetype valuesStart = count - kSchemeValues - 1;
    if (count - 1 - d != kSchemeValues && valuesStart > d) {
        // A name or author holding the word "Data": the header may run on to
        // the "Data" token that the 240 values follow.
        ByteTokens again(bytes);
        std::vector<QByteArrayView> longer;
        while (qsizetype(longer.size()) <= valuesStart && again.next(token)) longer.push_back(token);
        if (longer.back() == QByteArrayView("Data")) {
            longer.pop_back();
            header = std::move(longer);
            d = valuesStart;
        }
    }
    if (d < 2) {
        result.status = SchemeReadStatus::NotAScheme;
        return result;
    }
    std::vector<QString> texts{magicWord};
    texts.reserve(header.size());
    for (size_t i = 1; i < header.size(); ++i) texts.push_back(FromCp1250(header[i]));
    interpretHeader(texts, d, count, result);
    return result;
}

QString SchemeText(const SchemeContent& scheme)
{
    QString text;
    text.reserve(80 + 18 * kSchemeElements);
    for (const QString& line : {kMagicWord, scheme.name, kVersionTag + scheme.version, kTypeTag + scheme.phoneType,
                                kAuthorTag + scheme.author, kDataWord})
        text += line + kLineEnd;
    for (int n = 0; n < kSchemeElements; ++n) {
        const quint32 colour = scheme.colours[n];
        const int red = int(colour & 0xFF);
        const int green = int((colour >> 8) & 0xFF);
        const int blue = int((colour >> 16) & 0xFF);
        for (const int value : {red, green, blue}) text += threeDigits(value) + QLatin1Char(' ');
        text += threeDigits(scheme.flags[n]) + kLineEnd;
    }
    return text;
}

bool WriteSchemeFile(const QString& path, const QString& text)
{
    if (path.isEmpty()) return false;
    // The save replaces the file by renaming, which a read-only mark would not
    // stop by itself (nor would it stop root); and a device or FIFO is never
    // replaced. SaveWholeFile checks the right to write.
    if (const std::optional<struct stat> target = StatPath(path)) {
        if (!S_ISREG(target->st_mode) || !(target->st_mode & S_IWUSR)) return false;
    }
    return SaveWholeFile(path, SchemeFileBytes(text));
}

QByteArray SchemeFileBytes(const QString& text)
{
    return ToCp1250(text + kLineEnd);
}

SchemeTextCheck CheckSchemeText(SchemeTextField field, const QString& text)
{
    SchemeTextCheck check;
    const auto fault = [&check](SchemeTextProblem problem, qsizetype at, QStringView part) {
        check.problem = problem;
        check.at = at;
        check.part = part.toString();
        return check;
    };
    if (text.size() > kMaxSchemeTextLength) {
        check.problem = SchemeTextProblem::TooLong;
        return check;
    }

    // The code page maps a character to one byte or to "?", so the first
    // character that does not come back is the first it cannot hold.
    const QString stored = FromCp1250(ToCp1250(text));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return fault(SchemeTextProblem::LineBreak, i, QStringView(text).mid(i, 1));
        if (i >= stored.size() || stored.at(i) != c) {
            const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            return fault(SchemeTextProblem::NotInCodePage, i, QStringView(text).mid(i, pair ? 2 : 1));
        }
    }

    const qsizetype kept = withoutTrailingSpaces(text).size();
    if (kept < text.size()) return fault(SchemeTextProblem::TrailingSpace, kept, QStringView(text).mid(kept));

    qsizetype start = 0;
    for (int word = 0; start <= text.size(); ++word) {
        qsizetype end = text.indexOf(QLatin1Char(' '), start);
        if (end < 0) end = text.size();
        const QStringView token = QStringView(text).mid(start, end - start);
        if (field == SchemeTextField::Author && word == 0) {
            const qsizetype inside = token.indexOf(kAuthorTag, 0, Qt::CaseInsensitive);
            if (inside >= 0)
                return fault(SchemeTextProblem::AuthorTagInFirstWord, start + inside, token.mid(inside, kAuthorTag.size()));
        } else if (const std::optional<SchemeTextProblem> tag = tagWordOf(token)) {
            return fault(*tag, start, token);
        }
        start = end + 1;
    }
    return check;
}

QString GetBaseName(const QString& fileName)
{
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

bool FileExists(const QString& path)
{
    // Hidden as a file manager counts it: a name that starts with a dot.
    return IsRegularFile(path) && !GetFileName(path).startsWith(QLatin1Char('.'));
}

QString FindBackgroundPicture(const QString& schemePath)
{
    const QString fileName = GetFileName(schemePath);
    const QString stem = schemePath.left(schemePath.size() - fileName.size()) + GetBaseName(fileName);
    for (const char* extension : {".jpg", ".gif"}) {
        const QString candidate = stem + QLatin1String(extension);
        if (FileExists(candidate)) return candidate;
    }
    return {};
}

QString SchemeReadFailureText(SchemeReadStatus status, const QString& language)
{
    switch (status) {
    case SchemeReadStatus::NotAScheme: return Localised(kNotASchemeText, language).value_or(QString());
    case SchemeReadStatus::Damaged: return Localised(kDamagedText, language).value_or(QString());
    case SchemeReadStatus::ReadError: return Localised(kReadErrorText, language).value_or(QString());
    case SchemeReadStatus::Ok: break;
    }
    return {};
}

} // namespace qir
