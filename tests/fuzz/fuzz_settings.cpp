// The settings store's reads with any file in the user's settings file's
// place: every read the program makes ends and
// gives a value of its form, the same one that the file's text holds. The
// text read, written back as the store writes it and read again gives the
// same values, so a write never changes a value it does not set.

#include "platform/inifile.h"
#include "platform/settings.h"
#include "tests/fuzz/fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>

namespace {

QString g_userFile;

// Each input is a new version of the file, as another program's save would
// make it. It gets a time of change of its own: two writes in place of one
// size within one tick of the file system's clock look alike to the store.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    static long version = 0;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000 + ++version, 0}};
    return futimens(file.handle(), times) == 0;
}

QString keyOf(const QString& registryKey, const QString& valueName)
{
    return QStringLiteral("Software/") + QString(registryKey).replace(QLatin1Char('\\'), QLatin1Char('/'))
           + QLatin1Char('/') + valueName;
}

std::optional<QString> valueOf(const qir::IniValues& values, const QString& key)
{
    const auto it = values.constFind(key);
    return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

// The values the store can be asked for: their keys have no empty part (the
// store names an empty value name "(Default)"). A file edited by hand can hold
// others, such as "a\\=x" (the empty value name of the group "a").
qir::IniValues readable(qir::IniValues values)
{
    for (auto it = values.begin(); it != values.end();) {
        const QString& key = it.key();
        const bool emptyPart = key.isEmpty() || key.startsWith(QLatin1Char('/')) || key.endsWith(QLatin1Char('/'))
                               || key.contains(QLatin1String("//"));
        it = emptyPart ? values.erase(it) : std::next(it);
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The store's folders, in a folder of this run's own.
    static QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("config"));
    const QString system = folder.filePath(QStringLiteral("system"));
    QDir().mkpath(config + QLatin1String("/Halvik"));
    QDir().mkpath(system);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system));
    g_userFile = config + QLatin1String("/Halvik/QIR.ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = qirfuzz::bytesOf(data, size);
    const qir::IniValues values = qir::ParseIni(bytes);
    const QByteArray written = qir::FormatIni(values);
    QIR_FUZZ_CHECK(readable(qir::ParseIni(written)) == readable(values), QString::fromUtf8(written));

    // The index reads what ParseIni reads, and a change that it writes line
    // by line is the text FormatIni makes, which it writes line by line too.
    const qir::IniIndex index(bytes);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        QIR_FUZZ_CHECK(index.value(it.key()) == std::optional<QString>(it.value()), it.key());
    const qir::IniValues change{{keyOf(qir::SettingKeys::Settings(), qir::SettingKeys::Hover()), QStringLiteral("True")},
                                {QStringLiteral("a/x"), QStringLiteral("b, c")}};
    qir::IniValues changedValues = values;
    for (auto it = change.constBegin(); it != change.constEnd(); ++it) changedValues.insert(it.key(), it.value());
    if (const std::optional<QByteArray> changed = index.formatWith(change))
        QIR_FUZZ_CHECK(*changed == qir::FormatIni(changedValues), QString::fromUtf8(*changed));
    if (qir::ParseIni(written) == values && !written.contains("%28Default%29")) {
        const qir::IniIndex writtenIndex(written);
        QIR_FUZZ_CHECK(writtenIndex.formatWith({}) == std::optional<QByteArray>(written), QString::fromUtf8(written));
        QIR_FUZZ_CHECK(writtenIndex.formatWith(change) == std::optional<QByteArray>(qir::FormatIni(changedValues)),
                       QString::fromUtf8(written));
    }

    if (!writeFile(g_userFile, bytes)) std::abort();
    using qir::SettingKeys::Settings;
    const std::optional<QString> language = qir::StoredLanguage();
    QIR_FUZZ_CHECK(language == valueOf(values, keyOf(Settings(), qir::SettingKeys::Language())),
                   language.value_or(QStringLiteral("(none)")));
    const std::optional<bool> hover = qir::StoredHover();
    QIR_FUZZ_CHECK(!hover || valueOf(values, keyOf(Settings(), qir::SettingKeys::Hover())), QString());
    QIR_FUZZ_CHECK(qir::StoredHostRecentFiles().size() == qir::kHostRecentCount, QString());
    QIR_FUZZ_CHECK(qir::StoredPluginRecentFiles(QStringLiteral("Orvo")).size() == qir::kPluginRecentCount, QString());

    // A number reads as the whole 32-bit number its text gives, or as no value.
    const QVariant number = qir::ReadSetting(Settings(), qir::SettingKeys::Language(), qir::SettingKind::Number);
    if (number.isValid()) {
        QIR_FUZZ_CHECK(number.typeId() == QMetaType::Int, number.toString());
        bool ok = false;
        const qlonglong stored = language ? language->toLongLong(&ok) : 0;
        QIR_FUZZ_CHECK(language ? ok && stored == number.toInt() : number.toInt() == 0, number.toString());
    }
    return 0;
}
