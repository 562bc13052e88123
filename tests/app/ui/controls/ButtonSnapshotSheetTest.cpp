/*
 * Draws the button kinds on one sheet, writes it out as a picture and checks chosen pixels against
 * the palette. The fixture lays out a grid with a row for each kind; row() fills a line with four
 * buttons and putIn() brings each into its column's state, while at() later reads a colour back
 * from the painted bitmap. The order matters: the sheet is painted once before the spinners start,
 * the clock is then moved by fixed steps, and pixels are read only after the last paint. Layout is
 * reckoned from the top, whereas view frames count from the bottom, so helpers convert between the
 * two.
 */
#include "app/ui/controls/CheckboxButton.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/InfoButton.h"
#include "app/ui/controls/LoadingButton.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/RoundedCornerButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SpinnerButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/controls/TabButton.h"
#include "app/ui/controls/UnderlinedButton.h"

#include "app/ui/controls/TooltipView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

#include "tests/app/support/ScreenCheck.h"
#include "tests/app/ui/controls/ButtonTestSupport.h"

#include <functional>

using namespace app;
using kit::Color;
using kit::Rect;

namespace {

// Rows of button kinds, columns of states: normal, hover, down, disabled. Each cell's button is put
// in its state through the kit's own event methods (entered, highlighted) or its enabled input.
class ButtonSnapshotSheetTest : public ButtonWindowTest {
protected:
    static constexpr double kColumnWidth = 150;
    static constexpr double kRowHeight = 52;
    static constexpr double kLabelWidth = 130;
    static constexpr double kButtonWidth = 120;
    static constexpr double kButtonHeight = 32;

    // The order is that of the columns and their headers: row() casts the column number to this
    // type, so the enum and the headers must change together.
    enum class State { normal, hover, down, disabled };

    ButtonSnapshotSheetTest()
    {
        // Comes to 740 × 716 points: 130 + 4 * 150 + 10 across, and 40 for the headers plus 13 *
        // 52 down. Rows 0 to 11 are filled; the thirteenth leaves room below the tooltip's row.
        window->setContentSize({kLabelWidth + 4 * kColumnWidth + 10, 40 + kRowCount * kRowHeight});
        // Must be set before the first label() call, which reads the sheet's height and adds to
        // it.
        sheet = window->contentView();
        sheet->setWantsLayer(true);
        sheet->layer()->setBackgroundColor(normalColor(236, 240, 244, 1));
        const char* headers[] = {"normal", "hover", "down", "disabled"};
        for (int column = 0; column < 4; ++column)
            label(headers[column], {kLabelWidth + column * kColumnWidth, 10, kColumnWidth, 20});
    }

    // The frame of a cell's button in the flipped-down reading order (row 0 at the top).
    Rect cell(int row, int column, double width = kButtonWidth, double height = kButtonHeight) const
    {
        // Centres the button in its cell, then turns the distance from the top into a y from the
        // bottom. With the sheet 716 high, cell(0, 0) has top 40 + 10 = 50, so y is 716 - 50 - 32
        // = 634, and x is 130 + 15 = 145.
        const double top = 40 + row * kRowHeight + (kRowHeight - height) / 2;
        const double y = sheet->bounds().height() - top - height;
        return {kLabelWidth + column * kColumnWidth + (kColumnWidth - width) / 2, y, width, height};
    }

    // The frame's y is the distance from the sheet's top, unlike the frames cell() returns, and is
    // turned over here. A header at 10 with height 20 lands at 716 - 10 - 20 = 686.
    void label(const std::string& text, Rect frame)
    {
        auto view =
            QVXLabel::create(Rect(frame.minX(), sheet->bounds().height() - frame.minY() - frame.height(),
                                  frame.width(), frame.height()));
        view->setTranslatesAutoresizingMaskIntoConstraints(true);
        view->color->connect(Colors::fiftyShadesDarker());
        view->text->connect(text);
        sheet->addSubview(view);
    }

    // Hover and down leave the button as a pointer would, without a matching exit or release, so
    // the state lasts until the sheet is painted.
    static void putIn(SimpleButton& button, State state, const std::shared_ptr<kit::Window>& window)
    {
        switch (state) {
        case State::normal:
            break;
        case State::hover:
            button.mouseEntered(kit::Event::mouseEvent(kit::EventType::mouseEntered, {0, 0}, 0, window));
            break;
        case State::down:
            button.setHighlighted(true);
            break;
        case State::disabled:
            button.enabledProperty->connect(false);
            break;
        }
    }

