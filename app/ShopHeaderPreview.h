// The top of a quote document as the shop details make it, drawn small by the documents' own painter.
#pragma once

#include "documents/ShopDetails.h"

#include <wx/image.h>
#include <wx/window.h>

class ShopHeaderPreview : public wxWindow
{
public:
    ShopHeaderPreview(wxWindow* parent, const wxSize& size);

    /// Shows the header for these details; the logo is read again only when it changed.
    void ShowDetails(const ShopDetails& details);
    const ShopDetails& Details() const { return shop; }
    /// Why the logo is left out; empty when no logo is set or it was read.
    const wxString& LogoProblem() const { return logoProblem; }
    /// Draws the preview, a strip of white paper as wide as the context, onto a context of that size.
    void Draw(wxDC& dc, const wxSize& size) const;

private:
    void OnPaint(wxPaintEvent& event);
    void LoadLogo(const wxString& encoded);

    ShopDetails shop;
    wxString logoShown; // the logo as the settings keep it, whose image `logo` is
    wxImage logo;
    wxString logoProblem;
};
