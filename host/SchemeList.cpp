#include "host/SchemeList.h"

#include "platform/coollist.h"
#include "platform/localtext.h"

namespace host {
namespace {

const qir::LocalText kUnidentifiedType{"Neidentifikovaný typ", "Unidentify Type", "Unkenntlich Type"};
const qir::LocalText kOtherEditor{"QIR v1.0.x nebo jiný editor", "QIR v1.0.x or other editor",
                                  "QIR v1.0.x oder andere editor"};
constexpr int kShortNameLength = 25;
const QString kLineBreak = QStringLiteral("\r\n");

QString shortName(const QString& name)
{
    return name.size() <= kShortNameLength ? name : name.left(kShortNameLength) + QLatin1String("...");
}

} // namespace

SchemeRow MakeSchemeRow(const QString& fileName, const SchemeInfo& info, const QString& language)
{
    SchemeRow row;
    row.type = SchemeItemType(info);
    if (info.HasVersion && info.HasType && info.HasAuthor) {
        row.text = fileName + QLatin1String(" (") + info.Name + QLatin1String(") /") + info.Author
                   + QLatin1Char('/') + kLineBreak + QLatin1String("Siemens ") + info.PhoneType + kLineBreak
                   + QLatin1String("QIR v") + info.EditorVersion;
    } else if (!info.ErrorText.isEmpty()) {
        row.text = fileName + kLineBreak + info.ErrorText;
    } else {
        // Untagged rows stay readable in any language: the Czech texts stand in.
        const qir::LanguageTexts text(language, qir::StandIn::Czech);
        row.text = fileName + QLatin1String(" (") + shortName(info.Name) + QLatin1Char(')') + kLineBreak
                   + text(kUnidentifiedType) + kLineBreak + text(kOtherEditor);
    }
    return row;
}

SchemeList::SchemeList(qir::CoolList& list, int icon)
    : m_list(list)
    , m_icon(icon)
{
}

void SchemeList::fill(const QList<ListedFile>& files, const QString& language)
{
    clear();
    m_paths.reserve(files.size());
    m_types.reserve(files.size());
    for (const ListedFile& file : files) {
        const SchemeRow row = MakeSchemeRow(file.name, IdentifyScheme(file.path, language), language);
        m_list.AddItem(row.text, m_icon, m_icon);
        m_paths.append(file.path);
        m_types.append(row.type);
    }
    m_list.setSelectedRow(0);
}

void SchemeList::clear()
{
    m_list.clear();
    m_paths.clear();
    m_types.clear();
}

std::optional<ListedScheme> SchemeList::selected() const
{
    const int row = m_list.selectedRow();
    if (row < 0 || row >= m_paths.size()) return std::nullopt;
    return ListedScheme{m_paths.at(row), m_types.at(row)};
}

} // namespace host
