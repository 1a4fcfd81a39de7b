/*
 * Records the explorer control's signals as "Name argument" lines in the public events list, in
 * the order they arrive. Every connection uses this object as its context, and the object is
 * parented to the control, so it goes away with the control and its slots stop with it. note
 * builds each line, shortened replaces the folder root by "~", and take or takeWithoutProgress
 * hand the lines over and start the list afresh.
 */
#include "tests/host/explorer/ExplorerEvents.h"

namespace qirtest {

using host::ctlExplorer;

ExplorerEvents::ExplorerEvents(ctlExplorer& control, const QString& root, bool withInput)
    : QObject(&control), m_root(root)
{
    // Three factories build slots for the usual signal shapes: text passes a path through
    // shortened, number writes a qint32 in decimal, plain writes the bare name. The name is
    // captured as a pointer, so only string literals belong here.
    const auto text = [this](const char* name) { return [this, name](const QString& value) { note(QLatin1String(name), shortened(value)); }; };
    const auto number = [this](const char* name) { return [this, name](qint32 value) { note(QLatin1String(name), QString::number(value)); }; };
    const auto plain = [this](const char* name) { return [this, name] { note(QLatin1String(name)); }; };
    connect(&control, &ctlExplorer::Change, this, plain("Change"));
    connect(&control, &ctlExplorer::Click, this, plain("Click"));
    connect(&control, &ctlExplorer::DblClick, this, plain("DblClick"));
    connect(&control, &ctlExplorer::ColumnClick, this, number("ColumnClick"));
    connect(&control, &ctlExplorer::DriveNotReady, this, text("DriveNotReady"));
    connect(&control, &ctlExplorer::FolderClick, this, text("FolderClick"));
    connect(&control, &ctlExplorer::FolderDblClick, this, text("FolderDblClick"));
    connect(&control, &ctlExplorer::FolderExpand, this, text("FolderExpand"));
    connect(&control, &ctlExplorer::FolderCollapse, this, text("FolderCollapse"));
    connect(&control, &ctlExplorer::FileClick, this, text("FileClick"));
    connect(&control, &ctlExplorer::FileDblClick, this, text("FileDblClick"));
    connect(&control, &ctlExplorer::RootClick, this, number("RootClick"));
    connect(&control, &ctlExplorer::RootDblClick, this, number("RootDblClick"));
    connect(&control, &ctlExplorer::RootExpand, this, number("RootExpand"));
    connect(&control, &ctlExplorer::RootCollapse, this, number("RootCollapse"));
    connect(&control, &ctlExplorer::Progress, this, [this](qint16 percent) { note(QStringLiteral("Progress"), QString::number(percent)); });
    connect(&control, &ctlExplorer::FolderCheck, this, [this](const QString& folder, bool value) {
        // The check signals add their bool as " on" or " off" after the path or root number, as in
        // "FileCheck ~/a.txt on".
        note(QStringLiteral("FolderCheck"), shortened(folder) + (value ? QStringLiteral(" on") : QStringLiteral(" off")));
    });
    connect(&control, &ctlExplorer::FileCheck, this, [this](const QString& file, bool value) {
        note(QStringLiteral("FileCheck"), shortened(file) + (value ? QStringLiteral(" on") : QStringLiteral(" off")));
    });
    connect(&control, &ctlExplorer::RootCheck, this, [this](qint32 root, bool value) {
        note(QStringLiteral("RootCheck"), QString::number(root) + (value ? QStringLiteral(" on") : QStringLiteral(" off")));
    });
    // Without withInput the key and mouse signals are never connected, so nothing from them
    // reaches events.
    if (!withInput) return;
    // The relays pass their arguments by reference; these slots read only the first (key code or
    // button) and change none of them, so a key 13 is written "KeyDown 13".
    connect(&control, &ctlExplorer::KeyDown, this, [this](qint16& code, qint16&) { note(QStringLiteral("KeyDown"), QString::number(code)); });
    connect(&control, &ctlExplorer::KeyUp, this, [this](qint16& code, qint16&) { note(QStringLiteral("KeyUp"), QString::number(code)); });
    connect(&control, &ctlExplorer::MouseDown, this, [this](qint16& button, qint16&, float&, float&) { note(QStringLiteral("MouseDown"), QString::number(button)); });
    connect(&control, &ctlExplorer::MouseUp, this, [this](qint16& button, qint16&, float&, float&) { note(QStringLiteral("MouseUp"), QString::number(button)); });
}

void ExplorerEvents::note(const QString& name, const QString& argument)
{
    // An argument that formats as empty gives the name alone, with no trailing space.
    events.append(argument.isEmpty() ? name : name + QLatin1Char(' ') + argument);
}

QString ExplorerEvents::shortened(const QString& path) const
{
    // The test is a plain text prefix: with root "/tmp/x", "/tmp/x/a" becomes "~/a", the root
    // itself becomes "~", and "/tmp/xy" becomes "~y".
    return path.startsWith(m_root) ? QLatin1Char('~') + path.mid(m_root.size()) : path;
}

QStringList ExplorerEvents::take()
{
    QStringList taken;
    // Swapping hands over the recorded lines and leaves events empty in one step.
    taken.swap(events);
    return taken;
}

QStringList ExplorerEvents::takeWithoutProgress()
{
    QStringList taken = take();
    // remove_if keeps the other events in their order; any event whose text begins with "Progress"
    // is dropped.
    taken.erase(std::remove_if(taken.begin(), taken.end(), [](const QString& e) { return e.startsWith(QLatin1String("Progress")); }),
                taken.end());
    return taken;
}

} // namespace qirtest
