# The program libraries and the direction between them.
#
# sippkart_library(<folder> HOLDS <text> LINKS <library>...)
#   The static library of the .cpp and .h files of one folder of src/ (found,
#   never listed), named after the folder: backends/<name> is
#   <name>_backend, any other folder its own name. It may link only libraries
#   defined before it, so the libraries form no cycle, and its files may
#   include only headers of itself and of the libraries it links, directly or
#   through others: the build checks every include line (target
#   include_layers), and every file of src/ must lie in the folder of a
#   library or of the programs. HOLDS is what the README's map says the
#   folder holds.
# sippkart_program(<target> FILES <file>... LINKS <library>...) records an
#   executable's own sources (named relative to the calling CMakeLists.txt)
#   for the same check.

define_property(GLOBAL PROPERTY SIPPKART_LAYER_LINES
    BRIEF_DOCS "Manifest lines of the include check"
    FULL_DOCS "One line per library or program: kind|name|folder|files|libraries it may include")

# The library's target name of a folder of src/.
function(sippkart_folder_target folder out_var)
    if(folder MATCHES "^backends/([^/]+)$")
        set(${out_var} ${CMAKE_MATCH_1}_backend PARENT_SCOPE)
    else()
        string(REPLACE "/" "_" name ${folder})
        set(${out_var} ${name} PARENT_SCOPE)
    endif()
endfunction()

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

# Records a library or program for the include check and the README's map.
function(sippkart_record_layer kind name folder files links)
    sippkart_reachable_libraries(${name} "${links}" reachable)
    set_property(GLOBAL PROPERTY SIPPKART_REACHABLE_${name} ${reachable})
    set_property(GLOBAL PROPERTY SIPPKART_FOLDER_${name} ${folder})
    set_property(GLOBAL PROPERTY SIPPKART_LINKS_${name} ${links})
    set_property(GLOBAL APPEND PROPERTY SIPPKART_${kind}_NAMES ${name})
    list(JOIN files "," file_text)
    list(JOIN reachable "," reachable_text)
    set_property(GLOBAL APPEND PROPERTY SIPPKART_LAYER_LINES
        "${kind}|${name}|${folder}|${file_text}|${reachable_text}")
endfunction()

function(sippkart_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "HOLDS" "LINKS")
    sippkart_folder_target(${folder} name)
    foreach(dep ${arg_LINKS})
        if(NOT TARGET ${dep})
            message(FATAL_ERROR "Library ${name} links ${dep}, which is not defined before it: "
                "a library may link only libraries below it.")
        endif()
    endforeach()
    if(NOT arg_HOLDS)
        message(FATAL_ERROR "Library ${name} does not say what it holds (HOLDS).")
    endif()
    set(src ${CMAKE_SOURCE_DIR}/src)
    file(GLOB files CONFIGURE_DEPENDS RELATIVE ${src} ${src}/${folder}/*.cpp ${src}/${folder}/*.h)
    list(TRANSFORM files PREPEND ${src}/ OUTPUT_VARIABLE paths)
    list(FILTER paths INCLUDE REGEX "\\.cpp$")
    if(NOT paths)
        set(paths ${CMAKE_BINARY_DIR}/empty_library.cpp)
        file(TOUCH ${paths})
    endif()
    add_library(${name} STATIC ${paths})
    target_include_directories(${name} PUBLIC ${src})
    separate_arguments(program_flags UNIX_COMMAND "${SIPPKART_PROGRAM_FLAGS}")
    target_compile_options(${name} PRIVATE ${program_flags})
    if(SIPPKART_FUZZ_TARGETS)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
    set_property(GLOBAL PROPERTY SIPPKART_HOLDS_${name} "${arg_HOLDS}")
    sippkart_record_layer(LIBRARY ${name} ${folder} "${files}" "${arg_LINKS}")
endfunction()

function(sippkart_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;LINKS")
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    list(TRANSFORM arg_FILES PREPEND ${folder}/ OUTPUT_VARIABLE files)
    list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/src/ OUTPUT_VARIABLE paths)
    add_executable(${target} ${paths})
    target_link_libraries(${target} PRIVATE ${arg_LINKS})
    sippkart_record_layer(PROGRAM ${target} ${folder} "${files}" "${arg_LINKS}")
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
