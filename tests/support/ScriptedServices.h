#pragma once

#include "platform/uiservices.h"

#include <QList>
#include <QQueue>

namespace qirtest {

// Stands in for every dialog of the program: records each call and gives the
// scripted answer, or the "cancel" answer when none is left.
class ScriptedServices final : public qir::UiServices {
public:
    struct Call {
        QString kind; // "message", "open", "save", "color", "document", "process", "run"
        QString text; // message text, dialog title, path or program
        QString title;
        qir::MsgButtons buttons = qir::MsgButtons::Ok;
        qir::MsgIcon icon = qir::MsgIcon::None;
        QStringList arguments;
        qir::FileDialogOptions fileOptions;
    };

    ScriptedServices()
        : m_previous(qir::servicesReplacement())
    {
        qir::setServices(this);
    }
    ~ScriptedServices() override { qir::setServices(m_previous); }

    QQueue<qir::MsgResult> answers;
    QQueue<QString> fileNames;
    QQueue<QColor> colours;
    bool documentResult = true;
    bool processResult = true; // the answer of startProcess and runProcess
    QList<Call> calls;

    QList<Call> messages() const;
    // The texts of the messages, in the order they were shown.
    QStringList messageTexts() const;

    qir::MsgResult messageBox(QWidget*, const QString& text, const QString& title, qir::MsgButtons buttons,
                              qir::MsgIcon icon) override;
    QString openFileName(QWidget*, const qir::FileDialogOptions& options) override;
    QString saveFileName(QWidget*, const qir::FileDialogOptions& options) override;
    QColor pickColor(QWidget*, const QColor& initial) override;
    bool openDocument(const QString& pathOrUrl) override;
    bool startProcess(const QString& program, const QStringList& arguments) override;
    bool runProcess(const QString& program, const QStringList& arguments) override;
    // The calls of one kind.
    QList<Call> callsOf(const QString& kind) const;

private:
    bool recordProcess(const QString& kind, const QString& program, const QStringList& arguments);

    qir::UiServices* m_previous;
};

} // namespace qirtest
