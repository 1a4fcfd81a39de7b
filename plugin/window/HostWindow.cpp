/*
 * Reads and writes the host window's Visible and Tag properties and reads the text of its lblSpeed
 * label, all found by name at run time. Each member is checked for first, so a missing window or
 * member gives nothing rather than an error.
 */
#include "plugin/window/HostWindow.h"

#include <QLabel>
#include <QMetaProperty>

namespace QIR_MODEL_NS {
namespace {

// A property counts when the meta-object declares it or when it was already set as a dynamic
// property.
bool hasProperty(const QObject* object, const char* name)
{
    return object->metaObject()->indexOfProperty(name) >= 0 || object->dynamicPropertyNames().contains(name);
}

} // namespace

void HostWindow::setVisible(bool visible) const
{
    // setProperty on a missing name would invent a dynamic property instead.
    if (m_host && hasProperty(m_host, "Visible")) m_host->setProperty("Visible", visible);
}

QString HostWindow::tag() const
{
    if (!m_host || !hasProperty(m_host, "Tag")) return {};
    return m_host->property("Tag").toString();
}

std::optional<QString> HostWindow::speedText() const
{
    if (!m_host) return std::nullopt;
    const auto* label = m_host->findChild<QLabel*>(QStringLiteral("lblSpeed"));
    if (!label) return std::nullopt;
    return label->text();
}

} // namespace QIR_MODEL_NS
