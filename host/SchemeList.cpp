#include "host/SchemeList.h"

#include "platform/coollist.h"
#include "platform/filenames.h"
#include "platform/localtext.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QStringBuilder>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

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

SchemeRow MakeSchemeRow(const QString& name, const SchemeInfo& info, const QString& language)
{
    // Built in one piece: a list holds thousands of these texts, each in
    // memory of its own length.
    const QString fileName = qir::ShownName(name);
    SchemeRow row;
    row.type = SchemeItemType(info);
    if (info.HasVersion && info.HasType && info.HasAuthor) {
        row.text = fileName % QLatin1String(" (") % info.Name % QLatin1String(") /") % info.Author % QLatin1Char('/')
                   % kLineBreak % QLatin1String("Siemens ") % info.PhoneType % kLineBreak % QLatin1String("QIR v")
                   % info.EditorVersion;
    } else if (!info.ErrorText.isEmpty()) {
        row.text = fileName % kLineBreak % info.ErrorText;
    } else {
        // Untagged rows stay readable in any language: the Czech texts stand in.
        const qir::LanguageTexts text(language, qir::StandIn::Czech);
        row.text = fileName % QLatin1String(" (") % shortName(info.Name) % QLatin1Char(')') % kLineBreak
                   % text(kUnidentifiedType) % kLineBreak % text(kOtherEditor);
    }
    return row;
}

// Rows ready on the fill's thread, handed to the list's thread in one piece.
struct SchemeList::Batch {
    QStringList texts;
    QByteArrayList paths;
    QStringList types;
    // The fill's thread ends after this one.
    bool last = false;
};

struct SchemeList::Job {
    std::atomic<bool> cancelled{false};
    std::thread thread;
};

namespace {

// A batch goes to the list at the latest after this many rows or this long,
// so rows show soon and the list's thread lays itself out rarely.
constexpr int kBatchRows = 2048;
constexpr int kBatchMilliseconds = 25;
// Files identified together by one thread.
constexpr qsizetype kChunkRows = 64;
// Reading the files is most of a fill's work; a few more threads share it,
// one less than the processors at most, and leave the rest of the machine
// to its user.
constexpr int kMostHelpers = 3;
// Distinct phone types shared by every row that has one; a folder of few
// types then keeps one text of each.
constexpr int kSharedTypes = 16;

QString shared(const QString& type, QStringList& seen)
{
    for (const QString& known : seen)
        if (known == type) return known;
    if (seen.size() < kSharedTypes) seen.append(type);
    return type;
}

} // namespace

SchemeList::SchemeList(qir::CoolList& list, int icon)
    : m_list(list)
    , m_icon(icon)
{
}

SchemeList::~SchemeList()
{
    for (const std::shared_ptr<Job>& job : m_threads) job->cancelled = true;
    for (const std::shared_ptr<Job>& job : m_threads) job->thread.join();
}

void SchemeList::fill(const QList<ListedFile>& files, const QString& language)
{
    clear();
    m_paths.reserve(files.size());
    m_types.reserve(files.size());
    for (const ListedFile& file : files) {
        const SchemeRow row = MakeSchemeRow(file.name, IdentifyScheme(file.path, language), language);
        m_list.AddItem(row.text, m_icon, m_icon);
        m_paths.append(qir::NameToNative(file.path));
        m_types.append(row.type);
    }
    m_list.setSelectedRow(0);
}

void SchemeList::fillFolder(const FileList& files, const QString& folder, const QString& language)
{
    clear();
    auto job = std::make_shared<Job>();
    m_job = job;
    m_threads.push_back(job);
    const Job* raw = job.get();
    const auto hand = [this, raw](std::shared_ptr<Batch> batch) {
        QMetaObject::invokeMethod(
            this, [this, raw, batch = std::move(batch)] { take(batch, raw); }, Qt::QueuedConnection);
    };
    // Everything the thread uses is its own copy or the job, which lives
    // until the thread is joined; it touches no widget.
    job->thread = std::thread([hand, files, folder, language, &cancelled = job->cancelled] {
        // The listing and the rows go before the last batch does, so joining
        // the thread then waits for nothing.
        hand(scan(files, folder, language, cancelled, hand));
    });
}

