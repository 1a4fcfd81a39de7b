// qirgen --model <Model> --out <folder> <layout files...>
// Writes the model's pictures and click tables and <folder>/<Model>.qrc, or
// prints every fault and exits with 1.

#include "tools/generator.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    qirgen::GeneratorOptions options;
    while (args.size() >= 2 && args[0].startsWith(QLatin1String("--"))) {
        const QString flag = args.takeFirst();
        const QString value = args.takeFirst();
        if (flag == QLatin1String("--model")) options.model = value;
        else if (flag == QLatin1String("--out")) options.outputFolder = value;
        else options.model.clear(); // an unknown option: show the usage
    }
    options.layoutFiles = args;
    QTextStream err(stderr);
    if (options.model.isEmpty() || options.outputFolder.isEmpty() || options.layoutFiles.isEmpty()) {
        err << "usage: qirgen --model <Model> --out <folder> <layout files...>\n";
        return 2;
    }
    const QStringList faults = qirgen::Generate(options);
    for (const QString& fault : faults) err << "qirgen: " << options.model << ": " << fault << '\n';
    return faults.isEmpty() ? 0 : 1;
}
