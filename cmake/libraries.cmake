# The program libraries and the direction between them.
#
# sippkart_library(<name> FOLDERS <folder>... FILES <file>... LINKS <library>...)
#   A static library of the .cpp and .h files of whole folders and of single
#   files (named relative to the calling CMakeLists.txt). It may link only libraries defined
#   before it, so the libraries form no cycle, and its files may include only
#   headers of itself and of the libraries it links, directly or through
#   others: the build checks every include line (target include_layers).
# The short form sippkart_library(<name> <folder> <library>...) takes one
# whole folder.
# sippkart_program(<target> FILES <file>... LINKS <library>...) records an
# executable's own sources for the same check.

define_property(GLOBAL PROPERTY SIPPKART_LAYER_LINES
    BRIEF_DOCS "Manifest lines of the include check"
    FULL_DOCS "One line per library: name|files|libraries it may include")

# The library itself and every library it may reach through its links.
function(sippkart_reachable_libraries name links out_var)
    set(reachable ${name})
    foreach(dep ${links})
        get_property(known GLOBAL PROPERTY SIPPKART_REACHABLE_${dep} SET)
        if(known)
            get_property(below GLOBAL PROPERTY SIPPKART_REACHABLE_${dep})
            list(APPEND reachable ${below})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES reachable)
    set(${out_var} ${reachable} PARENT_SCOPE)
endfunction()

function(sippkart_record_layer name files links)
    sippkart_reachable_libraries(${name} "${links}" reachable)
    set_property(GLOBAL PROPERTY SIPPKART_REACHABLE_${name} ${reachable})
    list(JOIN files "," file_text)
    list(JOIN reachable "," reachable_text)
    set_property(GLOBAL APPEND PROPERTY SIPPKART_LAYER_LINES
        "${name}|${file_text}|${reachable_text}")
endfunction()

# The files of folders and single files named relative to the calling
# CMakeLists.txt, as paths relative to src/.
function(sippkart_collect_files out_var)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;FILES")
    file(RELATIVE_PATH here ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    set(files "")
    foreach(file ${arg_FILES})
        if(here)
            set(file ${here}/${file})
        endif()
        list(APPEND files ${file})
    endforeach()
    foreach(folder ${arg_FOLDERS})
        file(GLOB found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
            ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
        list(APPEND files ${found})
    endforeach()
    set(${out_var} ${files} PARENT_SCOPE)
endfunction()

function(sippkart_library name)
    if(ARGC GREATER 1 AND NOT ARGV1 MATCHES "^(FOLDERS|FILES|LINKS)$")
        list(SUBLIST ARGN 1 -1 short_links)
        sippkart_library(${name} FOLDERS ${ARGV1} LINKS ${short_links})
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;FILES;LINKS")
    foreach(dep ${arg_LINKS})
        if(NOT TARGET ${dep})
            message(FATAL_ERROR "Library ${name} links ${dep}, which is not defined before it: "
                "a library may link only libraries below it.")
        endif()
    endforeach()
    sippkart_collect_files(files FOLDERS ${arg_FOLDERS} FILES ${arg_FILES})
    list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/src/ OUTPUT_VARIABLE paths)
    list(FILTER paths INCLUDE REGEX "\\.cpp$")
    if(NOT paths)
        set(paths ${CMAKE_BINARY_DIR}/empty_library.cpp)
        file(TOUCH ${paths})
    endif()
    add_library(${name} STATIC ${paths})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    separate_arguments(program_flags UNIX_COMMAND "${SIPPKART_PROGRAM_FLAGS}")
    target_compile_options(${name} PRIVATE ${program_flags})
    if(SIPPKART_FUZZ_TARGETS)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
    sippkart_record_layer(${name} "${files}" "${arg_LINKS}")
endfunction()

function(sippkart_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;LINKS")
    sippkart_collect_files(files FILES ${arg_FILES})
    list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/src/ OUTPUT_VARIABLE paths)
    add_executable(${target} ${paths})
    target_link_libraries(${target} PRIVATE ${arg_LINKS})
    sippkart_record_layer(${target} "${files}" "${arg_LINKS}")
endfunction()

# sippkart_require_links_within(<target> <allowed>...)
#   Fails the configuration when target links, directly or through the
# libraries it links, anything outside the allowed libraries (an allowed
# imported library counts as a whole).
function(sippkart_require_links_within target)
    set(allowed ${ARGN})
    set(pending ${target})
    set(seen)
    while(pending)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(imported ${current} IMPORTED)
        if(imported AND NOT current STREQUAL target)
            continue()
        endif()
        get_target_property(type ${current} TYPE)
        set(links)
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            if(NOT (type STREQUAL "INTERFACE_LIBRARY" AND property STREQUAL "LINK_LIBRARIES"))
                get_target_property(more ${current} ${property})
                if(more)
                    list(APPEND links ${more})
                endif()
            endif()
        endforeach()
        # A link made from another directory than the target's comes between
        # "::@(directory)" marks, which name no library.
        list(FILTER links EXCLUDE REGEX "^::@")
        foreach(link ${links})
            if(NOT link IN_LIST allowed)
                message(FATAL_ERROR "${target} must not link ${link} (through ${current})")
            endif()
            list(APPEND pending ${link})
        endforeach()
    endwhile()
endfunction()

# The check over every recorded file's include lines; part of every build.
function(sippkart_check_include_layers)
    get_property(lines GLOBAL PROPERTY SIPPKART_LAYER_LINES)
    set(manifest ${CMAKE_BINARY_DIR}/include_layers.txt)
    list(JOIN lines "\n" manifest_text)
    file(WRITE ${manifest} "${manifest_text}\n")
    set(stamp ${CMAKE_BINARY_DIR}/include_layers.stamp)
    file(GLOB_RECURSE checked_sources CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DSOURCE_ROOT=${CMAKE_SOURCE_DIR}/src
            -P ${CMAKE_SOURCE_DIR}/cmake/check_include_layers.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${manifest} ${checked_sources} ${CMAKE_SOURCE_DIR}/cmake/check_include_layers.cmake
        COMMENT "Checking that every include points down the library layers"
        VERBATIM)
    add_custom_target(include_layers ALL DEPENDS ${stamp})
endfunction()
