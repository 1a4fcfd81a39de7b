/*
 * Reads a desktop entry file line by line, keeping only the key=value lines of the [Desktop Entry]
 * group with their values unescaped, and turns an Exec value into an argument list in two passes.
 * The first pass undoes quoting into words that remember whether any part was quoted; the second
 * expands the field codes of each word, treating an unquoted whole-word %f or %F apart.
 * ReadDesktopEntry is the only part that touches the file system; the rest works on the strings it
 * is given.
 */
#include "tests/host/desktopentry.h"

#include <QFile>

namespace qirtest {
namespace {

// A backslash followed by s, n, t, r or another backslash becomes that character; any other pair
// is kept as both characters, so "a\qb" stays "a\qb", and a backslash that ends the value is kept
// as it is.
QString unescapeValue(const QString& value)
{
    QString text;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text += c;
            continue;
        }
        // The pre-increment consumes the escaped character, so the loop resumes after the pair
        // rather than reading it again as text.
        switch (value.at(++i).unicode()) {
        case 's': text += QLatin1Char(' '); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 't': text += QLatin1Char('\t'); break;
        case 'r': text += QLatin1Char('\r'); break;
        case '\\': text += QLatin1Char('\\'); break;
        default: text += QLatin1Char('\\') + value.at(i);
        }
    }
    return text;
}

} // namespace

QMap<QString, QString> ReadDesktopEntry(const QString& path)
{
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return keys;
    bool inGroup = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // Every header line switches groups, so a later group such as "[Desktop Action x]" ends
        // collection and its keys never reach the map.
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 drops lines with no '=' and lines whose key would be empty; a repeated key
        // is inserted again, so its last value wins.
        if (!inGroup || equals <= 0 || line.startsWith(QLatin1Char('#'))) continue;
        keys.insert(line.left(equals).trimmed(), unescapeValue(line.mid(equals + 1).trimmed()));
    }
    return keys;
}

QStringList ExecCommand(const QString& exec, const QString& file)
{
    // Quoting first.
    QList<QPair<QString, bool>> words; // text, quoted
    QString word;
    // inWord records that a word has begun even while it is still empty, so a lone "" yields an
    // empty argument; quoted marks that any part of the word stood in quotes.
    bool inWord = false, quoted = false, inQuotes = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else if (c == QLatin1Char('\\')) {
                if (i + 1 == exec.size() || !QStringLiteral("\"`$\\").contains(exec.at(i + 1))) return {};
                word += exec.at(++i);
            } else {
                word += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord) words.append({word, quoted});
            word.clear();
            inWord = quoted = false;
        } else if (c == QLatin1Char('"')) {
            // A quote may open in the middle of a word: a"b c" becomes the single word "ab c",
            // marked quoted.
            inWord = quoted = inQuotes = true;
        } else if (c == QLatin1Char('\\')) {
            return {};
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inQuotes) return {};
    if (inWord) words.append({word, quoted});

    // Then the field codes.
    QStringList command;
    for (const auto& [text, wasQuoted] : words) {
        // Only an unquoted word that is exactly %f or %F becomes the file; a quoted "%f" or one
        // inside a word such as --file=%f goes through the loop below, where the code is dropped.
        if (!wasQuoted && (text == QLatin1String("%f") || text == QLatin1String("%F"))) {
            command << file;
            continue;
        }
        QString argument;
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('%') || i + 1 == text.size()) {
                argument += text.at(i);
                continue;
            }
            // The increment skips the code letter: %% gives '%', any other code gives nothing, so
            // "a%ub" becomes "ab", and a word made of only "%u" still adds an empty argument.
            if (text.at(++i) == QLatin1Char('%')) argument += QLatin1Char('%');
        }
        command << argument;
    }
    return command;
}

} // namespace qirtest
