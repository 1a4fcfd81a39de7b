#include "host/modPlugin.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

namespace host {
namespace {

Q_LOGGING_CATEGORY(lcPlugin, "qir.plugin")

QString& folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString PluginFolder()
{
    if (!folderOverride().isEmpty()) return folderOverride();
    return QCoreApplication::applicationDirPath() + QLatin1String("/plugin");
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

    QLibrary library(PluginFolder() + QLatin1Char('/') + base + QLatin1String(".so"));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) return fail(library.errorString());
    auto factory = reinterpret_cast<QirCreateObjectFn>(library.resolve(QIR_PLUGIN_FACTORY_SYMBOL));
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

} // namespace host
