# Layout: src/<Library>/<Module>/ holds one library named <Library><Module>
# (for instance src/Platform/Reactive -> PlatformReactive); its CMakeLists.txt is one
# call of velmora_module(DEPS ...). The target <Library> links every module of the
# folder. tests/<Library>/<Module>/ holds one test executable <Library><Module>Tests.

# With VELMORA_PCH, every module shares one precompiled header of the standard library and glm,
# and every test executable one that adds GoogleTest. g++ uses a precompiled header only where
# the macros it saw are defined alike, so the headers carry no definition of the project's own.
set(VELMORA_PCH_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <cstdint> <cstdio> <filesystem> <functional>
    <iomanip> <limits> <map> <memory> <mutex> <optional> <set> <sstream> <stdexcept> <string>
    <string_view> <tuple> <typeindex> <unordered_map> <unordered_set> <utility> <variant> <vector>
    <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/gtc/quaternion.hpp>)

function(velmora_precompiled_headers)
  if(VELMORA_PCH AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(VELMORA_PCH OFF PARENT_SCOPE)
    return()
  endif()
  if(NOT VELMORA_PCH)
    return()
  endif()
  # SDL's flags define _REENTRANT for the window's modules; defined everywhere (it changes nothing
  # beside _GNU_SOURCE) it keeps their sources on the shared header.
  add_compile_definitions(_REENTRANT)
  set(source ${PROJECT_BINARY_DIR}/pch/VelmoraPch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The source the shared precompiled headers are built for.\n")
  add_library(VelmoraPch OBJECT ${source})
  # Compiled as the modules are: position-independent when they are shared.
  set_target_properties(VelmoraPch PROPERTIES POSITION_INDEPENDENT_CODE ${VELMORA_SHARED})
  target_link_libraries(VelmoraPch PRIVATE glm::glm)
  target_precompile_headers(VelmoraPch PRIVATE ${VELMORA_PCH_HEADERS})
  if(VELMORA_TESTS)
    add_library(VelmoraTestPch OBJECT ${source})
    target_link_libraries(VelmoraTestPch PRIVATE glm::glm GTest::gtest)
    target_precompile_headers(VelmoraTestPch PRIVATE ${VELMORA_PCH_HEADERS} <gtest/gtest.h>)
  endif()
endfunction()

function(_velmora_names out_lib out_module)
  get_filename_component(module ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  get_filename_component(lib ${parent} NAME)
  set(${out_lib} ${lib} PARENT_SCOPE)
  set(${out_module} ${lib}${module} PARENT_SCOPE)
endfunction()

# HOT marks a module that most tests spend their time in (the design data readers, the scene's
# frame): sanitizer builds compile it with -O1, the rest at -O0. Its macros then differ from the
# shared precompiled header's (__OPTIMIZE__), so it goes without one.
function(velmora_module)
  cmake_parse_arguments(ARG "HOT" "" "DEPS" ${ARGN})
  _velmora_names(lib name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${name} ${VELMORA_LIBRARY_TYPE} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_HOT AND VELMORA_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
      target_compile_options(${name} PRIVATE -O1)
    elseif(TARGET VelmoraPch)
      target_precompile_headers(${name} REUSE_FROM VelmoraPch)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VELMORA_MODULES_${lib} ${name})
endfunction()

# Every sub-folder of the current folder that has a CMakeLists.txt.
function(velmora_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Adds every module folder of the current library folder and the library target itself.
function(velmora_library)
  get_filename_component(lib ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  velmora_add_subfolders()
  get_property(modules GLOBAL PROPERTY VELMORA_MODULES_${lib})
  add_library(${lib} INTERFACE)
  target_link_libraries(${lib} INTERFACE ${modules})
endfunction()

# ENVIRONMENT "NAME=value" sets one variable for every test of the executable.
set(VELMORA_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
function(velmora_tests)
  cmake_parse_arguments(ARG "" "ENVIRONMENT" "DEPS" ${ARGN})
  _velmora_names(lib name)
  set(name ${name}Tests)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(TARGET VelmoraTestPch)
    target_precompile_headers(${name} REUSE_FROM VelmoraTestPch)
  endif()
  target_compile_definitions(${name} PRIVATE VELMORA_DATA_DIR="${VELMORA_DATA_DIR}"
                                             VELMORA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  # One CTest entry per suite, listed once the executable is linked (VelmoraTestSuites.cmake).
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(
    TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${name}> -DOUT=${suites} -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}
            "-DENVIRONMENT=${ARG_ENVIRONMENT}" -P ${VELMORA_CMAKE_DIR}/VelmoraTestSuites.cmake
    VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include} "if(EXISTS [==[${suites}]==])\n  include([==[${suites}]==])\nelse()\n"
                        "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# Adds the screenshot comparison helper to a test executable of the current folder; the pictures
# of failed comparisons go to that test's build folder, whatever the working folder.
function(velmora_screenshots target)
  # Each window session keeps its window's size and its steps in constants of its own file, under
  # the same names: these executables compile their sources one by one.
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/Platform/Window/Screenshot.cpp)
  target_compile_definitions(${target} PRIVATE VELMORA_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
endfunction()

# bench/<Name>.cpp (and bench/<Name>_*.cpp) -> one benchmark executable.
function(velmora_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${name}_*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE VELMORA_DATA_DIR="${VELMORA_DATA_DIR}")
endfunction()
