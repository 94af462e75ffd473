# `cmake --install` and the Debian package: the programs in bin/, the shipped
# data in share/quillon-mini/data/, the desktop entry, the icon and the man
# pages. The programs find their data as ../share/quillon-mini/data/ from
# their own folder (persistence/InstalledData.h), so bin/ and share/ stay
# side by side under the prefix.

set(QM_SYSTEM_HUNSPELL /usr/share/hunspell CACHE PATH "The system's Hunspell dictionaries, which the installed en_US links to")
set(qm_shipped share/quillon-mini/data)

# The man pages go in compressed, as Debian keeps them (gzip -n: the same
# bytes on every build).
function(qm_man_page program)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9n -c '${CMAKE_CURRENT_SOURCE_DIR}/packaging/man/${program}.1' > '${page}'"
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/man/${program}.1
    VERBATIM)
  add_custom_target(qm_man_${program} ALL DEPENDS ${page})
  # Built with its program, however the program is asked for.
  add_dependencies(${program} qm_man_${program})
  install(FILES ${page} DESTINATION share/man/man1)
endfunction()

install(TARGETS quillon-check RUNTIME DESTINATION bin)
qm_man_page(quillon-check)

# The data folder's files; en_US is the system's (hunspell-en-us), linked
# rather than copied so that it follows the system's updates. The user's data
# folder gets the links too.
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/data/ DESTINATION ${qm_shipped})
install(CODE "
  foreach(name en_US.aff en_US.dic)
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${qm_shipped}/\${name}\")
    message(STATUS \"Installing: \${link} -> ${QM_SYSTEM_HUNSPELL}/\${name}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"${QM_SYSTEM_HUNSPELL}/\${name}\" \"\${link}\" SYMBOLIC)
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