    // One row: a button made by `make` in each of the four states.
    template <class Button>
    std::vector<std::shared_ptr<Button>> row(int index, const std::string& name,
                                             const std::function<std::shared_ptr<Button>()>& make,
                                             double width = kButtonWidth, double height = kButtonHeight)
    {
        // Centres the 20-point label on the row's height: (52 - 20) / 2 = 16 points below the
        // row's top, in line with the buttons whatever their height.
        label(name, {10, 40 + index * kRowHeight + (kRowHeight - 20) / 2, kLabelWidth - 10, 20});
        std::vector<std::shared_ptr<Button>> buttons;
        for (int column = 0; column < 4; ++column) {
            // Called afresh for each column, from left to right, so a `make` that counts its calls
            // can give the columns different content. Callers name the Button type themselves,
            // since it cannot be deduced from a lambda passed as std::function.
            auto button = make();
            button->setFrame(cell(index, column, width, height));
            sheet->addSubview(button);
            putIn(*button, static_cast<State>(column), window);
            buttons.push_back(button);
        }
        return buttons;
    }

    // The colour at a point of a cell, given from the button's top left.
    Color at(const kit::BitmapImageRep& bitmap, const Rect& frame, double dx, double dy) const
    {
        // Pixels per point, taken from the bitmap itself: 1480 pixels across 740 points would give
        // 2.
        const double scale = bitmap.pixelsWide() / window->contentView()->bounds().width();
        // The bitmap holds the title bar above the content.
        const double titlebar = bitmap.pixelsHigh() / scale - sheet->bounds().height();
        // Distance from the bitmap's top to the button's top edge. A button with its maxY at 666
        // on a sheet 716 high is 50 points below the title bar. The frame must be in the sheet's
        // coordinates; nothing is converted here.
        const double top = titlebar + sheet->bounds().height() - frame.maxY();
        return bitmap.colorAt(static_cast<int>((frame.minX() + dx) * scale),
                              static_cast<int>((top + dy) * scale));
    }

    static constexpr int kRowCount = 13;
    std::shared_ptr<kit::View> sheet;
};

// Gives a literal the optional type that the buttons' text inputs are connected with. The text
// must not be null, as a std::string cannot be built from a null pointer.
std::optional<std::string> title(const char* text)
{
    return std::string(text);
}

} // namespace

