/*
 * Exercises custom branding from the bottom up: scaling of bitmaps, the check on raw image bytes,
 * the cache on disk, and the manager that joins them. Small helpers build image bytes in memory,
 * and two scripted fakes stand in for the owner service and the downloader. Both fakes call back
 * before they return, so a test can assert right after starting the manager or changing the owner.
 * Starting the manager already sends a request, so answers and downloads have to be scripted
 * first. The cache tests write real files below a temporary home, which is removed after each
 * test.
 */
#include "app/preferences/Branding/BrandingImageCheck.h"
#include "app/preferences/Branding/CustomBrandingFileManager.h"
#include "app/preferences/Branding/CustomBrandingImageProcessor.h"
#include "app/preferences/Branding/CustomBrandingManager.h"
#include "app/services/ImageDownloaderProtocol.h"
#include "frameworks/basecore/AppOwner.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/Cluster.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/FileManager.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

namespace {

using app::CustomBrandingAssetType;
using foundation::Data;

std::shared_ptr<kit::BitmapImageRep> bitmap(int width, int height)
{
    return std::make_shared<kit::BitmapImageRep>(width, height);
}

Data png(int width, int height)
{
    return bitmap(width, height)->pngRepresentation();
}

// The start of a PNG: its signature and header chunk, no pixels.
Data pngHeader(std::uint32_t width, std::uint32_t height)
{
    // Eight signature bytes, then the chunk length 13 in four big-endian bytes and the chunk type,
    // which puts the width at offset 16.
    Data data{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the high byte first: 4097 is 0x00001001 and becomes 00 00 10 01.
    for (auto value : {width, height})
        for (int shift : {24, 16, 8, 0})
            data.push_back(static_cast<std::uint8_t>(value >> shift));
    // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace method 0. With the
    // two sizes these make up the 13 bytes announced above. No checksum follows.
    data.insert(data.end(), {8, 6, 0, 0, 0});
    return data;
}

// The start of a JPEG: an application segment, then a baseline frame header of the given size.
Data jpegHeader(std::uint16_t width, std::uint16_t height)
{
    // The segment length 0x0010 is 16: its own two bytes plus the 14 that follow. A reader has to
    // skip by this length to reach the frame header.
    Data data{0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // A JPEG frame header holds the height before the width, the reverse of PNG. For 640 by 480
    // the bytes are 01 e0 02 80.
    data.insert(data.end(), {0xff, 0xc0, 0x00, 0x11, 0x08, static_cast<std::uint8_t>(height >> 8),
                             static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                             static_cast<std::uint8_t>(width), 0x03});
    return data;
}

Data text(std::string_view value)
{
    return Data(value.begin(), value.end());
}

// Pixel counts of one representation, as opposed to the image's size in points, which the title
// bar processing makes smaller than the bitmap.
kit::Size pixelsOf(const std::shared_ptr<kit::ImageRep>& rep)
{
    return {static_cast<kit::CGFloat>(rep->pixelsWide()), static_cast<kit::CGFloat>(rep->pixelsHigh())};
}

// The height decides, not the width: 200x33 is left alone although it is wide. Odd sizes are
// rounded down when halved, so 201x35 gives 100x17 points, not 100.5x17.5.
TEST(BrandingImageProcessor, TitlebarLogosOfAtLeast34PixelsAreHalvedAndKeepTheirFullBitmap)
{
    struct Case {
        int width, height;
        kit::Size points;
        std::vector<kit::Size> pixels;
    };
    // The full bitmap comes first in the expected representations and the halved one second. The
    // comparison below goes by index, so this order is part of what is tested.
    const std::vector<Case> cases{
        {300, 100, {150, 50}, {{300, 100}, {150, 50}}},
        {200, 33, {200, 33}, {{200, 33}}},
        {201, 35, {100, 17}, {{201, 35}, {100, 17}}},
    };
    app::CustomBrandingImageProcessor processor;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto image = processor.processTitlebarImage({bitmap(c.width, c.height)});
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), c.points);
        // Fatal on purpose: with fewer representations than expected, the loop below would index
        // past the end.
        ASSERT_EQ(image->representations().size(), c.pixels.size());
        for (std::size_t i = 0; i < c.pixels.size(); ++i)
            EXPECT_EQ(pixelsOf(image->representations()[i]), c.pixels[i]);
    }
    EXPECT_FALSE(processor.processTitlebarImage({}));
}

