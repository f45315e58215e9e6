# SPDX-FileCopyrightText: 2026 The Plaguetrade developers
# SPDX-License-Identifier: MIT

# plaguetrade_target_sources(<out-var> <target>...)
# The source files (C++ and forms) of the given targets as absolute paths, so
# a translation catalogue or a checker reads exactly what the targets compile
# rather than a glob of folders.
function(plaguetrade_target_sources out)
    set(files "")
    foreach(target IN LISTS ARGN)
        get_target_property(sources ${target} SOURCES)
        get_target_property(dir ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(cpp|h|ui)$")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE)
            list(APPEND files ${source})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES files)
    list(SORT files)
    set(${out} ${files} PARENT_SCOPE)
endfunction()
