// The hidden file list of the Existing tab and of plug-in discovery.

#include "host/FileList.h"
#include "platform/filenames.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>

#include <algorithm>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder made and emptied by its bytes: QTemporaryDir cannot see names
// that are not UTF-8, so it could not remove them.
class Folder final {
public:
    Folder() : m_path(QFile::encodeName(m_dir.path())) {}
    ~Folder()
    {
        for (const QByteArray& name : m_made) {
            const QByteArray path = m_path + '/' + name;
            if (::unlink(path.constData()) != 0) ::rmdir(path.constData());
        }
    }
    QString path() const { return m_dir.path(); }

    bool file(const QByteArray& name) { return made(name, [](const char* p) { return ::close(::creat(p, 0600)) == 0; }); }
    bool folder(const QByteArray& name) { return made(name, [](const char* p) { return ::mkdir(p, 0700) == 0; }); }
    bool fifo(const QByteArray& name) { return made(name, [](const char* p) { return ::mkfifo(p, 0600) == 0; }); }
    bool link(const QByteArray& name, const QByteArray& target)
    {
        return made(name, [&target](const char* p) { return ::symlink(target.constData(), p) == 0; });
    }

private:
    template <typename Make>
    bool made(const QByteArray& name, Make make)
    {
        // Links first, so the files they name are removed after them.
        m_made.prepend(name);
        return make((m_path + '/' + name).constData());
    }

    QTemporaryDir m_dir;
    QByteArray m_path;
    QList<QByteArray> m_made;
};

QStringList names(const QList<QByteArray>& native)
{
    QStringList texts;
    for (const QByteArray& name : native) texts << qir::NameFromNative(name);
    return texts;
}

} // namespace

class FileListTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shouldListThePlainFilesOfThePatternInNameOrder()
    {
        Folder folder;
        for (const char* name : {"b.col", "A.col", "a.COL", "c.Col", "abd.col", "\xc3\x81" "bc.col", ".hidden.col",
                                 "notes.txt", "x.col.bak", "col", "zimn\xed modr\xe1.col", "\xe9t\xe9.col"})
            QVERIFY(folder.file(name));
        QVERIFY(folder.folder("folder.col"));
        QVERIFY(folder.fifo("pipe.col"));
        QVERIFY(folder.link("link.col", "b.col"));
        QVERIFY(folder.link("broken.col", "nothing-here"));
        QVERIFY(folder.link("to-folder.col", "folder.col"));

        host::FileList list(QStringLiteral("*.col"), Qt::CaseInsensitive);
        list.setPath(folder.path());
        // Letter case ignored first, then counted; the bytes that are not
        // UTF-8 are kept, and sort after every letter.
        QCOMPARE(list.files(), names({"A.col", "a.COL", "abd.col", "b.col", "c.Col", "link.col",
                                      "zimn\xed modr\xe1.col", "\xc3\x81" "bc.col", "\xe9t\xe9.col"}));
        QCOMPARE(list.count(), 9);
        QCOMPARE(list.path(), folder.path());

        host::FileList exact(QStringLiteral("*.col"));
        exact.setPath(folder.path());
        QCOMPARE(exact.files(), names({"A.col", "abd.col", "b.col", "link.col", "zimn\xed modr\xe1.col", "\xc3\x81" "bc.col",
                                       "\xe9t\xe9.col"}));
        host::FileList wildcard(QStringLiteral("?.c[o]l"), Qt::CaseInsensitive);
        wildcard.setPath(folder.path());
        QCOMPARE(wildcard.files(), names({"A.col", "a.COL", "b.col", "c.Col"}));
    }

    void shouldListNothingWithoutAFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty path") << QString();
        QTest::newRow("missing") << QStringLiteral("/nonexistent/folder");
        QTest::newRow("a file") << QCoreApplication::applicationFilePath();
    }
    void shouldListNothingWithoutAFolder()
    {
        QFETCH(QString, folder);
        host::FileList list(QStringLiteral("*"));
        list.setPath(folder);
        QVERIFY(list.files().isEmpty());
    }

    // Letters of any kind and case, kept bytes among them: the order is the
    // one QString::compare gives, letter case ignored and then counted.
    void shouldSortAnyNamesAsTextCompares()
    {
        const QList<QByteArray> letters{"a", "A", "b", "B", "z", "Z", "0", "9", "_", "-", " ", "~",
                                        "\xc3\xa1", "\xc3\x81", "\xc3\x9f", "\xc5\xbe", "\xc5\xbd", "\xe1", "\xc1", "\xff"};
        std::mt19937 random(7);
        Folder folder;
        QStringList expected;
        while (expected.size() < 400) {
            QByteArray name;
            for (int i = 0, length = 1 + int(random() % 6); i < length; ++i) name += letters.at(random() % letters.size());
            // Some without an ending, so that one name can be the start of another.
            const quint32 ending = random() % 3;
            if (ending > 0) name += ending == 1 ? ".col" : ".COL";
            const QString text = qir::NameFromNative(name);
            if (expected.contains(text)) continue;
            QVERIFY(folder.file(name));
            expected << text;
        }
        std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            const int order = a.compare(b, Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a < b;
        });
        host::FileList list(QStringLiteral("*"));
        list.setPath(folder.path());
        QCOMPARE(list.files(), expected);
    }
};

QIR_TEST_MAIN(FileListTest)
#include "tst_filelist.moc"
