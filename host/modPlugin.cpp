/*
 * Loads plug-in libraries by ProgID from the plug-in folder and creates objects through each
 * library's exported factory. Every call into a plug-in is wrapped so that an exception becomes a
 * logged description. DetectPlugins makes two passes over a FileList. The first accepts a library
 * only when a fresh object's GetOriginal matches the marker. The second describes each accepted
 * library on another fresh object, filling in defaults first so that failed calls still leave a
 * usable entry. Each touch of a library is bracketed by PluginLoadGuard Begin and End. RunPlugin
 * creates an object, calls Run, and shows the failure or any returned text in a message box.
 */
#include "host/modPlugin.h"

#include "host/FileList.h"
#include "host/PluginLoadGuard.h"
#include "platform/filenames.h"
#include "platform/uiservices.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QWidget>

#include <cstring>
#include <exception>
#include <optional>

#include <dlfcn.h>

namespace host {
namespace {

// The threshold is warnings, so the qCInfo notes about failed calls stay silent unless the
// category is enabled.
Q_LOGGING_CATEGORY(lcPlugin, "qir.plugin", QtWarningMsg)

const QString kLibrarySuffix = QStringLiteral(".so");

QString progIdOfFile(const QString& fileName)
{
    // As many characters as the suffix has are dropped without being checked, so "Orvo.so" becomes
    // "Orvo" followed by "." and the plug-in class name.
    return fileName.left(fileName.size() - kLibrarySuffix.size()) + QLatin1String("." QIR_PLUGIN_CLASS);
}

// Runs one call into a plug-in: nothing when it returned, the description of
// the failure when it threw. Nothing a plug-in does may take the host down.
template <typename Call>
std::optional<QString> guarded(const QString& progId, const char* what, Call&& call)
{
    // A failure is returned as text and also logged, so callers can ignore the result and still
    // leave a trace.
    QString failure;
    try {
        call();
        return std::nullopt;
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        // Exceptions not derived from std::exception are caught too and get a fixed description.
        failure = QStringLiteral("Unknown failure.");
    }
    qCInfo(lcPlugin) << progId << what << "failed:" << failure;
    return failure;
}

QString& folderOverride()
{
    // A function-local static is built on first use, so it is ready before any other static code
    // can call PluginFolder.
    static QString folder;
    return folder;
}

} // namespace

QString PluginFolder()
{
    // An empty override means the folder beside the program, so SetPluginFolder("") restores the
    // default.
    if (!folderOverride().isEmpty()) return folderOverride();
    return qir::ProgramFolder() + QLatin1String("/plugin");
}

void SetPluginFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString PluginBaseName(const QString& progId)
{
    static const QString suffix = QStringLiteral("." QIR_PLUGIN_CLASS);
    // "Orvo.clsPluginInterface" gives "Orvo". "../x.clsPluginInterface" contains a slash and gives
    // "", and ".x.clsPluginInterface" would name a hidden file and gives "" as well.
    if (!progId.endsWith(suffix)) return {};
    const QString base = progId.left(progId.size() - suffix.size());
    // The phone type of a scheme file ends up here; it must never reach
    // outside the plug-in folder or name a hidden file.
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')) || base.contains(QLatin1Char('/'))
        || base.contains(QLatin1Char('\\')) || base.contains(QChar(0)))
        return {};
    return base;
}

