#pragma once

// Every plug-in is built from the same sources once per phone model; the model
// word is the namespace of its code, so two plug-ins in one process never share
// a class name.
#ifndef QIR_MODEL_NS
#error "QIR_MODEL_NS must name the phone model (set by the plug-in build)"
#endif

namespace QIR_MODEL_NS {}
namespace editor = QIR_MODEL_NS;
