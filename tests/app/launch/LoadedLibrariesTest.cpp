// The libraries that start-up does not need (media, the tray item, update payloads, the simulated
// service's hashes) are loaded on their first use: the program names none of them, neither itself nor
// through the libraries it names, so the dynamic loader maps none of them at start. The kit draws
// every SVG picture itself, so no build names an SVG library at all.

#include <gtest/gtest.h>

#include <glib.h>

#include <string>
#include <vector>

namespace {

// What the dynamic loader would load for the program, as ldd lists it; the program itself does not run.
std::string loadedObjects(const char* program)
{
    gchar** environment = g_get_environ();
    environment = g_environ_setenv(environment, "LD_TRACE_LOADED_OBJECTS", "1", TRUE);
    gchar* argv[] = {const_cast<gchar*>(program), nullptr};
    gchar* out = nullptr;
    gint status = 0;
    GError* error = nullptr;
    bool ran = g_spawn_sync(nullptr, argv, environment, G_SPAWN_DEFAULT, nullptr, nullptr, &out, nullptr,
                            &status, &error);
    g_strfreev(environment);
    std::string listed = ran && out ? out : "";
    if (error)
        ADD_FAILURE() << error->message;
    g_clear_error(&error);
    g_free(out);
    return listed;
}

TEST(LoadedLibraries, startUpMapsNoLibraryThatIsLoadedOnFirstUse)
{
#ifndef CORVANA_LAZY_LIBRARIES
    GTEST_SKIP() << "this build links every library as usual";
#endif
    std::string listed = loadedObjects(CORVANA_PROGRAM);
    ASSERT_NE(listed.find("libgtk-3.so.0"), std::string::npos) << "no list of loaded objects:\n" << listed;
    for (const char* library : {"libgstreamer-1.0.so", "libgstbase-1.0.so", "libgstapp-1.0.so",
                                "libgstvideo-1.0.so", "libgstaudio-1.0.so", "libpulse.so",
                                "libayatana-appindicator3.so", "libcrypto.so", "libarchive.so"})
        EXPECT_EQ(listed.find(library), std::string::npos) << library << " is loaded at start:\n" << listed;
}

TEST(LoadedLibraries, noBuildLinksAnSVGLibrary)
{
    std::string listed = loadedObjects(CORVANA_PROGRAM);
    ASSERT_NE(listed.find("libgtk-3.so.0"), std::string::npos) << "no list of loaded objects:\n" << listed;
    EXPECT_EQ(listed.find("librsvg"), std::string::npos) << listed;
}

} // namespace
