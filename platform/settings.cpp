#include "platform/settings.h"

#include "platform/filenames.h"
#include "platform/inifile.h"
#include "platform/localtext.h"
#include "platform/uiservices.h"
#include "platform/wholefile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qir {
namespace {

Q_LOGGING_CATEGORY(lcSettings, "qir.settings", QtWarningMsg)

// Stands in for the registry's unnamed default value. A created key stores it
// empty, which is also how an unset default value reads, so it doubles as the
// marker that keeps an otherwise empty key in existence.
const QString kDefaultValueName = QStringLiteral("(Default)");

QString storeFileIn(const QString& folder)
{
    return folder + QLatin1String("/Halvik/QIR.ini");
}

QString groupPath(const QString& registryPath)
{
    QString path = registryPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.contains(QLatin1String("//"))) path.replace(QLatin1String("//"), QLatin1String("/"));
    while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

QString machineGroup(const QString& key)
{
    return groupPath(QLatin1String("Software/") + key);
}

QString valueKey(const QString& valueName)
{
    return valueName.isEmpty() ? kDefaultValueName : valueName;
}

QString fullKey(const QString& group, const QString& valueName)
{
    return group.isEmpty() ? valueKey(valueName) : group + QLatin1Char('/') + valueKey(valueName);
}

// --- What the host and the plug-ins of one process share. ---
//
// Each deliverable has its own copy of this module, so the state of the run
// (the choices kept in memory while a store is unusable, the troubles the
// user was told about, how many writes the process made) lives on the
// application object, where every copy finds it.

const char* const kStateProperty = "qirSettingsState";
const QString kReportedKey = QStringLiteral("reported");
const QString kWritesKey = QStringLiteral("writes");

QVariantMap& stateWithoutApplication()
{
    static QVariantMap state;
    return state;
}

QVariantMap sharedState()
{
    if (const QCoreApplication* app = QCoreApplication::instance())
        return app->property(kStateProperty).toMap();
    return stateWithoutApplication();
}

void setSharedState(const QVariantMap& state)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kStateProperty, state);
    else
        stateWithoutApplication() = state;
}

// How many writes the copies of this process have made. A copy reads a file
// again once another copy has written, whatever the file's stamp says: two
// replacements within one tick of the file system's clock can give the same
// size, time and even inode number.
quint64 processWrites()
{
    return sharedState().value(kWritesKey).toULongLong();
}

quint64 countWrite()
{
    QVariantMap state = sharedState();
    const quint64 writes = state.value(kWritesKey).toULongLong() + 1;
    state.insert(kWritesKey, writes);
    setSharedState(state);
    return writes;
}

const QString kMemoryKey = QStringLiteral("memory/QIR");

IniValues memoryOf()
{
    IniValues values;
    const QVariantMap memory = sharedState().value(kMemoryKey).toMap();
    for (auto it = memory.constBegin(); it != memory.constEnd(); ++it) values.insert(it.key(), it.value().toString());
    return values;
}

void setMemoryOf(const IniValues& values)
{
    QVariantMap memory;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) memory.insert(it.key(), it.value());
    QVariantMap state = sharedState();
    state.insert(kMemoryKey, memory);
    setSharedState(state);
}

// --- What the user is told. ---

const LocalText kUnusableStoreText{
    "Nastavení nelze číst ani uložit: „%1“ není obyčejný soubor. Program použije výchozí hodnoty a vaše volby si "
    "pamatuje jen do svého ukončení.",
    "The settings cannot be read or stored: \"%1\" is not a regular file. The program uses its defaults and keeps "
    "your choices only until it ends.",
    "Die Einstellungen können weder gelesen noch gespeichert werden: „%1“ ist keine gewöhnliche Datei. Das Programm "
    "nimmt seine Vorgaben und behält Ihre Wahl nur bis zum Beenden."};
const LocalText kUnreadableStoreText{
    "Soubor nastavení „%1“ nelze přečíst. Program použije výchozí hodnoty, soubor nezmění a vaše volby si pamatuje "
    "jen do svého ukončení.",
    "The settings file \"%1\" cannot be read. The program uses its defaults, leaves the file as it is and keeps your "
    "choices only until it ends.",
    "Die Einstellungsdatei „%1“ kann nicht gelesen werden. Das Programm nimmt seine Vorgaben, lässt die Datei, wie "
    "sie ist, und behält Ihre Wahl nur bis zum Beenden."};
