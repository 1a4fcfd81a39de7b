#include "host/modAssociate.h"

#include "platform/filenames.h"
#include "host/explorer/DesktopEntry.h"
#include "platform/localtext.h"
#include "platform/uiservices.h"
#include "platform/wholefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamWriter>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace host {
namespace {

Q_LOGGING_CATEGORY(lcAssociate, "qir.associate", QtWarningMsg)

const QString kUpdateMimeDatabase = QStringLiteral("update-mime-database");
const QByteArray kDefaultsGroup = QByteArrayLiteral("Default Applications");
const QByteArray kAddedGroup = QByteArrayLiteral("Added Associations");
const QByteArray kRemovedGroup = QByteArrayLiteral("Removed Associations");

// What the files of the desktop's MIME database and mimeapps.list may take;
// far beyond any real one.
constexpr qint64 kListLimit = 64 * 1024 * 1024;

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString mimeFolder() { return dataHome() + QLatin1String("/mime"); }
QString packageFile(const QString& progId) { return mimeFolder() + QLatin1String("/packages/") + progId + QLatin1String(".xml"); }
QString desktopFile(const QString& progId)
{
    return dataHome() + QLatin1String("/applications/") + AssociationDesktopId(progId);
}
QString linkFile(const QString& progId) { return dataHome() + QLatin1Char('/') + progId + QLatin1String("/QIR"); }
QString iconFile(const QString& progId) { return dataHome() + QLatin1String("/icons/hicolor/48x48/apps/") + progId + QLatin1String(".png"); }
QString mimeAppsFile() { return configHome() + QLatin1String("/mimeapps.list"); }

// A value of a desktop entry or of mimeapps.list: backslash and the control
// characters that would end the line are escaped.
QString entryValue(const QString& text)
{
    QString value;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': value += QLatin1String("\\\\"); break;
        case '\n': value += QLatin1String("\\n"); break;
        case '\r': value += QLatin1String("\\r"); break;
        case '\t': value += QLatin1String("\\t"); break;
        default: value += c;
        }
    }
    return value;
}

// One argument of an Exec line, quoted only when it holds a character that
// the rules reserve: a launcher that is not a full desktop (xdg-open on its
// own) takes the first word as it stands. Inside the quotes the four
// characters that keep a meaning there are escaped; a percent sign is always
// doubled, so that none reads as a field code. The value escapes come on top
// of this.
QString execArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    static const QString escapedInQuotes = QStringLiteral("\"`$\\");
    const bool quoted = std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    QString written = quoted ? QStringLiteral("\"") : QString();
    for (const QChar c : argument) {
        if (quoted && escapedInQuotes.contains(c)) written += QLatin1Char('\\');
        written += c;
        if (c == QLatin1Char('%')) written += QLatin1Char('%');
    }
    return quoted ? written + QLatin1Char('"') : written;
}

QByteArray packageBytes(const QString& progId, const QString& extension, const QString& description, bool withIcon)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), AssociationMimeType(progId));
    xml.writeTextElement(QStringLiteral("comment"), description);
    // Scheme files are text: text editors stay on offer for them.
    xml.writeEmptyElement(QStringLiteral("sub-class-of"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("text/plain"));
    if (withIcon) {
        xml.writeEmptyElement(QStringLiteral("icon"));
        xml.writeAttribute(QStringLiteral("name"), progId);
    }
    xml.writeEmptyElement(QStringLiteral("glob"));
    xml.writeAttribute(QStringLiteral("pattern"), QLatin1Char('*') + extension);
    // Above the usual 50: the user asked for these files to be ours, also when
    // another type claims the same extension.
    xml.writeAttribute(QStringLiteral("weight"), QStringLiteral("60"));
    xml.writeEndDocument();
    return bytes;
}

