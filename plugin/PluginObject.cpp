#include "plugin/PluginObject.h"

#include "plugin/ModelData.h"
#include "plugin/preview/ScreenDepth.h"
#include "plugin/window/frmMain.h"
#include "plugin/EditorGlobals.h"
#include "plugin/modeldata/LayerTable.h"
#include "plugin/Model.h"


#include <exception>

namespace QIR_MODEL_NS {

QString PluginObject::Run(QObject*& FormX, QString& Path)
{
    try {
        Globals().RunPath = Path;
        frmMain* window = frmMain::loadInstance();
        window->show();
        window->activateWindow();
        window->setHostWindow(FormX);
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("The editor window could not be opened.");
    }
}

QString PluginObject::Identify() { return Model::identify(); }
QString PluginObject::Info() { return Model::info(); }
QString PluginObject::GetOriginal() { return QStringLiteral(QIR_PLUGIN_MARKER); }
QString PluginObject::GetType() { return Model::typeKey(); }

// Both counts come from the layer table: loading the editor window to count
// them would close an open editor and lose its changes.
qint16 PluginObject::GetIL() { return qir::kScreenCount; }

QVector<qint16> PluginObject::GetLayer()
{
    QVector<qint16> counts;
    for (const qir::ScreenDef& screen : qir::LayerTable()) counts.append(static_cast<qint16>(screen.count));
    return counts;
}

// Built from the stored tables without touching the editor window; nothing
// may cross the plug-in boundary, so damaged data gives the empty array.
QByteArray PluginObject::GetClickMap()
{
    try {
        return ModelData::BuildClickMap();
    } catch (...) {
        return {};
    }
}

QByteArray PluginObject::GetClickTag()
{
    try {
        return ModelData::BuildClickTags();
    } catch (...) {
        return {};
    }
}

QByteArray PluginObject::GetLogo()
{
    // The host puts these bytes unchanged into a picture of the screen's format.
    return ModelData::LogoBits(ScreenPixelBits());
}

} // namespace QIR_MODEL_NS