std::shared_ptr<SchemeList::Batch> SchemeList::scan(FileList lister, const QString& folder, const QString& language,
                                                    const std::atomic<bool>& cancelled,
                                                    const std::function<void(std::shared_ptr<Batch>)>& hand)
{
    lister.setPath(folder);
    const QStringList& names = lister.files();
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');

    // The files are identified a chunk at a time by this thread and its
    // helpers, each taking the next chunk nobody has taken; this thread hands
    // the chunks on in the list's order, and takes one itself while the next
    // in order is not done. Nobody waits for the slowest of a round, so a
    // helper that the machine keeps waiting holds up one chunk only.
    struct Identified {
        QByteArray path;
        SchemeRow row;
    };
    std::vector<Identified> rows(size_t(names.size()));
    const qsizetype chunks = (names.size() + kChunkRows - 1) / kChunkRows;
    std::vector<char> done(size_t(chunks), 0); // guarded by lock
    std::mutex lock;
    std::condition_variable chunkDone;
    std::atomic<qsizetype> nextChunk{0};
    const auto identifyChunk = [&](qsizetype chunk) {
        const qsizetype to = qMin(names.size(), (chunk + 1) * kChunkRows);
        for (qsizetype i = chunk * kChunkRows; i < to; ++i) {
            Identified& one = rows[size_t(i)];
            const QString path = prefix % names.at(i);
            one.row = MakeSchemeRow(names.at(i), IdentifyScheme(path, language), language);
            one.path = qir::NameToNative(path);
        }
        {
            const std::lock_guard<std::mutex> locked(lock);
            done[size_t(chunk)] = 1;
        }
        chunkDone.notify_all();
    };
    const auto takeChunk = [&](qsizetype& chunk) { return !cancelled && (chunk = nextChunk++) < chunks; };

    // Helpers only where there are chunks for them.
    std::vector<std::thread> helpers;
    for (int h = 0; h < kMostHelpers && h + 1 < chunks && h + 1 < QThread::idealThreadCount(); ++h) {
        helpers.emplace_back([&] {
            for (qsizetype chunk = 0; takeChunk(chunk);) identifyChunk(chunk);
        });
    }

    QStringList types;
    auto batch = std::make_shared<Batch>();
    QElapsedTimer handed;
    handed.start();
    for (qsizetype chunk = 0; chunk < chunks; ++chunk) {
        const auto isDone = [&] {
            const std::lock_guard<std::mutex> locked(lock);
            return done[size_t(chunk)] != 0;
        };
        for (qsizetype other = 0; !isDone() && takeChunk(other);) identifyChunk(other);
        if (cancelled) break;
        {
            // Taken by a helper, which finishes it.
            std::unique_lock<std::mutex> locked(lock);
            chunkDone.wait(locked, [&] { return done[size_t(chunk)] != 0; });
        }
        const qsizetype to = qMin(names.size(), (chunk + 1) * kChunkRows);
        for (qsizetype i = chunk * kChunkRows; i < to; ++i) {
            Identified& one = rows[size_t(i)];
            batch->texts.append(std::move(one.row.text));
            batch->paths.append(std::move(one.path));
            batch->types.append(shared(one.row.type, types));
            one = Identified();
        }
        if (batch->texts.size() >= kBatchRows || handed.elapsed() >= kBatchMilliseconds) {
            hand(std::move(batch));
            batch = std::make_shared<Batch>();
            handed.restart();
        }
    }
    // The helpers use this thread's data until they stop.
    for (std::thread& helper : helpers) helper.join();
    batch->last = true;
    return batch;
}

void SchemeList::take(const std::shared_ptr<Batch>& batch, const Job* job)
{
    if (batch->last) {
        const auto ended = std::find_if(m_threads.begin(), m_threads.end(),
                                        [job](const std::shared_ptr<Job>& j) { return j.get() == job; });
        if (ended != m_threads.end()) {
            (*ended)->thread.join();
            m_threads.erase(ended);
        }
    }
    if (job != m_job.get()) return;
    append(*batch);
    if (!batch->last) return;
    m_job.reset();
    m_paths.squeeze();
    m_types.squeeze();
    Q_EMIT filled();
}

void SchemeList::append(const Batch& batch)
{
    const bool first = m_list.count() == 0;
    m_list.AddItems(batch.texts, m_icon, m_icon);
    m_paths.append(batch.paths);
    m_types.append(batch.types);
    if (first && m_list.count() > 0) m_list.setSelectedRow(0);
}

void SchemeList::clear()
{
    if (m_job) m_job->cancelled = true;
    m_job.reset();
    m_list.clear();
    m_paths = QByteArrayList();
    m_types = QStringList();
}

QStringList SchemeList::paths() const
{
    QStringList paths;
    paths.reserve(m_paths.size());
    for (const QByteArray& path : m_paths) paths.append(qir::NameFromNative(path));
    return paths;
}

std::optional<ListedScheme> SchemeList::selected() const
{
    const int row = m_list.selectedRow();
    if (row < 0 || row >= m_paths.size()) return std::nullopt;
    return ListedScheme{qir::NameFromNative(m_paths.at(row)), m_types.at(row)};
}

} // namespace host
