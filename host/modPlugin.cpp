#include "host/modPlugin.h"

#include "platform/filenames.h"
#include "host/FileList.h"
#include "host/frmMain.h"
#include "host/frmSplash.h"
#include "host/globals.h"
#include "host/PluginLoadGuard.h"
#include "platform/localtext.h"
#include "platform/coollist.h"
#include "platform/uiservices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cstring>
#include <exception>
#include <optional>

#include <dlfcn.h>

namespace host {
namespace {

Q_LOGGING_CATEGORY(lcPlugin, "qir.plugin", QtWarningMsg)

const QString kLibrarySuffix = QStringLiteral(".so");

QString progIdOfFile(const QString& fileName)
{
    return fileName.left(fileName.size() - kLibrarySuffix.size()) + QLatin1String("." QIR_PLUGIN_CLASS);
}

// Runs one call into a plug-in: nothing when it returned, the description of
// the failure when it threw. Nothing a plug-in does may take the host down.
template <typename Call>
std::optional<QString> guarded(const QString& progId, const char* what, Call&& call)
{
    QString failure;
    try {
        call();
        return std::nullopt;
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("Unknown failure.");
    }
    qCInfo(lcPlugin) << progId << what << "failed:" << failure;
    return failure;
}

QString& folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString PluginFolder()
{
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
    if (error) error->clear();
    return std::unique_ptr<clsPluginInterface>(object);
}

bool IsGenuinePlugin(const QString& progId)
{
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
    const qsizetype rowBytes = qsizetype(kLogoWidth) * picture.depth() / 8;
    if (picture.isNull() || bits.size() != rowBytes * kLogoHeight) return {};
    // The picture's own rows are padded to whole 32-bit words.
    for (int y = 0; y < kLogoHeight; ++y) memcpy(picture.scanLine(y), bits.constData() + y * rowBytes, size_t(rowBytes));
    return picture;
}

void DetectPlugins(frmSplash& splash, const FileList& filePlugin, QStringList& lstFile, frmMain& mainWindow)
{
    HostGlobals& g = Globals();
    if (!g.PluginProgIDs.isEmpty() || filePlugin.count() == 0) return;
    splash.setProgressMaximum((filePlugin.count() - 1) + 0.01);

    // Every touch of a library is noted, so that one which takes the program
    // down is passed over at the next start instead of doing it again.
    PluginLoadGuard guard;
    const auto libraryPath = [&filePlugin](const QString& fileName) {
        return filePlugin.path() + QLatin1Char('/') + fileName;
    };
    for (const QString& crashed : guard.RecoverFromLastStart()) {
        qCWarning(lcPlugin).noquote() << "passing over" << crashed << "- a start crashed while trying it";
        g.CrashedPlugins.append(crashed);
    }
    for (const QString& fileName : filePlugin.files()) {
        if (guard.IsSkipped(libraryPath(fileName))) {
            qCInfo(lcPlugin).noquote() << "passing over" << libraryPath(fileName) << "- a start ended while trying it";
            continue;
        }
        guard.Begin(libraryPath(fileName));
        if (IsGenuinePlugin(progIdOfFile(fileName))) lstFile.append(fileName);
        guard.End();
    }
    if (lstFile.isEmpty()) return;

    g.PluginProgIDs = QStringList(lstFile.size(), QString());
    static const qir::LocalText loadingText{"Načítám ", "Loading ", "Einlesen "};
    const std::optional<QString> loading = qir::Localised(loadingText, g.CurrentLanguage);
    for (int k = 0; k < lstFile.size(); ++k) {
        splash.setProgressValue(k + 0.01);
        const QString progId = progIdOfFile(lstFile.at(k));
        // A plug-in whose descriptions fail still gets a row under its name.
        QString info = QStringLiteral("Siemens ") + PluginBaseName(progId);
        QString type;
        splash.clearLogo();
        guard.Begin(libraryPath(lstFile.at(k)));
        if (auto object = CreatePluginObject(progId)) {
            guarded(progId, "Identify", [&] { splash.addPluginLine(object->Identify()); });
            guarded(progId, "GetLogo", [&] {
                const QImage logo = LogoPicture(object->GetLogo(), splash.logoFormat());
                if (!logo.isNull()) splash.setLogo(logo);
            });
            guarded(progId, "GetType", [&] { type = object->GetType(); });
            guarded(progId, "Info", [&] { info = object->Info(); });
            if (loading)
                guarded(progId, "Identify", [&] { splash.setInfoText(*loading + object->Identify()); });
        }
        guard.End();
        // A second logo under a type already filed cannot join the list; its
        // row then shows the first one's.
        mainWindow.ImageList1.add(type, splash.logo());
        mainWindow.lstNewProject->SetImageList(&mainWindow.ImageList1);
        const int icon = mainWindow.ImageList1.indexOf(type);
        mainWindow.lstNewProject->AddItem(info, icon, icon);
        g.PluginProgIDs[k] = progId;
    }
    mainWindow.lstNewProject->setSelectedRow(0);
}

void RunPlugin(const QString& progId, QObject* hostWindow, const QString& path)
{
    QWidget* owner = qobject_cast<QWidget*>(hostWindow);
    const QString title = QStringLiteral("QIR");
    QString failure;
    QString result;
    auto object = CreatePluginObject(progId, &failure);
    bool failed = !object;
    if (object) {
        const auto thrown = guarded(progId, "Run", [&] {
            QObject* form = hostWindow;
            QString p = path;
            result = object->Run(form, p);
        });
        failed = thrown.has_value();
        if (failed) failure = *thrown;
    }
    if (failed)
        qir::services().messageBox(owner, progId + QLatin1String(" - Error executing the plugin\r\n") + failure, title,
                                   qir::MsgButtons::Ok, qir::MsgIcon::None);
    else if (!result.isEmpty())
        qir::services().messageBox(owner, result, title, qir::MsgButtons::Ok, qir::MsgIcon::None);
}

} // namespace host
