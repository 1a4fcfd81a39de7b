#pragma once

// The identification as it was when it read and decoded every file whole:
// what the host's identification must still find in every file. The record
// is made from the read as the host makes it.

#include "host/SchemeInfo.h"
#include "platform/schemefile.h"
#include "tests/support/schemereadback.h"

#include <QFileInfo>

namespace qirtest {

inline host::SchemeInfo WholeFileIdentification(const QString& path, const QString& language)
{
    const qir::SchemeReadResult read = qir::ReadSchemeFile(path, hostReadOptions());
    qir::SchemeReadStatus status = read.status;
    if (status == qir::SchemeReadStatus::ReadError) {
        const QFileInfo file(path);
        if (file.isFile() && file.size() > qir::kMaxSchemeFileSize) status = qir::SchemeReadStatus::Damaged;
    }
    return host::MakeSchemeInfo(read, status, language);
}

// Every field of the record, for comparing two.
inline QString SchemeInfoFacts(const host::SchemeInfo& info)
{
    return QStringLiteral("name \"%1\" version \"%2\" %3 type \"%4\" %5 author \"%6\" %7 error \"%8\"")
        .arg(info.Name, info.EditorVersion)
        .arg(info.HasVersion)
        .arg(info.PhoneType)
        .arg(info.HasType)
        .arg(info.Author)
        .arg(info.HasAuthor)
        .arg(info.ErrorText);
}

} // namespace qirtest
