# Compiler settings shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra)
# GCC 12, when optimising, warns that `"literal" + std::string&&` may overlap in its memcpy, and that
# the payload of a moved or copied std::optional "may be used uninitialized": false positives inside
# libstdc++ (fixed in GCC 13), reported for every such expression.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()
if(CORVANA_WERROR)
    add_compile_options(-Werror)
endif()

if(CORVANA_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "CORVANA_BUILD_FUZZERS needs clang (the \"fuzz\" preset uses clang++-14)")
    endif()
    # Every library carries the fuzzer's coverage; only the fuzz targets link its driver.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(CORVANA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Resources are found next to the build tree when the programs run from it.
set(CORVANA_SOURCE_RESOURCES "${CMAKE_SOURCE_DIR}/resources")

# Start-up: the dynamic loader maps and relocates every library the program names, and the program's
# own relative relocations (its vtables and tables of pointers) are applied page by page as it starts.
# Libraries no object uses are not named, the symbol tables are optimised for lookup, the relative
# relocations are stored packed where the toolchain and C library support that, and sections nothing
# reaches are left out of optimised programs.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,--as-needed" CORVANA_LINKER_AS_NEEDED)
if(CORVANA_LINKER_AS_NEEDED)
    add_link_options(-Wl,--as-needed)
endif()
check_linker_flag(CXX "-Wl,-O1" CORVANA_LINKER_O1)
if(CORVANA_LINKER_O1)
    add_link_options(-Wl,-O1)
endif()
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" CORVANA_LINKER_PACKED_RELOCATIONS)
if(CORVANA_LINKER_PACKED_RELOCATIONS)
    add_link_options(-Wl,-z,pack-relative-relocs)
