#include "app/shell/TestAppDelegate.h"

#include "app/shell/AppDelegate.h"
#include "app/shell/ZelkContainer.h"
#include "frameworks/basecore/StandardLogConfiguration.h"
#include "frameworks/common/AppAuthInfoSetup.h"
#include "platform/foundation/ClassRegistry.h"

namespace app {

namespace {

TestAppDelegate::TestContainer& testContainerSlot()
{
    static TestAppDelegate::TestContainer slot;
    return slot;
}

} // namespace

void TestAppDelegate::setTestContainer(TestContainer testContainer)
{
    testContainerSlot() = std::move(testContainer);
}

void TestAppDelegate::applicationDidFinishLaunching()
{
    basecore::StandardLogConfiguration::configureForTest();
    common::AppAuthInfoSetup::configure();
    createContainer();
}

void TestAppDelegate::createContainer()
{
    const auto& testContainer = testContainerSlot();
    _container = testContainer ? testContainer() : ZelkContainer::createContainer(false);
}

std::shared_ptr<kit::ApplicationDelegate> createAppropriateAppDelegate()
{
    if (foundation::classFromString("ZelkUITests.Zapp"))
        return std::make_shared<AppDelegate>();
    if (foundation::classFromString("XCTestCase"))
        return std::make_shared<TestAppDelegate>();
    return std::make_shared<AppDelegate>();
}

} // namespace app