QByteArray desktopEntryBytes(const QString& progId, const QString& description, bool withIcon, const QString& program,
                             const QString& command)
{
    const QString trimmed = command.trimmed();
    const QString exec = execArgument(program) + QLatin1Char(' ') + (trimmed.isEmpty() ? QStringLiteral("%f") : trimmed);
    QStringList lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=QIR"),
        QStringLiteral("Comment=") + entryValue(description),
        QStringLiteral("Exec=") + entryValue(exec),
    };
    if (withIcon) lines << QStringLiteral("Icon=") + entryValue(progId);
    lines << QStringLiteral("MimeType=") + AssociationMimeType(progId) + QLatin1Char(';')
          // The installed program has its own menu entry; this one only opens files.
          << QStringLiteral("NoDisplay=true") << QStringLiteral("Terminal=false");
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Writes a file of the association, making its folder; the path when it failed.
void save(const QString& path, const QByteArray& bytes, QStringList& faults)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!qir::SaveWholeFile(path, bytes)) {
        qCWarning(lcAssociate).noquote() << "could not write" << path;
        faults << path;
    }
}

void remove(const QString& path, QStringList& faults)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return;
    if (!QFile::remove(path)) {
        qCWarning(lcAssociate).noquote() << "could not remove" << path;
        faults << path;
    }
}

// Points the link at the target, in one step when it pointed elsewhere before.
void pointLink(const QString& path, const QByteArray& target, QStringList& faults)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = qir::NameToNative(path);
    const QByteArray fresh = native + ".new";
    ::unlink(fresh.constData());
    if (::symlink(target.constData(), fresh.constData()) != 0 || ::rename(fresh.constData(), native.constData()) != 0) {
        ::unlink(fresh.constData());
        qCWarning(lcAssociate).noquote() << "could not link" << path << "to" << target;
        faults << path;
    }
}

// Whether the name is a program that can be started: a path when it holds a
// slash, else a name searched for in PATH. GLib and xdg-utils' "which" agree
// on this.
bool programFound(const QByteArray& name)
{
    const auto runnable = [](const QByteArray& path) {
        struct stat facts;
        return ::stat(path.constData(), &facts) == 0 && S_ISREG(facts.st_mode) && ::access(path.constData(), X_OK) == 0;
    };
    if (name.isEmpty()) return false;
    if (name.contains('/')) return runnable(name);
    const QByteArray path = qEnvironmentVariableIsSet("PATH") ? qgetenv("PATH") : QByteArrayLiteral("/bin:/usr/bin:.");
    for (const QByteArray& folder : path.split(':'))
        if (runnable((folder.isEmpty() ? QByteArrayLiteral(".") : folder) + '/' + name)) return true;
    return false;
}

// The first word of a command as a POSIX shell reads it, which is how GLib
// splits Exec; nothing when there is none or its quotes are not closed.
std::optional<QString> shellFirstWord(const QString& command)
{
    static const QString blanks = QStringLiteral(" \t\n");
    static const QString escapedInQuotes = QStringLiteral("\"\\`$\n");
    qsizetype i = 0;
    while (i < command.size() && blanks.contains(command.at(i))) ++i;
    if (i == command.size() || command.at(i) == QLatin1Char('#')) return std::nullopt;
    QString word;
    while (i < command.size() && !blanks.contains(command.at(i))) {
        const QChar c = command.at(i++);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = command.indexOf(QLatin1Char('\''), i);
            if (end < 0) return std::nullopt;
            word += command.mid(i, end - i);
            i = end + 1;
        } else if (c == QLatin1Char('"')) {
            for (;; ++i) {
                if (i == command.size()) return std::nullopt;
                const QChar q = command.at(i);
                if (q == QLatin1Char('"')) break;
                if (q == QLatin1Char('\\') && i + 1 < command.size() && escapedInQuotes.contains(command.at(i + 1))) {
                    if (command.at(++i) != QLatin1Char('\n')) word += command.at(i);
                    continue;
                }
                word += q;
            }
            ++i;
        } else if (c == QLatin1Char('\\')) {
            if (i == command.size()) return std::nullopt;
            if (command.at(i) != QLatin1Char('\n')) word += command.at(i);
            ++i;
        } else {
            word += c;
        }
    }
    return word;
}