endif()
if(NOT CORVANA_SANITIZE AND NOT CORVANA_BUILD_FUZZERS)
    set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    # Every function and every datum in a section of its own: what nothing reaches is left out, and the
    # linker can place each function where it is wanted.
    add_compile_options($<${optimised}:-ffunction-sections> $<${optimised}:-fdata-sections>)
    add_link_options($<${optimised}:-Wl,--gc-sections>)

    # Every page fault on the program's code maps the 64 KiB around it, so the functions that run from
    # start to the first frame are placed side by side at the head of the code, in the order of the list
    # that tools/startup-order/record-startup-order.py records (and says how to regenerate). A section
    # the list names that no longer exists matches nothing: a stale list costs speed, never correctness.
    # The list becomes a linker script that adds to the linker's own (INSERT): its .text takes the
    # listed sections first, then every other code section as the default script orders them, so the
    # default .text is left empty and dropped. A linker that cannot take it links in its default order.
    set(startup_order_list "${CMAKE_SOURCE_DIR}/tools/startup-order/startup-sections.txt")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${startup_order_list}")
    function(corvana_startup_order_script file sections)
        list(TRANSFORM sections PREPEND "        *(")
        list(TRANSFORM sections APPEND ")")
        list(JOIN sections "\n" sections)
        file(WRITE "${file}"
            "/* Generated from tools/startup-order/startup-sections.txt by cmake/CorvanaToolchain.cmake */\n"
            "SECTIONS\n{\n    .text :\n    {\n${sections}\n"
            "        *(.text.unlikely .text.*_unlikely .text.unlikely.*)\n"
            "        *(.text.exit .text.exit.*)\n"
            "        *(.text.startup .text.startup.*)\n"
            "        *(.text.hot .text.hot.*)\n"
            "        *(SORT(.text.sorted.*))\n"
            "        *(.text .stub .text.* .gnu.linkonce.t.*)\n"
            "    }\n}\nINSERT BEFORE .text;\n")
    endfunction()
    set(startup_order_probe "${CMAKE_BINARY_DIR}/CMakeFiles/startup-order-probe.ld")
    corvana_startup_order_script("${startup_order_probe}" ".text.startup.main")
    check_linker_flag(CXX "-Wl,-T,${startup_order_probe}" CORVANA_LINKER_STARTUP_ORDER)
    if(EXISTS "${startup_order_list}" AND CORVANA_LINKER_STARTUP_ORDER)
        file(STRINGS "${startup_order_list}" startup_sections REGEX "^\\.text\\.[A-Za-z0-9_.]+$")
        # The script's name follows the list, so a new list relinks the programs.
        string(SHA1 startup_order_hash "${startup_sections}")
        string(SUBSTRING "${startup_order_hash}" 0 12 startup_order_hash)
        set(startup_order_script "${CMAKE_BINARY_DIR}/startup-order-${startup_order_hash}.ld")
        if(startup_sections AND NOT EXISTS "${startup_order_script}")
            corvana_startup_order_script("${startup_order_script}" "${startup_sections}")
        endif()
        if(startup_sections)
            add_link_options($<${optimised}:-Wl,-T,${startup_order_script}>)
        endif()
    endif()

    # Most of the read-only data is the names of types (std::type_info::name), which only a comparison
    # of two type_info objects at different addresses, a hash of one or typeid(...).name() reads: those
    # of local types (every lambda a std::function holds) and of shared_ptr's control blocks, which
    # nothing compares or hashes, are more than half of it. Kept among the rest, they spread the data
    # that start-up does read over every page, and each page fault maps the 64 KiB around it; so they
    # are placed together, ahead of the rest of the read-only data, as a linker script that adds to the
    # linker's own (INSERT) and leaves its .rodata empty; it starts the read-only data on a page of its
    # own, so that none of it is mapped with the code as executable. Only addresses
    # change: a name placed wrongly costs a page fault, never correctness.
    string(CONCAT type_names_layout
        "/* Written by cmake/CorvanaToolchain.cmake */\n"
        "SECTIONS\n{\n"
        "    . = ALIGN(CONSTANT (MAXPAGESIZE));\n"
        "    .rodata :\n    {\n"
        "        *(.rodata._ZTSZ*)\n"
        "        *(.rodata._ZTSSt23_Sp_counted_ptr_inplace* .rodata._ZTSSt19_Sp_counted_deleter*"
        " .rodata._ZTSSt15_Sp_counted_ptr*)\n"
        "        *(.rodata .rodata.* .gnu.linkonce.r.*)\n"
        "    }\n}\nINSERT BEFORE .rodata;\n")
    # The script's name follows its text, so a new layout relinks the programs.
    string(SHA1 type_names_hash "${type_names_layout}")
    string(SUBSTRING "${type_names_hash}" 0 12 type_names_hash)
    set(type_names_script "${CMAKE_BINARY_DIR}/type-names-${type_names_hash}.ld")
    file(WRITE "${type_names_script}" "${type_names_layout}")
    check_linker_flag(CXX "-Wl,-T,${type_names_script}" CORVANA_LINKER_TYPE_NAMES_APART)
    if(CORVANA_LINKER_TYPE_NAMES_APART)
        add_link_options($<${optimised}:-Wl,-T,${type_names_script}>)
    endif()

    # The dynamic loader looks each symbol up in the program and then in its libraries in breadth-first
    # order from the program's own list (DT_NEEDED): a look-up that ends in GLib or in the C library
    # first tries every library named ahead of it. Most of the ~20,000 look-ups that Corvana's start
    # makes before main end in the libraries below, which it loads in any case (GTK's own, GLib's, the C
    # and C++ run-times); naming them at the head of its list has the loader try them first. They are
    # ordered by how many look-ups end in each (LD_DEBUG=bindings), libepoxy first for its look-ups of
    # its own functions. Only the order of the search changes: where another library the program loads
    # defines a name that one of them defines too (libm and libc, libc and libbsd or the loader), the two
    # keep their order, so every look-up binds where it did (LD_DEBUG=bindings, before and after).
    # Sanitized builds keep the default order: their run-time library must come first.
    set(CORVANA_FIRST_SEARCHED_LIBRARIES libepoxy.so.0 libglib-2.0.so.0 libm.so.6 libc.so.6 libstdc++.so.6
        libgio-2.0.so.0 libgobject-2.0.so.0 libpango-1.0.so.0 libcairo.so.2 libgdk-3.so.0 libX11.so.6 libdbus-1.so.3)
    set(first_searched_options -Wl,--push-state,--no-as-needed)
    foreach(library IN LISTS CORVANA_FIRST_SEARCHED_LIBRARIES)
        list(APPEND first_searched_options -l:${library})
    endforeach()
    list(APPEND first_searched_options -Wl,--pop-state)
    check_linker_flag(CXX "${first_searched_options}" CORVANA_LINKER_FIRST_SEARCHED)
    if(CORVANA_LINKER_FIRST_SEARCHED)
        list(TRANSFORM first_searched_options REPLACE "^(.+)$" "$<${optimised}:\\1>"
             OUTPUT_VARIABLE CORVANA_FIRST_SEARCHED_OPTIONS)
    endif()
endif()

# corvana_first_searched(<program>)
#   In optimised builds, names the libraries that most of the program's symbol look-ups end in at the
#   head of its list of libraries, so that the dynamic loader searches them first (see above). Only for
#   a program that loads GTK: it names them whether the program uses them or not.
function(corvana_first_searched target)
    if(CORVANA_FIRST_SEARCHED_OPTIONS)
        target_link_options(${target} PRIVATE ${CORVANA_FIRST_SEARCHED_OPTIONS})
    endif()
endfunction()
