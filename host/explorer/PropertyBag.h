#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace host {

// The design-time values that a container keeps for one control and hands
// back when it creates the control again: values by name.
class PropertyBag final {
public:
    // The value stored under the name, or the default when none is.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const
    {
        return m_values.value(name, defaultValue);
    }
    // Stores the value; one equal to the default is not kept.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {})
    {
        if (value == defaultValue)
            m_values.remove(name);
        else
            m_values.insert(name, value);
    }
    bool contains(const QString& name) const { return m_values.contains(name); }
    QStringList names() const { return m_values.keys(); }

private:
    QVariantMap m_values;
};

} // namespace host
