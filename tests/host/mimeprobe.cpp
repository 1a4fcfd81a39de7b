// qirmimeprobe <file name>: prints the MIME type that a fresh process's
// QMimeDatabase gives the name by its extension.

#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) return 2;
    QTextStream(stdout) << QMimeDatabase().mimeTypeForFile(app.arguments().at(1), QMimeDatabase::MatchExtension).name()
                        << '\n';
    return 0;
}
