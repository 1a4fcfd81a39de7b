/*
 * Builds the model's identifying texts from the QIR_MODEL_WORD, QIR_MODEL_COLOURS and
 * QIR_MODEL_VERSION macros, which the plug-in build must define.
 */
#include "plugin/Model.h"

#ifndef QIR_MODEL_WORD
#error "QIR_MODEL_WORD missing"
#endif
#ifndef QIR_MODEL_COLOURS
#error "QIR_MODEL_COLOURS missing"
#endif
#ifndef QIR_MODEL_VERSION
#error "QIR_MODEL_VERSION missing"
#endif

namespace QIR_MODEL_NS {

QString Model::word() { return QStringLiteral(QIR_MODEL_WORD); }
QString Model::typeKey() { return word().toLower(); }
// Read as UTF-8 so the colour text may hold letters beyond ASCII.
QString Model::colourCountText() { return QString::fromUtf8(QIR_MODEL_COLOURS); }
QString Model::versionText() { return QStringLiteral(QIR_MODEL_VERSION); }

QString Model::identify()
{
    return QLatin1String("Plug-in Siemens ") + word() + QLatin1String(" v") + versionText();
}

QString Model::info()
{
    // Three lines joined by CR LF, with the fixed 101x80 display size in the middle.
    return QLatin1String("Siemens ") + word() + QLatin1String("\r\n101x80\r\n") + colourCountText();
}

QString Model::resourcePrefix() { return QLatin1String(":/") + word(); }

} // namespace QIR_MODEL_NS
