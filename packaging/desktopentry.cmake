# Writes the menu entry for the prefix being installed and installs it.
# Exec quotes the program as desktop entries require, so any prefix works:
# \ " ` $ get a backslash, % is doubled, and then every backslash is doubled
# again for the value itself.
set(program "${CMAKE_INSTALL_PREFIX}/bin/QIR")
string(REPLACE "\\" "\\\\" program "${program}")
string(REPLACE "\"" "\\\"" program "${program}")
string(REPLACE "`" "\\`" program "${program}")
string(REPLACE "$" "\\$" program "${program}")
string(REPLACE "%" "%%" program "${program}")
string(REPLACE "\\" "\\\\" program "${program}")
set(QIR_EXEC "\"${program}\" %f")
configure_file("${QIR_DESKTOP_TEMPLATE}" "${QIR_DESKTOP_FILE}" @ONLY)
file(INSTALL "${QIR_DESKTOP_FILE}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
