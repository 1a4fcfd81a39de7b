#include "platform/settings.h"

#include "platform/inifile.h"
#include "platform/localtext.h"
#include "platform/uiservices.h"
#include "platform/wholefile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

#include <functional>
#include <limits>

namespace qir {
namespace {

Q_LOGGING_CATEGORY(lcSettings, "qir.settings", QtWarningMsg)

enum class Root { LocalMachine, ClassesRoot };

// Stands in for the registry's unnamed default value. A created key stores it
// empty, which is also how an unset default value reads, so it doubles as the
// marker that keeps an otherwise empty key in existence.
const QString kDefaultValueName = QStringLiteral("(Default)");

QString storeName(Root root)
{
    return root == Root::LocalMachine ? QStringLiteral("QIR") : QStringLiteral("QIR-ClassesRoot");
}

QString storeFileIn(const QString& folder, Root root)
{
    return folder + QLatin1String("/Halvik/") + storeName(root) + QLatin1String(".ini");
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
// (the choices kept in memory while a store is unusable, the files the user
// was told about) lives on the application object, where every copy finds it.

const char* const kStateProperty = "qirSettingsState";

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

QString memoryKey(Root root) { return QLatin1String("memory/") + storeName(root); }

IniValues memoryOf(Root root)
{
    IniValues values;
    const QVariantMap memory = sharedState().value(memoryKey(root)).toMap();
    for (auto it = memory.constBegin(); it != memory.constEnd(); ++it) values.insert(it.key(), it.value().toString());
    return values;
}

void setMemoryOf(Root root, const IniValues& values)
{
    QVariantMap memory;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) memory.insert(it.key(), it.value());
    QVariantMap state = sharedState();
    state.insert(memoryKey(root), memory);
    setSharedState(state);
}

const LocalText kUnusableStoreText{
    "Nastavení nelze číst ani uložit: „%1“ není obyčejný soubor. Program použije výchozí hodnoty a vaše volby si "
    "pamatuje jen do svého ukončení.",
    "The settings cannot be read or stored: \"%1\" is not a regular file. The program uses its defaults and keeps "
    "your choices only until it ends.",
    "Die Einstellungen können weder gelesen noch gespeichert werden: „%1“ ist keine gewöhnliche Datei. Das Programm "
    "nimmt seine Vorgaben und behält Ihre Wahl nur bis zum Beenden."};
const LocalText kUnusableDefaultsText{
    "Výchozí nastavení „%1“ není obyčejný soubor; program ho nečte.",
    "The default settings \"%1\" are not a regular file; the program does not read them.",
    "Die Vorgabedatei „%1“ ist keine gewöhnliche Datei; das Programm liest sie nicht."};

// Tells the user once a run which file is wrong. The message comes when the
// event loop is next free, never in the middle of the read that found it.
void reportUnusable(const QString& path, bool userFile)
{
    QVariantMap state = sharedState();
    QStringList reported = state.value(QStringLiteral("reported")).toStringList();
    if (reported.contains(path)) return;
    reported.append(path);
    state.insert(QStringLiteral("reported"), reported);
    setSharedState(state);
    qCWarning(lcSettings).noquote() << path << "is not a regular file;"
                                    << (userFile ? "the settings are kept in memory for this run" : "it is not read");
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // The language is itself a setting, so the message speaks all three.
    const LocalText& texts = userFile ? kUnusableStoreText : kUnusableDefaultsText;
    QStringList languages;
    for (const char* text : {texts.czech, texts.english, texts.deutsch}) languages.append(QString::fromUtf8(text).arg(path));
    const QString text = languages.join(QLatin1String("\n\n"));
    QTimer::singleShot(0, QCoreApplication::instance(), [text] {
        services().messageBox(nullptr, text, QStringLiteral("QIR"), MsgButtons::Ok, MsgIcon::Exclamation);
    });
}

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

// One access to a store: the values of its per-user file, or this run's
// memory when that file is unusable, over those of the fallback files. Each
// file is read once, when the access begins, and written at most once.
class Store final {
public:
    explicit Store(Root root)
        : m_root(root)
    {
        const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        m_userFile = storeFileIn(userFolder, root);
        const WholeFile user = ReadWholeFile(m_userFile);
        if (user.state == WholeFile::State::NotRegular) {
            reportUnusable(m_userFile, true);
            m_inMemory = true;
            m_values = memoryOf(root);
        } else {
            m_values = ParseIni(user.bytes);
        }

        QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
        folders.removeAll(userFolder);
        for (const QString& folder : folders) {
            const QString path = storeFileIn(folder, root);
            const WholeFile fallback = ReadWholeFile(path);
            if (fallback.state == WholeFile::State::NotRegular) reportUnusable(path, false);
            if (fallback.state == WholeFile::State::Read) m_fallbacks.push_back(ParseIni(fallback.bytes));
        }
    }

