include(GoogleTest)

# Shared build helpers. Every area (platform, framework, engines, modules, plot, apps,
# tools, tests) holds one directory per library or program; each directory with a
# CMakeLists.txt is picked up here, so adding a library touches no shared file.

# Adds every immediate subdirectory of DIR that has a CMakeLists.txt, in name order.
function(castflow_add_subdirectories dir)
  set(root ${PROJECT_SOURCE_DIR}/${dir})
  if(EXISTS ${root}/CMakeLists.txt)
    add_subdirectory(${root} ${PROJECT_BINARY_DIR}/${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${root}/${child} AND EXISTS ${root}/${child}/CMakeLists.txt)
      add_subdirectory(${root}/${child} ${PROJECT_BINARY_DIR}/${dir}/${child})
    endif()
  endforeach()
endfunction()

# A library of the core: no Qt. Headers are included from the repository root,
# e.g. #include "platform/xml/xml_document.h".
function(castflow_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# A library that draws windows: links Qt Widgets.
function(castflow_ui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${ARG_LIBS})
endfunction()

# A module library: loaded at run time by class id through the class registry, never linked.
function(castflow_module_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES PREFIX "lib" AUTOMOC ON)
  # Without this, GCC marks inline constants (interface ids, class id tables) as unique
  # symbols, and a library holding one can never be unloaded by CoFreeUnusedLibraries.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  target_link_libraries(${name} PRIVATE cf_com_server ${ARG_LIBS})
endfunction()

# A GoogleTest program registered with CTest. Each test runs headless (Qt's offscreen
# platform) with its own settings directory, so no test touches the user's settings.
function(castflow_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  # QT_QPA_PLATFORM=offscreen, CASTFLOW_TEST_DATA (this test folder) and CASTFLOW_BIN
  # (the programs and libraries) are set before main by a generated source file.
  set(CASTFLOW_TEST_DATA_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(environment ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/test_environment.cpp.in ${environment} @ONLY)
  add_executable(${name} ${ARG_SOURCES} ${environment})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT ARG_LIBS MATCHES "castflow_test_main")
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
