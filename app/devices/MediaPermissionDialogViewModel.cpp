/*
 * Supplies what the coaching card shows. A table of texts and picture names per coaching type is
 * turned into step entries, and the model adds live values on top: some passed through from the
 * coaching it follows, some derived from those, and two of its own for the step area's height and
 * scroller. The constructor chooses that coaching by place and takes the entries and the window
 * height once, while the type, the close button and the hint keep following the source.
 */
#include "app/devices/MediaPermissionDialogViewModel.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/ui/controls/ImageEmbeddedString.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

std::string firstStep()
{
    return foundation::localized("1. Check the box {{checkbox}} next to Corvana",
                                 "First step to enable permissions");
}
// The number stays outside the translated text, so one translation serves as step 2 of the single
// dialogs and step 4 of the combined one.
std::string lastStep(std::string_view number)
{
    return std::string(number) +
           foundation::localized("Click \"Quit Now\" {{button}}, then relaunch the Corvana app",
                                 "Last step to enable permissions");
}

} // namespace

// The three tables are built together on the first call and kept for the rest of the process, so
// the returned reference stays valid and the texts stay as they were localized then. The lists of
// a table are read side by side by index: each needs as many items as there are pictures, with
// nullopt for a step that has no detail.
const PermissionCoachingContent& coachingContent(PermissionCoachingType type)
{
    static const PermissionCoachingContent audio{
        foundation::localized("How to allow Corvana to access your microphone"),
        {"mic-coaching-1", "mic-coaching-2"},
        {firstStep(), lastStep("2. ")},
        {"permission_checkmark", "quit-now"},
        {foundation::localized("System Preferences > Security & Privacy > Privacy > Microphone"),
         std::nullopt}};
    static const PermissionCoachingContent video{
        foundation::localized("How to allow Corvana to access your camera"),
        {"video-coaching-1", "video-coaching-2"},
        {firstStep(), lastStep("2. ")},
        {"permission_checkmark", "quit-now"},
        {foundation::localized("System Preferences > Security & Privacy > Privacy > Camera"), std::nullopt}};
    static const PermissionCoachingContent both{
        foundation::localized("How to allow Corvana to access your microphone and camera"),
        {"cam-coaching-1", "cam-coaching-2", "cam-coaching-3", "cam-coaching-4"},
        {firstStep(), foundation::localized("2. Click \"Later\" {{button}}"),
         foundation::localized(
             "3. In the list on the left, select \"Camera\" and check the box {{checkbox}} next to Corvana"),
         lastStep("4. ")},
        {"permission_checkmark", "later", "permission_checkmark", "quit-now"},
        {foundation::localized("System Preferences > Security & Privacy > Privacy > Microphone"),
         std::nullopt, std::nullopt, std::nullopt}};
    switch (type) {
    case PermissionCoachingType::audio:
        return audio;
    case PermissionCoachingType::video:
        return video;
    case PermissionCoachingType::audioAndVideo:
        break;
    }
    return both;
}

// The index must be below the type's number of steps; at() throws std::out_of_range otherwise. The
// title's single picture fills the place marked in double braces.
PermissionDialogEntry::PermissionDialogEntry(PermissionCoachingType type, std::size_t index)
{
    const auto& content = coachingContent(type);
    _image = kit::Image::named(content.imageNames.at(index));
    const auto font = kit::Font::requiredNamed("ProximaNova-Regular", 12);
    _title = makeImageEmbeddedString(
        ImageEmbeddedStringConfig(content.titleTexts.at(index),
                                  {kit::Image::named(content.inlineImageNames.at(index))}),
        font);
    _detailedText = content.detailedTexts.at(index);
}

MediaPermissionDialogViewModel::MediaPermissionDialogViewModel(basecore::Container& container,
                                                               MediaPermissionDialogPlace place)
{
    if (place == MediaPermissionDialogPlace::inMeeting)
        _source = container.resolveRequired<InMeetingMediaPermissionDialogUIManagerProtocol>();
    else
        _source = container.resolveRequired<MediaPermissionsDialogUIManagerProtocol>();
    _applicationState = container.resolveRequired<ApplicationStateProtocol>();

    _permissionDialogType = talvo::passThrough(_source->permissionDialogType());
    _showOnlyPreferenceButton = talvo::passThrough(_source->showsCloseButton());
    _showRestartTextView = talvo::passThrough(_source->showRestartTextView());
    // Taken once, with 0 for an unknown height. It has to be set before the updater below, whose
    // block reads it through updateCollectionViewHeight.
    _applicationWindowHeight = _applicationState->applicationHeight().value_or(0);
    // Captures the type property itself and not the model, so deriving the title does not depend
    // on the model's lifetime.
    _coachingDialogTitle =
        talvo::DerivedProperty<std::string>::create({_permissionDialogType}, [type = _permissionDialogType] {
            return coachingContent(type->value()).dialogTitle;
        });
    _closeButtonHidden = talvo::DerivedProperty<bool>::create(
        {_showOnlyPreferenceButton}, [shows = _showOnlyPreferenceButton] { return !shows->value(); });

    const auto type = _permissionDialogType->value();
    for (std::size_t index = 0; index < coachingContent(type).imageNames.size(); ++index)
        _entries.push_back(std::make_shared<PermissionDialogEntry>(type, index));

    // For a single type the height stays at its initial 184, two steps of 92 points, and no
    // scroller is needed.
    _updater.keepUpToDate({_permissionDialogType}, [this] {
        if (_permissionDialogType->value() == PermissionCoachingType::audioAndVideo)
            updateCollectionViewHeight();
        else
            _showScrollViewBar->setValue(false);
    });
    static const bool reflected = foundation::reflectClass(
        "MediaPermissionDialogViewModel",
        foundation::StoredProperties<MediaPermissionDialogViewModel>()
            .add("collectionViewHeight", &MediaPermissionDialogViewModel::_collectionViewHeight)
            .add("showScrollViewBar", &MediaPermissionDialogViewModel::_showScrollViewBar)
            .add("permissionDialogType", &MediaPermissionDialogViewModel::_permissionDialogType)
            .add("showRestartTextView", &MediaPermissionDialogViewModel::_showRestartTextView)
            .add("closeButtonHidden", &MediaPermissionDialogViewModel::_closeButtonHidden)
            .add("showOnlyPreferenceButton", &MediaPermissionDialogViewModel::_showOnlyPreferenceButton)
            .add("coachingDialogTitle", &MediaPermissionDialogViewModel::_coachingDialogTitle)
            .add("applicationWindowHeight", &MediaPermissionDialogViewModel::_applicationWindowHeight));
    (void)reflected;
}

// With a window of 600 the steps get 600 - 300 = 300 points and a scroller; 660 or more gives the
// full 370.
void MediaPermissionDialogViewModel::updateCollectionViewHeight()
{
    if (_applicationWindowHeight < 660) {
        // Without a window height, or with one of 300 or less, the steps keep the minimum: a zero or
        // negative height would hide them all.
        _collectionViewHeight->setValue(_applicationWindowHeight <= 300 ? collectionViewMinHeight
                                                                        : _applicationWindowHeight - 300);
        _showScrollViewBar->setValue(true);
    } else {
        // Four steps of 92 points take 368, so they fit here without a scroller.
        _collectionViewHeight->setValue(collectionViewMaxHeight);
        _showScrollViewBar->setValue(false);
    }
}

void MediaPermissionDialogViewModel::restartApp()
{
    _source->restartAppAfterPermissions();
}

} // namespace app
