/*
 * Builds one window with the text controls in their various states, renders it at double scale and
 * checks chosen pixels. Controls are placed by fixed frames, so the sampling points follow from
 * the numbers used to place them. The dropdown's menu lives in a window of its own, so it is
 * rendered while open and its picture is put on the sheet as an image view. The clock is then
 * advanced before the final render, so that animations have moved on. The same bitmap serves the
 * pixel checks and the written PNG.
 */
#include "app/ui/controls/GrowingTextField.h"
#include "app/ui/controls/HypertextLabel.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/QVXTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SimpleDropdown.h"
#include "app/ui/controls/ValidatingTextField.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"
#include "platform/render/WindowRenderer.h"

#include "tests/app/support/ScreenCheck.h"
#include "tests/app/ui/controls/ControlTestSupport.h"
#include "tests/app/ui/controls/PixelSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace app;

namespace {

// Pixels per point, used both to render and to turn points into bitmap positions; the two must
// agree.
constexpr double kScale = 2;

struct TextControlsSnapshotTest : ControlTest {
    TextControlsSnapshotTest()
    {
        window->setContentSize({620, 470});
        auto content = window->contentView();
        content->setWantsLayer(true);
        content->layer()->setBackgroundColor(Colors::darkKnight());
    }

    // Turns the autoresizing translation on so that the given frame holds; with it off, layout
    // would look for constraints that nobody adds here.
    template <class View> std::shared_ptr<View> place(std::shared_ptr<View> view, kit::Rect frame)
    {
        view->setTranslatesAutoresizingMaskIntoConstraints(true);
        view->setFrame(frame);
        window->contentView()->addSubview(view);
        return view;
    }
    std::shared_ptr<QVXLabel> caption(const std::string& text, kit::Point at)
    {
        auto label = place(QVXLabel::create(), kit::Rect(at.x, at.y, 240, 14));
        label->text->connect(text);
        label->color->connect(Colors::martinGrey());
        return label;
    }
    std::shared_ptr<QVXTextField> input(const std::string& text, kit::Rect frame)
    {
        auto field = place(QVXTextField::create(), frame);
        field->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
        field->setCornerRadius(3);
        field->setBorderWidth(1);
        // The first colour is for the field being edited and the second for the resting one, as
        // the border checks at the end show.
        field->borderColor()->connect(
            TextFieldStateSet<std::optional<kit::Color>>{Colors::paradise(), Colors::martinGrey()});
        field->setPlaceholderString("Email address");
        field->setPlaceholderColor(Colors::martinGrey());
        field->setStringValue(text);
        return field;
    }

    // The colour the sheet shows at a point of the window's content.
    kit::Color at(const kit::BitmapImageRep& sheet, kit::Point point) const
    {
        // Window y grows upwards and bitmap rows count downwards, so y is flipped before scaling.
        // With a content height of 470, the point (140, 360.5) is read at pixel (280, 219).
        const double height = window->contentView()->bounds().height();
        return sheet.colorAt(static_cast<int>(point.x * kScale),
                             static_cast<int>((height - point.y) * kScale));
    }
    // Whether some pixel of a window rectangle is close to `color`.
    bool anyPixelNear(const kit::BitmapImageRep& sheet, kit::Rect rect, kit::Color color,
                      double tolerance) const
    {
        // Half a point is one pixel at scale 2, so the scan does not step over thin strokes.
        for (double y = rect.minY(); y < rect.maxY(); y += 0.5)
            for (double x = rect.minX(); x < rect.maxX(); x += 0.5)
                if (colorsClose(at(sheet, {x, y}), color, tolerance))
                    return true;
        return false;
    }
};

} // namespace

