// Pictures of the editor's ten preview screens, drawn by the editor itself
// from a template: the README's picture, the golden picture of the tests, and
// one sheet per element (that element bright green, the rest as the template)
// for checking that each element lights up where its name says.
//
// qirshowcase --out FILE [--scale N] [--template blue|red|green] [--strip]
//             [--elements FOLDER]

#include "platform/windowlook.h"
#include "plugin/document/SchemeTemplates.h"
#include "plugin/window/frmMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPainter>

#include <cstdio>

using namespace editor;

namespace {

// The ten screens in two rows of five with a gap, or in one strip without.
QImage compose(const frmMain& w, bool strip, int scale)
{
    const int gap = strip ? 0 : 4;
    const int columns = strip ? 10 : 5;
    const int rows = strip ? 1 : 2;
    QImage out(columns * 101 + (columns + 1) * gap, rows * 80 + (rows + 1) * gap, QImage::Format_RGB32);
    out.fill(QColor(qir::kWindowBackground));
    QPainter painter(&out);
    for (int s = 0; s < 10; ++s)
        painter.drawImage(gap + (s % columns) * (101 + gap), gap + (s / columns) * (80 + gap),
                          w.previewImage(s).convertToFormat(QImage::Format_RGB32));
    painter.end();
    return scale > 1 ? out.scaled(out.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation) : out;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("out"), QStringLiteral("picture to write"), QStringLiteral("file")});
    options.addOption({QStringLiteral("scale"), QStringLiteral("enlargement"), QStringLiteral("n"), QStringLiteral("1")});
    options.addOption({QStringLiteral("template"), QStringLiteral("blue, red or green"), QStringLiteral("name"),
                       QStringLiteral("blue")});
    options.addOption({QStringLiteral("strip"), QStringLiteral("one row, no gaps")});
    options.addOption({QStringLiteral("elements"), QStringLiteral("folder for one sheet per element"),
                       QStringLiteral("folder")});
    options.process(app);

    frmMain* w = frmMain::loadInstance();
    const QString wanted = options.value(QStringLiteral("template"));
    for (const SchemeTemplate& scheme : SchemeTemplates())
        if (QString::fromLatin1(scheme.key).contains(wanted, Qt::CaseInsensitive)) w->ApplyTemplate(scheme);
    const int scale = qMax(1, options.value(QStringLiteral("scale")).toInt());
    const bool strip = options.isSet(QStringLiteral("strip"));

    if (options.isSet(QStringLiteral("out")) && !compose(*w, strip, scale).save(options.value(QStringLiteral("out")))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(options.value(QStringLiteral("out"))));
        return 1;
    }
    if (options.isSet(QStringLiteral("elements"))) {
        const QString folder = options.value(QStringLiteral("elements"));
        QDir().mkpath(folder);
        for (int n = 1; n <= qir::kSchemeElements; ++n) {
            const quint32 kept = w->document().ElementColors[n];
            const bool shown = w->elementShown(n);
            w->document().ElementColors[n] = 0x00FF00;
            w->setElementShown(n, true);
            w->DrawPreviews(PreviewsToDraw::All());
            compose(*w, strip, scale).save(folder + QStringLiteral("/%1.png").arg(n, 2, 10, QLatin1Char('0')));
            w->document().ElementColors[n] = kept;
            w->setElementShown(n, shown);
        }
    }
    delete w;
    return 0;
}