    bool keyExists(const QString& group) const
    {
        if (group.isEmpty()) return true;
        if (hasGroup(m_values, group)) return true;
        for (const IniValues& fallback : m_fallbacks)
            if (hasGroup(fallback, group)) return true;
        return false;
    }

    std::optional<QString> value(const QString& group, const QString& valueName) const
    {
        const QString key = fullKey(group, valueName);
        const auto own = m_values.constFind(key);
        if (own != m_values.constEnd()) return *own;
        for (const IniValues& fallback : m_fallbacks) {
            const auto found = fallback.constFind(key);
            if (found != fallback.constEnd()) return *found;
        }
        return std::nullopt;
    }

    // The values in one write; each key is created when it does not exist.
    void write(const std::vector<SettingText>& values, const std::function<QString(const QString&)>& toGroup)
    {
        for (const SettingText& v : values) {
            const QString group = toGroup(v.key);
            ensureGroup(group);
            m_values.insert(fullKey(group, v.valueName), v.text);
        }
        commit();
    }

    void ensureKey(const QString& group)
    {
        ensureGroup(group);
        commit();
    }

    void removeKey(const QString& group)
    {
        const QString prefix = group + QLatin1Char('/');
        for (auto it = m_values.begin(); it != m_values.end();)
            it = it.key().startsWith(prefix) ? m_values.erase(it) : std::next(it);
        commit();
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

    void ensureGroup(const QString& group)
    {
        if (!keyExists(group)) m_values.insert(fullKey(group, QString()), QString(QLatin1String("")));
    }

    void commit()
    {
        if (m_inMemory) {
            setMemoryOf(m_root, m_values);
            return;
        }
        QDir().mkpath(QFileInfo(m_userFile).absolutePath());
        if (!SaveWholeFile(m_userFile, FormatIni(m_values)))
            qCInfo(lcSettings).noquote() << "could not write" << m_userFile;
    }

    Root m_root;
    QString m_userFile;
    bool m_inMemory = false;
    IniValues m_values;
    std::vector<IniValues> m_fallbacks;
};

QVariant readValue(Root root, const QString& group, const QString& valueName, SettingKind kind)
{
    if (kind != SettingKind::Text && kind != SettingKind::Number) return {};
    const Store store(root);
    if (!store.keyExists(group)) return {};
    const std::optional<QString> stored = store.value(group, valueName);
    if (kind == SettingKind::Text) return stored.value_or(QString(QLatin1String("")));
    if (!stored) return QVariant(qint32(0));
    const std::optional<qint32> number = storedNumber(*stored);
    return number ? QVariant(*number) : QVariant();
}

std::optional<QString> storedText(const QString& key, const QString& valueName)
{
    return Store(Root::LocalMachine).value(machineGroup(key), valueName);
}

QStringList storedList(const QString& key, int count)
{
    const Store store(Root::LocalMachine);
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
    return readValue(Root::LocalMachine, machineGroup(key), valueName, kind);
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
    Store(Root::LocalMachine).write(values, machineGroup);
}

void EnsureKey(const QString& path)
{
    Store(Root::LocalMachine).ensureKey(groupPath(path));
}

QVariant ReadClassesRootValue(const QString& key, const QString& valueName, SettingKind kind)
{
    return readValue(Root::ClassesRoot, groupPath(key), valueName, kind);
}

void WriteClassesRootValue(const QString& key, const QString& valueName, const QString& value)
{
    Store(Root::ClassesRoot).write({{key, valueName, value}}, groupPath);
}

void RemoveClassesRootKey(const QString& key)
{
    Store(Root::ClassesRoot).removeKey(groupPath(key));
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
    setSharedState({});
}

void SettingsChange::store()
{
    WriteSettings(m_values);
    m_values.clear();
}

} // namespace qir
