# Writes the menu entry for the prefix being installed and installs it.
# Exec quotes the program only where desktop entries require it (a reserved
# character in the path), since some launchers cannot start a quoted first
# word; inside quotes \ " ` $ get a backslash, and then every backslash is
# doubled again for the value itself.
set(program "${CMAKE_INSTALL_PREFIX}/bin/QIR")
if(program MATCHES "%")
  # GLib looks the program up under the doubled %% and drops the entry, and a
  # single % is read as a field code: no Exec line can name such a path.
  message(WARNING "The menu entry cannot start ${program}: desktop launchers do not take a % in the program's path. Install under a prefix without %.")
endif()
if(program MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" program "${program}")
  string(REPLACE "\"" "\\\"" program "${program}")
  string(REPLACE "`" "\\`" program "${program}")
  string(REPLACE "$" "\\$" program "${program}")
  string(REPLACE "\\" "\\\\" program "${program}")
  set(program "\"${program}\"")
endif()
set(QIR_EXEC "${program} %f")
configure_file("${QIR_DESKTOP_TEMPLATE}" "${QIR_DESKTOP_FILE}" @ONLY)
file(INSTALL "${QIR_DESKTOP_FILE}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
