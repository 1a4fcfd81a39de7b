#include "platform/qttranslations.h"

#include "platform/localtext.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qir {
namespace {

// The translator lives on the application object under this name, so every
// deliverable finds the one in force, whoever installed it (each carries its
// own copy of this code).
const QString kTranslatorName = QStringLiteral("qir-qt-translations");
const char* const kLocaleProperty = "qirLocale";

// Qt's own texts are English: no translation for English.
QString qtLocale(const QString& language)
{
    const QString code = LanguageIsoCode(language);
    return code == QLatin1String("en") ? QString() : code;
}

} // namespace

void UseQtTranslations(const QString& language)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    const QString locale = qtLocale(language);
    QTranslator* current = app->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly);
    if (current && current->property(kLocaleProperty).toString() == locale) return;
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
    }
    if (locale.isEmpty()) return;
    auto* translator = new QTranslator(app);
    translator->setObjectName(kTranslatorName);
    translator->setProperty(kLocaleProperty, locale);
    if (!translator->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}

} // namespace qir
