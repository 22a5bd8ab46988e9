# What the components tests start or load besides their own binary, built
# beside it in the bin folder: a host program that knows no header of the
# library, and two small test modules. Included from tests/CMakeLists.txt.
if(TARGET components_tests)
  # Loads libNUVFmuLinks by name, reaches its extension through
  # QueryInterface alone, and unloads it for real.
  add_executable(components_host ${CMAKE_CURRENT_LIST_DIR}/NUVComponentsHost.cpp)
  target_link_libraries(components_host PRIVATE NUVPlatform nuv_options)
  nuv_run_under_valgrind(components_host)

  # Two modules of one source: NUVTestGoodModule's marker answers 1,
  # NUVTestBadMarker's 0. Each makes one dictionary entry at load.
  foreach(module_marker NUVTestGoodModule:1 NUVTestBadMarker:0)
    string(REPLACE ":" ";" module_marker ${module_marker})
    list(GET module_marker 0 module_name)
    list(GET module_marker 1 marker_value)
    add_library(${module_name} MODULE ${CMAKE_CURRENT_LIST_DIR}/NUVTestModule.cpp)
    target_link_libraries(${module_name} PRIVATE NUVPlatform nuv_options)
    target_compile_definitions(${module_name} PRIVATE
      NUV_TEST_MODULE_NAME=${module_name} NUV_TEST_MODULE_MARKER=${marker_value})
    add_dependencies(components_tests ${module_name})
  endforeach()
  add_dependencies(components_tests components_host NUVFmuLinks)
endif()
