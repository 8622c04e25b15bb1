# How the tree is built, and what to do when adding a folder.
#
# Layers, lowest first; a folder's code includes only its own layer or lower
# ones (scripts/check-layering holds the table, docs/architecture.md shows
# it, and CI runs the check; every layer named there is a folder):
#
#   include/vexa (the C interface) -> platform -> common -> engine/services
#   -> terminology -> model -> (formfields, kelvara, scales) -> risk -> kbfiles
#   -> interview -> report -> formats -> formservices -> exports -> api -> station/app -> station/files
#   -> station/interview -> station/admin -> station/qt
#
# engine/api is the top of the engine: the exported C functions (library
# vexa_api, which tests of the C interface link) and the shared library
# VexaEng20 that hosts and the station load. It links every layer below it
# and calls each layer's start-up registration (engine/api/ApiRegistration.cpp);
# nothing below includes it.
#
# Includes are folder-qualified from the include roots below:
# "platform/CArchive.h", "model/CqQSet.h", "vexa/vexaapi.h".
#
# A new engine subsystem engine/<name>:
#   1. engine/<name>/CMakeLists.txt holds one line naming the libraries its
#      includes reach directly (lower layers come along through them):
#          vexa_library(vexa_<name> DEPS vexa_interview vexa_services)
#   2. <name> goes into VEXA_ENGINE_LAYERS in engine/CMakeLists.txt and into
#      LAYERS in scripts/check-layering, at its place in the order (below api),
#      with what it holds in HOLDS; scripts/check-layering --write-table then
#      rewrites the table in docs/architecture.md.
#   3. A layer the exports reach joins the library: engine/api/CMakeLists.txt
#      adds its target to _vexa_api_layers (taken whole into VexaEng20), and
#      its registration function, if it has one, is called from
#      RegisterApiLayers (engine/api/ApiRegistration.cpp).
#   4. tests/engine/<name>/CMakeLists.txt:
#          vexa_test(test_<name> DEPS vexa_<name>)
#      Test folders are found by themselves (tests/CMakeLists.txt).
#
# The station, station/ (added when station/CMakeLists.txt exists; Qt 6 is
# then required, from Debian's qt6-base-dev). Its folders are layers too,
# lowest first: app (records, options, the output folders and screening
# files they name, the session wrapper over the C interface) -> files (the
# report writers, screening lists, class registration) -> interview (the
# controller, wizard and question-page logic) -> admin -> qt (the Qt 6
# Widgets views). From below the station includes only vexa/, platform/
# and common/: it reaches the engine through the C interface alone.
#   station/CMakeLists.txt: the plain C++ logic of app, files, interview and
#       admin, no Qt, tested without a display, as one library:
#           vexa_library(station_core DEPS vexa_common vexa_platform VexaEng20 ...)
#       with the four folders' sources added (target_sources), then
#       add_subdirectory(qt).
#   station/qt/CMakeLists.txt: the views, and the program from main.cpp:
#           vexa_library(station_qt DEPS station_core Qt6::Widgets ... QT EXCLUDE main.cpp)
#           add_executable(CVL main.cpp)  linking station_qt
#   A new class goes into the folder of its layer; scripts/check-layering
#   checks the station's folders, that Qt stays in station/qt and that no
#   engine-internal header is included.
#   tests/station/<folder>/CMakeLists.txt:
#       vexa_test(test_station_<folder> DEPS station_test_support station_core)
#   tests/station/support holds the scripted engine every station test
#   uses; tests/station/qt builds its QtTest programs itself.
#   QT turns on moc/uic/rcc for the target and, with VEXA_PCH, precompiles
#   the Qt Widgets headers once for every Qt target.
#
# Every library and test program is compiled in unity batches (a few large
# sources of VEXA_UNITY_BATCH_SIZE files each): the shared headers are parsed
# once per batch instead of once per file. Consequences for the code: no two
# files of one folder define file-local helpers (static functions, names in
# anonymous namespaces, macros) with the same name; give them distinctive
# names or share them in a header. A target that cannot be batched passes
# NO_UNITY. -DVEXA_UNITY=OFF compiles file by file, which also shows a
# missing include that a batch hides.

