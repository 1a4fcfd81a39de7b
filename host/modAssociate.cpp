#include "host/modAssociate.h"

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

namespace host {
namespace {

Q_LOGGING_CATEGORY(lcAssociate, "qir.associate", QtWarningMsg)

const QString kUpdateMimeDatabase = QStringLiteral("update-mime-database");
const QString kDefaultsSection = QStringLiteral("[Default Applications]");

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
QString desktopId(const QString& progId) { return progId + QLatin1String(".desktop"); }
QString desktopFile(const QString& progId) { return dataHome() + QLatin1String("/applications/") + desktopId(progId); }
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

// One argument of an Exec line: in double quotes, with the four characters
// that keep a meaning there escaped, and every percent sign doubled so that
// none reads as a field code. The value escapes come on top of this.
QString quotedArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
    }
    return quoted + QLatin1Char('"');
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
    const QString exec = quotedArgument(program) + QLatin1Char(' ') + (trimmed.isEmpty() ? QStringLiteral("%f") : trimmed);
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

// The lines of mimeapps.list with the type's default list changed: our entry
// put first (adding) or taken out (removing). The other applications of that
// list and every other line stay as they were.
QStringList changedDefaults(QStringList lines, const QString& type, const QString& id, bool add)
{
    const auto isSection = [](const QString& line) { return line.trimmed().startsWith(QLatin1Char('[')); };
    const auto keyOf = [](const QString& line) {
        const int equals = line.indexOf(QLatin1Char('='));
        return equals > 0 && !line.trimmed().startsWith(QLatin1Char('#')) ? line.left(equals).trimmed() : QString();
    };

    qsizetype header = 0;
    while (header < lines.size() && lines.at(header).trimmed() != kDefaultsSection) ++header;
    if (header == lines.size()) {
        if (!add) return lines;
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty()) lines << QString();
        return lines << kDefaultsSection << type + QLatin1Char('=') + id + QLatin1Char(';');
    }

    // Every line of the type in the section, merged into one at the first.
    QStringList ids;
    qsizetype at = -1;
    for (qsizetype i = header + 1; i < lines.size() && !isSection(lines.at(i));) {
        if (keyOf(lines.at(i)) != type) {
            ++i;
            continue;
        }
        const QString value = lines.at(i).mid(lines.at(i).indexOf(QLatin1Char('=')) + 1);
        for (const QString& entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (entry.trimmed() != id && !ids.contains(entry.trimmed())) ids << entry.trimmed();
        if (at < 0) at = i;
        lines.removeAt(i);
    }
    if (add) ids.prepend(id);
    if (!ids.isEmpty())
        lines.insert(at < 0 ? header + 1 : at, type + QLatin1Char('=') + ids.join(QLatin1Char(';')) + QLatin1Char(';'));
    return lines;
}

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
    QString text = QString::fromUtf8(file.bytes);
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    const QStringList changed = changedDefaults(lines, type, id, add);
    if (changed == lines) return;
    save(path, (changed.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), faults);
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

} // namespace

QString AssociationMimeType(const QString& progId)
{
    QString subtype = progId.toLower();
    subtype.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QLatin1String("application/x-") + subtype;
}

QString ProgramPath()
{
    return QCoreApplication::applicationFilePath();
}

QStringList CreateAssociation(const QString& progId, const QString& extension, const QString& description,
                              const QImage& icon, const QString& command, const QString& program)
{
    QStringList faults;
    if (progId.isEmpty()) return faults;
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
    save(desktopFile(progId), desktopEntryBytes(progId, description, withIcon, program, command), faults);
    changeMimeApps(AssociationMimeType(progId), desktopId(progId), true, faults);
    updateMimeDatabase(faults);
    return faults;
}

QStringList RemoveAssociation(const QString& progId)
{
    QStringList faults;
    if (progId.isEmpty()) return faults;
    // Without our package the database holds nothing of ours to rebuild.
    const bool registered = QFileInfo::exists(packageFile(progId));
    remove(packageFile(progId), faults);
    remove(desktopFile(progId), faults);
    remove(iconFile(progId), faults);
    changeMimeApps(AssociationMimeType(progId), desktopId(progId), false, faults);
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

} // namespace host
