#include "app/ui/controls/QVXTextView.h"

#include "app/ui/foundation/Colors.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/TextAttributes.h"

#include "platform/kit/drawing/ImageRep.h"
#include "platform/render/WindowRenderer.h"

#include "tests/app/ui/controls/ControlTestSupport.h"
#include "tests/app/ui/controls/PixelSupport.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

struct QVXTextViewTest : ControlTest {
    std::shared_ptr<QVXTextView> box = std::make_shared<QVXTextView>(kit::Rect(20, 20, 300, 120));
    QVXTextViewTest() { window->contentView()->addSubview(box); }

    std::string placeholderText() const
    {
        return box->placeHolderAttributedString ? box->placeHolderAttributedString->string() : "<none>";
    }
};

} // namespace

TEST_F(QVXTextViewTest, PlaceholderFollowsTheFormAndTheText)
{
    EXPECT_EQ(placeholderText(), "<none>");
    EXPECT_EQ(box->layer()->borderColor(), Colors::koala());
    EXPECT_EQ(box->layer()->cornerRadius(), 4);
    EXPECT_EQ(box->textContainerOrigin(), (kit::Point{-1, 2}));
    box->setTextContainerInset({8, 8});
    EXPECT_EQ(box->textContainerOrigin(), (kit::Point{-1, 2})) << "an inset does not move the text";

    box->configurePlaceholderFor(TextViewFeedbackLocation::tnpsfeedback);
    box->configurePlaceholderFor(TextViewFeedbackLocation::logfeedback);
    EXPECT_EQ(placeholderText(), "Tell us what went wrong");
    EXPECT_EQ(box->placeHolderAttributedString->attributes(0).foregroundColor, Colors::maxSteel());

    window->makeFirstResponder(box.get());
    type("x");
    box->controlTextDidChange();
    EXPECT_EQ(placeholderText(), "<none>");
    press(kit::KeyCode::deleteKey);
    box->controlTextDidChange();
    EXPECT_EQ(placeholderText(), "Tell us what went wrong") << "rebuilt for the remembered form";
}

TEST_F(QVXTextViewTest, AnUnconfiguredBoxRebuildsTheSurveyPlaceholder)
{
    box->controlTextDidChange();
    EXPECT_EQ(placeholderText(), "Tell us what happened");
    EXPECT_EQ(box->placeHolderAttributedString->attributes(0).foregroundColor, Colors::martinGrey());
}

TEST(TextViewFeedbackLocationTest, RawValues)
{
    EXPECT_EQ(textViewFeedbackLocationFromRawValue("logfeedback"), TextViewFeedbackLocation::logfeedback);
    EXPECT_EQ(textViewFeedbackLocationFromRawValue("tnpsfeedback"), TextViewFeedbackLocation::tnpsfeedback);
    EXPECT_FALSE(textViewFeedbackLocationFromRawValue("feedback"));
    EXPECT_EQ(rawValue(TextViewFeedbackLocation::logfeedback), "logfeedback");
}

TEST_F(QVXTextViewTest, DrawsThePlaceholderOnlyWhileTheTextIsEmpty)
{
    auto countPlaceholderPixels = [&] {
        render::WindowRenderer renderer(std::static_pointer_cast<kit::View>(box), 2);
        renderer.display();
        const auto& bitmap = *renderer.bitmap();
        int count = 0;
        for (int y = 0; y < 40; ++y) // the top of the box, where the placeholder's line sits
            for (int x = 0; x < bitmap.pixelsWide(); ++x)
                if (colorsClose(bitmap.colorAt(x, y), Colors::maxSteel(), 0.02))
                    ++count;
        return count;
    };
    EXPECT_EQ(countPlaceholderPixels(), 0) << "never configured: no placeholder";
    box->configurePlaceholderFor(TextViewFeedbackLocation::logfeedback);
    EXPECT_GT(countPlaceholderPixels(), 0);
    window->makeFirstResponder(box.get());
    type("x"); // the text-change hook is not wired: drawing looks at the text itself
    ASSERT_TRUE(box->placeHolderAttributedString);
    EXPECT_EQ(countPlaceholderPixels(), 0);
}
