#include "menulet/ApplicationControl.h"

#include "platform/kit/app/Application.h"

namespace menulet {

void ApplicationControl::quitApplication()
{
    kit::Application::shared().terminate();
}

} // namespace menulet
