#pragma once

// Fixture files of a test folder (its data/ folder, given to each test as
// QIR_TEST_DATA_DIR) and small file helpers.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace qirtest {

inline QString fixture(const QString& name)
{
    return QStringLiteral(QIR_TEST_DATA_DIR "/") + name;
}

// The whole file, or empty when it cannot be read.
inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A writable copy of a fixture (fixtures in the source tree may be read-only).
inline bool copyFixture(const QString& name, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(fixture(name), to) && QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace qirtest