set(VEXA_INCLUDE_ROOTS ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/engine ${PROJECT_SOURCE_DIR}/include
    ${PROJECT_BINARY_DIR}/generated)

# ---- ccache ----------------------------------------------------------------
# Used when installed. Precompiled headers need ccache told that the
# compiler reads them (sloppiness) and GCC to name them in the preprocessed
# text (-fpch-preprocess); otherwise every compile would miss the cache.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(_vexa_launcher ${CCACHE_PROGRAM})
  if(VEXA_PCH)
    set(_vexa_launcher ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  endif()
  set(CMAKE_C_COMPILER_LAUNCHER ${_vexa_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_vexa_launcher})
endif()
if(VEXA_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()

# ---- Packages ----------------------------------------------------------------
# vexa_require_package(<name> [<version>] [COMPONENTS ...] DEBIAN <packages> [HINT <text>])
#   find_package that stops the configure step with the Debian package to
#   install, instead of failing later in the build.
macro(vexa_require_package name)
  cmake_parse_arguments(_VRP "" "DEBIAN;HINT" "COMPONENTS" ${ARGN})
  if(_VRP_COMPONENTS)
    find_package(${name} ${_VRP_UNPARSED_ARGUMENTS} QUIET COMPONENTS ${_VRP_COMPONENTS})
  else()
    find_package(${name} ${_VRP_UNPARSED_ARGUMENTS} QUIET)
  endif()
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "${name} is missing: install the Debian package(s) ${_VRP_DEBIAN} "
                        "(scripts/install-deps does) ${_VRP_HINT}")
  endif()
endmacro()

# The XML parser: TinyXML-2 with its own CMake package.
function(vexa_find_tinyxml)
  find_package(tinyxml2 CONFIG QUIET)
  if(NOT TARGET tinyxml2::tinyxml2)
    message(FATAL_ERROR "TinyXML-2 is missing: install the Debian package libtinyxml2-dev "
                        "(scripts/install-deps does)")
  endif()
endfunction()

# ---- Precompiled headers ---------------------------------------------------
# One precompiled header per kind of target, compiled once and reused by
# every target of the kind (REUSE_FROM needs equal compile flags: libraries
# are position-independent, programs take the compiler's default).
set(VEXA_PCH_STD_HEADERS
    <algorithm> <atomic> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <mutex>
    <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>)

function(_vexa_pch_host target pic)
  set(_src ${PROJECT_BINARY_DIR}/generated/${target}.cpp)
  file(CONFIGURE OUTPUT ${_src} CONTENT "// Hosts the precompiled header the other targets reuse.\n")
  add_library(${target} STATIC ${_src})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ${pic})
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()

# _vexa_use_pch(<target> <host>): the host is made on first use.
function(_vexa_use_pch target host)
  if(NOT VEXA_PCH)
    return()
  endif()
  if(NOT TARGET ${host})
    if(host STREQUAL "vexa_pch_library")
      _vexa_pch_host(${host} ON ${VEXA_PCH_STD_HEADERS})
    elseif(host STREQUAL "vexa_pch_program")
      _vexa_pch_host(${host} OFF ${VEXA_PCH_STD_HEADERS})
    elseif(host STREQUAL "vexa_pch_qt")
      _vexa_pch_host(${host} ON ${VEXA_PCH_STD_HEADERS} <QtWidgets>)
      target_link_libraries(${host} PRIVATE Qt6::Widgets)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

function(_vexa_unity target no_unity)
  if(VEXA_UNITY AND NOT no_unity)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VEXA_UNITY_BATCH_SIZE})
    # GCC takes a source included into a batch for a header and warns that
    # a test fixture in its anonymous namespace has internal linkage.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
  endif()
endfunction()

