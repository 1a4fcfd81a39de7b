#include "host/SchemeInfo.h"

#include "platform/schemefile.h"

#include <QFileInfo>

namespace host {

SchemeInfo IdentifyScheme(const QString& path, const QString& language)
{
    qir::SchemeReadOptions options;
    options.anyCaseMagicWord = true;
    options.convertValues = false;
    const qir::SchemeReadResult read = qir::ReadSchemeFile(path, options);

    SchemeInfo info;
    qir::SchemeReadStatus status = read.status;
    if (status == qir::SchemeReadStatus::ReadError) {
        // The reader refuses a file beyond any scheme's size unread; for a
        // list that is a damaged file, not one of unknown kind.
        const QFileInfo file(path);
        if (file.isFile() && file.size() > qir::kMaxSchemeFileSize) status = qir::SchemeReadStatus::Damaged;
    }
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
