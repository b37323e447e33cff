# The Debian package of Quorvel, built with `cpack -G DEB` in a build
# directory: the program, its desktop entry, icons and metainfo under /usr,
# so that the menu entry's Exec=quorvel finds /usr/bin/quorvel.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvel developers")
set(CPACK_PACKAGE_CONTACT "Quorvel developers <quorvel@example.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME quorvel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for a certificate authority's fee-payment guide")
# Lines as dpkg shows them: CPack indents each one under the summary.
set(CPACK_PACKAGE_DESCRIPTION [[
Quorvel shows the certificate authority's fee-payment guide page for one
certificate in a small window with an embedded browser. A certificate
program starts it with the certificate's serial or reference number and
the id of one of its windows; Quorvel opens the payment page over https
and tells that program when its window closes.]])
# CPack asks dpkg --print-architecture for the architecture when none is set.

# dpkg-shlibdeps finds the libraries the program links. The engine also
# needs what it loads or starts at run time, which the program does not link:
set(quorvel_runtime_depends
  # QtWebEngineProcess, the engine's renderer and network processes (Debian
  # 12's shlibs for the engine library happen to name it too)
  libqt6webenginecore6-bin
  # Korean text on the payment page and in message boxes
  fonts-nanum
  # Qt's own texts (message box buttons, the file and print dialogs) in Korean
  qt6-translations-l10n
  # Qt's platform plugins that libqt6gui6 (which holds the xcb one) only recommends
  qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${quorvel_runtime_depends})

include(CPack)
