# Outside libraries, all from Debian's packages (scripts/install-deps.sh installs them).

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0 gobject-2.0 gio-2.0 gio-unix-2.0)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pango pangocairo pangoft2 fontconfig)
pkg_check_modules(GDKPIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-xtest xcb-shm xcb-damage xcb-shape)
pkg_check_modules(APPINDICATOR REQUIRED IMPORTED_TARGET ayatana-appindicator3-0.1) # the tray item
# media: capture devices, previews, levels and sound
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse) # the sound server's virtual output
pkg_check_modules(GSTREAMER REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-base-1.0 gstreamer-app-1.0
    gstreamer-video-1.0 gstreamer-audio-1.0)
# The optimised program's allocator (see foundation's Allocator); the sanitizers bring their own.
if(NOT CORVANA_SANITIZE AND NOT CORVANA_BUILD_FUZZERS)
    pkg_check_modules(JEMALLOC REQUIRED IMPORTED_TARGET jemalloc)
endif()
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(pugixml REQUIRED)
find_package(OpenSSL REQUIRED) # libcrypto: salted password hashes of the simulated service; the tests' HTTPS server; the signature check of updates
find_package(LibArchive REQUIRED) # unpacking checked update payloads

# pugixml and three small X extension libraries (input test, damage, shape) are linked into the
# programs from their archives: as libraries of their own, each was one more object for the dynamic
# loader to open, map and relocate before main, and one more to search on nearly every symbol look-up.
# A build of shared libraries (the tests') links the shared ones, which would otherwise be copied into
# each of its libraries that uses them.
if(NOT CORVANA_SHARED_LIBRARIES)
    if(TARGET pugixml::static)
        set_property(TARGET pugixml::pugixml PROPERTY INTERFACE_LINK_LIBRARIES pugixml::static)
    endif()
    get_target_property(xcb_libraries PkgConfig::XCB INTERFACE_LINK_LIBRARIES)
    foreach(name xcb-xtest xcb-damage xcb-shape)
        set(shared "${xcb_libraries}")
        list(FILTER shared INCLUDE REGEX "/lib${name}\\.so$")
        if(shared)
            get_filename_component(folder "${shared}" DIRECTORY)
            string(MAKE_C_IDENTIFIER "${name}" identifier)
            find_library(CORVANA_ARCHIVE_${identifier} NAMES "lib${name}.a" HINTS "${folder}" NO_DEFAULT_PATH)
            if(CORVANA_ARCHIVE_${identifier})
                list(TRANSFORM xcb_libraries REPLACE "^${shared}$" "${CORVANA_ARCHIVE_${identifier}}")
            endif()
        endif()
    endforeach()
    set_property(TARGET PkgConfig::XCB PROPERTY INTERFACE_LINK_LIBRARIES "${xcb_libraries}")
endif()

if(CORVANA_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(CORVANA_BUILD_TESTS OR CORVANA_BUILD_BENCHMARKS)
    # The end-to-end tests and the meeting benchmark read the programs through the accessibility bus
    # and drive them by XTest.
    pkg_check_modules(ATSPI REQUIRED IMPORTED_TARGET atspi-2)
    pkg_check_modules(XTEST REQUIRED IMPORTED_TARGET x11 xtst)
endif()
if(CORVANA_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