const LocalText kUnwritableStoreText{
    "Nastavení nelze uložit: do souboru „%1“ nelze zapisovat. Změny nastavení se nezachovají.",
    "The settings cannot be saved: \"%1\" cannot be written. Changes to the settings are not kept.",
    "Die Einstellungen können nicht gespeichert werden: „%1“ lässt sich nicht schreiben. Änderungen der "
    "Einstellungen bleiben nicht erhalten."};
const LocalText kUnusableDefaultsText{
    "Výchozí nastavení „%1“ není obyčejný soubor; program ho nečte.",
    "The default settings \"%1\" are not a regular file; the program does not read them.",
    "Die Vorgabedatei „%1“ ist keine gewöhnliche Datei; das Programm liest sie nicht."};

// The message in the language in force, or in all three when none is known.
QString messageText(const LocalText& texts, const QString& path, const QString& language)
{
    const QString shown = ShownName(path);
    if (const std::optional<QString> text = Localised(texts, language)) return text->arg(shown);
    QStringList languages;
    for (const char* text : {texts.czech, texts.english, texts.deutsch})
        languages.append(QString::fromUtf8(text).arg(shown));
    return languages.join(QLatin1String("\n\n"));
}

// True the first time in a run that the trouble is reported, in any copy.
bool firstReport(const QString& trouble)
{
    QVariantMap state = sharedState();
    QStringList reported = state.value(kReportedKey).toStringList();
    if (reported.contains(trouble)) return false;
    reported.append(trouble);
    state.insert(kReportedKey, reported);
    setSharedState(state);
    return true;
}

// The message comes when the event loop is next free, never in the middle of
// the access that found the trouble.
void tellLater(const QString& text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QTimer::singleShot(0, QCoreApplication::instance(), [text] {
        services().messageBox(nullptr, text, QStringLiteral("QIR"), MsgButtons::Ok, MsgIcon::Exclamation);
    });
}

// A file of the store that is there but cannot be read. userFile: the
// per-user file, whose place this run's memory then takes.
void reportUnusable(const QString& path, WholeFile::State state, bool userFile)
{
    if (!firstReport(path)) return;
    const bool notRegular = state == WholeFile::State::NotRegular;
    qCWarning(lcSettings).noquote() << path << (notRegular ? "is not a regular file;" : "cannot be read;")
                                    << (userFile ? "the settings are kept in memory for this run" : "it is not read");
    const LocalText& texts = !userFile ? kUnusableDefaultsText : notRegular ? kUnusableStoreText : kUnreadableStoreText;
    // The language is itself a setting, and it cannot be read.
    tellLater(messageText(texts, path, QString()));
}

void reportNotWritten(const QString& path, const QString& language)
{
    if (!firstReport(QLatin1String("write ") + path)) return;
    qCWarning(lcSettings).noquote() << "could not write" << path << "- the change is not kept";
    tellLater(messageText(kUnwritableStoreText, path, language));
}

// --- The files as this copy last read them. ---

// What shows that a file is still the one that was read: the program's own
// writes replace the file (a new inode), other writers change its size or
// its times.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
};

bool operator==(const FileStamp& a, const FileStamp& b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified.tv_sec == b.modified.tv_sec
           && a.modified.tv_nsec == b.modified.tv_nsec && a.changed.tv_sec == b.changed.tv_sec
           && a.changed.tv_nsec == b.changed.tv_nsec;
}