std::unique_ptr<clsPluginInterface> CreatePluginObject(const QString& progId, QString* error)
{
    // Each early return goes through this, so every failure is logged, stored in *error when that
    // is given, and returns null.
    auto fail = [&](const QString& why) {
        qCInfo(lcPlugin) << progId << why;
        if (error) *error = why;
        return std::unique_ptr<clsPluginInterface>();
    };
    const QString base = PluginBaseName(progId);
    if (base.isEmpty()) return fail(QStringLiteral("Not a plug-in identifier: ") + progId);

    // Exactly <base>.so: a loader given a name that is not there would also
    // try others (lib<base>.so, <base>.so.so), and a FIFO would block it.
    const QString path = PluginFolder() + QLatin1Char('/') + base + kLibrarySuffix;
    if (!qir::IsRegularFile(path)) return fail(QStringLiteral("No plug-in library file: ") + path);
    // Never unloaded (an editor window may outlive the object); all symbols
    // bound at once, so a library that lacks one fails here, not in a call.
    void* library = dlopen(qir::NameToNative(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // dlerror describes the failure of the dlopen just made.
    if (!library) return fail(QString::fromLocal8Bit(dlerror()));
    auto factory = reinterpret_cast<QirCreateObjectFn>(dlsym(library, QIR_PLUGIN_FACTORY_SYMBOL));
    if (!factory) return fail(QStringLiteral("The library has no plug-in factory: ") + base);

    clsPluginInterface* object = nullptr;
    try {
        object = factory(QIR_PLUGIN_CLASS);
    } catch (...) {
        return fail(QStringLiteral("The plug-in factory failed: ") + base);
    }
    if (!object) return fail(QStringLiteral("The plug-in gave no object: ") + base);
    // On success *error is cleared, so a string reused from an earlier failure does not keep a
    // stale reason.
    if (error) error->clear();
    // The caller owns the object from here on, and it is deleted when the pointer goes.
    return std::unique_ptr<clsPluginInterface>(object);
}

bool IsGenuinePlugin(const QString& progId)
{
    // A fresh object is made for each check. An exception thrown from GetOriginal counts as not
    // genuine.
    auto object = CreatePluginObject(progId);
    if (!object) return false;
    try {
        return object->GetOriginal() == QLatin1String(QIR_PLUGIN_MARKER);
    } catch (...) {
        return false;
    }
}

QImage LogoPicture(const QByteArray& bits, QImage::Format format)
{
    QImage picture(kLogoWidth, kLogoHeight, format);
    // In RGB16 a row takes 75 × 2 = 150 bytes and the whole logo 8850 bytes. In RGB32 a row takes
    // 300 bytes and the whole logo 17700 bytes.
    const qsizetype rowBytes = qsizetype(kLogoWidth) * picture.depth() / 8;
    if (picture.isNull() || bits.size() != rowBytes * kLogoHeight) return {};
    // The picture's own rows are padded to whole 32-bit words.
    for (int y = 0; y < kLogoHeight; ++y) memcpy(picture.scanLine(y), bits.constData() + y * rowBytes, size_t(rowBytes));
    return picture;
}

QImage BlankLogo(QImage::Format format)
{
    QImage blank(kLogoWidth, kLogoHeight, format);
    // Every pixel is set to white, because a freshly built QImage holds undefined pixels.
    blank.fill(QColor(255, 255, 255));
    return blank;
}

QStringList PluginDiscovery::progIds() const
{
    QStringList ids;
    for (const DiscoveredPlugin& plugin : plugins) ids.append(plugin.progId);
    return ids;
}

QStringList PluginDiscovery::fileNames() const
{
    QStringList names;
    for (const DiscoveredPlugin& plugin : plugins) names.append(plugin.fileName);
    return names;
}

PluginDiscovery DetectPlugins(const FileList& libraries, QImage::Format logoFormat, DiscoveryProgress& progress)
{
    PluginDiscovery found;
    // An empty list returns at once, so the progress object hears nothing at all.
    if (libraries.count() == 0) return found;
    progress.librariesFound(libraries.count());

    // Every touch of a library is noted, so that one which takes the program
    // down is passed over at the next start instead of doing it again.
    PluginLoadGuard guard;
    const auto libraryPath = [&libraries](const QString& fileName) {
        return libraries.path() + QLatin1Char('/') + fileName;
    };
    // Libraries that crashed the previous start are reported here once and are also left out of
    // the loop below.
    for (const QString& crashed : guard.RecoverFromLastStart()) {
        qCWarning(lcPlugin).noquote() << "passing over" << crashed << "- a start crashed while trying it";
        found.crashedLibraries.append(crashed);
    }
    QStringList accepted;
    for (const QString& fileName : libraries.files()) {
        if (guard.IsSkipped(libraryPath(fileName))) {
            qCInfo(lcPlugin).noquote() << "passing over" << libraryPath(fileName) << "- a start ended while trying it";
            continue;
        }
        // Only End clears the note, so if the program dies inside the check, the library stays
        // marked for the next start.
        guard.Begin(libraryPath(fileName));
        if (IsGenuinePlugin(progIdOfFile(fileName))) accepted.append(fileName);
        guard.End();
    }

    // k is the plug-in's position both in accepted and in found.plugins, so describing(k) and
    // described refer to the same entry.
    for (int k = 0; k < accepted.size(); ++k) {
        progress.describing(k);
        DiscoveredPlugin plugin;
        plugin.fileName = accepted.at(k);
        plugin.progId = progIdOfFile(plugin.fileName);
        // The defaults come first, so any call below that fails leaves this text and the blank
        // logo in place.
        plugin.info = QStringLiteral("Siemens ") + PluginBaseName(plugin.progId);
        plugin.logo = BlankLogo(logoFormat);
        const QString& progId = plugin.progId;
        guard.Begin(libraryPath(plugin.fileName));
        // A library accepted in the first pass can still fail to create an object here; it is then
        // listed with its defaults alone.
        if (auto object = CreatePluginObject(progId)) {
            // Each call is guarded on its own, so one throwing does not stop the rest. A failed
            // Identify leaves identity empty because the assignment never runs.
            guarded(progId, "Identify", [&] { plugin.identity = object->Identify(); });
            guarded(progId, "GetLogo", [&] {
                // A logo that is not exactly 75 × 59 in this format leaves the blank one in place.
                const QImage logo = LogoPicture(object->GetLogo(), logoFormat);
                if (!logo.isNull()) plugin.logo = logo;
            });
            guarded(progId, "GetType", [&] { plugin.type = object->GetType(); });
            guarded(progId, "Info", [&] { plugin.info = object->Info(); });
            guarded(progId, "Identify", [&] { plugin.statusName = object->Identify(); });
        }
        guard.End();
        found.plugins.append(plugin);
        // constLast hands over the stored copy, not the local one.
        progress.described(found.plugins.constLast());
    }
    return found;
}

void RunPlugin(const QString& progId, QObject* hostWindow, const QString& path)
{
    // qobject_cast yields null when hostWindow is not a widget, and the message boxes then have no
    // owner.
    QWidget* owner = qobject_cast<QWidget*>(hostWindow);
    const QString title = QStringLiteral("QIR");
    QString failure;
    QString result;
    auto object = CreatePluginObject(progId, &failure);
    bool failed = !object;
    if (object) {
        const auto thrown = guarded(progId, "Run", [&] {
            QObject* form = hostWindow;
            // Run gets local copies of the window pointer and the path, so the caller's values
            // stay as they were whatever Run does with its arguments.
            QString p = path;
            result = object->Run(form, p);
        });
        failed = thrown.has_value();
        if (failed) failure = *thrown;
    }
    // A failure wins over any text. The message reads progId, " - Error executing the plugin", a
    // line break, then the reason. Empty text from a successful Run shows nothing.
    if (failed)
        qir::services().messageBox(owner, progId + QLatin1String(" - Error executing the plugin\r\n") + failure, title,
                                   qir::MsgButtons::Ok, qir::MsgIcon::None);
    else if (!result.isEmpty())
        qir::services().messageBox(owner, result, title, qir::MsgButtons::Ok, qir::MsgIcon::None);
}

} // namespace host
