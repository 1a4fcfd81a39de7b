#pragma once

// The model-data generator: reads the layout files of one model, checks every
// invariant and writes the pictures, the stored click tables and a Qt resource
// collection that lists them under the model's prefix.

#include "tools/Layout.h"

#include <QString>
#include <QStringList>

namespace qirgen {

struct GeneratorOptions {
    QString model;        // resource prefix word, "Orvo"
    QString outputFolder; // written to; created when missing
    QStringList layoutFiles;
};

// Reads the layouts in order and checks them. Returns the faults (empty when
// the data is sound); a layout that cannot be read is one fault.
QStringList ReadAndCheck(const QStringList& layoutFiles, Layout& layout);

// ReadAndCheck, then writes everything. Returns the faults; nothing is
// written when there is any.
QStringList Generate(const GeneratorOptions& options);

} // namespace qirgen
