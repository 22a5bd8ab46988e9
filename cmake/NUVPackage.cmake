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

# --- Debian package ---
if(NOT WIN32)
  # The package's copyright file and its changelog, compressed as Debian
  # wants it (gzip -9n: no name nor time stamp, so the package is reproducible).
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
                 ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
  execute_process(COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/package/changelog
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/package/changelog.gz
                  RESULT_VARIABLE gzip_result)
  if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip failed to compress the package's changelog")
  endif()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
          DESTINATION ${NUV_INSTALL_DOCDIR} COMPONENT runtime)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME nuvfmulinks)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_VENDOR "NUVFmuLinks developers")
  set(CPACK_PACKAGE_CONTACT "NUVFmuLinks developers <nuvfmulinks@example.org>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file-menu links module and its host platform")
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "NUVFmuLinks is a module of a host application's file menu: filtered,\n"
    "sortable multi-column list widgets, an element displayer, an external-link\n"
    "adapter and a Desk root property extension. The package holds the module\n"
    "and the platform libraries, their headers, CMake and pkg-config files, the\n"
    "message catalogs, the links browser and the links file generator.")
  set(CPACK_DEBIAN_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  # Dependencies from the binaries (dpkg-shlibdeps); a shlibs file and the
  # ldconfig trigger for the package's own libraries.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
  include(CPack)
endif()
