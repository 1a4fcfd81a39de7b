#pragma once

// Saving a scheme and reading it back in memory, through the same bytes that
// the writer puts in a file and the reader takes from one. Header only, so the
// fuzz targets can use it without the Qt Test support library.

#include "platform/schemefile.h"

#include <QStringList>

namespace qirtest {

// A scheme of that name, author, version and phone type with colours and
// flags that use every byte position of a data line.
inline qir::SchemeContent sampleScheme(const QString& name, const QString& author,
                                       const QString& version = QStringLiteral("2.0.0"),
                                       const QString& phoneType = QStringLiteral("Pelk"))
{
    qir::SchemeContent scheme;
    scheme.name = name;
    scheme.author = author;
    scheme.version = version;
    scheme.phoneType = phoneType;
    for (int i = 0; i < qir::kSchemeElements; ++i) {
        scheme.colours[i] = quint32(i * 0x030507) & 0xFFFFFF;
        scheme.flags[i] = (i % 7 == 3) ? 0 : 100;
    }
    return scheme;
}

// The editor's options and the host identification's.
inline qir::SchemeReadOptions hostReadOptions()
{
    qir::SchemeReadOptions options;
    options.anyCaseMagicWord = true;
    options.convertValues = false;
    return options;
}

inline qir::SchemeReadResult savedAndRead(const qir::SchemeContent& scheme, const qir::SchemeReadOptions& options)
{
    return qir::ReadSchemeBytes(qir::SchemeFileBytes(qir::SchemeText(scheme)), options);
}

// What of the written scheme did not come back (status, name, author, version,
// phone type, and colours and flags when the options convert values); empty
// when everything did.
inline QString readBackDifference(const qir::SchemeContent& written, const qir::SchemeReadResult& read,
                                  const qir::SchemeReadOptions& options)
{
    if (read.status != qir::SchemeReadStatus::Ok) return QStringLiteral("status %1").arg(int(read.status));
    QStringList differ;
    const auto compare = [&differ](const char* what, const QString& wrote, const QString& got) {
        if (wrote != got) differ.append(QStringLiteral("%1 \"%2\" read as \"%3\"").arg(QLatin1String(what), wrote, got));
    };
    compare("name", written.name, read.scheme.name);
    compare("author", written.author, read.scheme.author);
    compare("version", written.version, read.scheme.version);
    compare("phone type", written.phoneType, read.scheme.phoneType);
    if (!read.scheme.hasVersion || !read.scheme.hasType || !read.scheme.hasAuthor) differ.append(QStringLiteral("a tag"));
    if (options.convertValues) {
        if (read.scheme.colours != written.colours) differ.append(QStringLiteral("colours"));
        if (read.scheme.flags != written.flags) differ.append(QStringLiteral("flags"));
    }
    return differ.join(QLatin1String("; "));
}

// The difference with the editor's reader, else with the host's.
inline QString readBackDifference(const qir::SchemeContent& written)
{
    for (const qir::SchemeReadOptions& options : {qir::SchemeReadOptions(), hostReadOptions()}) {
        const QString difference = readBackDifference(written, savedAndRead(written, options), options);
        if (!difference.isEmpty()) return difference;
    }
    return {};
}

} // namespace qirtest
