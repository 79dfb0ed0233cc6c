// Checks that the built-in splash image and application icons decode to the right sizes and transparency.
#include "resources/Resources.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace
{

// Counts the pixels of an image that are fully covered.
int CountOpaquePixels(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            if (image.GetAlpha(x, y) == wxALPHA_OPAQUE)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(Resources, SplashScreenIs536By78WithAWordmarkOnTransparency)
{
    const wxBitmap splash = Resources::LoadPng("iconSplashScreen");
    ASSERT_TRUE(splash.IsOk());
    EXPECT_EQ(536, splash.GetWidth());
    EXPECT_EQ(78, splash.GetHeight());
    EXPECT_TRUE(splash.HasAlpha());

    const wxImage image = splash.ConvertToImage();
    ASSERT_TRUE(image.HasAlpha());
    const int right = image.GetWidth() - 1;
    const int bottom = image.GetHeight() - 1;
    EXPECT_EQ(wxALPHA_TRANSPARENT, image.GetAlpha(0, 0));
    EXPECT_EQ(wxALPHA_TRANSPARENT, image.GetAlpha(right, 0));
    EXPECT_EQ(wxALPHA_TRANSPARENT, image.GetAlpha(0, bottom));
    EXPECT_EQ(wxALPHA_TRANSPARENT, image.GetAlpha(right, bottom));
    // The lettering must actually be there, not just an empty transparent strip.
    EXPECT_GT(CountOpaquePixels(image), 536 * 78 / 20);
}

TEST(Resources, IconBundleHoldsSixSquareSizesFrom16To256)
{
    const wxIconBundle bundle = Resources::LoadIconBundle("aaaa");
    ASSERT_FALSE(bundle.IsEmpty());
    EXPECT_EQ(6u, bundle.GetIconCount());

    for (const int size : {16, 32, 48, 64, 128, 256})
    {
        SCOPED_TRACE(size);
        const wxIcon icon = bundle.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_EQ(size, icon.GetWidth());
        EXPECT_EQ(size, icon.GetHeight());
    }
}

TEST(Resources, IconHasTheDefault32PixelSize)
{
    const wxIcon icon = Resources::LoadIcon("aaaa");
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(32, icon.GetWidth());
    EXPECT_EQ(32, icon.GetHeight());
}

TEST(Resources, UnknownNamesGiveInvalidImagesAndAnEmptyBundle)
{
    for (const char* name : {"noSuchImage", "", "aaaa", "aaaa-", "iconSplashScreen-32"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Resources::LoadPng(name).IsOk());
    }
    EXPECT_FALSE(Resources::LoadIcon("noSuchIcon").IsOk());
    EXPECT_TRUE(Resources::LoadIconBundle("noSuchIcon").IsEmpty());
    EXPECT_FALSE(Resources::Has("noSuchImage"));
    EXPECT_TRUE(Resources::Has("iconSplashScreen"));
    EXPECT_TRUE(Resources::Has("aaaa"));
}

namespace
{
// Takes the PNG handler out of the toolkit's global list for its lifetime, and puts one back when it ends if the
// code under test did not, so no later test runs without it.
class PngHandlerRemoved
{
public:
    PngHandlerRemoved()
    {
        if (const wxImageHandler* registered = wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::RemoveHandler(registered->GetName());
    }
    ~PngHandlerRemoved()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
    PngHandlerRemoved(const PngHandlerRemoved&) = delete;
    PngHandlerRemoved& operator=(const PngHandlerRemoved&) = delete;
};
} // namespace

TEST(Resources, LoadPngWorksEvenWithoutARegisteredPngHandler)
{
    const PngHandlerRemoved removed;
    ASSERT_EQ(nullptr, wxImage::FindHandler(wxBITMAP_TYPE_PNG));

    EXPECT_TRUE(Resources::LoadPng("iconSplashScreen").IsOk());
    // The handler stays registered for whoever decodes a PNG next.
    EXPECT_NE(nullptr, wxImage::FindHandler(wxBITMAP_TYPE_PNG));
}
