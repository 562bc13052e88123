#include "ControllerTestSupport.h"

#include "platform/kit/controllers/Binding.h"
#include "platform/kit/controls/TextField.h"

using kit::Binding;
using kit::BindingName;

TEST_F(ControllerTest, HiddenFollowsTheModelNegatedOrNot)
{
    auto model = std::make_shared<TestModel>();
    model->values["visible"] = true;
    auto shown = std::make_shared<kit::View>();
    auto hidden = std::make_shared<kit::View>();
    auto direct = Binding::bind(hidden, BindingName::hidden, model, "visible");
    auto negated =
        Binding::bind(shown, BindingName::hidden, model, "visible", kit::BindingOptions::negating());
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_FALSE(shown->isHidden());
    model->set("visible", false);
    EXPECT_FALSE(hidden->isHidden());
    EXPECT_TRUE(shown->isHidden());

    // A binding that is dropped stops observing.
    negated.reset();
    EXPECT_EQ(model->observerCount(), 1);
}

TEST_F(ControllerTest, TextValueBindingsWorkBothWays)
{
    auto model = std::make_shared<TestModel>();
    model->values["clusterText"] = std::string("eu1");
    auto field = std::make_shared<kit::TextField>();
    auto binding = Binding::bind(field, BindingName::value, model, "clusterText");
    EXPECT_EQ(field->stringValue(), "eu1");

    EXPECT_TRUE(binding->pushValue(std::string("us2")));
    EXPECT_EQ(std::any_cast<std::string>(model->values["clusterText"]), "us2");
    EXPECT_EQ(model->writes, 1);

    // A model with no value empties the field; a refused write shows the model's value again.
    model->set("clusterText", std::any());
    EXPECT_EQ(field->stringValue(), "");
    model->set("clusterText", std::string("kept"));
    model->readOnly.insert("clusterText");
    field->setStringValue("edited");
    EXPECT_FALSE(binding->pushValue(std::string("edited")));
    EXPECT_EQ(field->stringValue(), "kept");
}

TEST_F(ControllerTest, CheckBoxStyleTwoWayBindingNegatesBack)
{
    auto model = std::make_shared<TestModel>();
    model->values["muted"] = false;
    bool checked = false;
    auto binding = Binding::create(
        model, "muted", [&](const std::any& value) { checked = std::any_cast<bool>(value); },
        kit::BindingOptions::negating());
    EXPECT_TRUE(checked);
    // The user unchecks the box; the model hears the negated value, and its echo is not applied back.
    checked = false;
    binding->pushValue(false);
    EXPECT_TRUE(std::any_cast<bool>(model->values["muted"]));
    EXPECT_FALSE(checked);
    model->set("muted", false);
    EXPECT_TRUE(checked);
}

TEST_F(ControllerTest, BindingsOutliveTheirTargetsHarmlessly)
{
    auto model = std::make_shared<TestModel>();
    model->values["title"] = std::string("Meeting");
    auto window = kit::Window::make({{0, 0}, {100, 100}}, kit::WindowStyleMask::titled);
    auto binding = Binding::bind(window, BindingName::title, model, "title");
    EXPECT_EQ(window->title(), "Meeting");
    window.reset();
    model->set("title", std::string("Later"));
    SUCCEED();
}

TEST_F(ControllerTest, ControllersKeepTheirViewsBindingsForTheirLifetime)
{
    auto model = std::make_shared<TestModel>();
    model->values["inMeeting"] = false;
    auto controller = std::make_shared<kit::ViewController>();
    auto banner = std::make_shared<kit::View>();
    controller->view()->addSubview(banner);
    controller->keepBinding(
        Binding::bind(banner, BindingName::hidden, model, "inMeeting", kit::BindingOptions::negating()));
    EXPECT_TRUE(banner->isHidden());
    model->set("inMeeting", true);
    EXPECT_FALSE(banner->isHidden());
    EXPECT_EQ(model->observerCount(), 1);
    controller.reset();
    EXPECT_EQ(model->observerCount(), 0);
}
