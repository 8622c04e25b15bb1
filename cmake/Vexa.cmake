# Helpers shared by every folder's CMakeLists.txt.
#
# Every source includes by folder from these roots: "platform/..." and
# "common/..." from the top, "model/..." and the other engine folders from
# engine/, the C interface as "vexa/vexaapi.h".
set(VEXA_INCLUDE_ROOTS ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/engine ${PROJECT_SOURCE_DIR}/include
    ${PROJECT_BINARY_DIR}/generated)

# vexa_library(<target> [DEPS <targets...>])
#   A static library of every .cpp file in the calling folder. Folders are
#   globbed so that adding a class is adding its file pair.
function(vexa_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB _hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${_srcs} ${_hdrs})
  target_include_directories(${target} PUBLIC ${VEXA_INCLUDE_ROOTS})
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# vexa_test(<name> [DEPS <targets...>] [LABELS <labels...>])
#   One GoogleTest executable of every .cpp file in the calling tests folder;
#   each test case is registered with CTest.
function(vexa_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${_srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE VEXA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                              VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                              VEXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(VEXA_TEST_PER_CASE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "VEXA_ROOT=${CMAKE_CURRENT_BINARY_DIR}/vexa_root")
  else()
    # One process per test binary: far cheaper under the sanitizers.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}"
                         ENVIRONMENT "VEXA_ROOT=${CMAKE_CURRENT_BINARY_DIR}/vexa_root")
  endif()
endfunction()
