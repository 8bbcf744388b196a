# Helpers that keep the layers apart.
#
# qv_core_library(NAME dir SOURCES ... LINK ...): a library of engines, writers,
# checks or routines. It may not link Qt Widgets, directly or through another
# library, and none of its files may include a Qt Widgets header: both are
# checked, the first when CMake generates, the second before every build of it.
#
# qv_ui_library(NAME ...): windows and widgets; links whatever it needs.

set(QV_WIDGETS_CHECK_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/CheckNoWidgets.cmake")

function(_qv_forbid_widgets target)
  get_target_property(_libs ${target} LINK_LIBRARIES)
  foreach(_lib IN LISTS _libs)
    if(_lib MATCHES "Qt6?::Widgets|Qt6?::PrintSupport|Qt6?::OpenGLWidgets")
      message(FATAL_ERROR "${target} is an engine library and may not link ${_lib}")
    endif()
    if(TARGET ${_lib})
      get_target_property(_is_ui ${_lib} QV_UI_LIBRARY)
      if(_is_ui)
        message(FATAL_ERROR "${target} is an engine library and may not link the window library ${_lib}")
      endif()
    endif()
  endforeach()
endfunction()

function(qv_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  _qv_forbid_widgets(${name})
  set(_files)
  foreach(_s IN LISTS ARG_SOURCES)
    get_filename_component(_abs ${_s} ABSOLUTE)
    list(APPEND _files ${_abs})
    get_filename_component(_dir ${_abs} DIRECTORY)
    get_filename_component(_base ${_abs} NAME_WE)
    if(EXISTS ${_dir}/${_base}.h)
      list(APPEND _files ${_dir}/${_base}.h)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _files)
  string(REPLACE ";" "|" _joined "${_files}")
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.nowidgets.stamp
    COMMAND ${CMAKE_COMMAND} "-DFILES=${_joined}" "-DTARGET=${name}" -P ${QV_WIDGETS_CHECK_SCRIPT}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/${name}.nowidgets.stamp
    DEPENDS ${_files} ${QV_WIDGETS_CHECK_SCRIPT}
    COMMENT "Checking that ${name} stays free of Qt Widgets"
    VERBATIM)
  add_custom_target(${name}_nowidgets DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}.nowidgets.stamp)
  add_dependencies(${name} ${name}_nowidgets)
endfunction()

function(qv_ui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES QV_UI_LIBRARY TRUE POSITION_INDEPENDENT_CODE ON)
endfunction()

# qv_test(NAME SOURCES ... LINK ... [GUI] [DATABASE]): one GoogleTest program per library.
function(qv_test name)
  cmake_parse_arguments(ARG "GUI;DATABASE" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock)
  set(_env "QV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE qv_test_main_gui)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE qv_test_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${_env}")
endfunction()
