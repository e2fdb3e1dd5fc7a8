include(GoogleTest)

# Flags every Zorvane target gets: warnings on, strict Qt defines.
function(zorvane_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(ZORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE
    QT_NO_KEYWORDS
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER
    QT_DISABLE_DEPRECATED_BEFORE=0x060400)
endfunction()

# A library of the program: sources listed by the caller, headers found from src/. LIBS are
# the libraries its public headers need; PRIVATE_LIBS those only its sources use.
function(zorvane_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_LIBS})
  zorvane_target_defaults(${target})
endfunction()

# A test executable registered with CTest. GUI tests link zorvane_testmain, which starts a
# QApplication on the offscreen platform; pure tests link GTest::gtest_main.
function(zorvane_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
  zorvane_target_defaults(${name})
  # Each GoogleTest case is a CTest test of its own, named "suite.case", listed when CTest runs
  # (so that building does not run the test programs).
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      # One variable only: a list here would be split into property names. The offscreen platform
      # comes from the test command (scripts/test.sh) or the shared test main.
      ENVIRONMENT "ZORVANE_SETTINGS=${CMAKE_BINARY_DIR}/test-settings-${name}.db"
      TIMEOUT 600
      LABELS ${name})
endfunction()
