# The desktop front end's cases, built where the front end is (Qt 6 found).
if(TARGET NUVDialogQt)
  target_sources(nuv-bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NUVBenchQtCases.cpp)
  target_link_libraries(nuv-bench PRIVATE NUVDialogQt)
endif()
