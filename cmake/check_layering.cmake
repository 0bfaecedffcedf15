# Keeps the floors of the source tree apart: each folder may include only from the folders
# beneath it. Run as a script:
#
#   cmake -DSOURCE_DIR=<root of the tree> -P cmake/check_layering.cmake
#
# Every quoted #include of every source and header below a checked folder is compared with
# the folders that folder must not include from; each offending line is listed, and the
# script fails when there is any. A folder's own headers are always allowed, so that a rule
# can forbid the whole floor a library sits on.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# folder | folders it must not include from
set(rules
  "platform|framework engines modules plot apps tools tests"
  "framework|engines modules plot apps tools tests"
  "framework/cnv|framework/core framework/core_ui framework/module_classes framework/pages framework/setup_values"
  "framework/variables|framework/core framework/core_ui framework/module_classes framework/pages framework/setup_values"
  "platform/calendar|platform"
  "engines|modules plot apps tools tests"
  "engines/EngineSupport|framework engines"
  "modules|plot apps tools tests"
  "plot|modules apps tools tests")

set(violations "")
set(checked 0)
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  string(REPLACE " " ";" forbidden "${forbidden}")
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp"
       "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.cc" "${SOURCE_DIR}/${folder}/*.inc")
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
      string(LENGTH "${folder}/" own_length)
      string(SUBSTRING "${included}" 0 ${own_length} own_head)
      if(own_head STREQUAL "${folder}/")
        continue()
      endif()
      foreach(below IN LISTS forbidden)
        string(LENGTH "${below}/" length)
        string(SUBSTRING "${included}" 0 ${length} head)
        if(head STREQUAL "${below}/")
          file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
          list(APPEND violations "${name}: ${folder}/ must not include \"${included}\"")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()
if(violations)
  # One line each, unwrapped, so that the list can be searched.
  foreach(violation IN LISTS violations)
    message(NOTICE "${violation}")
  endforeach()
  message(FATAL_ERROR "Includes against the layering: see the lines above")
endif()
message(STATUS "Layering holds (${checked} files checked)")
