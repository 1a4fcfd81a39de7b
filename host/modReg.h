#pragma once

#include <QString>
#include <QVariant>

// The program's only persistent configuration, shared by the host and every
// plug-in. Keys are named as registry paths ("Halvik\QIR\Settings"); each
// becomes a group path of the per-user INI store ("Software/Halvik/QIR/Settings").
// Reads fall back to the read-only system-wide file; every value is text.
namespace qir {

enum SettingKind : qint16 {
    kSettingText = 0,
    kSettingNumber = 1,
};

// Below "Software\": invalid when the key does not exist; for an existing key a
// missing value reads as "" (text) or 0 (number). Any other kind: invalid.
QVariant ReadSetting(const QString& key, const QString& valueName, qint16 kind);

// Below "Software\", creating the key when needed. Text values take booleans as
// "True" or "False". Failures are silent.
void WriteSetting(const QString& key, const QString& valueName, qint16 kind, const QVariant& value);

// Makes sure the key exists; the path is the full path, "Software\" included.
void EnsureKey(const QString& path);

// ReadSetting on the classes root (file associations), nothing put in front of
// the key; the empty value name is the key's default value.
QVariant ReadClassesRootValue(const QString& key, const QString& valueName, qint16 kind);

// Write side of the classes root, for the association code and for tests.
void WriteClassesRootValue(const QString& key, const QString& valueName, const QString& value);
void RemoveClassesRootKey(const QString& key);

} // namespace qir