TEST_F(TextControlsSnapshotTest, SheetOfTheTextControlsInTheirStates)
{
    // ---- Input fields: normal with a placeholder, focused while typing, disabled ----
    caption("Input field: normal, focused, disabled", {20, 440});
    // Left empty so that the placeholder shows; the caption's promise of a normal field depends on
    // it not getting focus.
    auto normal = input("", kit::Rect(20, 400, 240, 28));
    auto focused = input("", kit::Rect(20, 360, 240, 28));
    auto disabled = input("Locked address", kit::Rect(20, 320, 240, 28));
    disabled->setEnabled(false);
    disabled->setEditable(false);
    disabled->color()->connect(Colors::martinGreyDisabled());
    disabled->borderColor()->connect(TextFieldStateSet<std::optional<kit::Color>>{
        Colors::martinGreyDisabled(), Colors::martinGreyDisabled()});
    // Typing goes to the first responder, so the focus must be set first. The field keeps it until
    // the sheet is drawn, which gives it the focus border.
    window->makeFirstResponder(focused.get());
    type("ada@example.com");

    // ---- Validating fields in each look ----
    const char* looks[] = {"none", "validating", "valid", "invalid"};
    std::vector<std::shared_ptr<ValidatingTextField>> validating;
    // The frames step down by 70 points from 240 to 30. The index also picks the state, so the
    // order of looks must match the enumeration's values.
    for (int i = 0; i < 4; ++i) {
        auto field = place(ValidatingTextField::create(), kit::Rect(20, 240 - 70 * i, 240, 56));
        field->label()->text->connect(std::string("Meeting ID (") + looks[i] + ")");
        field->textField()->setStringValue(i == 0 ? "" : "123 456 7890");
        field->textField()->setPlaceholderString("Enter meeting ID");
        field->textFieldAsQVXCustomizable()->setPlaceholderColor(Colors::martinGrey());
        field->validatingState->connect(static_cast<ValidatingTextFieldState>(i));
        validating.push_back(field);
    }

    // ---- Dropdown, opened ----
    caption("Dropdown, open, the last row highlighted", {300, 440});
    auto dropdown = place(SimpleDropdown::create(kit::Rect(300, 396, 220, 36)), kit::Rect(300, 396, 220, 36));
    dropdown->entries->connect(std::vector<std::shared_ptr<SimpleDropdownEntry>>{
        std::make_shared<SimpleDropdownEntry>(0, "Never", true),
        std::make_shared<SimpleDropdownEntry>(60, "After 1 minute", true),
        std::make_shared<SimpleDropdownEntry>(300, "After 5 minutes", true)});
    // Picks the entry whose value is 60, "After 1 minute", which gives the second row its check
    // mark.
    dropdown->selectedValue->connect(SimpleDropdownValue(60));
    window->contentView()->layoutSubtreeIfNeeded();

    std::shared_ptr<kit::Image> openMenuPicture;
    kit::Size menuSize;
    // Queued before the click, because the click does not return until the menu has closed. The
    // block runs while the menu is tracking, takes its picture and then closes it.
    foundation::DispatchQueue::main().asyncAfter(0.01, [&] {
        auto menu = dropdown->menu();
        ASSERT_TRUE(menu->isTracking());
        // Items count from 0, so this is the third row. Moving the mouse to its middle highlights
        // it before the picture is taken.
        const kit::Rect row = menu->rectOfItem(*menu->item(2));
        kit::Application::shared().sendEvent(
            kit::Event::mouseEvent(kit::EventType::mouseMoved, {row.midX(), row.midY()}, 0, menu->window()));
        apptest::checkScreen(menu->window(), "dropdown-menu");
        render::WindowRenderer menuRenderer(menu->window(), kScale);
        menuRenderer.display();
        menuSize = menu->window()->frame().size;
        openMenuPicture = std::make_shared<kit::Image>(menuSize);
        // The rendered bitmap is kept at the menu's size in points, so its doubled pixels stay
        // sharp on the sheet.
        openMenuPicture->addRepresentation(menuRenderer.bitmap());
        // Escape ends the tracking without choosing a row; until then clickControl would keep
        // waiting.
        kit::Application::shared().sendEvent(
            kit::Event::keyEvent(kit::EventType::keyDown, kit::KeyCode::escape, "\x1b", 0, window));
    });
    // The middle of the dropdown: 300 + 220 / 2 and 396 + 36 / 2.
    clickControl({410, 414});
    // Stays null if the block never ran or stopped at its own assertion, which leaves the lambda
    // and not the test.
    ASSERT_TRUE(openMenuPicture);
    // The top edge is at 390, 6 points below the dropdown's bottom at 396, and the menu hangs down
    // from there.
    const kit::Rect menuFrame(300, 390 - menuSize.height, menuSize.width, menuSize.height);
    auto menuView = place(std::make_shared<kit::ImageView>(), menuFrame);
    menuView->setImage(openMenuPicture);
    menuView->setImageScaling(kit::ImageScaling::scaleAxesIndependently);

    // ---- Hypertext label and chat input ----
    caption("Hypertext label", {300, 200});
    auto notice = place(HypertextLabel::create(), kit::Rect(300, 140, 300, 56));
    notice->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    notice->setTextColor(kit::Color::white());
    notice->setLineBreakMode(kit::LineBreakMode::byWordWrapping);
    notice->setMaximumNumberOfLines(0);
    // The attributes are optional, so a value is put in before its members are set through the
    // arrow.
    notice->generalAttributes = kit::TextAttributes{};
    notice->generalAttributes->foregroundColor = kit::Color::white();
    notice->hypertextAttributes = kit::TextAttributes{};
    notice->hypertextAttributes->foregroundColor = Colors::paradise();
    // Double braces mark the links, counted from 0: "Terms of Service" is 0 and "Privacy Policy"
    // is 1, the one checked at the end.
    notice->config->connect(HypertextLabelConfig("By continuing, I confirm that I have read and I understand "
                                                 "the {{Terms of Service}} and {{Privacy Policy}}"));

    caption("Chat input", {300, 110});
    auto chat = place(GrowingTextField::create(), kit::Rect(300, 40, 300, 64));
    chat->setDrawsBackground(true);
    chat->setBackgroundColor(kit::Color::white());
    chat->setStringValue("Running five minutes late, start without me and I will catch up");

    clock.advance(400); // the spinner turns; the shake of the invalid field runs its course
    clock.advance(3000);
    // Brings the frames up to date after the clock has moved, before the picture is taken.
    window->contentView()->layoutSubtreeIfNeeded();
    render::WindowRenderer renderer(window, kScale);
    renderer.display();
    const auto& sheet = *renderer.bitmap();
    const auto path = std::filesystem::path(::testing::TempDir()) / "text-controls-sheet.png";
    const auto png = renderer.pngRepresentation();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
    apptest::checkScreen(window, "text-controls-sheet-check");

    // Borders: the focused field's in the focus colour, the others' in grey.
    EXPECT_TRUE(colorsClose(at(sheet, {140, 360.5}), Colors::paradise(), 0.08));
    // Half a point above the field's bottom edge lies in the middle of its 1-point border, and x
    // 140 is halfway along its 240-point width.
    EXPECT_TRUE(colorsClose(at(sheet, {140, 400.5}), Colors::martinGrey(), 0.08));
    EXPECT_FALSE(colorsClose(at(sheet, {140, 400.5}), Colors::paradise(), 0.08));
    // The placeholder of the empty field is drawn, in grey.
    EXPECT_TRUE(anyPixelNear(sheet, normal->convertRectTo(normal->titleRect(normal->bounds()), nullptr),
                             Colors::martinGrey(), 0.12));

    // Validating icons: the check mark's green and the cross's orange at the icons' centres.
    auto icon = [&](const ValidatingTextField& field) {
        // The sheet is sampled in window coordinates, so the button's own bounds are converted
        // first.
        return field.iconButton()->convertRectTo(field.iconButton()->bounds(), nullptr);
    };
    const kit::Color green = normalColor(45, 167, 113, 1);
    EXPECT_TRUE(anyPixelNear(sheet, icon(*validating[2]), green, 0.1));
    // Tells the valid icon from the invalid one, which a search for green alone would not.
    EXPECT_FALSE(anyPixelNear(sheet, icon(*validating[2]), Colors::orange(), 0.1));
    EXPECT_TRUE(anyPixelNear(sheet, icon(*validating[3]), Colors::orange(), 0.1));
    // The first field has the "none" look, which shows no icon.
    EXPECT_TRUE(validating[0]->iconButton()->isHidden());
    // The invalid field's caption is drawn in orange.
    EXPECT_TRUE(anyPixelNear(sheet,
                             validating[3]->label()->convertRectTo(validating[3]->label()->bounds(), nullptr),
                             Colors::orange(), 0.15));

    // The open menu: the selected row's check mark and the highlight band of the third row.
    EXPECT_TRUE(anyPixelNear(sheet, menuFrame, green, 0.1));
    // Both points sit 4 points inside the left edge, at the same x, so they differ in the row
    // alone. With the menu's top at 390 they lie at y 370, in the first row, and at y 290, in the
    // third.
    const kit::Point plainRow{menuFrame.minX() + 4, menuFrame.maxY() - 20};
    const kit::Point highlightedRow{menuFrame.minX() + 4, menuFrame.maxY() - 100};
    EXPECT_FALSE(colorsClose(at(sheet, plainRow), at(sheet, highlightedRow), 0.03)) << "the band shows";
    // A link that wraps has one rectangle for each line it touches; the first is enough to find
    // the link colour.
    EXPECT_TRUE(anyPixelNear(sheet, notice->convertRectTo(notice->rectsForHypertext(1).front(), nullptr),
                             Colors::paradise(), 0.15))
        << "the link is drawn in the link colour";
}