TEST(BrandingImageProcessor, CopiesAreAsLargeAsTheSmallestWidthAndHeightAndHoldEveryPicture)
{
    app::CustomBrandingImageProcessor processor;
    auto icon = processor.processAppIcon({bitmap(64, 64), bitmap(32, 32)});
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), (kit::Size{32, 32}));
    EXPECT_EQ(icon->representations().size(), 2u);
    // The minimum is taken for each side separately. From 100x10 and 50x20 come width 50 and
    // height 10, a size that neither picture has.
    auto mixed = processor.processLoginImage({bitmap(100, 10), bitmap(50, 20)});
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->size(), (kit::Size{50, 10}));
    EXPECT_FALSE(processor.processWelcomeImage({}));
}

TEST(BrandingImageCheck, TakesPNGsAndJPEGsOfAtMost4096PixelsASideAnd5MiB)
{
    Data oversized = pngHeader(10, 10);
    // The added bytes are zeros and the header still says 10x10, so the byte count, one above the
    // limit, is what gets this refused.
    oversized.resize(app::kMaximumBrandingImageBytes + 1);
    // Cases sit on both sides of the limit: 4096 passes and 4097 does not, and one side that is
    // too long is enough for a refusal. The bare headers that are accepted show that the check
    // needs no pixel data.
    const std::vector<std::pair<Data, bool>> cases{
        {png(120, 40), true},
        {pngHeader(4096, 4096), true},
        {pngHeader(4097, 10), false},
        {pngHeader(10, 5000), false},
        {pngHeader(0, 10), false},
        {jpegHeader(640, 480), true},
        {jpegHeader(5000, 20), false},
        {oversized, false},
        {text("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), false},
        {text("GIF89a"), false},
        {Data{0xff, 0xd8, 0xff, 0xd9}, false}, // a JPEG that ends before any frame
        {Data{}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The check returns a reason for refusal, so an empty optional means the image is
        // accepted.
        EXPECT_EQ(!app::brandingImageRefusal(cases[i].first).has_value(), cases[i].second);
    }
}

class BrandingCache : public testing::Test {
protected:
    // Nothing in the fixture creates this folder. Tests rely on that when they assert that a
    // folder is absent or that a save makes it.
    std::filesystem::path home = testsupport::temporaryHome() / "branding-cache";
    std::filesystem::path folder = home / "velmora" / "zelk" / "images";
    std::shared_ptr<common::FileManagerProtocol> files = std::make_shared<common::DefaultFileManager>();

    // Runs after a fatal assertion too, so one test's cached files don't leak into the next.
    void TearDown() override { testsupport::removeTestFolder(home); }

    // Each call builds a new file manager over the same home, so two of them share state through
    // the files on disk. The path is copied into the lambda, which therefore doesn't depend on the
    // fixture.
    app::CustomBrandingFileManager cache() const
    {
        return app::CustomBrandingFileManager(files, [home = home] { return home; });
    }
};

TEST_F(BrandingCache, SavesMakesTheFolderAndEachAssetKeepsItsOwnFile)
{
    auto manager = cache();
    EXPECT_FALSE(manager.loadFromDisk(CustomBrandingAssetType::welcome));
    manager.deleteFromDisk(CustomBrandingAssetType::welcome); // nothing there: nothing happens

    manager.saveToDisk(text("logo bytes"), CustomBrandingAssetType::titlebar);
    manager.saveToDisk(text("icon bytes"), CustomBrandingAssetType::appIcon);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "customTitlebarLogo"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "customAppIcon"));
    EXPECT_EQ(manager.loadFromDisk(CustomBrandingAssetType::titlebar), text("logo bytes"));
    EXPECT_EQ(manager.loadFromDisk(CustomBrandingAssetType::appIcon), text("icon bytes"));

    manager.deleteFromDisk(CustomBrandingAssetType::titlebar);
    EXPECT_FALSE(std::filesystem::exists(folder / "customTitlebarLogo"));
    EXPECT_EQ(manager.loadFromDisk(CustomBrandingAssetType::appIcon), text("icon bytes"));
}

TEST_F(BrandingCache, WithoutADataFolderNothingIsReadOrWritten)
{
    // An empty path is how the folder provider says that there is no data folder. Saving and
    // loading must both cope with it.
    app::CustomBrandingFileManager manager(files, [] { return std::filesystem::path(); });
    manager.saveToDisk(text("logo"), CustomBrandingAssetType::titlebar);
    EXPECT_FALSE(manager.loadFromDisk(CustomBrandingAssetType::titlebar));
    EXPECT_FALSE(std::filesystem::exists(home));
}

// An app owner whose attribute answer the test sets; each change of owner asks again.
class ScriptedOwner final : public basecore::AppOwnerManagerProtocol {
public:
    // Read at the time of each request, so a test can change it between two requests. Left empty,
    // the request fails.
    std::optional<basecore::AttributeInfo> answer;
    int requests = 0;
    std::vector<basecore::AttributeName> asked;
    // Kept writable here for the tests, while appOwner() hands out the same object as a read-only
    // property.
    std::shared_ptr<talvo::StoredProperty<std::optional<basecore::AppOwner>>> owner =
        std::make_shared<talvo::StoredProperty<std::optional<basecore::AppOwner>>>(std::nullopt);

    void setAppOwner(std::optional<std::int64_t>, const basecore::Cluster&) override {}
    void requestEnabledFeatures(std::function<void(const std::vector<std::string>&)>,
                                Failure onFailure) override
    {
        onFailure(std::nullopt);
    }
    void requestAttributes(const std::vector<basecore::AttributeName>& names,
                           std::function<void(const basecore::AttributeInfo&)> onSuccess,
                           Failure onFailure) override
    {
        // Recorded before the callback runs, so failed requests count as well.
        ++requests;
        asked = names;
        if (answer)
            onSuccess(*answer);
        else
            onFailure(std::nullopt);
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    std::shared_ptr<const talvo::Property<std::optional<basecore::AppOwner>>> appOwner() const override
    {
        return owner;
    }
    const basecore::AppOwnerManagerEvents& events() const override { return _events; }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _loading =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    basecore::AppOwnerManagerEvents _events;
};

// Answers each URL as told: bytes, an unreadable body (nothing), or a failed download.
struct Failed {};
class ScriptedDownloader final : public app::ImageDownloaderProtocol {
public:
    // Three outcomes: bytes, a download that succeeded without readable data (an empty optional),
    // and Failed. Bytes of length zero are a case of their own, distinct from the empty optional.
    std::map<std::string, std::variant<std::optional<Data>, Failed>> answers;
    std::vector<std::string> downloaded;

    void downloadData(const std::string& url, Success onSuccess, Failure onFailure) override
    {
        // Recorded before the lookup, so the list also holds URLs whose download then fails.
        downloaded.push_back(url);
        auto found = answers.find(url);
        // A URL without a scripted answer fails like one marked Failed. The test for the end comes
        // first because the iterator must not be dereferenced there.
        if (found == answers.end() || std::holds_alternative<Failed>(found->second))
            onFailure(std::nullopt);
        else
            onSuccess(std::get<std::optional<Data>>(found->second));
    }
};

constexpr const char* kLogo = "https://api.corvana.example/branding/logo.png";
constexpr const char* kInMeetingLogo = "https://api.corvana.example/branding/in-meeting.png";
constexpr const char* kEnterpriseLogo = "https://api.corvana.example/branding/enterprise.png";
constexpr const char* kWelcome = "https://api.corvana.example/branding/welcome.png";
constexpr const char* kSignIn = "https://api.corvana.example/branding/sign-in.png";
constexpr const char* kIcon = "https://api.corvana.example/branding/icon.png";

// The parameters stand in the order in which the manager prefers them.
basecore::AttributeInfo logos(std::optional<std::string> zelk, std::optional<std::string> inMeeting,
                              std::optional<std::string> enterprise)
{
    basecore::AttributeInfo info;
    info.zelkLogoURL = std::move(zelk);
    info.inMeetingLogoURL = std::move(inMeeting);
    info.enterpriseLogoURL = std::move(enterprise);
    return info;
}

basecore::AppOwner ownerOf(std::int64_t enterpriseID)
{
    return basecore::AppOwner{
        enterpriseID, basecore::Cluster::fromCluster(basecore::KnownClusterType::production), std::nullopt};
}

class BrandingManager : public BrandingCache {
protected:
    std::shared_ptr<ScriptedOwner> owner = std::make_shared<ScriptedOwner>();
    std::shared_ptr<ScriptedDownloader> downloader = std::make_shared<ScriptedDownloader>();

    // Reuses the fixture's owner and downloader but builds a new manager over the same cache
    // folder, so a second call acts as a restart of the application.
    std::shared_ptr<app::CustomBrandingManager> start()
    {
        return app::CustomBrandingManager::create(owner, downloader,
                                                  std::make_shared<app::CustomBrandingImageProcessor>(),
                                                  std::make_shared<app::CustomBrandingFileManager>(cache()));
    }

    // Only sets up the script, so it has to run before start() or a change of owner. Assigning the
    // whole map also drops answers left by an earlier case. The 300x100 logo later shows as 150x50
    // points.
    void brandFully()
    {
        downloader->answers = {
            {kLogo, png(300, 100)}, {kWelcome, png(120, 120)}, {kSignIn, png(73, 18)}, {kIcon, png(64, 64)}};
        owner->answer = logos(kLogo, std::nullopt, std::nullopt);
        owner->answer->customBrandingAttribute = basecore::CustomBrandingAttribute{kWelcome, kSignIn, kIcon};
    }

    // The application's own images are told apart by their name. A missing image counts as not
    // default.
    static bool isDefault(const std::shared_ptr<const app::CustomBrandingManager::ImageProperty>& image,
                          std::string_view name)
    {
        return image->value() && image->value()->name() == name;
    }
};

TEST_F(BrandingManager, AFirstStartWithoutCacheOrAnswerShowsTheApplicationsImages)
{
    auto manager = start();
    EXPECT_EQ(owner->requests, 1);
    EXPECT_EQ(
        owner->asked,
        (std::vector{basecore::AttributeName::zelkLogoURL, basecore::AttributeName::inMeetingLogoURL,
                     basecore::AttributeName::enterpriseLogoURL, basecore::AttributeName::customBranding}));
    EXPECT_TRUE(isDefault(manager->titlebarLogo(), "corvana_ombrel_logo"));
    EXPECT_TRUE(isDefault(manager->welcomeLogo(), "ftue_logo"));
    EXPECT_TRUE(isDefault(manager->signInLogo(), "logo"));
    EXPECT_TRUE(isDefault(manager->appIcon(), "DefaultAppIcon"));
    EXPECT_FALSE(manager->isCustomBrandingActive()->value());
    // The default images are shown without being saved to the cache.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(BrandingManager, TheFirstLogoURLTheOwnerHasWins)
{
    struct Case {
        basecore::AttributeInfo info;
        std::string downloaded;
    };
    const std::vector<Case> cases{
        {logos(kLogo, kInMeetingLogo, kEnterpriseLogo), kLogo},
        {logos(std::nullopt, kInMeetingLogo, kEnterpriseLogo), kInMeetingLogo},
        {logos(std::nullopt, std::nullopt, kEnterpriseLogo), kEnterpriseLogo},
    };
    // No answers are scripted, so each download fails. The list must still hold a single URL: a
    // failed download doesn't make the manager try the next logo.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.downloaded);
        // The downloader is shared by the cases, so the previous case's URL has to go first.
        downloader->downloaded.clear();
        owner->answer = c.info;
        auto manager = start();
        EXPECT_EQ(downloader->downloaded, std::vector<std::string>{c.downloaded});
    }
}

TEST_F(BrandingManager, ABrandedOwnersImagesShowAndComeBackFromTheCacheAfterARestart)
{
    brandFully();
    {
        // The inner block lets go of this manager before the second one starts, so the images
        // checked after the restart have to come from disk.
        auto manager = start();
        EXPECT_TRUE(manager->isCustomBrandingActive()->value());
        EXPECT_EQ(manager->titlebarLogo()->value()->size(), (kit::Size{150, 50}));
        EXPECT_EQ(manager->welcomeLogo()->value()->size(), (kit::Size{120, 120}));
        EXPECT_EQ(manager->signInLogo()->value()->size(), (kit::Size{73, 18}));
        EXPECT_EQ(manager->appIcon()->value()->size(), (kit::Size{64, 64}));
        for (auto name : {"customTitlebarLogo", "customWelcomeLogo", "customSignInLogo", "customAppIcon"})
            EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
    }
    // Next start, without the service: the cached images at once, but no branding known to be in force.
    owner->answer.reset();
    downloader->answers.clear();
    downloader->downloaded.clear();
    auto manager = start();
    // Cached images alone don't set this flag. It needs an answer from the owner.
    EXPECT_FALSE(manager->isCustomBrandingActive()->value());
    EXPECT_EQ(manager->titlebarLogo()->value()->size(), (kit::Size{150, 50}));
    EXPECT_EQ(manager->appIcon()->value()->size(), (kit::Size{64, 64}));
    EXPECT_TRUE(downloader->downloaded.empty());
}

TEST_F(BrandingManager, AnAnswerWithoutBrandingClearsTheThreeImagesAndTheirFilesButNotTheLogo)
{
    brandFully();
    auto manager = start();
    // The logo URL stays in the answer, which is why the title bar logo and its file survive
    // below.
    owner->answer->customBrandingAttribute.reset();
    owner->owner->setValue(ownerOf(7)); // a new owner asks again
    EXPECT_EQ(owner->requests, 2);
    EXPECT_FALSE(manager->isCustomBrandingActive()->value());
    EXPECT_TRUE(isDefault(manager->welcomeLogo(), "ftue_logo"));
    EXPECT_TRUE(isDefault(manager->signInLogo(), "logo"));
    EXPECT_TRUE(isDefault(manager->appIcon(), "DefaultAppIcon"));
    for (auto name : {"customWelcomeLogo", "customSignInLogo", "customAppIcon"})
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "customTitlebarLogo"));
    EXPECT_FALSE(isDefault(manager->titlebarLogo(), "corvana_ombrel_logo"));

    // An owner without a logo: the title bar's own logo, and its file goes.
    owner->answer->zelkLogoURL.reset();
    // Going from owner 7 to no owner is a change too and triggers another request, now answered
    // with neither logo nor branding.
    owner->owner->setValue(std::nullopt);
    EXPECT_TRUE(isDefault(manager->titlebarLogo(), "corvana_ombrel_logo"));
    EXPECT_FALSE(std::filesystem::exists(folder / "customTitlebarLogo"));
}