# ---- Libraries ----------------------------------------------------------------
# vexa_library(<target> [DEPS <targets...>] [QT] [NO_UNITY] [RECURSE] [EXCLUDE <files...>])
#   A static library of every .cpp file in the calling folder (and its
#   subfolders with RECURSE: a layer in family folders). Folders are
#   globbed so that adding a class is adding its file pair. DEPS names the
#   libraries the folder's includes reach; they are passed on to users.
#   EXCLUDE names files of the folder that are not in the library (a
#   program's main).
function(vexa_library target)
  cmake_parse_arguments(ARG "QT;NO_UNITY;RECURSE" "" "DEPS;EXCLUDE" ${ARGN})
  set(_glob GLOB)
  if(ARG_RECURSE)
    set(_glob GLOB_RECURSE)
  endif()
  file(${_glob} _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(${_glob} _hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_x ${ARG_EXCLUDE})
    list(REMOVE_ITEM _srcs ${CMAKE_CURRENT_SOURCE_DIR}/${_x})
  endforeach()
  add_library(${target} STATIC ${_srcs} ${_hdrs})
  target_include_directories(${target} PUBLIC ${VEXA_INCLUDE_ROOTS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  _vexa_unity(${target} "${ARG_NO_UNITY}")
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
    _vexa_use_pch(${target} vexa_pch_qt)
  else()
    _vexa_use_pch(${target} vexa_pch_library)
  endif()
endfunction()

# ---- Tests ------------------------------------------------------------------
# vexa_test(<name> [DEPS <targets...>] [LABELS <labels...>] [QT] [NO_UNITY])
#   One GoogleTest program of every .cpp file in the calling tests folder,
#   with the shared main (vexa_test_main). With VEXA_TEST_PER_CASE every
#   test case is its own CTest test; otherwise the program is one test and
#   its output names the failing cases.
function(vexa_test name)
  cmake_parse_arguments(ARG "QT;NO_UNITY" "" "DEPS;LABELS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR} calls vexa_test but holds no .cpp file")
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${_srcs})
  # Programs take the compiler's default (position-independent executable),
  # the same flags as the shared main and its precompiled header.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vexa_test_main)
  if(NOT ARG_QT)
    # Same options as the shared main, whose precompiled header it reuses.
    separate_arguments(_test_flags UNIX_COMMAND "${VEXA_TEST_CXX_FLAGS}")
    target_compile_options(${name} PRIVATE ${_test_flags})
  endif()
  target_compile_definitions(${name} PRIVATE VEXA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                              VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                              VEXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  _vexa_unity(${name} "${ARG_NO_UNITY}")
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON POSITION_INDEPENDENT_CODE ON)
    _vexa_use_pch(${name} vexa_pch_qt)
  else()
    _vexa_use_pch(${name} vexa_test_main)
  endif()
  set(_env "VEXA_ROOT=${CMAKE_CURRENT_BINARY_DIR}/vexa_root")
  if(VEXA_TEST_PER_CASE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${_env}")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${_env}")
  endif()
endfunction()

# The main every test program shares; it also hosts the GoogleTest
# precompiled header the test programs reuse.
function(vexa_add_test_main source)
  add_library(vexa_test_main STATIC ${source})
  set_target_properties(vexa_test_main PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_link_libraries(vexa_test_main PUBLIC GTest::gtest Threads::Threads)
  separate_arguments(_test_flags UNIX_COMMAND "${VEXA_TEST_CXX_FLAGS}")
  target_compile_options(vexa_test_main PRIVATE ${_test_flags})
  if(VEXA_PCH)
    target_precompile_headers(vexa_test_main PRIVATE ${VEXA_PCH_STD_HEADERS} <gtest/gtest.h>)
  endif()
endfunction()

# vexa_c_host(<target>): a C program that loads the engine library. clang
# keeps the sanitizers' C++ run-time (which the instrumented library calls)
# in the program, so in its sanitizer builds the program is linked as C++.
function(vexa_c_host target)
  target_link_libraries(${target} PRIVATE VexaEng20)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (VEXA_SANITIZE OR VEXA_FUZZ))
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
  endif()
endfunction()
