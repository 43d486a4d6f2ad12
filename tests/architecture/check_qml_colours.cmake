cmake_minimum_required(VERSION 3.24)
# Fails when a QML file writes a colour of its own ("#rrggbb", "#aarrggbb", Qt.rgba(...)):
# colours come from the style table (assets/style/*.json, Style.getStyle in QML), so that one
# place says how the app looks. "transparent" is no colour.
#   cmake -DSRC=<src dir> -P check_qml_colours.cmake
file(GLOB_RECURSE _qml ${SRC}/*.qml)
set(_faults)
foreach(f IN LISTS _qml)
  file(STRINGS ${f} _lines)
  set(_n 0)
  foreach(line IN LISTS _lines)
    math(EXPR _n "${_n} + 1")
    string(REGEX REPLACE "//.*$" "" _code "${line}")
    if(_code MATCHES "\"#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]([0-9A-Fa-f]([0-9A-Fa-f][0-9A-Fa-f]([0-9A-Fa-f][0-9A-Fa-f])?)?)?\""
       OR _code MATCHES "Qt\\.(rgba|rgb|hsla|hsva|tint)[ \t]*\\(")
      file(RELATIVE_PATH _rel ${SRC} ${f})
      string(STRIP "${line}" _shown)
      list(APPEND _faults "${_rel}:${_n}: ${_shown}")
    endif()
  endforeach()
endforeach()
if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Colours written into QML instead of the style table:\n  ${_text}")
endif()
message(STATUS "QML colours: all from the style table")
