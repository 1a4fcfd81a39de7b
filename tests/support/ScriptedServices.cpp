/*
 * Answers every dialog and outside call of the program inside tests: each call is appended to the
 * calls list with a kind string, and the answer is taken from the matching queue or field. When a
 * queue runs empty the answer is what a cancelled dialog gives: an empty file name, an invalid
 * colour, or a cancel-like message result. messages, messageTexts and callsOf filter the recorded
 * calls by kind and keep the order in which they were made.
 */
#include "tests/support/ScriptedServices.h"

namespace qirtest {

QList<ScriptedServices::Call> ScriptedServices::messages() const
{
    return callsOf(QStringLiteral("message"));
}

QStringList ScriptedServices::messageTexts() const
{
    QStringList texts;
    for (const Call& c : messages()) texts.append(c.text);
    return texts;
}

QList<ScriptedServices::Call> ScriptedServices::callsOf(const QString& kind) const
{
    QList<Call> result;
    // The calls are filtered in recorded order, so the result keeps the order of the calls.
    for (const Call& c : calls)
        if (c.kind == kind) result.append(c);
    return result;
}

qir::MsgResult ScriptedServices::messageBox(QWidget*, const QString& text, const QString& title,
                                            qir::MsgButtons buttons, qir::MsgIcon icon)
{
    Call c;
    c.kind = QStringLiteral("message");
    c.text = text;
    c.title = title;
    c.buttons = buttons;
    c.icon = icon;
    calls.append(c);
    // A scripted answer is used first. Without one, an Ok box is answered Ok, a Yes/No box No, and
    // any other box Cancel.
    if (!answers.isEmpty()) return answers.dequeue();
    switch (buttons) {
    case qir::MsgButtons::Ok: return qir::MsgResult::Ok;
    case qir::MsgButtons::YesNo: return qir::MsgResult::No;
    default: return qir::MsgResult::Cancel;
    }
}

QString ScriptedServices::openFileName(QWidget*, const qir::FileDialogOptions& options)
{
    Call c;
    c.kind = QStringLiteral("open");
    c.text = options.title;
    c.fileOptions = options;
    calls.append(c);
    // An empty name means the dialog was cancelled.
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedServices::saveFileName(QWidget*, const qir::FileDialogOptions& options)
{
    Call c;
    c.kind = QStringLiteral("save");
    c.text = options.title;
    c.fileOptions = options;
    calls.append(c);
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QColor ScriptedServices::pickColor(QWidget*, const QColor& initial)
{
    Call c;
    c.kind = QStringLiteral("color");
    // The initial colour is recorded by its name, e.g. "#0000aa".
    c.text = initial.name();
    calls.append(c);
    // An invalid QColor is the cancel answer.
    return colours.isEmpty() ? QColor() : colours.dequeue();
}

bool ScriptedServices::openDocument(const QString& pathOrUrl)
{
    Call c;
    c.kind = QStringLiteral("document");
    c.text = pathOrUrl;
    calls.append(c);
    return documentResult;
}

bool ScriptedServices::startProcess(const QString& program, const QStringList& arguments)
{
    return recordProcess(QStringLiteral("process"), program, arguments);
}

bool ScriptedServices::runProcess(const QString& program, const QStringList& arguments)
{
    return recordProcess(QStringLiteral("run"), program, arguments);
}

// startProcess and runProcess share this and differ only by the kind they record; both return
// processResult.
bool ScriptedServices::recordProcess(const QString& kind, const QString& program, const QStringList& arguments)
{
    Call c;
    c.kind = kind;
    c.text = program;
    c.arguments = arguments;
    calls.append(c);
    return processResult;
}

} // namespace qirtest