// The stamp of a regular file; nothing for anything else, or when it is gone.
std::optional<FileStamp> stampOf(const QString& path, int* error = nullptr)
{
    struct stat status {};
    if (::stat(NameToNative(path).constData(), &status) != 0) {
        if (error) *error = errno;
        return std::nullopt;
    }
    if (error) *error = 0;
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// A file's values: as read, and what this copy wrote over them since. A
// write of a few values changes a few lines of the file; the index of the
// text read still finds the rest, so it is not made again for a file that
// may hold megabytes.
struct FileValues {
    std::shared_ptr<const IniIndex> read;
    IniValues written;

    std::optional<QString> value(const QString& key) const
    {
        const auto it = written.constFind(key);
        return it != written.constEnd() ? std::optional<QString>(*it) : read->value(key);
    }
    bool contains(const QString& key) const { return written.contains(key) || read->contains(key); }
    bool hasGroup(const QString& group) const
    {
        const QString prefix = group + QLatin1Char('/');
        const auto it = written.lowerBound(prefix);
        return (it != written.constEnd() && it.key().startsWith(prefix)) || read->hasGroup(group);
    }
};

struct KnownFile {
    WholeFile::State state = WholeFile::State::Missing;
    std::optional<FileStamp> stamp;   // of the file the values were read from
    std::optional<FileValues> values; // when it was read
    quint64 writes = 0;               // the process's writes when it was read
};

QHash<QString, KnownFile>& knownFiles()
{
    static QHash<QString, KnownFile> files;
    return files;
}

// The file as it is now, read again only when it changed since this copy
// last read it or another copy of the process wrote.
KnownFile lookAt(const QString& path)
{
    const quint64 writes = processWrites();
    KnownFile& known = knownFiles()[path];
    int error = 0;
    const std::optional<FileStamp> stamp = stampOf(path, &error);
    if (error == ENOENT || error == ENOTDIR) {
        known = KnownFile{WholeFile::State::Missing, std::nullopt, std::nullopt, writes};
        return known;
    }
    if (stamp && known.state == WholeFile::State::Read && known.stamp == stamp && known.writes == writes) return known;
    // Stamped before it is read: a change during the read only makes the
    // next look read it once more.
    const WholeFile file = ReadWholeFile(path);
    known = KnownFile{file.state, stamp, std::nullopt, writes};
    if (file.state == WholeFile::State::Read)
        known.values = FileValues{std::make_shared<const IniIndex>(file.bytes), {}};
    return known;
}

// What this copy wrote is what the file holds; the other copies read it again.
void rememberWritten(const QString& path, const FileValues& values)
{
    const quint64 writes = countWrite();
    const std::optional<FileStamp> stamp = stampOf(path);
    if (stamp)
        knownFiles()[path] = KnownFile{WholeFile::State::Read, stamp, values, writes};
    else
        knownFiles().remove(path);
}

// Held while a write reads the file again, changes it and replaces it, so
// that two processes writing at once never drop each other's values. Reads
// need no lock: every write replaces the file in one step. A folder that
// cannot be locked (some network file systems), or a lock that a hanging
// process keeps, lets the write go on without it.
class FolderLock final {
public:
    explicit FolderLock(const QString& folder)
        : m_fd(::open(NameToNative(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd < 0) return;
        for (int waited = 0; ::flock(m_fd, LOCK_EX | LOCK_NB) != 0; waited += kPollMs) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kWaitMs) {
                qCInfo(lcSettings).noquote() << "writing without the lock of" << folder;
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            QThread::msleep(kPollMs);
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0) ::close(m_fd); // releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    static constexpr int kPollMs = 10;
    static constexpr int kWaitMs = 2000;
    int m_fd;
};

std::optional<qint32> storedNumber(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

std::optional<QString> textToStore(SettingKind kind, const QVariant& value)
{
    switch (kind) {
    case SettingKind::Text:
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return value.toString();
    case SettingKind::Number: {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return QString::number(number);
    }
    }
    return std::nullopt;
}

QString userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// One access to the store: the values of its per-user file, or this run's
// memory when that file is unusable, over those of the fallback files. Each
// file is as it is on disk when the access begins, and written at most once.
class Store final {
public:
    Store()
    {
        const QString ownFolder = userFolder();
        m_userFile = storeFileIn(ownFolder);
        const KnownFile user = lookAt(m_userFile);
        if (user.state == WholeFile::State::Read) {
            m_file = user.values;
        } else if (user.state != WholeFile::State::Missing) {
            // Never written over: what the file holds may be all the user has.
            reportUnusable(m_userFile, user.state, true);
            m_inMemory = true;
            m_memory = memoryOf();
        }

        QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
        folders.removeAll(ownFolder);
        for (const QString& folder : folders) {
            const QString path = storeFileIn(folder);
            const KnownFile fallback = lookAt(path);
            if (fallback.state == WholeFile::State::NotRegular) reportUnusable(path, fallback.state, false);
            if (fallback.state == WholeFile::State::Read) m_fallbacks.push_back(*fallback.values);
        }
    }

    bool keyExists(const QString& group) const
    {
        if (group.isEmpty()) return true;
        if (m_inMemory ? hasGroup(m_memory, group) : m_file && m_file->hasGroup(group)) return true;
        for (const FileValues& fallback : m_fallbacks)
            if (fallback.hasGroup(group)) return true;
        return false;
    }

    std::optional<QString> value(const QString& group, const QString& valueName) const
    {
        return valueOf(fullKey(group, valueName));
    }

    // The values in one write; a value makes its key and those above it.
    void write(const std::vector<SettingText>& values)
    {
        IniValues changes;
        for (const SettingText& v : values) changes.insert(fullKey(machineGroup(v.key), v.valueName), v.text);
        commit(changes);
    }

    void ensureKey(const QString& group)
    {
        IniValues changes;
        if (!keyExists(group)) changes.insert(fullKey(group, QString()), QString(QLatin1String("")));
        commit(changes);
    }

private:
    // Keys are full paths in sorted order, so a group's keys start at the
    // first key after its own name.
    static bool hasGroup(const IniValues& values, const QString& group)
    {
        const QString prefix = group + QLatin1Char('/');
        const auto it = values.lowerBound(prefix);
        return it != values.constEnd() && it.key().startsWith(prefix);
    }

    std::optional<QString> valueOf(const QString& key) const
    {
        if (m_inMemory) {
            const auto own = m_memory.constFind(key);
            if (own != m_memory.constEnd()) return *own;
        } else if (m_file) {
            if (std::optional<QString> own = m_file->value(key)) return own;
        }
        for (const FileValues& fallback : m_fallbacks)
            if (std::optional<QString> found = fallback.value(key)) return found;
        return std::nullopt;
    }

    // The values less the empty default values of keys that hold values of
    // their own: such a marker only keeps an otherwise empty key in
    // existence, and no read tells it from a missing value there.
    IniValues withoutSpareMarkers(IniValues values) const
    {
        const QString tail = QLatin1Char('/') + kDefaultValueName;
        QStringList spare;
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            if (!it.value().isEmpty() || !it.key().endsWith(tail)) continue;
            const QString prefix = it.key().chopped(kDefaultValueName.size());
            auto other = std::as_const(values).lowerBound(prefix);
            if (other != values.constEnd() && other.key() == it.key()) ++other;
            if (other != values.constEnd() && other.key().startsWith(prefix) && !shadowed(it.key()))
                spare.append(it.key());
        }
        for (const QString& key : spare) values.remove(key);
        return values;
    }

    // Whether a fallback holds the value, which the per-user one hides.
    bool shadowed(const QString& key) const
    {
        for (const FileValues& fallback : m_fallbacks)
            if (fallback.contains(key)) return true;
        return false;
    }

    // Whether ParseIni reads the key back from the line FormatIni writes for
    // it: so it does unless a part of the key is empty.
    static bool readsBack(const QString& key)
    {
        return !key.isEmpty() && !key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/'))
               && !key.contains(QLatin1String("//"));
    }

    void commit(const IniValues& changes)
    {
        if (m_inMemory) {
            for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) m_memory.insert(it.key(), it.value());
            setMemoryOf(m_memory);
            return;
        }
        // Only the changed lines are made when the file is as the store
        // writes it, which it is after the store's first write.
        FileValues file = m_file ? *m_file : FileValues{std::make_shared<const IniIndex>(), {}};
        bool readBack = file.written.size() + changes.size() <= kMostWrittenKept;
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
            file.written.insert(it.key(), it.value());
            readBack = readBack && readsBack(it.key());
        }
        QByteArray text;
        std::optional<std::vector<QByteArrayView>> pieces = file.read->piecesWith(file.written, text);
        if (!pieces) {
            IniValues values = ParseIni(file.read->text());
            for (auto it = file.written.constBegin(); it != file.written.constEnd(); ++it)
                values.insert(it.key(), it.value());
            text = FormatIni(withoutSpareMarkers(values));
            pieces = std::vector<QByteArrayView>{text};
            readBack = false;
        }
        if (!SaveWholeFile(m_userFile, *pieces)) {
            reportNotWritten(m_userFile, languageInForce(changes));
            return;
        }
        if (!readBack) {
            QByteArray whole;
            for (const QByteArrayView piece : *pieces) whole.append(piece);
            file = FileValues{std::make_shared<const IniIndex>(whole), {}};
        }
        rememberWritten(m_userFile, file);
    }

    // Past this many values written over the file as read, it is indexed
    // again from the text written.
    static constexpr int kMostWrittenKept = 64;

    // The language as this change leaves it, a language it chose included.
    QString languageInForce(const IniValues& changes) const
    {
        const QString key = fullKey(machineGroup(SettingKeys::Settings()), SettingKeys::Language());
        const auto chosen = changes.constFind(key);
        if (chosen != changes.constEnd()) return *chosen;
        return valueOf(key).value_or(QString());
    }

    QString m_userFile;
    bool m_inMemory = false;
    IniValues m_memory;
    std::optional<FileValues> m_file;
    std::vector<FileValues> m_fallbacks;
};

