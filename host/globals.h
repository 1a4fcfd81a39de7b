#pragma once

#include <QString>
#include <QStringList>

namespace host {

// Values of the host that live for the whole run and that several windows and
// modules read.
struct HostGlobals {
    QString CpuSpeedText;      // processor speed in MHz as digits, or "x"; set once by the start-up
    QString CurrentLanguage;   // "Czech", "English", "Deutsch" or whatever the store held
    // Accepted plug-ins in acceptance order; index = row of the New list. The
    // start-up fills it from its discovery, which does not run again while it
    // holds a plug-in.
    QStringList PluginProgIDs;
    // Selection mode of the host's three lists (New, Existing, Recent): true
    // selects the row under the pointer.
    bool Hover = true;
};

HostGlobals& Globals();

} // namespace host
