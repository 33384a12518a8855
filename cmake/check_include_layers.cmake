# Checks every file of the include manifest: each project header it includes
# must belong to its own library or to one the library links, directly or
# through others; every file of a library or program lies in its folder; a
# folder holds one library (or only programs); and every source file under
# the source root lies in such a folder and belongs to its library or to a
# program. Run as
#   cmake -DMANIFEST=<file> -DSOURCE_ROOT=<src folder> -P check_include_layers.cmake
# The manifest has one line per library or program:
#   LIBRARY|<name>|<folder>|<file>,...|<library it may include>,...
#   PROGRAM|<name>|<folder>|<file>,...|<library it may include>,...
# with paths relative to the source root. Prints every violation and fails
# when there is one.
cmake_minimum_required(VERSION 3.20)

# The folder of a file relative to the source root ("" for the root itself).
function(folder_of file out_var)
    get_filename_component(folder "${file}" DIRECTORY)
    set(${out_var} "${folder}" PARENT_SCOPE)
endfunction()

file(STRINGS ${MANIFEST} lines)
set(owned_files "")
set(declared_folders "")
foreach(line ${lines})
    string(REPLACE "|" ";" parts "${line}")
    list(GET parts 0 kind)
    list(GET parts 1 library)
    list(GET parts 2 folder)
    list(GET parts 3 files)
    string(MAKE_C_IDENTIFIER "${folder}" folder_key)
    if(DEFINED folder_${folder_key})
        if(kind STREQUAL "LIBRARY" OR NOT folder_kind_${folder_key} STREQUAL "PROGRAM")
            list(APPEND violations
                "${folder}/ holds both ${folder_${folder_key}} and ${library}: one folder, one library")
        endif()
    else()
        set(folder_${folder_key} ${library})
        set(folder_kind_${folder_key} ${kind})
        list(APPEND declared_folders "${folder}")
    endif()
    string(REPLACE "," ";" files "${files}")
    foreach(file ${files})
        folder_of("${file}" file_folder)
        if(NOT file_folder STREQUAL folder)
            list(APPEND violations "${file} of ${library} lies outside its folder ${folder}/")
        endif()
        string(MAKE_C_IDENTIFIER "${file}" key)
        if(DEFINED owner_${key})
            list(APPEND violations "${file} belongs to both ${owner_${key}} and ${library}")
        endif()
        set(owner_${key} ${library})
        list(APPEND owned_files ${file})
    endforeach()
endforeach()

foreach(line ${lines})
    string(REPLACE "|" ";" parts "${line}")
    list(GET parts 1 library)
    list(GET parts 3 files)
    list(GET parts 4 reachable)
    string(REPLACE "," ";" files "${files}")
    string(REPLACE "," ";" reachable "${reachable}")
    foreach(file ${files})
        file(STRINGS ${SOURCE_ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(include_line ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header
                "${include_line}")
            if(NOT EXISTS ${SOURCE_ROOT}/${header})
                continue()
            endif()
            string(MAKE_C_IDENTIFIER "${header}" key)
            if(NOT DEFINED owner_${key})
                list(APPEND violations "${file} includes ${header}, which belongs to no library")
                continue()
            endif()
            list(FIND reachable ${owner_${key}} found)
            if(found EQUAL -1)
                list(APPEND violations
                    "${file} (${library}) includes ${header} of ${owner_${key}}, which ${library} does not link")
            endif()
        endforeach()
    endforeach()
endforeach()

file(GLOB_RECURSE all_sources RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*.cpp ${SOURCE_ROOT}/*.h)
foreach(file ${all_sources})
    folder_of("${file}" file_folder)
    list(FIND declared_folders "${file_folder}" declared)
    list(FIND owned_files ${file} found)
    if(declared EQUAL -1)
        list(APPEND violations "${file} lies in ${file_folder}/, which is the folder of no library")
    elseif(found EQUAL -1)
        list(APPEND violations "${file} belongs to no library or program")
    endif()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Files and includes that break the library layers:\n  ${text}")
endif()
