# Writes the menu entry for the prefix being installed and installs it.
# Exec quotes the program only where desktop entries require it (a reserved
# character in the path), since some launchers cannot start a quoted first
# word; inside quotes \ " ` $ get a backslash, a percent sign is doubled, and
# then every backslash is doubled again for the value itself.
set(program "${CMAKE_INSTALL_PREFIX}/bin/QIR")
set(word "${program}")
if(word MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" word "${word}")
  string(REPLACE "\"" "\\\"" word "${word}")
  string(REPLACE "`" "\\`" word "${word}")
  string(REPLACE "$" "\\$" word "${word}")
  set(word "\"${word}\"")
endif()
if(program MATCHES "%")
  # GLib looks for the program before it undoes "%%", and finds none under the
  # doubled name; env is found, and GLib hands it the path with one "%".
  string(REPLACE "%" "%%" word "${word}")
  set(word "env ${word}")
endif()
string(REPLACE "\\" "\\\\" word "${word}")
set(QIR_EXEC "${word} %f")
configure_file("${QIR_DESKTOP_TEMPLATE}" "${QIR_DESKTOP_FILE}" @ONLY)
file(INSTALL "${QIR_DESKTOP_FILE}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
