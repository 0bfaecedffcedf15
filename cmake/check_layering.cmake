# Keeps the floors of the source tree apart: each folder may include only from the folders
# beneath it. Run as a script:
#
#   cmake -DSOURCE_DIR=<root of the tree> -P cmake/check_layering.cmake
#
# Every quoted #include of every source and header below a checked folder is compared with
# the folders that folder must not include from; each offending line is listed, and the
# script fails when there is any. A folder's own headers are always allowed, and so are
# those of the folders a rule names as its exceptions, so that a rule can forbid the whole
# floor a library sits on but the floors beneath it there.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# folder | folders it must not include from [| folders among those it may include from]
set(rules
  "platform|framework engines modules plot apps tools tests"
  "framework|engines modules plot apps tools tests"
  # The framework's bottom floors: the input reader with its header lines beneath all; the
  # variable tables on it; the .cnv formats on both. None of them reaches the pages.
  "framework/cnv_input|framework"
  "framework/variables|framework|framework/cnv_input"
  "framework/cnv|framework|framework/cnv_input framework/variables"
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
  set(allowed "${folder}")
  list(LENGTH parts part_count)
  if(part_count GREATER 2)
    list(GET parts 2 exceptions)
    string(REPLACE " " ";" exceptions "${exceptions}")
    list(APPEND allowed ${exceptions})
  endif()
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
      set(is_allowed FALSE)
      foreach(open IN LISTS allowed)
        string(LENGTH "${open}/" open_length)
        string(SUBSTRING "${included}" 0 ${open_length} open_head)
        if(open_head STREQUAL "${open}/")
          set(is_allowed TRUE)
        endif()
      endforeach()
      if(is_allowed)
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
