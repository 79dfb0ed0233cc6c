// Named images built into the program: the splash screen wordmark and the application icon.
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/string.h>

/// Looks up the built-in images by name. An image is a PNG ("iconSplashScreen"); an icon group is a set of square
/// PNGs of several sizes under one name ("aaaa"). Needs the toolkit's GUI to be initialised.
class Resources
{
public:
    /// The PNG image of that name as a bitmap with its alpha channel, or an invalid bitmap for an unknown name.
    static wxBitmap LoadPng(const wxString& name);

    /// The icon group of that name at the standard 32 x 32 icon size, or an invalid icon for an unknown name.
    static wxIcon LoadIcon(const wxString& name);

    /// Every size of the icon group, so the window manager can pick the best fit; empty for an unknown name.
    static wxIconBundle LoadIconBundle(const wxString& name);

    /// Whether a PNG image or an icon group of that name is built in.
    static bool Has(const wxString& name);
};
