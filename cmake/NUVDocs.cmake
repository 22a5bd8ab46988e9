# The API reference: Doxygen's HTML of the module's exported headers, made
# from their comments by target nuv_docs into docs/html of the build folder,
# and installed with the package (share/doc/nuvfmulinks/html). Any warning of
# Doxygen, an undocumented public declaration among them, fails the target.
option(NUV_BUILD_DOCS "Build the API reference with Doxygen when it is installed" ON)
if(NUV_BUILD_DOCS)
  find_program(NUV_DOXYGEN doxygen)
  if(NUV_DOXYGEN)
    set(NUV_DOCS_OUTPUT ${CMAKE_BINARY_DIR}/docs)
    set(NUV_DOCS_INPUT
        "${CMAKE_SOURCE_DIR}/NUVFmuLinks/include ${CMAKE_BINARY_DIR}/NUVFmuLinks/include")
    set(NUV_DOCS_STRIP "${CMAKE_SOURCE_DIR}/NUVFmuLinks/include ${CMAKE_BINARY_DIR}/NUVFmuLinks/include")
    configure_file(${CMAKE_CURRENT_LIST_DIR}/doxygen/Doxyfile.in ${NUV_DOCS_OUTPUT}/Doxyfile @ONLY)
    # The old pages go first, so that none of a removed declaration stays.
    add_custom_target(nuv_docs
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${NUV_DOCS_OUTPUT}/html
      COMMAND ${NUV_DOXYGEN} ${NUV_DOCS_OUTPUT}/Doxyfile
      WORKING_DIRECTORY ${NUV_DOCS_OUTPUT}
      COMMENT "API reference (Doxygen)" VERBATIM)
    add_dependencies(nuv_installed nuv_docs)
    install(DIRECTORY ${NUV_DOCS_OUTPUT}/html DESTINATION ${NUV_INSTALL_DOCDIR}
            COMPONENT development)
  else()
    message(STATUS "doxygen not found: no API reference (scripts/setup.sh docs installs it)")
  endif()
endif()
