# Run as `cmake -DROOT=<src> -DSTAMP=<file> -P check_layers.cmake`: fails when a file of the game
# (everything under ROOT but platform/) includes a third-party header other than nlohmann-json, or
# one of the engine's back ends (physics on Box2D and the collider system over it, SDL and null
# devices, the SQLite store).
file(GLOB_RECURSE files ${ROOT}/*.h ${ROOT}/*.cpp)
list(FILTER files EXCLUDE REGEX "/platform/")
set(faults "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  file(RELATIVE_PATH rel ${ROOT} ${file})
  foreach(line ${lines})
    if(line MATCHES "<([^>]+)>")
      set(header ${CMAKE_MATCH_1})
      if(NOT header MATCHES "^[a-z_0-9]+$" AND NOT header MATCHES "^nlohmann/")
        list(APPEND faults "src/${rel}: third-party header <${header}>")
      endif()
    elseif(line MATCHES "\"(platform/[^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      if(header MATCHES "^platform/physics2d/" OR header MATCHES "^platform/[a-z0-9_]+/(sdl|null)/"
         OR header MATCHES "^platform/prefs/sqlite_"
         OR header STREQUAL "platform/colliders/collider_system.h")
        list(APPEND faults "src/${rel}: engine back end \"${header}\"")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " message)
  message(FATAL_ERROR "game code reaches past the engine's public headers:\n  ${message}")
endif()
file(TOUCH ${STAMP})
