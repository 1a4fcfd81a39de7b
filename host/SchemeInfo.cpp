#include "host/SchemeInfo.h"

#include "platform/filenames.h"
#include "platform/schemefile.h"
#include "platform/wholefile.h"

namespace host {

SchemeInfo IdentifyScheme(const QString& path, const QString& language)
{
    qir::SchemeReadOptions options;
    options.anyCaseMagicWord = true;
    options.convertValues = false;
    // Only the header is converted: a list reads thousands of files.
    const qir::WholeFile file = qir::ReadWholeFile(path, qir::kMaxSchemeFileSize);
    const qir::SchemeReadResult read =
        file.state == qir::WholeFile::State::Read ? qir::ReadSchemeHeader(file.bytes, options) : qir::SchemeReadResult();

    qir::SchemeReadStatus status = read.status;
    // A file beyond any scheme's size is refused unread; for a list that is
    // a damaged file, not one of unknown kind, even when it could not be
    // opened.
    if (file.state == qir::WholeFile::State::TooLarge) {
        status = qir::SchemeReadStatus::Damaged;
    } else if (file.state == qir::WholeFile::State::Failed) {
        const auto stat = qir::StatPath(path);
        if (stat && S_ISREG(stat->st_mode) && stat->st_size > qir::kMaxSchemeFileSize)
            status = qir::SchemeReadStatus::Damaged;
    }
    return MakeSchemeInfo(read, status, language);
}

SchemeInfo MakeSchemeInfo(const qir::SchemeReadResult& read, qir::SchemeReadStatus status, const QString& language)
{
    SchemeInfo info;
    if (status != qir::SchemeReadStatus::ReadError) info.Name = read.scheme.name;
    info.EditorVersion = read.scheme.version;
    info.PhoneType = read.scheme.phoneType;
    info.Author = read.scheme.author;
    if (status == qir::SchemeReadStatus::Ok) {
        info.HasVersion = read.scheme.hasVersion;
        info.HasType = read.scheme.hasType;
        info.HasAuthor = read.scheme.hasAuthor;
    } else if (status != qir::SchemeReadStatus::ReadError) {
        info.ErrorText = qir::SchemeReadFailureText(status, language);
    }
    return info;
}

QString SchemeItemType(const SchemeInfo& info)
{
    if (info.HasVersion && info.HasType && info.HasAuthor) return info.PhoneType;
    if (!info.ErrorText.isEmpty()) return QStringLiteral("None");
    return QStringLiteral("Undefined");
}

} // namespace host
