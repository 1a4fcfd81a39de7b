/*
 * Imitates registry keys and values with QSettings INI files in user scope: one file for the
 * settings tree and another for the classes root. Registry-style paths become slash-separated
 * group paths. A key exists when its group holds any value or subgroup, and creating a key writes
 * an empty "(Default)" entry so the group persists. Every call opens its own QSettings and syncs
 * after writing. Values are stored as text and converted on reading.
 */
#include "host/modReg.h"

#include <QSettings>

#include <memory>

namespace qir {
namespace {

// The two roots differ only in the application name, so each gets its own file.
enum class Root { LocalMachine, ClassesRoot };

// Stands in for the registry's unnamed default value. A created key stores it
// empty, which is also how an unset default value reads, so it doubles as the
// marker that keeps an otherwise empty key in existence.
const QString kDefaultValueName = QStringLiteral("(Default)");

std::unique_ptr<QSettings> openStore(Root root)
{
    // Per user, with the system-wide file as read-only fallback: the machine-wide
    // store of the original design kept nothing for accounts without admin rights.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Halvik"),
                                       root == Root::LocalMachine ? QStringLiteral("QIR")
                                                                  : QStringLiteral("QIR-ClassesRoot"));
}

QString groupPath(const QString& registryPath)
{
    // Backslashes become slashes, runs of slashes collapse, and leading and trailing ones go, so
    // "\\A\\\\B\\" becomes "A/B".
    QString path = registryPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.contains(QLatin1String("//"))) path.replace(QLatin1String("//"), QLatin1String("/"));
    while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

QString valueKey(const QString& valueName)
{
    return valueName.isEmpty() ? kDefaultValueName : valueName;
}

bool keyExists(QSettings& store, const QString& group)
{
    // The empty group is the store's root, which always exists.
    if (group.isEmpty()) return true;
    store.beginGroup(group);
    // A key that holds only subkeys still counts as existing.
    const bool exists = !store.childKeys().isEmpty() || !store.childGroups().isEmpty();
    store.endGroup();
    return exists;
}

QVariant readValue(Root root, const QString& group, const QString& valueName, qint16 kind)
{
    auto store = openStore(root);
    // A missing key reads as an invalid QVariant, unlike a missing value under an existing key.
    if (!keyExists(*store, group)) return {};
    const QVariant stored = store->value(group + QLatin1Char('/') + valueKey(valueName));
    switch (kind) {
    case kSettingText:
        return stored.isValid() ? stored.toString() : QString(QLatin1String(""));
    case kSettingNumber:
        // The text is parsed as a 64-bit number and then narrowed to qint32; text that does not
        // parse, such as "abc", reads as 0.
        return stored.isValid() ? QVariant(qint32(stored.toString().toLongLong())) : QVariant(qint32(0));
    default:
        return {};
    }
}

void ensureGroup(QSettings& store, const QString& group)
{
    if (keyExists(store, group)) return;
    // Nothing is written for an existing key, so its default value is never blanked.
    store.setValue(group + QLatin1Char('/') + kDefaultValueName, QString(QLatin1String("")));
}

} // namespace

QVariant ReadSetting(const QString& key, const QString& valueName, qint16 kind)
{
    return readValue(Root::LocalMachine, groupPath(QLatin1String("Software/") + key), valueName, kind);
}

void WriteSetting(const QString& key, const QString& valueName, qint16 kind, const QVariant& value)
{
    const QString group = groupPath(QLatin1String("Software/") + key);
    auto store = openStore(Root::LocalMachine);
    QString text;
    if (kind == kSettingNumber) {
        text = QString::number(qint32(value.toLongLong()));
    } else if (kind == kSettingText) {
        // Booleans are recognised by their type id and stored as "True" or "False"; any other type
        // is stored through toString.
        text = value.typeId() == QMetaType::Bool ? QString(value.toBool() ? QLatin1String("True") : QLatin1String("False"))
                                                 : value.toString();
    } else {
        // Unknown kinds write nothing, and do not even create the key.
        return;
    }
    // A new key gets its empty default entry before the value, as a freshly created key has one.
    ensureGroup(*store, group);
    store->setValue(group + QLatin1Char('/') + valueKey(valueName), text);
    // Writing to the file at once lets the other readers of the shared store see the change
    // without waiting for this object to be destroyed.
    store->sync();
}

void EnsureKey(const QString& path)
{
    auto store = openStore(Root::LocalMachine);
    ensureGroup(*store, groupPath(path));
    store->sync();
}

QVariant ReadClassesRootValue(const QString& key, const QString& valueName, qint16 kind)
{
    // Unlike ReadSetting, nothing is put in front of the key.
    return readValue(Root::ClassesRoot, groupPath(key), valueName, kind);
}

void WriteClassesRootValue(const QString& key, const QString& valueName, const QString& value)
{
    const QString group = groupPath(key);
    auto store = openStore(Root::ClassesRoot);
    ensureGroup(*store, group);
    store->setValue(group + QLatin1Char('/') + valueKey(valueName), value);
    store->sync();
}

void RemoveClassesRootKey(const QString& key)
{
    auto store = openStore(Root::ClassesRoot);
    // The group goes with all its subkeys and values; a key that is not there leaves the file
    // unchanged.
    store->remove(groupPath(key));
    store->sync();
}

} // namespace qir
