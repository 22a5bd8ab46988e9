# The desktop front end's cases, built where the front end is (Qt 6 found).
if(TARGET NUVDialogQt)
  target_sources(nuv-bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NUVBenchQtCases.cpp)
  target_link_libraries(nuv-bench PRIVATE NUVDialogQt)
endif()
# The desktop browser's window driven as a person would, with the longest
# gap of its event loop per action (a program of its own: it loads the
# module and runs one window).
if(TARGET nuv_links_browser_gui_core)
  add_executable(nuv-bench-gui ${CMAKE_CURRENT_LIST_DIR}/NUVBenchGuiFreeze.cpp)
  target_link_libraries(nuv-bench-gui PRIVATE nuv_links_browser_gui_core nuv_options)
endif()
