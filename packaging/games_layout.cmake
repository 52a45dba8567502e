# Run by CPack on the .deb's staged files before it packs them: a package of Debian's games
# section keeps its programs in /usr/games, which Debian's PATH holds.
if(IS_DIRECTORY ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin)
  file(RENAME ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games)
endif()
