// qirhostgen --out <folder> <layout files...>
// Draws the host's pictures with the model-data generator's layout reader and
// writes them with <folder>/host.qrc, or prints every fault and exits with 1.

#include "host/hostassets.h"
#include "tools/Layout.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

// One picture the host needs: the role and name to look up in the layout, the path the asset is
// written under, and the size it must have.
struct Wanted {
    qirgen::PictureRole role;
    QString name;
    QString asset;
    QSize size; // empty: any size
    bool icon = false; // the program's icon: its clear pixels transparent, and a PNG file too
};

// Lists icons first, one for each of the host's icon keys at the host icon size, then the free
// pictures. This order is the order of the entries in host.qrc and of the faults printed; the main
// and about pictures take any size.
QList<Wanted> wantedPictures()
{
    QList<Wanted> wanted;
    for (const QString& key : host::HostIconKeys())
        wanted.append({qirgen::PictureRole::Icon, key, host::HostIconAsset(key), host::kHostIconSize});
    wanted.append({qirgen::PictureRole::Free, QStringLiteral("menu-background"), host::HostMenuStripAsset(),
                   host::kHostMenuStripSize});
    wanted.append({qirgen::PictureRole::Free, QStringLiteral("main-background"), host::HostBackgroundAsset(), {}});
    wanted.append({qirgen::PictureRole::Free, QStringLiteral("scheme-row"), host::SchemeRowIconAsset(),
                   host::kSchemeRowIconSize});
    wanted.append({qirgen::PictureRole::Free, QStringLiteral("refresh"), host::HostRefreshAsset(), host::kHostIconSize});
    wanted.append({qirgen::PictureRole::Free, QStringLiteral("program-icon"), host::ProgramIconAsset(),
                   host::kProgramIconSize, true});
    wanted.append({qirgen::PictureRole::Free, QStringLiteral("scheme-file"), host::SchemeFileIconAsset(),
                   host::kSchemeFileIconSize});
    wanted.append({qirgen::PictureRole::Free, QStringLiteral("about-background"), host::AboutBackgroundAsset(),
                   host::kAboutBackgroundSize});
    wanted.append({qirgen::PictureRole::Free, QStringLiteral("about-picture"), host::AboutPictureAsset(), {}});
    return wanted;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    // Needs "--out", a folder and at least one layout file, so three arguments at least; a usage
    // error exits with 2, apart from the 1 of a fault.
    if (args.size() < 3 || args.constFirst() != QLatin1String("--out")) {
        err << "usage: qirhostgen --out <folder> <layout files...>\n";
        return 2;
    }
    args.removeFirst();
    // After the two removals, args holds only the layout files.
    const QDir out(args.takeFirst());

    qirgen::Layout layout;
    try {
        // Every file is read into the one layout before any picture is looked up; the first
        // LayoutError ends the run with 1 before any picture is checked.
        for (const QString& file : qAsConst(args)) layout.readFile(file);
    } catch (const qirgen::LayoutError& e) {
        err << "qirhostgen: " << e.what() << '\n';
        return 1;
    }

    QStringList faults;
    QList<QPair<QString, QByteArray>> files;
    QStringList resources; // the files the program carries
    // Faults are gathered, not fatal, so one run reports every missing or wrongly sized picture
    // together.
    for (const Wanted& w : wantedPictures()) {
        const qirgen::Picture* p = layout.find(w.role, w.name);
        if (!p) {
            faults << QStringLiteral("\"%1\" is not drawn").arg(w.name);
            continue;
        }
        // For example, a wanted 16 x 16 picture drawn at 32 x 16 adds the fault "... is 32 x 16
        // pixels; it must be 16 x 16" and is left out of the output.
        if (!w.size.isEmpty() && p->image.size() != w.size) {
            faults << QStringLiteral("\"%1\" (%2) is %3 x %4 pixels; it must be %5 x %6")
                          .arg(w.name, p->origin)
                          .arg(p->image.width()).arg(p->image.height())
                          .arg(w.size.width()).arg(w.size.height());
            continue;
        }
        // Only the icon goes through ClearedPicture; every other picture becomes RGB32, which
        // carries no alpha.
        const QImage picture =
            w.icon ? host::ClearedPicture(p->image) : p->image.convertToFormat(QImage::Format_RGB32);
        files.append({w.asset, host::PictureBytes(picture)});
        resources.append(w.asset);
        // The icon is also saved as PNG under ProgramIconFile(). That file is not added to
        // resources, so host.qrc does not list it.
        if (w.icon) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            files.append({host::ProgramIconFile(), png});
        }
    }

    // The qrc lists every accepted asset under the prefix /host. It is built even when there are
    // faults, but it is written only with the rest.
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/host\">\n";
    for (const QString& asset : qAsConst(resources)) qrc += "  <file>" + asset.toUtf8() + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    files.append({QStringLiteral("host.qrc"), qrc});
    // A single fault writes nothing, so no partial set is left behind. A failed write adds a
    // fault, but the later files are still tried.
    if (faults.isEmpty()) {
        for (const auto& [asset, bytes] : qAsConst(files)) {
            const QString path = out.filePath(asset);
            QDir().mkpath(QFileInfo(path).path());
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed write keeps the previous file.
            QSaveFile file(path);
            if (!(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()))
                faults << QStringLiteral("%1 cannot be written (%2)").arg(path, file.errorString());
        }
    }
    for (const QString& fault : qAsConst(faults)) err << "qirhostgen: " << fault << '\n';
    // Exits with 1 also when any write failed.
    return faults.isEmpty() ? 0 : 1;
}
