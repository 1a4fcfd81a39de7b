#pragma once

#include "plugin/clsPluginInterface.h"
#include "plugin/EditorNamespace.h"

namespace QIR_MODEL_NS {

// The plug-in class the host creates by identifier. It keeps no state: every
// member works on the library's globals and windows, which outlive it.
class PluginObject final : public clsPluginInterface {
public:
    QString Run(QObject*& FormX, QString& Path) override;
    QString Identify() override;
    QString Info() override;
    QString GetOriginal() override;
    QString GetType() override;
    qint16 GetIL() override;
    QVector<qint16> GetLayer() override;
    QByteArray GetClickMap() override;
    QByteArray GetClickTag() override;
    QByteArray GetLogo() override;
};

} // namespace QIR_MODEL_NS
