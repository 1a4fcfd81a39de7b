#include "plugin/ModelData.h"

namespace QIR_MODEL_NS {
namespace ModelData {

// Until the model-data generator provides the pictures.
QImage MenuIcon(const QString&) { return {}; }
QImage MenuBackground() { return {}; }

} // namespace ModelData
} // namespace QIR_MODEL_NS
