# `cmake --install` and the Debian package: the programs in bin/, the shipped
# data in share/quillon-mini/data/, the desktop entry, the icon, the man
# pages, and the licence and changelog in share/doc/quillon-mini/. The
# programs find their data as ../share/quillon-mini/data/ from their own
# folder (persistence/InstalledData.h), so bin/ and share/ stay side by side
# under the prefix.

set(QM_SYSTEM_HUNSPELL /usr/share/hunspell CACHE PATH "The system's Hunspell dictionaries, which the installed en_US links to")
set(qm_shipped share/quillon-mini/data)
set(qm_doc share/doc/quillon-mini)

# Folders as Debian wants them, whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# A file compressed as Debian keeps man pages and changelogs (gzip -9n: the
# same bytes on every build), built with the program target.
function(qm_gzip source output target program)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND sh -c "gzip -9n -c '${source}' > '${output}'"
    DEPENDS ${source}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
  # Built with its program, however the program is asked for.
  add_dependencies(${program} ${target})
endfunction()

function(qm_man_page program)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  qm_gzip(${CMAKE_CURRENT_SOURCE_DIR}/packaging/man/${program}.1 ${page} qm_man_${program} ${program})
  install(FILES ${page} DESTINATION share/man/man1)
endfunction()

install(TARGETS quillon-check RUNTIME DESTINATION bin)
qm_man_page(quillon-check)

# The licence as Debian's machine-readable copyright file, and the changelog.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright DESTINATION ${qm_doc})
qm_gzip(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz qm_changelog quillon-check)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${qm_doc})

# The data folder's files; en_US is the system's (hunspell-en-us), linked
# rather than copied so that it follows the system's updates. The link is
# relative to where it lies (../../hunspell/ under /usr), as Debian wants
# links within one top folder.
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/data/ DESTINATION ${qm_shipped})
install(CODE "
  file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${qm_shipped}\" \"${QM_SYSTEM_HUNSPELL}\")
  foreach(name en_US.aff en_US.dic)
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${qm_shipped}/\${name}\")
    message(STATUS \"Installing: \${link} -> \${target}/\${name}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"\${target}/\${name}\" \"\${link}\" SYMBOLIC)
  endforeach()")

if(TARGET quillon-mini)
  install(TARGETS quillon-mini RUNTIME DESTINATION bin)
  qm_man_page(quillon-mini)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/quillon-mini.desktop DESTINATION share/applications)
  # scripts/make-icons draws them.
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons/${size}x${size}/quillon-mini.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()
