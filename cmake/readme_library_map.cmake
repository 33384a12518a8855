# Compares the library map in README between its two marker lines with the
# one the build wrote (MAP), or writes it there. Run as
#   cmake -DREADME=<README.md> -DMAP=<library_map.md> -DMODE=check|write -P readme_library_map.cmake
# check fails when they differ or a marker is missing.
cmake_minimum_required(VERSION 3.20)

set(begin_marker "<!-- The library map, written by the build: cmake --build build --target readme_map -->\n")
set(end_marker "<!-- End of the library map -->")

file(READ ${README} readme)
file(READ ${MAP} map)
string(FIND "${readme}" "${begin_marker}" begin)
string(FIND "${readme}" "${end_marker}" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
    message(FATAL_ERROR "${README} has not the library map's two marker lines:\n"
        "${begin_marker}${end_marker}")
endif()
string(LENGTH "${begin_marker}" marker_length)
math(EXPR first "${begin} + ${marker_length}")
math(EXPR length "${end} - ${first}")
string(SUBSTRING "${readme}" ${first} ${length} written)

if(MODE STREQUAL "write")
    if(NOT written STREQUAL map)
        string(SUBSTRING "${readme}" 0 ${first} before)
        string(SUBSTRING "${readme}" ${end} -1 after)
        file(WRITE ${README} "${before}${map}${after}")
        message(STATUS "Wrote the library map into ${README}")
    endif()
elseif(NOT written STREQUAL map)
    message(FATAL_ERROR "The README's library map differs from the build's:\n"
        "  ${README}\n  ${MAP}\n"
        "cmake --build <build folder> --target readme_map writes it anew.")
endif()
