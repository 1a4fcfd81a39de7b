#pragma once

// The file association with the desktop, in the freedesktop form: a
// shared-mime-info package that gives the extension a file type, a desktop
// entry that opens such files with the program, and that entry as the type's
// default application, all in the user's own folders:
//
//   <data>/mime/packages/<ProgID>.xml           the type, its description and glob
//   <data>/applications/<ProgID>.desktop        the open command (hidden from menus)
//   <data>/<ProgID>/QIR                         a link to the program, which the command names
//   <data>/icons/hicolor/48x48/apps/<ProgID>.png the files' icon, when one is given
//   <config>/mimeapps.list                      [Default Applications] type=<ProgID>.desktop;
//
// <data> is $XDG_DATA_HOME (~/.local/share), <config> $XDG_CONFIG_HOME
// (~/.config). The type is "application/x-" followed by the ProgID in lower
// case with its dots as hyphens. After each change update-mime-database
// rebuilds the user's MIME database, through the dialog services.
//
// The command names the link, not the program: desktops read the program's
// word of a command in ways that cannot all be met by one spelling of every
// path. GLib looks for the program before it undoes "%%", so a percent sign
// has no spelling there; xdg-utils on its own takes the first word as it
// stands, quotes and all. The link's own path needs neither quotes nor "%%"
// (in a data folder whose path needs none), and the program, started through
// it, still finds its plug-ins beside its real file.
//
// Everything of ours is named by the ProgID; other programs' packages, entries
// and lines of mimeapps.list are never touched, byte for byte.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace host {

// The MIME type that stands for a ProgID ("QIR.FileColourScheme" gives
// "application/x-qir-filecolourscheme").
QString AssociationMimeType(const QString& progId);

// The desktop file id of a ProgID's entry ("QIR.FileColourScheme.desktop").
QString AssociationDesktopId(const QString& progId);

// The program that the association registers: the running one, by its full
// path as the file system names it (links resolved, bytes as they are), so an
// installed program registers its installed place.
QByteArray ProgramPath();

struct AssociationResult {
    // What failed, in the words of the file or program concerned.
    QStringList faults;

    bool done() const { return faults.isEmpty(); }
};

// The link that the desktop entry of the ProgID starts.
QString AssociationProgramLink(const QString& progId);

// Makes program the opener of the files with the extension (with its leading
// dot): writes the package (description, the glob "*" + extension, weighted so
// that it wins over another type's claim on the same extension, the icon when
// it is not null), the link to program (any bytes), the desktop entry with the
// open command (the link, quoted only where desktop entries require it, then
// the command trimmed, or the file when the command is empty), makes that
// entry the type's default and rebuilds the MIME database. Nothing happens for
// an empty ProgID.
AssociationResult CreateAssociation(const QString& progId, const QString& extension, const QString& description,
                                    const QImage& icon, const QString& command,
                                    const QByteArray& program = ProgramPath());

// Takes away the package, the desktop entry, the link and the icon of the
// ProgID and its entry's id from every list of mimeapps.list (a group that
// this leaves empty goes too; every other line stays as it is), then rebuilds
// the MIME database when the package was there. What is not there is passed
// over, so with nothing registered nothing changes.
// Returns what failed, in the words of the file or program concerned.
QStringList RemoveAssociation(const QString& progId);

// The MIME type that the desktop's MIME database (the user's and the
// system's, as update-mime-database left them) gives a file with the
// extension, or "" when no type claims it: whether some program owns it.
QString ExtensionOwner(const QString& extension);

// How a desktop finds the application of a type.
enum class DesktopLookup {
    // GLib's, which the desktops built on it share (KDE's reads the same
    // lists): the first usable entry of the type's defaults in the
    // mimeapps.list files (and each applications folder's defaults.list),
    // else of its added associations there, else an entry that names the
    // type in its MimeType key (which GLib learns from the desktop database's
    // cache), entries that a [Removed Associations] list takes away excepted.
    // An entry is usable when it is not hidden and the program of its TryExec
    // and the first word of its Exec, quotes undone but "%%" not, are found.
    GLib,
    // xdg-utils' own, where no desktop is known (xdg-mime query default,
    // which xdg-open follows): the first entry of the type's first default
    // line in each mimeapps.list, taken when the first word of its Exec, as
    // it stands, names a program; else defaults.list and mimeinfo.cache;
    // else the entry naming the type with the highest InitialPreference.
    XdgUtils,
};

// What the desktop opens files with the extension with: the type that claims
// them and that type's application, as the lookup finds it. Empty fields when
// nothing claims the files or no application opens the type.
struct ExtensionClaim {
    QString type;
    QString desktopId;
    QString name; // the entry's Name in the language, or its plain Name

    // The application's name, else the type.
    QString who() const { return name.isEmpty() ? type : name; }
};
ExtensionClaim ClaimOfExtension(const QString& extension, const QString& language,
                                DesktopLookup lookup = DesktopLookup::GLib);

} // namespace host