// The first word of a line as the shell's "read" takes it: blanks split, a
// backslash keeps the byte after it and goes, quotes are bytes like others.
QByteArray readFirstWord(const QByteArray& line)
{
    QByteArray word;
    qsizetype i = 0;
    while (i < line.size() && (line.at(i) == ' ' || line.at(i) == '\t')) ++i;
    for (; i < line.size() && line.at(i) != ' ' && line.at(i) != '\t'; ++i) {
        if (line.at(i) == '\\' && ++i == line.size()) break;
        word += line.at(i);
    }
    return word;
}

// mimeapps.list as its bytes, line by line: lines of other programs stay
// byte for byte, whatever their encoding; only lists that name our entry, or
// the default list of our own type, are written anew.
class MimeAppsLines {
public:
    // defaultsOnly: a list whose other groups the desktop does not read.
    explicit MimeAppsLines(const QByteArray& bytes, bool defaultsOnly = false)
        : m_finalNewline(bytes.isEmpty() || bytes.endsWith('\n'))
        , m_defaultsOnly(defaultsOnly)
    {
        if (bytes.isEmpty()) return;
        m_lines = (m_finalNewline ? bytes.chopped(1) : bytes).split('\n');
    }

    QByteArray bytes() const
    {
        if (m_lines.isEmpty()) return {};
        return m_lines.join('\n') + (m_finalNewline ? QByteArrayLiteral("\n") : QByteArray());
    }

    // Our entry first in the default list of the type, in the first
    // [Default Applications] group (made when there is none). Lines of the
    // type there are merged into that one; the other entries keep their order.
    void putFirstDefault(const QByteArray& type, const QByteArray& id)
    {
        qsizetype header = 0;
        while (header < m_lines.size() && groupOf(m_lines.at(header)) != kDefaultsGroup) ++header;
        if (header == m_lines.size()) {
            if (!m_lines.isEmpty() && !m_lines.constLast().trimmed().isEmpty()) m_lines << QByteArray();
            m_lines << '[' + kDefaultsGroup + ']' << type + '=' + id + ';';
            m_finalNewline = true;
            return;
        }
        QByteArrayList ids = {id};
        qsizetype at = -1;
        for (qsizetype i = header + 1; i < m_lines.size() && !isHeader(m_lines.at(i));) {
            if (keyOf(m_lines.at(i)) != type) {
                ++i;
                continue;
            }
            for (const QByteArray& entry : valueOf(m_lines.at(i)).split(';'))
                if (!entry.trimmed().isEmpty() && !ids.contains(entry.trimmed())) ids << entry.trimmed();
            if (at < 0) at = i;
            m_lines.removeAt(i);
        }
        m_lines.insert(at < 0 ? header + 1 : at, type + '=' + ids.join(';') + ';');
    }

