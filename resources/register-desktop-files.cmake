# Runs at install time: tells the desktop about the new entry, MIME type and icon, when the
# tools for it are present (they are not on a build machine without a desktop).
# A staged install (DESTDIR, for a package) leaves this to the package's own install step.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(prefix "${CMAKE_INSTALL_PREFIX}")
find_program(UPDATE_MIME update-mime-database)
find_program(UPDATE_DESKTOP update-desktop-database)
find_program(UPDATE_ICONS gtk-update-icon-cache)
if(UPDATE_MIME AND EXISTS "${prefix}/share/mime/packages")
  execute_process(COMMAND ${UPDATE_MIME} "${prefix}/share/mime")
endif()
if(UPDATE_DESKTOP AND EXISTS "${prefix}/share/applications")
  execute_process(COMMAND ${UPDATE_DESKTOP} -q "${prefix}/share/applications")
endif()
if(UPDATE_ICONS AND EXISTS "${prefix}/share/icons/hicolor/index.theme")
  execute_process(COMMAND ${UPDATE_ICONS} -q -t "${prefix}/share/icons/hicolor")
endif()
