#pragma once

#include "plugin/EditorNamespace.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace QIR_MODEL_NS {

// The host window as the editor sees it: three members reached by name. Every
// access tolerates a missing window or member and then does nothing.
class HostWindow {
public:
    void set(QObject* host) { m_host = host; }
    bool known() const { return !m_host.isNull(); }

    void setVisible(bool visible) const;
    // The host's version text; "" when the host has no Tag.
    QString tag() const;
    // The caption of the host's lblSpeed; nothing when there is none.
    std::optional<QString> speedText() const;

private:
    QPointer<QObject> m_host;
};

} // namespace QIR_MODEL_NS
