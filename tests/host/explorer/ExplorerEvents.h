#pragma once

#include "host/explorer/ctlExplorer.h"

#include <QStringList>

namespace qirtest {

// Writes down the explorer's events as they come, as "Name argument" texts
// with a folder root shortened to "~" ("FolderExpand ~/a", "Progress 50").
// Key and mouse relays are left out unless asked for.
class ExplorerEvents final : public QObject {
public:
    ExplorerEvents(host::ctlExplorer& control, const QString& root, bool withInput = false);

    QStringList events;
    // The events written down so far, which are then forgotten.
    QStringList take();
    // The same without the Progress events.
    QStringList takeWithoutProgress();

private:
    void note(const QString& name, const QString& argument = QString());
    QString shortened(const QString& path) const;

    QString m_root;
};

} // namespace qirtest
