# The program sees the framework and the launch logic, and the platform's
# Qt-free core that they show: a header of the platform on Qt or of X11,
# named by a source of the program, would tie the program to the platform
# under the framework. Run as: cmake -DFOLDER=<folder> -DSTAMP=<file> -P <this>
file(GLOB sources ${FOLDER}/*.cpp ${FOLDER}/*.h)
set(refused "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](qt|qt-x11|x11)/")
  foreach(line IN LISTS lines)
    list(APPEND refused "${source}: ${line}")
  endforeach()
endforeach()
if(refused)
  list(JOIN refused "\n  " listed)
  message(FATAL_ERROR
    "The program includes the platform below the framework:\n  ${listed}\n"
    "Include the framework's header (or core/'s) that offers the same.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
