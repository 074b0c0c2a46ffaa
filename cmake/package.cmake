# The Debian package: `cpack -G DEB` in a build folder makes planovix_VERSION_ARCH.deb of what
# `cmake --install` installs, under /usr. The shared libraries the programs link are declared
# by dpkg-shlibdeps, so a library linked later joins the dependencies by itself; what the
# programs use without linking it is declared here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME planovix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR PLANOVIX)
set(PLANOVIX_PACKAGE_MAINTAINER "PLANOVIX developers <planovix@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${PLANOVIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PLANOVIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and editor of Jw_cad (JWW) drawings")
# One string: the lines after the summary form the package's long description.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "PLANOVIX opens, shows, prints and edits the drawings of Jw_cad (.jww), the figure files\n"
    "(.jws) and their settings files. planovix-cli reads, converts and renders drawings from\n"
    "scripts, and makes the previews file managers show of .jww files.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Japanese drawing texts need Japanese fonts; the font mapping picks the IPA fonts by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic | fonts-ipaexfont-gothic, fonts-ipafont-mincho | fonts-ipaexfont-mincho")
# The Japanese texts of Qt's own dialogs; the desktop's databases, which pick up the MIME type,
# the desktop entry and the icon through their triggers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, shared-mime-info, desktop-file-utils")
include(CPack)