// One change of the store: its folder made and locked, the file as it is on
// disk then, the change applied to that, and the file replaced.
void changeStore(const std::function<void(Store&)>& change)
{
    const QString folder = QFileInfo(storeFileIn(userFolder())).absolutePath();
    QDir().mkpath(folder);
    const FolderLock lock(folder);
    Store store;
    change(store);
}

QVariant readValue(const QString& group, const QString& valueName, SettingKind kind)
{
    if (kind != SettingKind::Text && kind != SettingKind::Number) return {};
    const Store store;
    if (!store.keyExists(group)) return {};
    const std::optional<QString> stored = store.value(group, valueName);
    if (kind == SettingKind::Text) return stored.value_or(QString(QLatin1String("")));
    if (!stored) return QVariant(qint32(0));
    const std::optional<qint32> number = storedNumber(*stored);
    return number ? QVariant(*number) : QVariant();
}

std::optional<QString> storedText(const QString& key, const QString& valueName)
{
    return Store().value(machineGroup(key), valueName);
}

QStringList storedList(const QString& key, int count)
{
    const Store store;
    const QString group = machineGroup(key);
    QStringList entries;
    for (int n = 1; n <= count; ++n) entries.append(store.value(group, SettingKeys::RecentValue(n)).value_or(QString()));
    return entries;
}

