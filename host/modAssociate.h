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
// and defaults are never touched.

#include <QImage>
#include <QString>
#include <QStringList>

namespace host {

// The MIME type that stands for a ProgID ("QIR.FileColourScheme" gives
// "application/x-qir-filecolourscheme").
QString AssociationMimeType(const QString& progId);

// The program that the association registers: the running one, by its full
// path (links resolved), so an installed program registers its installed place.
QString ProgramPath();

// Makes program the opener of the files with the extension (with its leading
// dot): writes the package (description, the glob "*" + extension, weighted so
// that it wins over another type's claim on the same extension, the icon when
// it is not null), the desktop entry with the open command (the program,
// quoted as desktop entries require, then the command trimmed, or the file
// when the command is empty), makes that entry the type's default and
// rebuilds the MIME database. Nothing happens for an empty ProgID.
// Returns what failed, in the words of the file or program concerned; empty
// when everything was done.
QStringList CreateAssociation(const QString& progId, const QString& extension, const QString& description,
                              const QImage& icon, const QString& command, const QString& program = ProgramPath());

// Takes away the package, the desktop entry and the icon of the ProgID and its
// entry from the defaults of mimeapps.list (other applications listed there
// stay), then rebuilds the MIME database when the package was there. What is
// not there is passed over, so with nothing registered nothing changes.
// Returns what failed, as CreateAssociation does.
QStringList RemoveAssociation(const QString& progId);

// The MIME type that the desktop's MIME database (the user's and the
// system's, as update-mime-database left them) gives a file with the
// extension, or "" when no type claims it: whether some program owns it.
QString ExtensionOwner(const QString& extension);

} // namespace host
