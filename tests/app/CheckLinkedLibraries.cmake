# Fails when FILE (a program or a module) loads a library it must not, or carries a run path that
# sends the loader to the current folder.
#   FORBID: a list of groups: "office" (LibreOffice's UNO runtime or the office itself), "gui"
#           (Qt Gui or Qt Widgets, and with them the display libraries), "qt" (any Qt library).
# `ldd` lists what FILE loads at start, including what its libraries need in turn.
if(NOT EXISTS "${FILE}")
  message(FATAL_ERROR "no file at ${FILE}")
endif()
set(pattern_office "uno|libreg|libstore|libreoffice|cppu|libsal")
set(pattern_gui "libqt6gui|libqt6widgets")
set(pattern_qt "libqt6")

execute_process(COMMAND ldd "${FILE}" OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${FILE} failed (${status})")
endif()
string(REPLACE "\n" ";" lines "${libraries}")
set(failures)
foreach(group IN LISTS FORBID)
  if(NOT DEFINED pattern_${group})
    message(FATAL_ERROR "unknown group ${group}")
  endif()
  foreach(line IN LISTS lines)
    string(TOLOWER "${line}" lower)
    if(lower MATCHES "${pattern_${group}}")
      string(STRIP "${line}" line)
      list(APPEND failures "links a library of group ${group}: ${line}")
    endif()
  endforeach()
endforeach()

# An empty or relative run path entry is resolved against the current folder: a library planted
# there would be loaded in place of the system's.
execute_process(COMMAND readelf -d "${FILE}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf -d ${FILE} failed (${status})")
endif()
string(REGEX MATCHALL "\\((RUNPATH|RPATH)\\)[^\n]*\\[[^]\n]*\\]" run_paths "${dynamic}")
foreach(run_path IN LISTS run_paths)
  string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" entries "${run_path}")
  string(REPLACE ":" ";" entries "${entries}")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^(/|\\$ORIGIN)")
      list(APPEND failures "run path entry '${entry}' is taken from the current folder: ${run_path}")
    endif()
  endforeach()
endforeach()

if(failures)
  list(REMOVE_DUPLICATES failures)
  list(JOIN failures "\n" listed)
  message(FATAL_ERROR "${FILE}:\n${listed}")
endif()
message(STATUS "${FILE} links nothing of: ${FORBID}; its run path names no relative folder")
