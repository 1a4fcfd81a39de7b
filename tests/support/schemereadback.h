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

// CheckSchemeText's promise for one text in one field, tried beside two
// settings of the rest that differ in every part (the other field, the
// version, the phone type): an accepted text reads back beside both, a
// refused one (but for its length) does not beside at least one, and the
// fault's place holds its part. Empty when that holds, else what broke it.
inline QString brokenSchemeTextPromise(qir::SchemeTextField field, const QString& text)
{
    const bool isName = field == qir::SchemeTextField::Name;
    const QString where = QStringLiteral("%1 \"%2\"").arg(QLatin1String(isName ? "name" : "author"), text);
    const qir::SchemeTextCheck check = qir::CheckSchemeText(field, text);
    if (check.problem == qir::SchemeTextProblem::TooLong) return {};
    if (!check.ok() && (check.at < 0 || !QStringView(text).mid(check.at).startsWith(check.part)))
        return where + QStringLiteral(": fault at %1 is not \"%2\"").arg(check.at).arg(check.part);
    const QStringList others{QString(), QStringLiteral("Ww  Vv")};
    const QStringList versions{QStringLiteral("2.0.0"), QString()};
    const QStringList types{QStringLiteral("Orvo"), QStringLiteral("Pelk")};
    QStringList differences;
    for (int i = 0; i < 2; ++i) {
        const qir::SchemeContent scheme = sampleScheme(isName ? text : others.at(i), isName ? others.at(i) : text,
                                                       versions.at(i), types.at(i));
        const QString difference = readBackDifference(scheme);
        if (!difference.isEmpty()) differences.append(difference);
    }
    if (check.ok() && !differences.isEmpty()) return where + QStringLiteral(" accepted: ") + differences.join(QLatin1String("; "));
    if (!check.ok() && differences.isEmpty())
        return where + QStringLiteral(" refused (fault %1) but reads back").arg(int(check.problem));
    return {};
}

} // namespace qirtest
