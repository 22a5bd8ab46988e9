# Where an installed tree keeps each part (relative to its prefix), and the
# relative paths that let the installed binaries find each other from their
# own folders, whatever the prefix and wherever it is moved.
set(NUV_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
set(NUV_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/nuvfmulinks)
set(NUV_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/nuvfmulinks)
set(NUV_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/NUVFmuLinks)
set(NUV_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# Shared libraries: lib/ on ELF systems; on Windows the DLLs lie with the
# programs in bin/ (where the system looks for them) and lib/ keeps the
# import libraries.
if(WIN32)
  set(NUV_INSTALL_SHLIBDIR ${CMAKE_INSTALL_BINDIR})
else()
  set(NUV_INSTALL_SHLIBDIR ${CMAKE_INSTALL_LIBDIR})
endif()

foreach(folder IN ITEMS CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${folder}}")
    message(FATAL_ERROR "${folder} (${${folder}}) must be relative to the prefix: "
                        "the installed tree is relocatable")
  endif()
endforeach()

# nuv_relative_path(<variable> <from> <to>): the path from folder <from> to
# <to>, both relative to one prefix; "." when they are one folder.
function(nuv_relative_path variable from to)
  file(RELATIVE_PATH path /nuv-prefix/${from} /nuv-prefix/${to})
  string(REGEX REPLACE "/$" "" path "${path}")
  if(path STREQUAL "")
    set(path .)
  endif()
  set(${variable} ${path} PARENT_SCOPE)
endfunction()

# From the platform library's folder to the catalogs, installed and in the
# build tree (where every binary lies in bin/).
nuv_relative_path(NUV_INSTALLED_RESOURCE_PATH ${NUV_INSTALL_SHLIBDIR} ${NUV_INSTALL_DATADIR})
file(RELATIVE_PATH NUV_BUILD_RESOURCE_PATH ${CMAKE_LIBRARY_OUTPUT_DIRECTORY} ${NUV_RESOURCE_DIR})
# From the programs' folder to the libraries' (the programs' RPATH) and to the
# shared data (the links browser's sample).
nuv_relative_path(NUV_BIN_TO_LIB ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR})
nuv_relative_path(NUV_BIN_TO_DATA ${CMAKE_INSTALL_BINDIR} ${NUV_INSTALL_DATADIR})

# Every target that the install rules install: what a build must make before
# cmake --install (the package stage builds only this).
add_custom_target(nuv_installed)

# nuv_install_program(<target>): installs a program in bin/; on ELF systems
# it finds the project's libraries through an RPATH relative to its own file.
function(nuv_install_program target)
  if(NOT WIN32)
    set_property(TARGET ${target} PROPERTY INSTALL_RPATH "$ORIGIN/${NUV_BIN_TO_LIB}")
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
  add_dependencies(nuv_installed ${target})
endfunction()

# nuv_install_library(<target> <header folder> <headers...>): installs a
# shared library of the export set, with its ABI version, and its public
# headers in include/<header folder>.
function(nuv_install_library target header_folder)
  set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION}
                                             SOVERSION ${NUV_SOVERSION})
  if(NOT WIN32)
    # Beside the platform library, whoever loads the module.
    set_property(TARGET ${target} PROPERTY INSTALL_RPATH "$ORIGIN")
  endif()
  target_include_directories(${target} INTERFACE
    $<INSTALL_INTERFACE:${NUV_INSTALL_INCLUDEDIR}/${header_folder}>)
  add_dependencies(nuv_installed ${target})
  install(TARGETS ${target} EXPORT NUVFmuLinksTargets
    LIBRARY DESTINATION ${NUV_INSTALL_SHLIBDIR} COMPONENT runtime
            NAMELINK_COMPONENT development
    RUNTIME DESTINATION ${NUV_INSTALL_SHLIBDIR} COMPONENT runtime
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
  install(FILES ${ARGN} DESTINATION ${NUV_INSTALL_INCLUDEDIR}/${header_folder}
          COMPONENT development)
endfunction()
