#include "ControllerTestSupport.h"

#include "platform/kit/controllers/Binding.h"
#include "platform/kit/controllers/TabViewController.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"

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

namespace {
kit::Event keyDown(std::uint16_t code, std::string characters)
{
    return kit::Event::keyEvent(kit::EventType::keyDown, code, std::move(characters));
}
} // namespace

TEST_F(ControllerTest, AnEditedFieldWritesItsTextBeforeItsActionRunsAndWhenEditingEnds)
{
    auto model = std::make_shared<TestModel>();
    model->values["clusterText"] = std::string("");
    model->values["composing"] = std::string("");
    auto window = shownWindow();
    auto field = std::make_shared<kit::TextField>(kit::Rect{{10, 10}, {200, 22}});
    auto live = std::make_shared<kit::TextField>(kit::Rect{{10, 50}, {200, 22}});
    for (const auto& f : {field, live}) {
        f->setEditable(true);
        window->contentView()->addSubview(f);
    }
    auto binding = Binding::bind(field, BindingName::value, model, "clusterText");
    kit::BindingOptions continuously;
    continuously.continuouslyUpdatesValue = true;
    auto liveBinding = Binding::bind(live, BindingName::value, model, "composing", continuously);
    std::string seenByAction;
    field->setAction(
        [&](kit::Control&) { seenByAction = std::any_cast<std::string>(model->values["clusterText"]); });

    window->makeFirstResponder(field.get());
    window->sendEvent(keyDown(kit::KeyCode::a, "e"));
    window->sendEvent(keyDown(kit::KeyCode::a, "u"));
    EXPECT_EQ(model->writes, 0) << "written when editing ends, not on each key";
    window->sendEvent(keyDown(kit::KeyCode::returnKey, "\r"));
    EXPECT_EQ(seenByAction, "eu");
    EXPECT_EQ(model->writes, 1);

    // Focus moving on ends editing without an action; the text still reaches the model. (Return left
    // the text selected, so the key replaces it.)
    window->sendEvent(keyDown(kit::KeyCode::a, "2"));
    window->makeFirstResponder(live.get());
    EXPECT_EQ(std::any_cast<std::string>(model->values["clusterText"]), "2");

    window->sendEvent(keyDown(kit::KeyCode::a, "h"));
    EXPECT_EQ(std::any_cast<std::string>(model->values["composing"]), "h") << "continuously updated";
    window->sendEvent(keyDown(kit::KeyCode::a, "i"));
    EXPECT_EQ(std::any_cast<std::string>(model->values["composing"]), "hi");
    EXPECT_EQ(live->currentEditor()->string(), "hi") << "the write does not echo into the editor";
}

TEST_F(ControllerTest, CheckBoxesShowAndWriteTheirFlagAndControlsFollowEnabledImageAndTitle)
{
    auto model = std::make_shared<TestModel>();
    model->values["showMenulet"] = true;
    model->values["muted"] = true;
    model->values["canJoin"] = false;
    model->values["label"] = std::string("Join");
    model->values["icon"] = std::make_shared<kit::Image>(kit::Size{16, 16});
    auto box = kit::Button::checkbox("Show in the menu bar");
    auto unmute = kit::Button::checkbox("Unmuted");
    auto join = kit::Button::withTitle("");
    std::vector<std::any> bindings{
        Binding::bind(box, BindingName::value, model, "showMenulet"),
        Binding::bind(unmute, BindingName::value, model, "muted", kit::BindingOptions::negating()),
        Binding::bind(join, BindingName::enabled, model, "canJoin"),
        Binding::bind(join, BindingName::title, model, "label"),
        Binding::bind(join, BindingName::image, model, "icon"),
    };
    EXPECT_EQ(box->state(), kit::ControlStateValue::on);
    EXPECT_EQ(unmute->state(), kit::ControlStateValue::off);
    EXPECT_FALSE(join->isEnabled());
    EXPECT_EQ(join->title(), "Join");
    EXPECT_EQ(join->image(), std::any_cast<std::shared_ptr<kit::Image>>(model->values["icon"]));

    bool seenByAction = true;
    box->setAction([&](kit::Control&) { seenByAction = std::any_cast<bool>(model->values["showMenulet"]); });
    box->performClick();
    EXPECT_FALSE(seenByAction) << "the model holds the new flag when the action runs";
    unmute->performClick();
    EXPECT_FALSE(std::any_cast<bool>(model->values["muted"])) << "negated back";

    int actions = 0;
    box->setAction([&](kit::Control&) { ++actions; });
    model->set("showMenulet", true);
    EXPECT_EQ(box->state(), kit::ControlStateValue::on);
    EXPECT_EQ(actions, 0) << "the model's changes send no action";
    model->set("canJoin", true);
    model->set("icon", std::any());
    EXPECT_TRUE(join->isEnabled());
    EXPECT_EQ(join->image(), nullptr);

    auto window = shownWindow();
    auto tab = std::make_shared<kit::TabViewItem>("general");
    auto windowTitle = Binding::bind(window, BindingName::title, model, "label");
    auto tabTitle = Binding::bind(tab, BindingName::title, model, "label");
    model->set("label", std::string("Preferences"));
    EXPECT_EQ(window->title(), "Preferences");
    EXPECT_EQ(tab->label(), "Preferences");
}

TEST_F(ControllerTest, DottedKeyPathsFollowEveryObjectAlongThePath)
{
    auto cell = std::make_shared<TestModel>();
    auto first = std::make_shared<TestModel>();
    auto title = std::make_shared<TestModel>();
    title->values["value"] = std::string("Standup");
    first->values["title"] = std::shared_ptr<kit::KeyValueSource>(title);
    first->values["tint"] = kit::Color::systemRed();
    cell->values["objectValue"] = std::shared_ptr<kit::KeyValueSource>(first);
    auto field = std::make_shared<kit::TextField>();
    auto text = Binding::bind(field, BindingName::value, cell, "objectValue.title.value");
    auto color = Binding::bind(field, BindingName::textColor, cell, "objectValue.tint");
    auto tip = Binding::bind(field, BindingName::toolTip, cell, "objectValue.title.value");
    EXPECT_EQ(field->stringValue(), "Standup");
    EXPECT_EQ(field->textColor(), kit::Color::systemRed());
    EXPECT_EQ(field->toolTip(), "Standup");

    title->set("value", std::string("Retro"));
    EXPECT_EQ(field->stringValue(), "Retro") << "a change at the end of the path";

    // The cell is reused for another row: the path now runs through the new objects only.
    auto second = std::make_shared<TestModel>();
    auto otherTitle = std::make_shared<TestModel>();
    otherTitle->values["value"] = std::string("Planning");
    second->values["title"] = std::shared_ptr<kit::KeyValueSource>(otherTitle);
    second->values["tint"] = kit::Color::systemBlue();
    cell->set("objectValue", std::shared_ptr<kit::KeyValueSource>(second));
    EXPECT_EQ(field->stringValue(), "Planning");
    EXPECT_EQ(field->textColor(), kit::Color::systemBlue());
    title->set("value", std::string("stale"));
    EXPECT_EQ(field->stringValue(), "Planning");

    EXPECT_TRUE(text->pushValue(std::string("Edited")));
    EXPECT_EQ(std::any_cast<std::string>(otherTitle->values["value"]), "Edited");
    cell->set("objectValue", std::any());
    EXPECT_EQ(field->stringValue(), "") << "a path that leads nowhere reads as empty";
    EXPECT_FALSE(text->pushValue(std::string("lost")));
}
