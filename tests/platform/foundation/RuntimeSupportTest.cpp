#include "platform/foundation/ErrorValue.h"
#include "platform/foundation/OperatingSystemVersion.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <cerrno>
#include <filesystem>
#include <future>

using namespace foundation;

TEST(OperatingSystemVersionTest, EveryVersionBranchTakesItsNewestPath)
{
    // The oldest and newest versions the app's branches test for.
    EXPECT_TRUE(isOperatingSystemAtLeast({10, 10, 0}));
    EXPECT_TRUE(isOperatingSystemAtLeast({10, 11, 0}));
    EXPECT_TRUE(isOperatingSystemAtLeast({10, 12, 2}));
    EXPECT_TRUE(isOperatingSystemAtLeast({10, 14, 0}));
    EXPECT_FALSE(isOperatingSystemAtLeast({99, 0, 0}));
    EXPECT_LT((OperatingSystemVersion{10, 12, 2}), (OperatingSystemVersion{10, 14, 0}));
    EXPECT_EQ((OperatingSystemVersion{10, 11, 3}).description(), "10.11.3");
}

TEST(ErrorValueTest, PlatformErrorsBecomeValues)
{
    const auto noFile = ErrorValue::fromErrno(ENOENT, "Cannot open /missing");
    EXPECT_EQ(noFile.domain(), ErrorValue::kPOSIXDomain);
    EXPECT_EQ(noFile.code(), ENOENT);
    EXPECT_TRUE(noFile.isPOSIX(ENOENT));
    EXPECT_EQ(noFile.localizedDescription(), "Cannot open /missing: No such file or directory");
    EXPECT_EQ(noFile.description(),
              "Error Domain=NSPOSIXErrorDomain Code=2 \"Cannot open /missing: No such file or directory\"");

    EXPECT_EQ(ErrorValue::fromErrorCode(std::make_error_code(std::errc::permission_denied)),
              ErrorValue::fromErrno(EACCES));
    EXPECT_EQ(ErrorValue::fromErrorCode(std::make_error_code(std::future_errc::broken_promise)).domain(),
              "future");

    try {
        (void)std::filesystem::file_size("/definitely/not/here");
        FAIL() << "file_size of a missing file must throw";
    } catch (const std::filesystem::filesystem_error& error) {
        const auto value = ErrorValue::fromSystemError(error);
        EXPECT_TRUE(value.isPOSIX(ENOENT));
        EXPECT_NE(value.localizedDescription().find("/definitely/not/here"), std::string::npos);
    }

    GError* gerror = g_error_new_literal(G_FILE_ERROR, G_FILE_ERROR_NOENT, "gone");
    const auto fromGLib = ErrorValue::fromGError(gerror);
    g_error_free(gerror);
    EXPECT_EQ(fromGLib.domain(), "g-file-error-quark");
    EXPECT_EQ(fromGLib.code(), G_FILE_ERROR_NOENT);
    EXPECT_EQ(fromGLib.localizedDescription(), "gone");
}
