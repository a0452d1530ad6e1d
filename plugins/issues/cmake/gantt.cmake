# The schedule view, the task dialog, the task tooltip and the progress cell,
# their sources compiled into the test (the view is made from its run-time
# class as the issue list view makes it) under the offscreen platform.
korvath_add_test(NAME olvesk_gantt_tests LABEL plugins
  SOURCES tests/olvesk_gantt_test.cpp issue_gantt_view.cpp gantt_dlg.cpp gantt_tooltip.cpp progress_item.cpp
  LIBS Brennic Qt6::Widgets)
target_include_directories(olvesk_gantt_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/testing/support)
if(KORVATH_SANITIZE)
  target_compile_options(olvesk_gantt_tests PRIVATE -fno-sanitize=vptr)
endif()