TEST_F(ButtonSnapshotSheetTest, EveryKindInEveryState)
{
    // Kept because the hover border of plain[1] is checked at the end. Rows whose result is
    // dropped, such as the underlined, checkbox and tab ones, appear in the picture but have no
    // pixel checks of their own.
    auto plain = row<SimpleButton>(0, "SimpleButton", [] {
        auto button = SimpleButton::create();
        button->text->connect(title("Simple"));
        // The colour sets are given as normal, disabled, hover, pressed, which is not the order of
        // the columns: disabled comes second here but last on the sheet.
        button->borderColor->connect(ButtonStateSet<std::optional<Color>>{
            Colors::maxSteel(), Colors::martinGrey(), Colors::paradise(), Colors::paradisePressed()});
        button->backgroundColor->connect(
            ButtonStateSet<std::optional<Color>>{Color::white(), Colors::martinGreyDisabled(),
                                                 Colors::martinGreyHover(), Colors::martinGreyPressed()});
        return button;
    });
    auto blue = row<BlueSubmitButton>(1, "BlueSubmitButton", [] {
        auto button = BlueSubmitButton::create();
        button->text->connect(title("Continue"));
        return button;
    });
    auto pink = row<PinkSubmitButton>(2, "PinkSubmitButton", [] {
        auto button = PinkSubmitButton::create();
        button->text->connect(title("End call"));
        return button;
    });
    auto green = row<GreenSubmitButton>(3, "GreenSubmitButton", [] {
        auto button = GreenSubmitButton::create();
        button->text->connect(title("Share"));
        return button;
    });
    auto grey = row<GreySubmitButton>(4, "GreySubmitButton", [] {
        auto button = GreySubmitButton::create();
        button->text->connect(title("Cancel"));
        return button;
    });
    auto rounded = row<RoundedCornerButton>(5, "RoundedCorner", [] {
        auto button = RoundedCornerButton::create();
        button->text->connect(title("Stop share"));
        button->cornerRadius = CornerRadius::manual(10);
        button->roundedTopLeft->connect(true);
        button->roundedBottomRight->connect(true);
        button->textColor->connect(ButtonStateSet<Color>::all(Color::white()));
        button->backgroundColor->connect(
            ButtonStateSet<std::optional<Color>>{Colors::watermelon(), Colors::watermelonDisabled(),
                                                 Colors::watermelonHover(), Colors::watermelonPressed()});
        return button;
    });
    row<UnderlinedButton>(6, "UnderlinedButton", [] {
        auto button = UnderlinedButton::create();
        button->text->connect(title("Forgot password?"));
        button->textColor->connect(ButtonStateSet<Color>{Colors::paradise(), Colors::maxSteel(),
                                                         Colors::paradiseHover(), Colors::paradisePressed()});
        button->backgroundColor->connect(ButtonStateSet<std::optional<Color>>::all(std::nullopt));
        return button;
    });
    // Counts the buttons made, so the checkmark alternates: calls 0 and 2 are checked, 1 and 3 are
    // not. The normal and down columns therefore show a checked box, hover and disabled an empty
    // one.
    int checkboxes = 0;
    row<CheckboxButton>(
        7, "CheckboxButton",
        [&checkboxes] {
            auto button = CheckboxButton::create();
            button->text->connect(title("Remember"));
            button->checked->connect(checkboxes++ % 2 == 0);
            return button;
        },
        kButtonWidth, 20);
    // One property shared by the four tabs. The first gets tag 1, which equals the selected value,
    // and the others get 2, so only the normal column holds the selected tab.
    auto selectedTab = std::make_shared<talvo::StoredProperty<int>>(1);
    int tabs = 0;
    row<TabButton>(8, "TabButton (1st sel.)", [&] {
        kit::Coder coder;
        coder.tag = tabs++ == 0 ? 1 : 2;
        auto button = TabButton::create(coder, "DIAL IN");
        button->selectedButtonTag->connect(selectedTab);
        return button;
    });
    row<InfoButton>(
        9, "InfoButton", [] { return InfoButton::create(); }, 20, 20);

    // The combo button in its styles, one per column, and a blue one merged.
    label("ComboButton", {10, 40 + 10 * kRowHeight + (kRowHeight - 20) / 2, kLabelWidth - 10, 20});
    std::vector<std::shared_ptr<ComboButton>> combos;
    for (int column = 0; column < 4; ++column) {
        // Its width follows the main part's title: only its place is fixed.
        kit::Coder coder;
        coder.frame = cell(10, column, 100, 36);
        // Switched off so that the frame does not become constraints of its own, which would fix
        // the width at 100 and work against the ones activated below.
        coder.translatesAutoresizingMaskIntoConstraints = false;
        auto combo = ComboButton::create(coder);
        sheet->addSubview(combo);
        // The frame's minY is measured up from the sheet's bottom, while constraint constants grow
        // downwards, hence the minus sign. In row 10 the top is 40 + 520 + 8 = 568, so minY is 716
        // - 568 - 36 = 112 and the combo's bottom is held at -112. No width is set, which leaves
        // it to the title.
        kit::LayoutConstraint::activate({
            combo->leadingAnchor().constraint(sheet->leadingAnchor(), coder.frame.minX()),
            combo->bottomAnchor().constraint(sheet->bottomAnchor(), -coder.frame.minY()),
            combo->heightAnchor().constraint(36),
        });
        combos.push_back(combo);
    }
    combos[0]->configureAsDefaultBlueButton();
    combos[1]->configureAsDefaultGreenButton();
    combos[2]->configureAsDefaultWhiteButton();
    combos[3]->configureAsDefaultTransparentButton();
    // Puts a dark ground behind the transparent style, in place of the pale sheet.
    combos[3]->layer()->setBackgroundColor(Colors::darkKnight());
    combos[0]->mergeButtons();
    // Once merged, the hover goes to the view that stands for both parts, not to either button;
    // the pixel checks below expect both to light up from this one event.
    combos[0]->passThroughView()->mouseEntered(
        kit::Event::mouseEvent(kit::EventType::mouseEntered, {0, 0}, 0, window));

    // The wrapped buttons and a tooltip: a loading button at rest and half-way through its shrink, a
    // spinner button loading, and a hovered button's tooltip bubble hanging below it.
    label("Loading / Spinner", {10, 40 + 11 * kRowHeight + (kRowHeight - 20) / 2, kLabelWidth - 10, 20});
    std::vector<std::shared_ptr<LoadingButton>> loaders;
    for (int column = 0; column < 2; ++column) {
        auto loader = LoadingButton::create(cell(11, column, kButtonWidth, 40));
        sheet->addSubview(loader);
        // The wrapped button takes the blue submit colours, which is why the checks below look for
        // the paradise colour in the loader at rest.
        loader->button()->backgroundColor->connect(BlueSubmitButton::backgroundColors());
        loader->button()->textColor->connect(ButtonStateSet<Color>::all(Color::white()));
        loader->button()->text->connect(title("Next"));
        loaders.push_back(loader);
    }
    auto spinner = SpinnerButton::create(cell(11, 2, kButtonWidth, 40));
    sheet->addSubview(spinner);
    auto hinted = SimpleButton::create(cell(11, 3));
    hinted->text->connect(title("Hover me"));
    hinted->borderColor->connect(ButtonStateSet<std::optional<Color>>::all(Colors::maxSteel()));
    sheet->addSubview(hinted);
    // Added before the button is put in hover, as entering the button is what should bring the
    // tooltip up.
    hinted->addCustomTooltip(std::make_shared<talvo::StoredProperty<std::string>>("Turn on your camera"),
                             ArrowDirection::up);
    putIn(*hinted, State::hover, window);

    // A first paint builds the spinners' layers, as on screen, before they start.
    render::WindowRenderer renderer(window, 2);
    renderer.display();
    spinner->loadingState->connect(SpinnerButtonState::loading);
    renderer.display();  // the shown spinner builds its layers at its first paint, before its arc begins
    clock.advance(1050); // the spinner's arc under way
    // Loading starts only after the 1050 step, so the next 250 is all the time this loader gets,
    // while the spinner beside it has had 1300 in total. Moving this above that step would carry
    // the shrink past its half-way point. The stroke colour is connected first, so it is in place
    // when loading begins.
    loaders[1]->loadingSpinnerStrokerColor->connect(Colors::paradise());
    loaders[1]->loadingState->connect(LoadingButtonState::loading);
    clock.advance(250); // half the shrink; the tooltip's fade is done
    renderer.display();
    // Written before the pixel checks, so a failing colour still leaves a picture to look at.
    const auto path = writePng(renderer, "buttons-sheet.png");
    ASSERT_TRUE(std::filesystem::exists(path));
    apptest::checkScreen(window, "buttons-sheet-check");
    const auto& bitmap = *renderer.bitmap();

    // Each submit button shows its palette colour of the state at its left, clear of the title.
    struct Expectation {
        const std::vector<std::shared_ptr<SimpleButton>> buttons;
        Color colours[4];
    };
    // Vectors of different button types do not convert into one another, but their pointers do.
    // Copying them one by one lets a single loop check all four kinds; the buttons themselves are
    // shared, not copied.
    auto asSimple = [](const auto& buttons) {
        return std::vector<std::shared_ptr<SimpleButton>>(buttons.begin(), buttons.end());
    };
    // Colours are listed in column order, with disabled last, so the index matches both the column
    // and the button made for it.
    const Expectation expectations[] = {
        {asSimple(blue),
         {Colors::paradise(), Colors::paradiseHover(), Colors::paradisePressed(),
          Colors::paradiseDisabled()}},
        {asSimple(pink),
         {Colors::watermelon(), Colors::watermelonHover(), Colors::watermelonPressed(),
          Colors::watermelonDisabled()}},
        {asSimple(green),
         {Colors::peppermint(), Colors::peppermintHover(), Colors::peppermintPressed(),
          Colors::peppermintDisabled()}},
        {asSimple(grey),
         {Colors::martinGrey(), Colors::martinGreyHover(), Colors::martinGreyPressed(),
          Colors::martinGreyDisabled()}},
    };
    // Has to equal the background the fixture gives the sheet: it is both the expected corner
    // colour and the lower layer in the blend below.
    const Color backdrop = normalColor(236, 240, 244, 1);
    for (const auto& expectation : expectations) {
        for (int column = 0; column < 4; ++column) {
            const Rect frame = expectation.buttons[column]->frame();
            const Color seen = at(bitmap, frame, 12, kButtonHeight / 2);
            const Color& colour = expectation.colours[column];
            // Disabled colours are translucent: over the sheet they blend with its backdrop.
            const double a = colour.alphaComponent();
            // Each channel is colour * a + backdrop * (1 - a). With a colour of 0.5, an alpha of
            // 0.4 and a backdrop of 0.9 that is 0.2 + 0.54 = 0.74. An opaque colour has a = 1, so
            // the backdrop drops out and the same formula serves all states.
            const Color expected(colour.redComponent() * a + backdrop.redComponent() * (1 - a),
                                 colour.greenComponent() * a + backdrop.greenComponent() * (1 - a),
                                 colour.blueComponent() * a + backdrop.blueComponent() * (1 - a), 1);
            EXPECT_TRUE(near(seen, expected, 0.03)) << "column " << column << " at " << frame.minX();
            // With round ends of radius 16 the point (1, 1) is about 21 from the arc's centre at
            // (16, 16), so it lies outside the pill and the sheet shows.
            EXPECT_TRUE(near(at(bitmap, frame, 1, 1), backdrop, 0.03)) << "the pill's rounded corner";
        }
    }
    // The rounded-corner button: square top right, rounded top left.
    const Rect roundedFrame = rounded[0]->frame();
    EXPECT_TRUE(near(at(bitmap, roundedFrame, kButtonWidth - 1, 1), Colors::watermelon(), 0.03));
    // With a radius of 10 this point is about 13.9 from the arc's centre, outside the fill. It has
    // to be this close to the corner, because a small radius leaves little of the sheet uncovered.
    EXPECT_TRUE(near(at(bitmap, roundedFrame, 0.2, 0.2), backdrop, 0.03));
    // The merged combo lights both parts in the hover colour.
    const Rect merged = combos[0]->frame();
    // One point 20 in from each end, so that each part is hit, and 6 from the top. The width comes
    // from the laid-out frame, as it depends on the title.
    EXPECT_TRUE(near(at(bitmap, merged, 20, 6), Colors::paradiseHover(), 0.03));
    EXPECT_TRUE(near(at(bitmap, merged, merged.width() - 20, 6), Colors::paradiseHover(), 0.03));
    // The tooltip bubble shows white below the hovered button; the loading button at rest shows its
    // button's colour, the one that loaded shows no button any more.
    const Rect bubble = hinted->customTooltip()->frame();
    EXPECT_EQ(hinted->customTooltip()->alphaValue(), 1);
    EXPECT_TRUE(near(at(bitmap, bubble, bubble.width() / 2, bubble.height() - 3), Color::white(), 0.03));
    EXPECT_TRUE(near(at(bitmap, loaders[0]->frame(), 12, 20), Colors::paradise(), 0.03));
    // For a negative check the wider tolerance is the stricter one: the pixel must differ from the
    // button's colour by more than 0.1, not merely by a shade.
    EXPECT_FALSE(near(at(bitmap, loaders[1]->frame(), 12, 20), Colors::paradise(), 0.1))
        << "the button is gone";
    // The spinner's white arc is drawn over the blue button.
    const Rect ring = spinner->convertRectTo(spinner->spinner()->frame(), sheet.get());
    int white = 0;
    // Half a point is one pixel at scale 2, so the pixels in the ring's frame are sampled about
    // once each. Counting white ones avoids depending on where the arc stands at this moment; more
    // than 40 samples means over 10 square points of white.
    for (double y = 0; y < ring.height(); y += 0.5) {
        for (double x = 0; x < ring.width(); x += 0.5)
            white += near(at(bitmap, ring, x, y), Color::white(), 0.1) ? 1 : 0;
    }
    EXPECT_GT(white, 40);
    // The plain button's hover border.
    EXPECT_TRUE(near(at(bitmap, plain[1]->frame(), kButtonWidth / 2, 0.5), Colors::paradise(), 0.05));
}
