# The Debian package (scripts/package): quillon-mini_<version>_<arch>.deb,
# installing under /usr. The shared libraries' packages come from
# dpkg-shlibdeps; Hunspell is opened at run time, so its library and the
# en_US dictionary the shipped data links to are named here.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon-mini)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spell checker for program source code")
# The long description as the control file shows it: lines of at most 79
# characters after the short first line.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "QuillonMini checks with Hunspell dictionaries only the words that people"
  "write for people in source code: comments, documentation comments, string"
  "literals and the text of markup, never identifiers or keywords."
  "quillon-mini is the window; quillon-check checks files and folders for CI.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(QM_PACKAGE_MAINTAINER "QuillonMini developers <quillon-mini@example.org>" CACHE STRING "The Debian package's maintainer")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libhunspell-1.7-0, hunspell-en-us")
find_program(QM_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QM_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(WARNING "dpkg-shlibdeps not found: the package names only Hunspell among its dependencies")
endif()

include(CPack)
