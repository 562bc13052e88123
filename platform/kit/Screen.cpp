#include "platform/kit/Screen.h"

#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"

namespace kit {

namespace {
std::vector<std::shared_ptr<Screen>>& screenList()
{
    static std::vector<std::shared_ptr<Screen>> list{
        std::make_shared<Screen>(Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1055), 1, "Headless")};
    return list;
}
} // namespace

Screen::Screen(Rect frame, Rect visibleFrame, CGFloat backingScaleFactor, std::string name)
    : _frame(frame)
    , _visibleFrame(visibleFrame)
    , _backingScaleFactor(backingScaleFactor)
    , _name(std::move(name))
{
}

std::vector<std::shared_ptr<Screen>> Screen::screens()
{
    return screenList();
}

std::shared_ptr<Screen> Screen::main()
{
    if (auto key = Application::shared().keyWindow()) {
        if (auto screen = key->screen())
            return screen;
    }
    auto& list = screenList();
    return list.empty() ? nullptr : list.front();
}

void Screen::setScreens(std::vector<std::shared_ptr<Screen>> screens)
{
    screenList() = std::move(screens);
}

Screen::Arrangement::Arrangement(std::vector<std::shared_ptr<Screen>> screens)
    : _saved(screenList())
{
    setScreens(std::move(screens));
}

Screen::Arrangement::~Arrangement()
{
    setScreens(std::move(_saved));
}

} // namespace kit