    // Takes the entry out of every list of every group: a list left empty
    // goes, and so does a group that this leaves with nothing but blank lines.
    void removeEverywhere(const QByteArray& id)
    {
        QByteArrayList kept;
        qsizetype groupStart = -1; // in kept: the header of the group being read
        bool groupEmptied = false;
        const auto closeGroup = [&](bool atEnd) {
            if (groupStart < 0 || !groupEmptied) return;
            const bool blank = std::all_of(kept.begin() + groupStart + 1, kept.end(),
                                           [](const QByteArray& line) { return line.trimmed().isEmpty(); });
            if (!blank) return;
            kept.erase(kept.begin() + groupStart, kept.end());
            // The blank lines that set the last group apart now end the file.
            if (atEnd)
                while (!kept.isEmpty() && kept.constLast().trimmed().isEmpty()) kept.removeLast();
        };
        for (const QByteArray& line : std::as_const(m_lines)) {
            if (isHeader(line)) {
                closeGroup(false);
                groupStart = kept.size();
                groupEmptied = false;
                kept << line;
                continue;
            }
            if (groupStart < 0 || keyOf(line).isEmpty()) {
                kept << line;
                continue;
            }
            QByteArrayList entries = valueOf(line).split(';');
            const auto ours = [&id](const QByteArray& entry) { return entry.trimmed() == id; };
            if (std::none_of(entries.begin(), entries.end(), ours)) {
                kept << line;
                continue;
            }
            entries.erase(std::remove_if(entries.begin(), entries.end(), ours), entries.end());
            if (std::all_of(entries.begin(), entries.end(), [](const QByteArray& e) { return e.trimmed().isEmpty(); })) {
                groupEmptied = true;
                continue;
            }
            kept << line.left(line.indexOf('=') + 1) + entries.join(';');
        }
        closeGroup(true);
        m_lines = kept;
    }

    // The entries of the type's list in the group, trimmed.
    QStringList entries(const QByteArray& group, const QByteArray& type) const
    {
        QStringList found;
        if (m_defaultsOnly && group != kDefaultsGroup) return found;
        QByteArray current;
        for (const QByteArray& line : m_lines) {
            if (isHeader(line)) {
                current = groupOf(line);
                continue;
            }
            if (current != group || keyOf(line) != type) continue;
            for (const QByteArray& entry : valueOf(line).split(';'))
                if (!entry.trimmed().isEmpty()) found << QString::fromUtf8(entry.trimmed());
        }
        return found;
    }

    // The first entry of the type's first line in a [Default Applications]
    // group, read as xdg-mime reads it: lines as they stand, no blanks allowed
    // around the key, the entry up to its semicolon.
    QByteArray firstDefaultAsXdgUtils(const QByteArray& type) const
    {
        const QByteArray key = type + '=';
        bool inDefaults = false;
        for (const QByteArray& line : m_lines) {
            if (line.startsWith('[' + kDefaultsGroup + ']'))
                inDefaults = true;
            else if (line.startsWith('['))
                inDefaults = false;
            else if (inDefaults && line.startsWith(key))
                return line.mid(key.size()).split(';').constFirst();
        }
        return {};
    }

private:
    static bool isHeader(const QByteArray& line)
    {
        const QByteArray trimmed = line.trimmed();
        return trimmed.startsWith('[') && trimmed.endsWith(']');
    }
    static QByteArray groupOf(const QByteArray& line)
    {
        return isHeader(line) ? line.trimmed().chopped(1).mid(1) : QByteArray();
    }
    // The key of an entry line; empty for blank lines, comments and headers.
    static QByteArray keyOf(const QByteArray& line)
    {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || line.trimmed().startsWith('#') || isHeader(line)) return {};
        return line.left(equals).trimmed();
    }
    static QByteArray valueOf(const QByteArray& line) { return line.mid(line.indexOf('=') + 1); }

    QByteArrayList m_lines;
    bool m_finalNewline;
    bool m_defaultsOnly;
};

void changeMimeApps(const QString& type, const QString& id, bool add, QStringList& faults)
{
    const QString path = mimeAppsFile();
    const qir::WholeFile file = qir::ReadWholeFile(path, kListLimit);
    if (file.state != qir::WholeFile::State::Read && file.state != qir::WholeFile::State::Missing) {
        qCWarning(lcAssociate).noquote() << path << "cannot be read";
        faults << path;
        return;
    }
    if (!add && file.state == qir::WholeFile::State::Missing) return;
    MimeAppsLines lines(file.bytes);
    if (add)
        lines.putFirstDefault(type.toUtf8(), id.toUtf8());
    else
        lines.removeEverywhere(id.toUtf8());
    if (lines.bytes() == file.bytes) return;
    save(path, lines.bytes(), faults);
}

