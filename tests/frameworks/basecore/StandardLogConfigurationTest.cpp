#include "frameworks/basecore/StandardLogConfiguration.h"
#include "platform/foundation/LogFile.h"
#include "platform/foundation/StandardPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace basecore;

TEST(StandardLogConfigurationTest, ConfigureWritesLinesToTheLogFilesAtTheChosenLevel)
{
    StandardLogConfiguration::configure(false, "CorvanaLogTest");
    auto fileLogger = StandardLogConfiguration::fileLogger();
    ASSERT_TRUE(fileLogger);
    EXPECT_EQ(foundation::Log::level(), foundation::LogLevel::info);
    LOG_INFO("configured line");
    LOG_DEBUG("debug line that info drops");
    foundation::Log::flush();
    auto path = fileLogger->currentLogFilePath();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent_path(), foundation::StandardPaths::appLogs());
    EXPECT_EQ(path->filename().string().rfind("CorvanaLogTest.", 0), 0u);
    std::stringstream contents;
    contents << std::ifstream(*path).rdbuf();
    EXPECT_NE(contents.str().find("configured line"), std::string::npos);
    EXPECT_EQ(contents.str().find("debug line"), std::string::npos);

    // The debug settings raise and restore the level.
    StandardLogConfiguration::setLogLevel(foundation::LogLevel::verbose);
    EXPECT_EQ(foundation::Log::level(), foundation::LogLevel::verbose);
    StandardLogConfiguration::setLogLevelToDefault();
    EXPECT_EQ(foundation::Log::level(), foundation::LogLevel::info);

    StandardLogConfiguration::configure(true); // replaces, does not double; named after the program
    EXPECT_EQ(StandardLogConfiguration::defaultLogLevel(), foundation::LogLevel::debug);
    LOG_INFO("program line");
    foundation::Log::flush();
    auto programFile = StandardLogConfiguration::fileLogger()->currentLogFilePath();
    ASSERT_TRUE(programFile);
    EXPECT_EQ(programFile->filename().string().rfind("TestFrameworksBasecore.", 0), 0u);
    std::stringstream first;
    first << std::ifstream(*path).rdbuf();
    EXPECT_EQ(first.str().find("program line"), std::string::npos);
    StandardLogConfiguration::configureForTest();
    EXPECT_EQ(StandardLogConfiguration::fileLogger(), nullptr);
    EXPECT_EQ(foundation::Log::level(), foundation::LogLevel::verbose);
    StandardLogConfiguration::reset();
}

TEST(StandardLogConfigurationTest, DetailedFormatterSpellsOutWhereALineComesFrom)
{
    foundation::LogRecord record;
    record.level = foundation::LogLevel::warning;
    record.thread = "main";
    record.file = "FileManager.cpp";
    record.function = "url";
    record.line = 202;
    record.message = "The logs folder is missing";
    auto line = DetailedLogFormatter().format(record);
    ASSERT_TRUE(line);
    EXPECT_NE(line->find("warning [main] FileManager.cpp:202 url: The logs folder is missing"),
              std::string::npos);
}

TEST(StandardLogConfigurationTest, EachProgramsFilesAreNamedAfterItsWordsCapitalised)
{
    EXPECT_EQ(StandardLogConfiguration::logFilePrefix("corvana"), "Corvana");
    EXPECT_EQ(StandardLogConfiguration::logFilePrefix("corvana-menu"), "CorvanaMenu");
    EXPECT_EQ(StandardLogConfiguration::logFilePrefix("corvana_installer"), "CorvanaInstaller");
    EXPECT_EQ(StandardLogConfiguration::logFilePrefix("Corvana"), "Corvana");
    EXPECT_EQ(StandardLogConfiguration::logFilePrefix(""), "Corvana");
}