void appendList(std::vector<SettingText>& values, const QString& key, const QStringList& entries)
{
    for (int i = 0; i < entries.size(); ++i) values.push_back({key, SettingKeys::RecentValue(i + 1), entries.at(i)});
}

// A Boolean text: True or False in any letter case. The program itself
// writes only "True" and "False".
std::optional<bool> textToBoolean(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

} // namespace

QVariant ReadSetting(const QString& key, const QString& valueName, SettingKind kind)
{
    return readValue(machineGroup(key), valueName, kind);
}

void WriteSetting(const QString& key, const QString& valueName, SettingKind kind, const QVariant& value)
{
    const std::optional<QString> text = textToStore(kind, value);
    if (!text) return;
    WriteSettings({{key, valueName, *text}});
}

void WriteSettings(const std::vector<SettingText>& values)
{
    if (values.empty()) return;
    changeStore([&](Store& store) { store.write(values); });
}

void EnsureKey(const QString& path)
{
    changeStore([&](Store& store) { store.ensureKey(groupPath(path)); });
}

namespace SettingKeys {
QString Settings() { return QStringLiteral("Halvik\\QIR\\Settings"); }
QString Language() { return QStringLiteral("Language"); }
QString Hover() { return QStringLiteral("Hover"); }
QString HostRecent() { return QStringLiteral("Halvik\\QIR\\Recent"); }
QString PluginRecent(const QString& model) { return QStringLiteral("Halvik\\QIR\\Plug-in\\%1\\Recent").arg(model); }
QString RecentValue(int number) { return QStringLiteral("File%1").arg(number); }
} // namespace SettingKeys

std::optional<QString> StoredLanguage()
{
    return storedText(SettingKeys::Settings(), SettingKeys::Language());
}

std::optional<bool> StoredHover()
{
    const std::optional<QString> text = storedText(SettingKeys::Settings(), SettingKeys::Hover());
    return text ? textToBoolean(*text) : std::nullopt;
}

QStringList StoredHostRecentFiles()
{
    return storedList(SettingKeys::HostRecent(), kHostRecentCount);
}

QStringList StoredPluginRecentFiles(const QString& model)
{
    return storedList(SettingKeys::PluginRecent(model), kPluginRecentCount);
}

SettingsChange& SettingsChange::setLanguage(const QString& language)
{
    m_values.push_back({SettingKeys::Settings(), SettingKeys::Language(), language});
    return *this;
}

SettingsChange& SettingsChange::setHover(bool hover)
{
    m_values.push_back({SettingKeys::Settings(), SettingKeys::Hover(), *textToStore(SettingKind::Text, hover)});
    return *this;
}

SettingsChange& SettingsChange::setHostRecentFiles(const QStringList& entries)
{
    appendList(m_values, SettingKeys::HostRecent(), entries);
    return *this;
}

SettingsChange& SettingsChange::setPluginRecentFiles(const QString& model, const QStringList& entries)
{
    appendList(m_values, SettingKeys::PluginRecent(model), entries);
    return *this;
}

void ForgetSettingsRunForTesting()
{
    // The count of writes goes on, so that every copy reads its files again.
    setSharedState({{kWritesKey, processWrites() + 1}});
    knownFiles().clear();
}

void SettingsChange::store()
{
    WriteSettings(m_values);
    m_values.clear();
}

} // namespace qir
