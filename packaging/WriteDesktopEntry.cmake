# Run by `cmake --install`: writes the desktop entry with the installed program's absolute path,
# which is known only then (the prefix may be given to the install step), and installs it.
# Expects VQ_DESKTOP_TEMPLATE and VQ_DESKTOP_WORK (a folder of the build tree).

# The path quoted as a desktop entry's Exec key wants it: in double quotes, with " ` $ and \
# escaped by a backslash (itself written twice, as in every value), and % written twice.
set(path "${CMAKE_INSTALL_PREFIX}/bin/vequant")
string(REPLACE "\\" "\\\\\\\\" path "${path}")
foreach(c "\"" "`" "$")
  string(REPLACE "${c}" "\\\\${c}" path "${path}")
endforeach()
string(REPLACE "%" "%%" path "${path}")
set(VQ_DESKTOP_EXEC "\"${path}\"")

configure_file("${VQ_DESKTOP_TEMPLATE}" "${VQ_DESKTOP_WORK}/vequant.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${VQ_DESKTOP_WORK}/vequant.desktop")