TEST_F(BrandingManager, EachDownloadOutcomeKeepsClearsOrRefusesItsImage)
{
    // Outcome of the icon's download → whether the icon stays the one before, and whether its file stays.
    struct Case {
        std::string name;
        std::string url;
        std::variant<std::optional<Data>, Failed> answer;
        bool keepsCurrent;
    };
    const std::string plainHTTP = "http://api.corvana.example/branding/icon.png";
    // When no data could be read, the current icon stays. When data arrived but can't be used, the
    // icon goes back to the default and its file is deleted. A zero-length body belongs to the
    // second group.
    const std::vector<Case> cases{
        {"failed download", kIcon, Failed{}, true},
        {"unreadable body", kIcon, std::optional<Data>(), true},
        {"empty body", kIcon, std::optional<Data>(Data{}), false},
        {"not a picture", kIcon, std::optional<Data>(text("<html>sorry</html>")), false},
        {"too many pixels", kIcon, std::optional<Data>(pngHeader(5000, 10)), false},
        {"not over https", plainHTTP, std::optional<Data>(png(64, 64)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        brandFully();
        auto manager = start();
        // Held as a pointer so that the check below can ask for the very same image object, not
        // just one of equal size.
        const auto before = manager->appIcon()->value();
        // Without a custom icon at this point, the later checks for a kept or cleared icon would
        // prove nothing.
        ASSERT_FALSE(isDefault(manager->appIcon(), "DefaultAppIcon"));

        owner->answer->customBrandingAttribute->appIconUrl = c.url;
        // For the plain http case this scripts a good 64x64 picture, so the refusal is due to the
        // URL and not to the bytes.
        downloader->answers[c.url] = c.answer;
        owner->owner->setValue(ownerOf(9));
        if (c.keepsCurrent) {
            EXPECT_EQ(manager->appIcon()->value(), before);
            EXPECT_TRUE(std::filesystem::is_regular_file(folder / "customAppIcon"));
        } else {
            EXPECT_TRUE(isDefault(manager->appIcon(), "DefaultAppIcon"));
            EXPECT_FALSE(std::filesystem::exists(folder / "customAppIcon"));
        }
        // The other images are not touched by the icon's outcome.
        EXPECT_EQ(manager->welcomeLogo()->value()->size(), (kit::Size{120, 120}));
        // Setting the owner back makes owner 9 a new value again in the next case. It also asks
        // again and can write files, so the folder is removed afterwards, and the next start finds
        // no cache.
        owner->owner->setValue(std::nullopt);
        testsupport::removeTestFolder(home);
    }
}

TEST_F(BrandingManager, ACachedFileThatIsNoPictureShowsTheDefault)
{
    // Written straight into the cache before the start, without a download. No answer is scripted
    // either, so what shows depends on these files alone.
    cache().saveToDisk(text("not a picture"), CustomBrandingAssetType::signIn);
    // A proper PNG header, but with sides above the 4096 limit: the size rule holds for cached
    // files as well as for downloads.
    cache().saveToDisk(pngHeader(9000, 9000), CustomBrandingAssetType::titlebar);
    auto manager = start();
    EXPECT_TRUE(isDefault(manager->signInLogo(), "logo"));
    EXPECT_TRUE(isDefault(manager->titlebarLogo(), "corvana_ombrel_logo"));
}

} // namespace
