# Helpers that keep the layers apart.
#
# qv_core_library(NAME dir SOURCES ... LINK ...): a library of engines, writers,
# checks or routines. It may not link Qt Widgets, directly or through another
# library, and none of its files may include a Qt Widgets header: both are
# checked, the first when CMake generates, the second before every build of it.
#
# qv_ui_library(NAME ...): windows and widgets; links whatever it needs.
#
# Both, and the test programs of qv_test, compile with a precompiled header of
# the Qt, standard and GoogleTest headers they use (cmake/pch/; an engine
# library's has no Qt Widgets header and is checked like its files), and, with
# QV_UNITY_BUILD, in batches of files compiled as one (scripts/test turns it
# on; off by default, so that changing one file recompiles that file alone).

set(QV_WIDGETS_CHECK_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/CheckNoWidgets.cmake")
set(QV_PCH_DIR "${CMAKE_CURRENT_LIST_DIR}/pch")

option(QV_UNITY_BUILD "Compile the files of each library and test program in batches (for whole builds, as in CI)" OFF)
# In batches, the headers are parsed once per batch already, and loading a
# precompiled header (over 100 MB with debug information) costs more than it
# saves: measured on qv_app_ui, 98 CPU-seconds with it against 69 without.
if(QV_UNITY_BUILD)
  set(_qv_pch_default OFF)
else()
  set(_qv_pch_default ON)
endif()
option(QV_PRECOMPILED_HEADERS "Compile each library and test program with a precompiled header of Qt, std and GoogleTest"
  ${_qv_pch_default})
set(QV_UNITY_BATCH_SIZE 8 CACHE STRING "Files per batch of a unity build")

# qv_no_unity(file ...): these files of the current folder are compiled on
# their own in a unity build: a name of their own (in an anonymous namespace,
# or static) is also defined by another file of the same target, and two such
# files in one batch would not compile.
function(qv_no_unity)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# A precompiled header and, when asked for, unity batches for one target.
function(_qv_fast_build target pch)
  if(QV_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE "${QV_PCH_DIR}/${pch}")
    if(CMAKE_CXX_COMPILER_LAUNCHER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -fpch-preprocess)
    endif()
  endif()
  if(QV_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH_SIZE})
    # GCC takes the files of a batch for headers of the batch's file, and a test
    # fixture in an anonymous namespace for a header's type that leaks into
    # other files. The check keeps its meaning in the build without batches.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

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
  _qv_fast_build(${name} QvCorePch.h)
  set(_files)
  if(QV_PRECOMPILED_HEADERS)
    # Every file of the library sees the precompiled header: it is checked as theirs.
    list(APPEND _files ${QV_PCH_DIR}/QvCorePch.h)
  endif()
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
  _qv_fast_build(${name} QvUiPch.h)
endfunction()

# qv_test(NAME SOURCES ... LINK ... [GUI] [DATABASE] [SHARDS n]): one GoogleTest
# program per library.
#
# CTest runs each program in a few processes, its shards (GoogleTest's
# GTEST_TOTAL_SHARDS/GTEST_SHARD_INDEX: shard k runs every n-th test case), not
# one process per test case: starting the program, and the embedded database
# engine, costs more than most tests. Each test case still makes its own fresh
# database; a failing one is named in the shard's output ("[  FAILED  ]
# Suite.Name"), a crashing one too ("[  CRASHED ] Suite.Name", tests/support).
# SHARDS defaults to one shard per QV_TEST_FILES_PER_SHARD test files.
# QV_TEST_PER_CASE=ON makes one CTest test per test case instead (ctest -R Name).
option(QV_TEST_PER_CASE "One CTest test, and process, per test case (slow; for ctest -R on one case)" OFF)
set(QV_TEST_FILES_PER_SHARD 6 CACHE STRING "Test files per CTest shard of a test program")

function(qv_test name)
  cmake_parse_arguments(ARG "GUI;DATABASE" "SHARDS" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock)
  # Line tables are enough to read a failing test's stack; full debug
  # information of hundreds of test files costs more to build than it gives.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  set(_env "QV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE qv_test_main_gui)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen")
    _qv_fast_build(${name} QvUiTestPch.h)
  else()
    target_link_libraries(${name} PRIVATE qv_test_main)
    _qv_fast_build(${name} QvTestPch.h)
  endif()
  if(QV_TEST_PER_CASE)
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${_env}")
    return()
  endif()
  list(LENGTH ARG_SOURCES _count)
  if(ARG_SHARDS)
    set(_shards ${ARG_SHARDS})
  else()
    math(EXPR _shards "(${_count} + ${QV_TEST_FILES_PER_SHARD} - 1) / ${QV_TEST_FILES_PER_SHARD}")
  endif()
  if(_shards LESS 1)
    set(_shards 1)
  endif()
  math(EXPR _last "${_shards} - 1")
  foreach(_i RANGE ${_last})
    math(EXPR _n "${_i} + 1")
    set(_test "${name}.${_n}of${_shards}")
    add_test(NAME ${_test} COMMAND ${name})
    # The biggest programs start first, so that their shards do not finish last.
    set_tests_properties(${_test} PROPERTIES
      ENVIRONMENT "${_env};GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_i}"
      COST ${_count}
      LABELS ${name})
  endforeach()
endfunction()