// The mimeapps.list files that the desktop reads, first to last in
// precedence: in each configuration folder, then in each applications
// folder, the lists of the desktops in XDG_CURRENT_DESKTOP before the common
// one. Only the common list may add or remove associations. With
// withDefaultsList, each applications folder's older defaults.list follows
// its mimeapps.list, for its defaults, as GLib reads it.
QList<MimeAppsLines> mimeAppsLists(bool withDefaultsList)
{
    QStringList desktops;
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops << desktop.toLower() + QLatin1String("-mimeapps.list");
    const QString common = QStringLiteral("mimeapps.list");
    const QStringList configFolders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    const QStringList applicationFolders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    QList<MimeAppsLines> lists;
    const auto read = [&lists](const QString& path, bool defaultsOnly) {
        const qir::WholeFile file = qir::ReadWholeFile(path, kListLimit);
        if (file.state == qir::WholeFile::State::Read) lists.append(MimeAppsLines(file.bytes, defaultsOnly));
    };
    for (const QString& folder : configFolders + applicationFolders) {
        for (const QString& name : std::as_const(desktops)) read(folder + QLatin1Char('/') + name, true);
        read(folder + QLatin1Char('/') + common, false);
        if (withDefaultsList && !configFolders.contains(folder)) read(folder + QLatin1String("/defaults.list"), true);
    }
    return lists;
}

void updateMimeDatabase(QStringList& faults)
{
    QDir().mkpath(mimeFolder() + QLatin1String("/packages"));
    if (!qir::services().runProcess(kUpdateMimeDatabase, {mimeFolder()})) {
        qCWarning(lcAssociate).noquote() << kUpdateMimeDatabase << mimeFolder() << "did not succeed";
        faults << kUpdateMimeDatabase;
    }
}

// Whether a glob of the MIME database matches the file name.
bool globMatches(const QString& glob, bool caseSensitive, const QString& fileName)
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Most globs are "*" and a literal suffix; no pattern is needed for them.
    static const QRegularExpression wildcards(QStringLiteral("[*?\\[]"));
    if (glob.startsWith(QLatin1Char('*')) && !glob.mid(1).contains(wildcards))
        return fileName.endsWith(glob.mid(1), cs);
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(glob),
                                     caseSensitive ? QRegularExpression::NoPatternOption
                                                   : QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

// GLib drops an entry whose program it does not find, and with it every
// claim of the entry.
bool usableByGLib(const QString& path)
{
    const auto keys = ReadDesktopEntry(path);
    // Hidden stands for deleted.
    if (!keys || IsTrue(keys->value(QStringLiteral("Hidden")))) return false;
    const QString tryExec = keys->value(QStringLiteral("TryExec"));
    if (!tryExec.isEmpty() && !programFound(qir::NameToNative(tryExec))) return false;
    const QString exec = keys->value(QStringLiteral("Exec"));
    if (exec.isEmpty()) return true;
    const std::optional<QString> program = shellFirstWord(exec);
    return program && programFound(qir::NameToNative(*program));
}

std::optional<QString> defaultByGLib(const QByteArray& type, const QList<MimeAppsLines>& lists,
                                     const QList<DesktopEntryFile>& entries, const QHash<QString, QString>& files)
{
    QStringList removed;
    for (const MimeAppsLines& list : lists) removed << list.entries(kRemovedGroup, type);
    const auto usable = [&files](const QString& id) { return files.contains(id) && usableByGLib(files.value(id)); };
    for (const MimeAppsLines& list : lists)
        for (const QString& id : list.entries(kDefaultsGroup, type))
            if (usable(id)) return id;
    for (const MimeAppsLines& list : lists)
        for (const QString& id : list.entries(kAddedGroup, type))
            if (!removed.contains(id) && usable(id)) return id;
    const QString named = QString::fromUtf8(type);
    for (const DesktopEntryFile& entry : entries) {
        if (removed.contains(entry.id)) continue;
        const auto keys = ReadDesktopEntry(entry.path);
        if (keys && keys->value(QStringLiteral("MimeType")).split(QLatin1Char(';')).contains(named)
            && usableByGLib(entry.path))
            return entry.id;
    }
    return std::nullopt;
}

