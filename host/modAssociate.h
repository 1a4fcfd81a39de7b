#pragma once

// The file association with the desktop, in the freedesktop form: a
// shared-mime-info package that gives the extension a file type, a desktop
// entry that opens such files with the program, and that entry as the type's
// default application, all in the user's own folders:
//
//   <data>/mime/packages/<ProgID>.xml           the type, its description and glob
//   <data>/applications/<ProgID>.desktop        the open command (hidden from menus)
//   <data>/icons/hicolor/48x48/apps/<ProgID>.png the files' icon, when one is given
//   <config>/mimeapps.list                      [Default Applications] type=<ProgID>.desktop;
//
// <data> is $XDG_DATA_HOME (~/.local/share), <config> $XDG_CONFIG_HOME
// (~/.config). The type is "application/x-" followed by the ProgID in lower
// case with its dots as hyphens. After each change update-mime-database
// rebuilds the user's MIME database, through the dialog services.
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

// Why no desktop can start a program from a path through a desktop entry.
enum class ProgramPathFault {
    None,
    // Desktop entries are UTF-8 text.
    NotUtf8,
    // The rules allow no control characters but tab, newline and carriage
    // return, which have escapes.
    ControlCharacter,
    // A percent sign must be written "%%"; GLib looks for the program before
    // it undoes that, by the doubled name, finds none and drops the entry.
    PercentSign,
};
ProgramPathFault FaultOfProgramPath(const QByteArray& program);

struct AssociationResult {
    // Set when the program's path was refused; nothing was written then.
    ProgramPathFault refused = ProgramPathFault::None;
    // What failed, in the words of the file or program concerned.
    QStringList faults;

    bool done() const { return refused == ProgramPathFault::None && faults.isEmpty(); }
};

// Makes program the opener of the files with the extension (with its leading
// dot): writes the package (description, the glob "*" + extension, weighted so
// that it wins over another type's claim on the same extension, the icon when
// it is not null), the desktop entry with the open command (the program,
// quoted only where desktop entries require it, then the command trimmed, or
// the file when the command is empty), makes that entry the type's default
// and rebuilds the MIME database. Nothing happens for an empty ProgID, nor
// for a program that no desktop could start (see FaultOfProgramPath).
AssociationResult CreateAssociation(const QString& progId, const QString& extension, const QString& description,
                                    const QImage& icon, const QString& command,
                                    const QByteArray& program = ProgramPath());

// Takes away the package, the desktop entry and the icon of the ProgID and
// its entry's id from every list of mimeapps.list (a group that this leaves
// empty goes too; every other line stays as it is), then rebuilds the MIME
// database when the package was there. What is not there is passed over, so
// with nothing registered nothing changes.
// Returns what failed, in the words of the file or program concerned.
QStringList RemoveAssociation(const QString& progId);

// The MIME type that the desktop's MIME database (the user's and the
// system's, as update-mime-database left them) gives a file with the
// extension, or "" when no type claims it: whether some program owns it.
QString ExtensionOwner(const QString& extension);

// What the desktop opens files with the extension with: the type that claims
// them and that type's application, as the desktop finds it: the first
// installed entry of the type's defaults in the mimeapps.list files, else of
// its added associations there, else an entry that names the type in its
// MimeType key (entries that a [Removed Associations] list takes away
// excepted). Empty fields when nothing claims the files or no application
// opens the type.
struct ExtensionClaim {
    QString type;
    QString desktopId;
    QString name; // the entry's Name in the language, or its plain Name

    // The application's name, else the type.
    QString who() const { return name.isEmpty() ? type : name; }
};
ExtensionClaim ClaimOfExtension(const QString& extension, const QString& language);

} // namespace host
