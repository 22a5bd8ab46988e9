# What an installed tree offers a host beyond the libraries and headers: the
# CMake package (find_package(NUVFmuLinks)), a pkg-config file per library,
# the programs, and the Debian package made by cpack -G DEB.
include(CMakePackageConfigHelpers)

# The links generator lives with the tests of the browser's large files or
# with the tools; it is installed by its target's name wherever it is made.
if(TARGET nuv_links_generate)
  nuv_install_program(nuv_links_generate)
endif()

# The catalogs, under share/, where the platform looks for them from its own
# folder (NUVMsgCatalog.h).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/msgcatalog DESTINATION ${NUV_INSTALL_DATADIR}
        COMPONENT runtime)

# A MinGW build's programs need the compiler's runtime DLLs beside them.
if(MINGW)
  foreach(runtime_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${runtime_dll}
            DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  endforeach()
endif()

# The changes between versions and the compatibility policy, beside the
# package's copyright file.
install(FILES ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/docs/compatibility.md
        DESTINATION ${NUV_INSTALL_DOCDIR} COMPONENT development)

# The host example with its CMake and pkg-config builds, for a host's
# developer to start from (the package stage builds it from there).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/host DESTINATION ${NUV_INSTALL_DOCDIR}/examples
        COMPONENT development)

# --- CMake package: NUVFmuLinks::NUVFmuLinks and NUVFmuLinks::NUVPlatform ---
install(EXPORT NUVFmuLinksTargets NAMESPACE NUVFmuLinks:: DESTINATION ${NUV_INSTALL_CMAKEDIR}
        COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/NUVFmuLinksConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/NUVFmuLinksConfig.cmake
  INSTALL_DESTINATION ${NUV_INSTALL_CMAKEDIR}
  PATH_VARS NUV_INSTALL_DATADIR)
# A host asking for 0.1 takes any 0.x from 0.1 on: one major version keeps its ABI.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/NUVFmuLinksConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/NUVFmuLinksConfig.cmake
              ${CMAKE_BINARY_DIR}/package/NUVFmuLinksConfigVersion.cmake
        DESTINATION ${NUV_INSTALL_CMAKEDIR} COMPONENT development)

# --- pkg-config: nuvplatform.pc and nuvfmulinks.pc, relative to their folder ---
# The system libraries that a host links with the platform (Windows: COM's
# interface identifiers).
set(NUV_PLATFORM_PC_SYSTEM_LIBS "")
if(WIN32)
  set(NUV_PLATFORM_PC_SYSTEM_LIBS " -luuid")
endif()
nuv_relative_path(NUV_PKGCONFIG_TO_PREFIX ${NUV_INSTALL_PKGCONFIGDIR} .)
foreach(pc IN ITEMS nuvplatform nuvfmulinks)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${CMAKE_BINARY_DIR}/package/${pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/package/${pc}.pc DESTINATION ${NUV_INSTALL_PKGCONFIGDIR}
          COMPONENT development)
endforeach()

# --- Debian packages, the Debian way: the runtime libraries, the development
# files and the programs, each package with its copyright and changelog ---
set(NUV_DEB_RUNTIME libnuvfmulinks${NUV_SOVERSION})
set(NUV_DEB_DEVELOPMENT libnuvfmulinks-dev)
set(NUV_DEB_TOOLS nuvfmulinks-tools)
if(NOT WIN32)
  # Each package's copyright file and changelog, the changelog compressed as
  # Debian wants it (gzip -9n: no name nor time stamp, so the package is
  # reproducible), in share/doc/<package>.
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
                 ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
  execute_process(COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/package/changelog
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/package/changelog.gz
                  RESULT_VARIABLE gzip_result)
  if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip failed to compress the package's changelog")
  endif()
  foreach(component IN ITEMS runtime development tools)
    string(TOUPPER ${component} upper)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${NUV_DEB_${upper}} COMPONENT ${component})
  endforeach()

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME nuvfmulinks)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_VENDOR "NUVFmuLinks developers")
  set(CPACK_PACKAGE_CONTACT "NUVFmuLinks developers <nuvfmulinks@example.org>")
  set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # The packages and cpack's staging folder (_CPack_Packages) go to the build
  # folder, wherever cpack is run from.
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/deb)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL runtime development tools)
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
  set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
  set(CPACK_COMPONENT_TOOLS_DEPENDS runtime)
  # (cpack puts the leading space of each line of a description.)
  string(CONCAT nuv_deb_about
    "NUVFmuLinks is a module of a host application's file menu: filtered,\n"
    "sortable multi-column list widgets, an element displayer, an external-link\n"
    "adapter and a Desk root property extension, over the libraries of its host\n"
    "platform.\n.\n")

  # The libraries and the message catalogs; a shlibs file and the ldconfig
  # trigger for them; dependencies from the binaries (dpkg-shlibdeps).
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${NUV_DEB_RUNTIME})
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
  set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
      "file-menu links module and its host platform\n${nuv_deb_about}This package holds the module and platform libraries and the message\ncatalogs.")

  # The headers, the link-time names, the CMake and pkg-config files, the API
  # reference and the host example.
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${NUV_DEB_DEVELOPMENT})
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
      "file-menu links module and its host platform - development files\n${nuv_deb_about}This package holds the headers, the CMake and pkg-config files, the API\nreference and a host example.")

  # The links browser and the links file generator.
  set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME ${NUV_DEB_TOOLS})
  set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_TOOLS_PACKAGE_SHLIBDEPS ON)
  # dpkg-shlibdeps finds the programs' libraries where cpack stages the
  # runtime package (their dependency comes from the component's).
  set(CPACK_PACKAGE_FILE_NAME nuvfmulinks-${PROJECT_VERSION}-Linux)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
      ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/Linux/DEB/${CPACK_PACKAGE_FILE_NAME}/runtime/usr/${CMAKE_INSTALL_LIBDIR})
  set(CPACK_COMPONENT_TOOLS_DESCRIPTION
      "file-menu links module and its host platform - programs\n${nuv_deb_about}This package holds the links browser and the links file generator.")
  include(CPack)
endif()