// xdg-mime takes a listed default only when the first word of the entry
// file's first Exec line (of any group, translated or not), as it stands,
// names a program.
bool usableByXdgUtils(const QString& path)
{
    const qir::WholeFile file = qir::ReadWholeFile(path, kListLimit);
    if (file.state != qir::WholeFile::State::Read) return false;
    static const QRegularExpression execKey(QStringLiteral("^Exec(\\[[^]=]*\\])?="));
    for (const QByteArray& line : file.bytes.split('\n'))
        if (execKey.match(QString::fromLatin1(line)).hasMatch())
            return programFound(readFirstWord(line.mid(line.indexOf('=') + 1)));
    return false;
}

std::optional<QString> defaultByXdgUtils(const QByteArray& type, const QList<MimeAppsLines>& lists,
                                         const QList<DesktopEntryFile>& entries, const QHash<QString, QString>& files)
{
    // Only the first entry of each list counts: a later one is never tried.
    for (const MimeAppsLines& list : lists) {
        const QString id = QString::fromUtf8(list.firstDefaultAsXdgUtils(type));
        if (!id.isEmpty() && files.contains(id) && usableByXdgUtils(files.value(id))) return id;
    }
    // The older lists and the desktop database's cache: the first entry of
    // the first line that names the type, taken unchecked.
    const QByteArray key = type + '=';
    const auto firstLine = [&key](const QString& folder, const QString& prefix) {
        for (const char* name : {"defaults.list", "mimeinfo.cache"}) {
            const qir::WholeFile file =
                qir::ReadWholeFile(folder + QLatin1Char('/') + prefix + QLatin1String(name), kListLimit);
            for (const QByteArray& line : file.bytes.split('\n'))
                if (line.contains(key)) return line;
        }
        return QByteArray();
    };
    const QString menuPrefix = qEnvironmentVariable("XDG_MENU_PREFIX");
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        for (const QString& prefix : {menuPrefix, QString()}) {
            const QByteArray line = firstLine(folder, prefix);
            const QByteArray id = line.mid(line.indexOf('=') + 1).split(';').constFirst().trimmed();
            if (!id.isEmpty()) return QString::fromUtf8(id);
        }
    // Last, any entry that names the type, the first of the highest
    // InitialPreference; the program is not looked for.
    std::optional<QString> best;
    int preference = -1;
    for (const DesktopEntryFile& entry : entries) {
        const qir::WholeFile file = qir::ReadWholeFile(entry.path, kListLimit);
        if (!file.bytes.contains(type + ';')) continue;
        const auto keys = ReadDesktopEntry(entry.path);
        const int own = keys ? keys->value(QStringLiteral("InitialPreference")).toInt() : 0;
        if (own > preference) {
            preference = own;
            best = entry.id;
        }
    }
    return best;
}

} // namespace

QString AssociationMimeType(const QString& progId)
{
    QString subtype = progId.toLower();
    subtype.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QLatin1String("application/x-") + subtype;
}

QString AssociationDesktopId(const QString& progId)
{
    return progId + QLatin1String(".desktop");
}

QByteArray ProgramPath()
{
    return qir::NameToNative(qir::ProgramFile());
}

QString AssociationProgramLink(const QString& progId)
{
    return linkFile(progId);
}

