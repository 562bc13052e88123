# Shared libraries loaded on their first use instead of at process start.
#
# A library that a program names (DT_NEEDED) is mapped and relocated by the dynamic loader, and its
# constructors run, before main, together with every library it names in turn; its relocated pages stay
# resident. For a library that the program needs only later (media, updates, the simulated service's
# hashes), a shim takes its place in the link: a static library that defines every function the library
# exports as a trampoline, generated from the library's dynamic symbols by lazy_library_shim.py. The first
# call of any of them opens the library by its soname (platform/lazyload); the library is no longer named.
#
# Shims need x86-64 and ELF; elsewhere, and with CORVANA_LAZY_LIBRARIES off, the libraries are linked as
# usual and the targets below are plain aliases of them.

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
   AND NOT CORVANA_BUILD_FUZZERS)
    set(corvana_lazy_default ON)
else()
    set(corvana_lazy_default OFF)
endif()
option(CORVANA_LAZY_LIBRARIES "Load the libraries that start-up does not need on their first use (x86-64 only)"
       ${corvana_lazy_default})
if(CORVANA_LAZY_LIBRARIES AND NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    message(WARNING "CORVANA_LAZY_LIBRARIES needs x86-64: the libraries are linked as usual")
    set(CORVANA_LAZY_LIBRARIES OFF)
endif()
if(CORVANA_LAZY_LIBRARIES)
    enable_language(ASM)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    if(NOT CMAKE_NM OR NOT CMAKE_READELF)
        message(FATAL_ERROR "CORVANA_LAZY_LIBRARIES needs nm and readelf (binutils)")
    endif()
endif()
set(CORVANA_LAZY_GENERATOR "${CMAKE_CURRENT_LIST_DIR}/lazy_library_shim.py")

# corvana_lazy_shim(<target> LIBRARY <file> [SONAME <name>])
#   A static library of trampolines for every function that the shared library <file> exports (a path,
#   or a generator expression such as $<TARGET_FILE:...>); at run time the first call opens the library
#   by <name>, by default the soname that <file> carries.
function(corvana_lazy_shim target)
    cmake_parse_arguments(ARG "" "LIBRARY;SONAME" "" ${ARGN})
    set(output "${CMAKE_CURRENT_BINARY_DIR}/lazy/${target}.S")
    set(command "${Python3_EXECUTABLE}" "${CORVANA_LAZY_GENERATOR}" --library "${ARG_LIBRARY}"
                --output "${output}" --nm "${CMAKE_NM}" --readelf "${CMAKE_READELF}")
    if(ARG_SONAME)
        list(APPEND command --soname "${ARG_SONAME}")
    endif()
    add_custom_command(OUTPUT "${output}" COMMAND ${command}
        DEPENDS "${ARG_LIBRARY}" "${CORVANA_LAZY_GENERATOR}"
        COMMENT "Generating the load-on-first-use shim ${target}" VERBATIM)
    add_library(${target} STATIC "${output}")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(${target} PUBLIC corvana_lazyload)
endfunction()

# corvana_lazy_libraries(<target> FROM <imported target> LIBRARIES <name>...)
#   An interface target to link instead of <imported target>: its headers, compile options and the
#   libraries it brings, less lib<name>.so of each <name>, which are loaded on first use through shims.
#   Every <name> must be among the imported target's libraries.
function(corvana_lazy_libraries target)
    cmake_parse_arguments(ARG "" "FROM" "LIBRARIES" ${ARGN})
    add_library(${target} INTERFACE)
    if(NOT CORVANA_LAZY_LIBRARIES)
        target_link_libraries(${target} INTERFACE ${ARG_FROM})
        return()
    endif()
    foreach(property INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS
                     INTERFACE_LINK_OPTIONS INTERFACE_LINK_DIRECTORIES)
        get_target_property(value ${ARG_FROM} ${property})
        if(value)
            set_property(TARGET ${target} APPEND PROPERTY ${property} ${value})
        endif()
    endforeach()

    # The imported target's own file (find_package's targets), then what it links (pkg-config's).
    get_target_property(location ${ARG_FROM} IMPORTED_LOCATION)
    get_target_property(linked ${ARG_FROM} INTERFACE_LINK_LIBRARIES)
    set(kept)
    if(location)
        list(APPEND kept "${location}")
    endif()
    if(linked)
        list(APPEND kept ${linked})
    endif()
    foreach(name IN LISTS ARG_LIBRARIES)
        set(found "")
        foreach(file IN LISTS kept)
            get_filename_component(base "${file}" NAME)
            if(base MATCHES "^lib${name}\\.so(\\.|$)")
                set(found "${file}")
            endif()
        endforeach()
        if(NOT found)
            message(FATAL_ERROR "corvana_lazy_libraries(${target}): ${ARG_FROM} has no lib${name}.so")
        endif()
        list(REMOVE_ITEM kept "${found}")
        string(MAKE_C_IDENTIFIER "${name}" identifier)
        corvana_lazy_shim(${target}_${identifier} LIBRARY "${found}")
        target_link_libraries(${target} INTERFACE ${target}_${identifier})
    endforeach()
    target_link_libraries(${target} INTERFACE ${kept})
endfunction()