AssociationResult CreateAssociation(const QString& progId, const QString& extension, const QString& description,
                                    const QImage& icon, const QString& command, const QByteArray& program)
{
    AssociationResult result;
    if (progId.isEmpty()) return result;
    QStringList& faults = result.faults;
    const bool withIcon = !icon.isNull();
    if (withIcon) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        icon.save(&buffer, "PNG");
        save(iconFile(progId), png, faults);
    } else {
        remove(iconFile(progId), faults);
    }
    save(packageFile(progId), packageBytes(progId, extension, description, withIcon), faults);
    pointLink(linkFile(progId), program, faults);
    save(desktopFile(progId), desktopEntryBytes(progId, description, withIcon, linkFile(progId), command), faults);
    changeMimeApps(AssociationMimeType(progId), AssociationDesktopId(progId), true, faults);
    updateMimeDatabase(faults);
    return result;
}

QStringList RemoveAssociation(const QString& progId)
{
    QStringList faults;
    if (progId.isEmpty()) return faults;
    // Without our package the database holds nothing of ours to rebuild.
    const bool registered = QFileInfo::exists(packageFile(progId));
    remove(packageFile(progId), faults);
    remove(desktopFile(progId), faults);
    remove(linkFile(progId), faults);
    // The link's folder is ours; it goes once nothing else is in it.
    QDir().rmdir(QFileInfo(linkFile(progId)).absolutePath());
    remove(iconFile(progId), faults);
    changeMimeApps(AssociationMimeType(progId), AssociationDesktopId(progId), false, faults);
    if (registered) updateMimeDatabase(faults);
    return faults;
}

QString ExtensionOwner(const QString& extension)
{
    const QString fileName = QLatin1String("scheme") + extension;
    // The folders come in order of precedence, the user's first. A type's
    // "__NOGLOBS__" in one folder takes away its globs from the folders after it.
    QStringList withoutGlobs;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const qir::WholeFile file = qir::ReadWholeFile(folder + QLatin1String("/mime/globs2"), kListLimit);
        if (file.state != qir::WholeFile::State::Read) continue;
        QStringList cleared;
        for (const QByteArray& rawLine : file.bytes.split('\n')) {
            if (rawLine.isEmpty() || rawLine.startsWith('#')) continue;
            // weight:type:glob[:flags]
            const QStringList fields = QString::fromUtf8(rawLine).split(QLatin1Char(':'));
            if (fields.size() < 3) continue;
            const QString& type = fields.at(1);
            const QString& glob = fields.at(2);
            if (glob == QLatin1String("__NOGLOBS__")) {
                cleared << type;
                continue;
            }
            if (withoutGlobs.contains(type)) continue;
            const bool caseSensitive = fields.size() > 3 && fields.at(3).split(QLatin1Char(',')).contains(QLatin1String("cs"));
            if (globMatches(glob, caseSensitive, fileName)) return type;
        }
        withoutGlobs << cleared;
    }
    return QString();
}

ExtensionClaim ClaimOfExtension(const QString& extension, const QString& language, DesktopLookup lookup)
{
    ExtensionClaim claim;
    claim.type = ExtensionOwner(extension);
    if (claim.type.isEmpty()) return claim;
    const QByteArray type = claim.type.toUtf8();
    const QList<MimeAppsLines> lists = mimeAppsLists(lookup == DesktopLookup::GLib);
    const QList<DesktopEntryFile> entries =
        DesktopEntryFiles(QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
    QHash<QString, QString> files;
    for (const DesktopEntryFile& entry : entries) files.insert(entry.id, entry.path);
    const std::optional<QString> id = lookup == DesktopLookup::GLib ? defaultByGLib(type, lists, entries, files)
                                                                    : defaultByXdgUtils(type, lists, entries, files);
    if (!id) return claim;
    claim.desktopId = *id;
    const auto keys = files.contains(*id) ? ReadDesktopEntry(files.value(*id)) : std::nullopt;
    if (!keys) return claim;
    const QString code = qir::LanguageIsoCode(language);
    claim.name = LocalisedName(*keys, code.isEmpty() ? QLocale::c() : QLocale(code));
    return claim;
}

} // namespace host
